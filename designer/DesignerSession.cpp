#include "designer/DesignerSession.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <unistd.h>

#include <cerrno>

#include "classlib/Dialogs.h"
#include "classlib/Progress.h"
#include "designer/InspectorView.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/EditForm.h"
#include "designer/PageRules.h"
#include "classlib/PageControl.h"
#include "objects/CustomHintLabel.h"
#include "objects/Customhint.h"
#include "classlib/StdImage.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "platform/PrivateFolder.h"
#include "platform/UserFolders.h"

namespace {

// Reports nowhere: the progress of work started without a window.
class TNoProgress : public IProgress {
public:
    void ReportProgress(int64_t, int64_t) override {}
    void ReportText(const AnsiString&) override {}
    bool CancelRequested() const override { return false; }
};

}  // namespace

// Outside any namespace: the resource initialiser is declared where it is called.
static AnsiString ReadDesignerIcon()
{
    Q_INIT_RESOURCE(designer);
    QFile file(":/designer/designer.ico");
    if (!file.open(QIODevice::ReadOnly))
        return AnsiString();
    const QByteArray data = file.readAll();
    return AnsiString(data.constData(), static_cast<size_t>(data.size()));
}

TDesignerSession::TDesignerSession(const AnsiString& appFolder)
    : appFolder_(appFolder),
      keptIn_(appFolder),
      settingsFile_(appFolder + "\\Pelldrin.ini"),
      templatePlaces_(FindTemplatePlaces(appFolder)),
      projectSettings_(std::make_unique<TCustomHintLabel>(nullptr)),
      customHint_(std::make_unique<TCustomhint>(nullptr))
{
    settings_.ProjectFolder = platform::FolderPath(appFolder_ + "\\CDROM");
}

TDesignerSession::~TDesignerSession() = default;

// Folders reach the session from the folder dialog, the wizard's field, the recent list and the
// settings; kept in one form, every path made from them and every message naming them reads alike.
void TDesignerSession::SetProjectFolder(const AnsiString& folder)
{
    settings_.ProjectFolder = platform::FolderPath(folder);
}

TDesignerSession::TWorkClaim TDesignerSession::ClaimWorkFolder()
{
    if (folderLock_.Held())
        return TWorkClaim::Held;
    AnsiString tried;
    const auto claimIn = [&](const AnsiString& folder) {
        keptIn_ = folder;
        // Each place is named with what kept the designer out of it.
        if (!platform::ForceDirectories(folder)) {
            tried += Format("\r\n\"%s\": %s", {platform::ShownPath(folder), platform::WhyNoFolder(folder, errno)});
            return false;
        }
        if (folderLock_.Acquire(folder + "\\Pelldrin.lock"))
            return true;
        tried += Format("\r\n\"%s\": %s", {platform::ShownPath(folder),
                                             platform::WhyNoFileIn(folder, "Pelldrin.lock", folderLock_.Error())});
        return false;
    };
    if (claimIn(appFolder_))
        return TWorkClaim::Held;
    if (folderLock_.Error() == EWOULDBLOCK)
        return TWorkClaim::HeldElsewhere;
    // The program folder is not the user's to write (or its lock is another user's): the user's own
    // folders take what the designer writes, one folder for each program folder, tried in the same
    // order by every designer, so that two started from one folder still find each other by the lock.
    const std::string tag = platform::FolderTag(appFolder_);
    const auto claimUnder = [&](const std::string& base) {
        if (!claimIn(base + "/Pelldrin/" + tag))
            return false;
        const std::string config = platform::UserConfigFolder();
        settingsFile_ = !config.empty() && platform::ForceDirectories(config + "/Pelldrin")
                            ? config + "/Pelldrin/Pelldrin.ini"
                            : keptIn_ + "/Pelldrin.ini";
        return true;
    };
    for (const std::string& base : {platform::UserStateFolder(), platform::UserRuntimeFolder()}) {
        if (base.empty())
            continue;
        if (claimUnder(base))
            return TWorkClaim::Held;
        if (folderLock_.Error() == EWOULDBLOCK)
            return TWorkClaim::HeldElsewhere;
    }
    // Without a home of one's own (a system account): a folder of the user's own in the temporary
    // folder, made only when it comes to that; one that cannot be used is named with the reason.
    const platform::OwnFolder own =
        platform::OwnFolderIn(platform::TempFolder(), "Pelldrin-" + std::to_string(::geteuid()), "Pelldrin/" + tag);
    if (!own.Why.empty())
        tried += Format("\r\n\"%s\": %s", {platform::ShownPath(own.Path), own.Why});
    else if (claimUnder(own.Path))
        return TWorkClaim::Held;
    else if (folderLock_.Error() == EWOULDBLOCK)
        return TWorkClaim::HeldElsewhere;
    keptIn_ = appFolder_;
    workFolderError_ = "Pelldrin cannot keep its pages and settings in any of these folders:" + tried;
    return TWorkClaim::NoPlace;
}

void TDesignerSession::LoadSettings()
{
    const AnsiString beside = appFolder_ + "\\Pelldrin.ini";
    const bool ownYet = settingsFile_ == beside || platform::FileExists(settingsFile_);
    settings_ = ::LoadSettings(ownYet ? settingsFile_ : beside, appFolder_);
}

