#pragma once
// What the project storage benchmarks share: the application started as the designer starts it,
// a designer session without windows, page objects of six kinds, and the raw zlib baseline over
// the same texts.
#include <malloc.h>
#include <zlib.h>

#include <QApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "classlib/Progress.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/Customhint.h"
#include "objects/MyALabel.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyEdit.h"
#include "objects/MyLabel.h"
#include "objects/MyMemo.h"
#include "project/ProjectHold.h"
#include "project/DesignerState.h"

namespace bench {

// Offscreen, so that no window shows, and with every object kind registered for the readers.
// Freed memory is kept for the whole run: zlib's few hundred KB of state per stream would otherwise
// come from fresh pages in some turns and from reused ones in others, as the allocator hands memory
// back after one contender and maps it again for the next. That doubled the spread of the raw
// baselines and moved every ratio with the order of the contenders; kept memory is the same for all.
class StorageApp {
public:
    StorageApp(int& argc, char** argv) : app_((KeepFreedMemory(), qputenv("QT_QPA_PLATFORM", "offscreen"), argc), argv)
    {
        InitApplication();
        InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }

private:
    static void KeepFreedMemory()
    {
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    }

    QApplication app_;
};

// The designer as saving and opening see it, without windows: the page records with their design
// forms, and nothing shown.
class WindowlessSession : public IDesignerSession {
public:
    WindowlessSession() : settings_(nullptr), hint_(nullptr) {}
    AnsiString AppFolder() const override { return App; }
    AnsiString ProjectFolder() const override { return Project; }
    TCustomHintLabel& ProjectSettings() override { return settings_; }
    TCustomhint& CustomHint() override { return hint_; }
    TPageList& PageList() override { return Pages; }
    void SetProjectFolder(const AnsiString& folder) override { Project = folder; }
    TProjectHold& ProjectHold() override { return Hold; }
    A_CForm* CurrentPage() override { return Current; }
    void SetCurrentPage(A_CForm* page) override { Current = page; }
    bool ProjectModified() const override { return false; }
    void SetProjectModified(bool) override {}
    TStrings& SubPageNames() override { return subPages_; }
    AnsiString ExeFileIconPath() const override { return {}; }
    void SetExeFileIconPath(const AnsiString&) override {}
    TPicture& CDIcon() override { return cdIcon_; }
    AnsiString DesignerIconFile() const override { return {}; }
    void SetIsClosing(bool) override {}
    void SetChangingSelection(bool) override {}
    bool MainWindowHasComponent(const AnsiString&) const override { return false; }
    void ClearDesignArea() override {}
    void ReleasePageWindows(A_CForm&) override {}
    void EndClosePages() override {}
    void AddTabSheet(A_CForm&) override {}
    void ShowFirstPage() override { Current = Pages.empty() ? nullptr : Pages.front().get(); }
    void ResetInspectorCell() override {}
    void RefreshDesignState() override {}
    void ShowOpenedProject() override {}
    void ShowStatusPathText(const AnsiString&) override {}
    void FocusOffscreenEdit() override {}
    void ShowProgress(TProgressPicture) override {}
    IProgress& Progress() override { return progress_; }
    void CloseProgress() override {}
    int ExecuteSaveChangeForm() override { return 3; }
    void ShowNewProjectWizard(bool, const AnsiString&) override {}
    bool ExecuteImageEditor(TPicture&) override { return false; }
    bool ExecuteExeFileForm(TExeFileFields&, TIcon&) override { return false; }
    void SaveSettings() override {}
    void ShowPage(A_CForm&) override {}
    void ClonePage() override {}
    AnsiString NewSubPageName() override { return {}; }
    void RenameTabSheet(A_CForm&) override {}
    TForm* NewDesignForm(A_CForm&) override { return nullptr; }
    void AddPageObject(A_CForm&, TControl&) override {}

    AnsiString App, Project;
    TProjectHold Hold;
    TPageList Pages;
    A_CForm* Current = nullptr;

private:
    TCustomHintLabel settings_;
    TCustomhint hint_;
    TStrings subPages_;
    TPicture cdIcon_;
    TProgressState progress_;
};

// Labels, buttons, entry boxes, check boxes, memos and anti-aliased labels in turn.
inline TControl* NewObjectOfSixKinds(int index, TComponent* owner)
{
    switch (index % 6) {
    case 0: return new TMLabel(owner);
    case 1: return new TMButton(owner);
    case 2: return new TMEdit(owner);
    case 3: return new TMCheckBox(owner);
    case 4: return new TMMemo(owner);
    default: return new TMALabel(owner);
    }
}

inline std::string Deflated(const std::string& text)
{
    uLongf size = compressBound(uLong(text.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 1);
    out.resize(size);
    return out;
}

// Raw zlib level 1 over the same texts: all the baseline does is compress or inflate them.
inline std::function<void()> RawZlib(const std::vector<std::string>& texts, bool inflate)
{
    auto packed = std::make_shared<std::vector<std::string>>();
    for (const auto& text : texts)
        packed->push_back(Deflated(text));
    return [&texts, packed, inflate] {
        for (size_t i = 0; i < texts.size(); ++i) {
            uLongf size = inflate ? uLongf(texts[i].size()) : compressBound(uLong(texts[i].size()));
            std::string out(size, '\0');
            if (inflate)
                uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>((*packed)[i].data()),
                           uLong((*packed)[i].size()));
            else
                compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(texts[i].data()),
                          uLong(texts[i].size()), 1);
        }
    };
}

}  // namespace bench
