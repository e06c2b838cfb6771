#pragma once
// What the object factories, clone routines and the object naming need of the designer: its grid
// steps, its pages with their Selected flags and design forms, the current page's name and
// selection handles, and its object selector. The designer's main window implements it; tests give
// a small fake. Objects never reach the designer any other way.
#include <optional>
#include <vector>

#include "classlib/Strings.h"

class TControl;
class TWinControl;

// One selection handle of a design page.
class TDesignHandle {
public:
    virtual ~TDesignHandle() = default;
    virtual TControl* Control() const = 0;
    virtual AnsiString ControlClass() const = 0;  // the class text recorded when it was attached
    virtual AnsiString ControlName() const = 0;   // the object's component Name
    virtual AnsiString DisplayName() const = 0;
    virtual void SetDisplayName(const AnsiString& name) = 0;
};

// A page record as the naming sees it.
struct TDesignPageView {
    bool Selected = false;
    const TWinControl* Form = nullptr;  // its design form; none while the page is not loaded
};

class TDesignSite {
public:
    virtual ~TDesignSite() = default;
    // The design grid steps as set; the users of the steps hold them to the grid dialog's range.
    virtual int DesignGridX() const = 0;
    virtual int DesignGridY() const = 0;
    // Every page record, in page order.
    virtual std::vector<TDesignPageView> DesignPages() const = 0;
    // The current page's PageName; none while no project is open.
    virtual std::optional<AnsiString> CurrentPageName() const = 0;
    // The current page's selection handles, in the order they were added.
    virtual std::vector<TDesignHandle*> CurrentHandles() const = 0;
    // The object selector's items: replaced as a whole (updates suspended meanwhile), or some
    // appended after the others in one step.
    virtual void SetSelectorItems(const std::vector<AnsiString>& items) = 0;
    virtual void AppendSelectorItems(const std::vector<AnsiString>& items) = 0;
};