void TDesignerSession::SaveSettings()
{
    // The user's own settings folder may not be there yet.
    platform::ForceDirectories(settingsFile_.substr(0, settingsFile_.find_last_of("/\\")));
    ::SaveSettings(SettingsFile(), settings_);
}

AnsiString TDesignerSession::DesignerIconFile() const
{
    static const AnsiString bytes = ReadDesignerIcon();
    return bytes;
}

TPicture& TDesignerSession::CDIcon() { return window_ ? window_->Image2->Picture() : cdIcon_; }

bool TDesignerSession::MainWindowHasComponent(const AnsiString& name) const
{
    const TComponent* found = window_ ? window_->FindNamed(name) : nullptr;
    if (!found)
        return false;
    // The open project's tab sheets go with it: the project read to replace it may reuse their names.
    const auto* widget = dynamic_cast<const QWidget*>(found);
    return std::none_of(pages_.begin(), pages_.end(), [&](const auto& page) { return page->TabSheet.data() == widget; });
}

void TDesignerSession::ForgetPageObjects()
{
    if (OnPageObjectsGoing)
        OnPageObjectsGoing();
    CurrentMover = nullptr;
    CurrentResizer = nullptr;
    if (InspectedItem && InspectedItem.data() != static_cast<QObject*>(window_))
        InspectedItem = nullptr;
    if (window_ && window_->Inspector())
        window_->Inspector()->Forget();
}

// ---------------------------------------------------------------- window steps

void TDesignerSession::ClearDesignArea()
{
    if (window_)
        window_->ClearDesignArea();
}

void TDesignerSession::ReleasePageWindows(A_CForm& page)
{
    if (window_) {
        window_->ReleasePageWindows(page);
        return;
    }
    if (&page == currentPage_)
        ForgetPageObjects();
    delete page.Form.data();
    delete page.TabSheet.data();
}

void TDesignerSession::EndClosePages()
{
    ClipboardObjects.clear();
    if (window_)
        window_->EndClosePages();
}

void TDesignerSession::AddTabSheet(A_CForm& page)
{
    if (window_)
        window_->AddTabSheet(page);
}

void TDesignerSession::AddTabSheetsAtOnce(const std::function<void()>& addThem)
{
    if (window_)
        window_->AddTabSheetsAtOnce(addThem);
    else
        addThem();
}

void TDesignerSession::ShowFirstPage()
{
    if (window_) {
        window_->ShowFirstPage();
        return;
    }
    currentPage_ = pages_.empty() ? nullptr : pages_.front().get();
}

void TDesignerSession::ResetInspectorCell()
{
    InspectorCol = 0;
    InspectorRow = 1;
    IsFillingInspector = true;
}

void TDesignerSession::RefreshDesignState()
{
    if (window_)
        window_->RefreshDesignState();
}

void TDesignerSession::ShowOpenedProject()
{
    if (window_)
        window_->ShowOpenedProject();
}

void TDesignerSession::ShowStatusPathText(const AnsiString& text)
{
    if (window_)
        window_->ShowStatusPathText(text);
}

void TDesignerSession::FocusOffscreenEdit()
{
    if (window_)
        window_->FocusOffscreenEdit();
}

void TDesignerSession::ShowProgress(TProgressPicture picture)
{
    if (ShowProgressHook)
        ShowProgressHook(picture);
}

IProgress& TDesignerSession::Progress()
{
    static TNoProgress none;
    if (ProgressHook)
        return ProgressHook();
    return none;
}

void TDesignerSession::CloseProgress()
{
    if (CloseProgressHook)
        CloseProgressHook();
}

int TDesignerSession::ExecuteSaveChangeForm()
{
    if (SaveChangeHook)
        return SaveChangeHook();
    // Until the save-changes form is plugged in, the same question as a message box: Yes saves
    // normally, No discards, Cancel keeps the window.
    const int answer = MessageService().MessageBox("Save changes to the project?", "Information",
                                                   MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES ? 1 : answer == IDNO ? 3 : 4;
}

void TDesignerSession::ShowNewProjectWizard(bool reset, const AnsiString& folder)
{
    if (NewProjectHook)
        NewProjectHook(reset, folder);
}

bool TDesignerSession::ExecuteImageEditor(TPicture& picture)
{
    return ImageEditorHook && ImageEditorHook(picture);
}

bool TDesignerSession::ExecuteExeFileForm(TExeFileFields& fields, TIcon& icon)
{
    return ExeFileFormHook && ExeFileFormHook(fields, icon);
}

// ---------------------------------------------------------------- pages from the page dialogs

void TDesignerSession::ShowPage(A_CForm& page)
{
    if (window_)
        window_->ShowPage(page);
}

void TDesignerSession::ClonePage()
{
    if (window_)
        window_->ClonePage();
}

AnsiString TDesignerSession::NewSubPageName() { return ::NewSubPageName(pages_); }

void TDesignerSession::RenameTabSheet(A_CForm& page)
{
    if (auto* sheet = dynamic_cast<TTabSheet*>(page.TabSheet.data())) {
        sheet->SetName(page.TabName);
        sheet->SetCaption(page.PageName);
    }
}

TForm* TDesignerSession::NewDesignForm(A_CForm& page)
{
    return window_ ? window_->NewDesignFormOnTab(page) : nullptr;
}

void TDesignerSession::AddPageObject(A_CForm& page, TControl& object)
{
    if (window_)
        window_->AddPageObject(page, object);
}
