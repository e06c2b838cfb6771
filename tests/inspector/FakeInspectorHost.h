#pragma once
// The designer as the inspector sees it, for tests: a page list with a current page, one selected
// object (or none, or several), and a record of every call that keeps the design surface in step.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "inspector/InspectorHost.h"

class FakeInspectorHost : public IInspectorHost {
public:
    int Selected = 0;
    TControl* Object = nullptr;
    TPageList Pages;
    A_CForm* Page = nullptr;
    AnsiString Folder = "C:\\Project";
    QSize Screen{1024, 768};

    AnsiString HandleName;
    std::optional<std::pair<AnsiString, bool>> HandleSound;
    int Aligned = 0;
    int SelectorRefills = 0;
    AnsiString TabCaption;
    AnsiString Status;
    std::vector<bool> Shadows;
    int Backgrounds = 0;
    int Rebuilds = 0;
    bool Modified = false;
    bool Changing = false;
    bool Locked = false;
    int OffscreenFocus = 0;
    TStringList SubPages, LinkPages;
    TPicture Icon, Shape, Back;
    // What building the page's form again does beyond counting (the designer refills the grid).
    std::function<void()> OnRebuild;

    // A page of the project, made current when it is the first.
    A_CForm& AddPage(const AnsiString& pageName, const AnsiString& tabName)
    {
        Pages.push_back(std::make_unique<A_CForm>());
        A_CForm& page = *Pages.back();
        page.PageName = pageName;
        page.TabName = tabName;
        for (auto* list : {&page.TextViewerNames, &page.PictureNames, &page.MediaNames, &page.LoadTargetNames})
            *list = std::make_unique<TStringList>();
        if (!Page)
            Page = &page;
        return page;
    }
    void Select(TControl* object)
    {
        Object = object;
        Selected = object ? 1 : 0;
    }

    int UpdateSelectionTypes() override { return Selected; }
    TControl* CurrentObject() override { return Selected == 1 ? Object : nullptr; }
    A_CForm* CurrentPage() override { return Page; }
    const TPageList& PageList() override { return Pages; }
    AnsiString ProjectFolder() const override { return Folder; }
    void SetProjectModified() override { Modified = true; }
    QSize ScreenSize() const override { return Screen; }
    void SetHandleDisplayName(const AnsiString& name) override { HandleName = name; }
    void SetHandleSound(const AnsiString& soundType, bool sound) override { HandleSound = {soundType, sound}; }
    void AlignHandleToObject() override { ++Aligned; }
    void RefillObjectSelector() override { ++SelectorRefills; }
    void SetPageTabCaption(A_CForm&, const AnsiString& caption) override { TabCaption = caption; }
    void SetStatusText(const AnsiString& text) override { Status = text; }
    void DrawPageShadow(bool show) override { Shadows.push_back(show); }
    void PaintFormBackground() override { ++Backgrounds; }
    void RebuildDesignForm() override
    {
        ++Rebuilds;
        if (OnRebuild)
            OnRebuild();
    }
    bool IsChangingSelection() const override { return Changing; }
    bool SelectedObjectLocked() override { return Locked && Selected > 0; }
    void FocusOffscreenEdit() override { ++OffscreenFocus; }
    const TStrings* SubPageNames() override { return &SubPages; }
    const TStrings* LinkPageNames() override { return &LinkPages; }
    TPicture* PagePicture(TPagePicture which) override
    {
        return which == TPagePicture::Icon ? &Icon : which == TPagePicture::Shape ? &Shape : &Back;
    }
};
