#pragma once
// What the designer asks of the object inspector when the selection changes. The inspector
// implements it and the program body plugs it into the main window; the designer never includes
// the inspector.
class QWidget;
class TControl;
struct A_CForm;

class IInspectorView {
public:
    virtual ~IInspectorView() = default;
    // The grid that takes the place of the ValueEdit placeholder on the main window's left panel.
    virtual QWidget* Grid() = 0;
    // The width at which the grid shows its longest row names beside their values.
    virtual int PreferredWidth() const = 0;
    // The rows of one object: its kind's rows and its action rows.
    virtual void ShowObjectRows(TControl& object) = 0;
    // The object's Left, Top, Height and Width rows read again from it, after a command moved or
    // sized it; the other rows stay as they are.
    virtual void ShowObjectBounds(TControl& object) = 0;
    // The rows of a page.
    virtual void ShowPageRows(A_CForm& page) = 0;
    // More than one object is selected: the grid hides and "Multi - Selected" shows in its place.
    virtual void HideGrid() = 0;
    // The objects of the page are going away: no row may keep a reference to one.
    virtual void Forget() = 0;
};
