#pragma once
// What the designer's dialogs read and change of the designer: the project folder, the current
// page and the selected object, the page pick lists, the grid, and the property grid to refill
// after a dialog wrote a value. The main window implements it; tests fake it.
#include <QSize>
#include <optional>

#include "classlib/Strings.h"

struct A_CForm;
class TControl;

class IEditorHost {
public:
    virtual ~IEditorHost() = default;
    // The open project's folder, without trailing separator.
    virtual AnsiString ProjectFolder() const = 0;
    // The page whose design form is shown; null while no project is open.
    virtual A_CForm* CurrentPage() = 0;
    // The object of the one selected handle (`CurrentMover`); null for none.
    virtual TControl* CurrentObject() = 0;
    // The size of the selected handle; nullopt without one.
    virtual std::optional<QSize> CurrentHandleSize() = 0;
    virtual const TStrings& SubPageNames() = 0;
    virtual const TStrings& LinkPageNames() = 0;
    virtual int DesignGridX() const = 0;
    virtual int DesignGridY() const = 0;
    virtual void SetProjectModified(bool modified) = 0;
    // Refill the property grid with the current page's rows, or with the selected object's.
    virtual void ShowPageProperties() = 0;
    virtual void ShowObjectProperties() = 0;
};
