#pragma once
// The inspector host over the designer's main window and its state: the selection handles of the
// current page, the page tabs, the status bar, the drop shadow and the design form.
#include "designer/MainForm.h"
#include "inspector/InspectorHost.h"

class TResizer;
class TMover;

class TDesignerInspectorHost : public IInspectorHost {
public:
    explicit TDesignerInspectorHost(designer::TMainForm& main) : main_(main) {}

    int UpdateSelectionTypes() override;
    TControl* CurrentObject() override;
    A_CForm* CurrentPage() override;
    const TPageList& PageList() override;
    AnsiString ProjectFolder() const override;
    void SetProjectModified() override;
    QSize ScreenSize() const override;
    bool IsChangingSelection() const override;
    bool SelectedObjectLocked() override;
    void FocusOffscreenEdit() override;
    const TStrings* SubPageNames() override;
    const TStrings* LinkPageNames() override;
    void SetHandleDisplayName(const AnsiString& name) override;
    void SetHandleSound(const AnsiString& soundType, bool sound) override;
    void AlignHandleToObject() override;
    void RefillObjectSelector() override;
    void SetPageTabCaption(A_CForm& page, const AnsiString& caption) override;
    void SetStatusText(const AnsiString& text) override;
    void DrawPageShadow(bool show) override;
    void PaintFormBackground() override;
    void RebuildDesignForm() override;
    TPicture* PagePicture(TPagePicture which) override;

private:
    TDesignerSession& Session() { return main_.Session(); }
    TMover* SingleMover();
    designer::TMainForm& main_;
};
