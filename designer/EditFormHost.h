#pragma once
// What a page design form (EditForm.h) needs of the designer's main window: the design options,
// the designer state it reads and sets on every selection change, and the main window's controls
// it keeps in step (inspector, object selector, status bar, drop shadow). The designer-state object
// implements it; tests give a recording fake.
#include <QPoint>

#include "classlib/Colors.h"
#include "classlib/Strings.h"
#include "project/PageRecord.h"

class TComponent;
class TControl;
class TDesignSite;
class TEditForm;
class TMover;
class TResizer;
class TWinControl;

class TEditFormHost {
public:
    virtual ~TEditFormHost() = default;

    // ---- design options (the grid steps as set; users hold them to 2..99)
    virtual int DesignGridX() const = 0;
    virtual int DesignGridY() const = 0;
    virtual bool OptionSnaptoGrid() const = 0;
    virtual bool OptionKeepInForm() const = 0;
    virtual bool OptionDesignSound() const = 0;
    virtual bool OptionDesignHint() const = 0;
    virtual bool OptionDisplayGrid() const = 0;
    virtual TColor OptionGridColor() const = 0;

    // ---- designer state
    // What the object factories need to name and place a new object.
    virtual TDesignSite& DesignSite() = 0;
    virtual TPageList& PageList() = 0;
    virtual A_CForm* CurrentPage() = 0;
    // The insert tool: 0 select, else the kind code the next click on the page creates.
    virtual int InsertObjectKind() const = 0;
    // Back to the select tool: its button pressed and its click handler run.
    virtual void ReleaseInsertTool() = 0;
    virtual TResizer* CurrentResizer() const = 0;
    virtual void SetCurrentResizer(TResizer* resizer) = 0;
    virtual TMover* CurrentMover() const = 0;
    virtual void SetCurrentMover(TMover* mover) = 0;
    // The object or page form whose rows the inspector last showed.
    virtual TComponent* InspectedItem() const = 0;
    virtual void SetInspectedItem(TComponent* item) = 0;
    virtual void SetChangingSelection(bool changing) = 0;
    virtual void SetProjectModified(bool modified) = 0;

    // ---- the main window's controls
    virtual void ShowObjectProperties(TMover& mover) = 0;
    virtual void ShowPageProperties(A_CForm& page) = 0;
    // After a command or a drag moved or sized the selection: the grid's bound rows follow the
    // object whose rows it shows.
    virtual void ShowSelectionBounds() = 0;
    // The property grid `ValueEdit`.
    virtual bool InspectorVisible() const = 0;
    virtual void SetInspectorVisible(bool visible) = 0;
    // The object selector `ComboBox1`: its item index, the first entry whose object name is the
    // component name (-1 for none), and its click handler (which shows the page's rows).
    virtual int SelectorIndex() const = 0;
    virtual void SetSelectorIndex(int index) = 0;
    virtual int SelectorIndexOfObject(const AnsiString& componentName) const = 0;
    virtual void SelectorClick() = 0;
    // Status bar panel 0.
    virtual void SetStatusText(const AnsiString& text) = 0;
    // The design area takes the keyboard focus.
    virtual void FocusDesignArea() = 0;
    virtual void RefreshDesignState() = 0;
    // The Delete key's command and the restacking of handles above objects (design commands).
    virtual void DeleteSelection() = 0;
    virtual void RestackHandles() = 0;
    // Shows or hides the current page's drop shadow, drawn again for the form's size and shape.
    virtual void DrawPageShadow(bool show) = 0;
    // The design area `ScrollBox1`, the shadow's box `ScrollBox6` and picture `Image5`; none while
    // the main window has not built them.
    virtual TWinControl* DesignArea() const = 0;
    virtual TControl* ShadowBox() const = 0;
    virtual TControl* ShadowImage() const = 0;
    // The page's pop-up menu at a global point.
    virtual void PopupPageMenu(QPoint global) = 0;
};
