/*
 * Each query override returns a public field that the test sets beforehand, and each setter writes
 * that field back so the test can read it after the code under test has run. Calls that would act
 * on the main window's controls append a text entry to Calls instead, so a test can check which of
 * them happened and in what order. AddCurrentPage ties one page into Pages, Current and the
 * embedded FakeDesignSite at once, so the page list and the design site agree. Calling it again
 * replaces the site's page view with only the newest form, while Pages keeps growing.
 */
#pragma once
// The designer's main window as a page design form sees it, for tests: options in plain fields,
// the designer state it sets, and a record of every call into the main window's controls.
#include <QPointer>
#include <string>
#include <vector>

#include "designer/EditFormHost.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "tests/support/FakeDesignSite.h"

class FakeEditFormHost : public TEditFormHost {
public:
    int GridX = 8, GridY = 8;
    bool SnapToGrid = true, KeepInForm = false, DesignSound = false, DesignHint = true, DisplayGrid = false;
    TColor GridColor = clBlack;
    FakeDesignSite Site;
    TPageList Pages;
    A_CForm* Current = nullptr;
    int InsertKind = 0;
    TResizer* Resizer = nullptr;
    // Held as a QPointer, so CurrentMover returns null once the mover has been destroyed instead
    // of a dangling pointer.
    QPointer<TMover> Mover;
    TComponent* Inspected = nullptr;
    bool Changing = false;
    bool Modified = false;
    bool Inspector = true;
    int Selector = 0;
    std::vector<AnsiString> SelectorObjects;  // entry 0 is the page; entry i > 0 the object names
    AnsiString Status;
    TWinControl* Area = nullptr;
    TControl* ShadowBoxControl = nullptr;
    TControl* ShadowImageControl = nullptr;
    // Entries are exact strings such as "ShowPageProperties " followed by the page name, and tests
    // compare them literally.
    std::vector<std::string> Calls;

    // A page record, selected and current, whose design form is `form`.
    A_CForm& AddCurrentPage(const AnsiString& pageName, TForm* form)
    {
        // TabName is always "MainPage", whatever pageName is given.
        auto page = std::make_unique<A_CForm>();
        page->PageName = pageName;
        page->TabName = "MainPage";
        page->Selected = true;
        page->Form = form;
        Current = page.get();
        Pages.push_back(std::move(page));
        Site.PageName = pageName;
        // Replaces the site's whole page view with this single selected form.
        Site.Pages = {{true, form}};
        return *Current;
    }

    int DesignGridX() const override { return GridX; }
    int DesignGridY() const override { return GridY; }
    bool OptionSnaptoGrid() const override { return SnapToGrid; }
    bool OptionKeepInForm() const override { return KeepInForm; }
    bool OptionDesignSound() const override { return DesignSound; }
    bool OptionDesignHint() const override { return DesignHint; }
    bool OptionDisplayGrid() const override { return DisplayGrid; }
    TColor OptionGridColor() const override { return GridColor; }
    TDesignSite& DesignSite() override { return Site; }
    TPageList& PageList() override { return Pages; }
    A_CForm* CurrentPage() override { return Current; }
    int InsertObjectKind() const override { return InsertKind; }
    // Clears the insert kind as well as recording the call, so a later InsertObjectKind reads 0.
    void ReleaseInsertTool() override
    {
        InsertKind = 0;
        Calls.push_back("ReleaseInsertTool");
    }
    TResizer* CurrentResizer() const override { return Resizer; }
    void SetCurrentResizer(TResizer* resizer) override { Resizer = resizer; }
    TMover* CurrentMover() const override { return Mover; }
    void SetCurrentMover(TMover* mover) override { Mover = mover; }
    TComponent* InspectedItem() const override { return Inspected; }
    void SetInspectedItem(TComponent* item) override { Inspected = item; }
    void SetChangingSelection(bool changing) override { Changing = changing; }
    void SetProjectModified(bool modified) override { Modified = modified; }
    // Records the mover's control name, so a test can tell which object's properties were shown.
    void ShowObjectProperties(TMover& mover) override { Calls.push_back("ShowObjectProperties " + mover.ControlName()); }
    void ShowPageProperties(A_CForm& page) override { Calls.push_back("ShowPageProperties " + page.PageName); }
    void ShowSelectionBounds() override { Calls.push_back("ShowSelectionBounds"); }
    bool InspectorVisible() const override { return Inspector; }
    void SetInspectorVisible(bool visible) override { Inspector = visible; }
    int SelectorIndex() const override { return Selector; }
    void SetSelectorIndex(int index) override { Selector = index; }
    // Searches from entry 1 because entry 0 is the page. With SelectorObjects {"Page1", "Label1"},
    // "Label1" gives 1, while "Page1" gives -1 since its only match is at entry 0.
    int SelectorIndexOfObject(const AnsiString& name) const override
    {
        for (size_t i = 1; i < SelectorObjects.size(); ++i)
            if (SelectorObjects[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    void SelectorClick() override { Calls.push_back("SelectorClick"); }
    void SetStatusText(const AnsiString& text) override { Status = text; }
    // Does nothing and records nothing, so focus requests never show up in Calls.
    void FocusDesignArea() override {}
    void RefreshDesignState() override { Calls.push_back("RefreshDesignState"); }
    void DeleteSelection() override { Calls.push_back("DeleteSelection"); }
    void RestackHandles() override { Calls.push_back("RestackHandles"); }
    // Records visibility as the word "shown" or "hidden" after the call name.
    void DrawPageShadow(bool show) override { Calls.push_back(show ? "DrawPageShadow shown" : "DrawPageShadow hidden"); }
    TWinControl* DesignArea() const override { return Area; }
    TControl* ShadowBox() const override { return ShadowBoxControl; }
    TControl* ShadowImage() const override { return ShadowImageControl; }
    void PopupPageMenu(QPoint) override { Calls.push_back("PopupPageMenu"); }
};
