// The action executor: carries out one action of a page, of one of its objects or of a list item.
// Each action name has its handler in one table; RunAction does what every action shares and then
// looks the name up.
#include <QWidget>
#include <map>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/LockWindowUpdate.h"
#include "classlib/ShellLinks.h"
#include "classlib/SysUtils.h"
#include "objects/MyImageG.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMediaPlayerG.h"
#include "objects/MySlideShow.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/LoadFileForObjects.h"
#include "player/MediaActions.h"
#include "player/SoundActions.h"
#include "player/TempForm.h"

namespace {

const char kFileNotFound[] = "This appointed file not found.";
const LinkNoticeBox kLinkNotice{"ERROR", MB_ICONERROR};

void ShowNotFound() { MessageService().MessageBox(kFileNotFound, "ERROR", MB_OK | MB_ICONERROR); }

// A file that is there but that nothing on this machine opens (no desktop application for
// documents, a program that does not start): said in the same box as a file that is not there.
void ShowNotOpened(const AnsiString& path)
{
    const std::string host = platform::HostPath(path);
    // A script or program that lost its execute bit (copied by a tool that drops it) is not a
    // document without an application: said as what it is.
    const AnsiString why = platform::IsProgramWithoutExecuteBit(host) ? "cannot be run: it is a program without permission to run (no execute bit)."
                                                                     : "cannot be opened: no program to open it was found.";
    MessageService().MessageBox("\"" + host + "\" " + why, "ERROR", MB_OK | MB_ICONERROR);
}

void SetAccepted(player::A_CForm& page, bool value)
{
    page.SecurityAccepted = value;
    page.AgreementAccepted = value;
}

// A page's objects stop playing before they leave its window.
void StopPlayingObjects(TWinControl& window)
{
    for (int i = window.ControlCount() - 1; i >= 0; --i) {
        if (auto* media = dynamic_cast<TMyMediaPlayer*>(window.Controls(i))) {
            if (media->MPlaying || media->MediaControl().Mode() == mpPlaying)
                media->ClosePlay();
        } else if (auto* show = dynamic_cast<TMySlideShow*>(window.Controls(i))) {
            show->Stop();
        }
    }
}

// Moves every control of `from`, the last first, onto `to`.
void MoveControls(TWinControl& from, TWinControl& to)
{
    for (int i = from.ControlCount() - 1; i >= 0; --i)
        from.Controls(i)->SetParent(&to);
}

}  // namespace

// The handlers, one per action; a nested class, so that they reach the window's page building.
class TAutoRunForm::ActionExecutor {
public:
    struct Call {
        TAutoRunForm& Window;
        const AnsiString& Files;
        const AnsiString& Parameter;
        bool Close;
        TMyMediaPlayerG* Player;  // the window's sound player for this call
        bool IsStart;             // the page's start action rather than a click
        const TStrings& ObjectLoadList;
    };
    using Handler = void (*)(const Call&);

    // The handler of an upper-cased action name; null for names that do nothing ("None" and any
    // other text).
    static Handler Find(const AnsiString& name)
    {
        static const std::map<AnsiString, Handler> table = {
            {"BROWSECD", BrowseFolder},         {"BROWSE CD/FOLDER", BrowseFolder},
            {"OPEN FILE/RUN PROGRAM", OpenFile}, {"SENDEMAIL", SendEmail},
            {"SEND EMAIL", SendEmail},           {"OPENURL", VisitWebsite},
            {"VISIT WEBSITE", VisitWebsite},     {"PRINTFILE", PrintFile},
            {"PRINT FILE", PrintFile},           {"SHOW MESSAGE", ShowMessage},
            {"MINIMIZE", Minimize},              {"EXIT/CLOSE", ExitClose},
            {"SHOW SUBPAGE", ShowSubPage},       {"BACK MAINPAGE", BackMainPage},
            {"LINK PAGE", LinkPage},
            {"PLAYSOUND", PlaySound},            {"PLAY SOUND", PlaySound},
            {"STOP SOUND", StopSound},           {"STOPALL SOUND", StopAllSound},
            {"PLAY", Media<TMediaAction::Play>}, {"STOP", Media<TMediaAction::Stop>},
            {"PAUSE", Media<TMediaAction::Pause>}, {"PREVIOUS", Media<TMediaAction::Previous>},
            {"NEXT", Media<TMediaAction::Next>}, {"FIRST/BACK", Media<TMediaAction::FirstBack>},
            {"LAST/STEP", Media<TMediaAction::LastStep>}, {"FULL SCREEN", Media<TMediaAction::FullScreen>},
            {"LOAD FILE FOR OBJECTS", LoadFiles},
        };
        const auto found = table.find(name);
        return found == table.end() ? nullptr : found->second;
    }

private:
    // A project-relative path inside the disc folder; empty when it would climb out of it.
    static AnsiString InBase(const Call& c, const AnsiString& relative)
    {
        return platform::JoinInside(c.Window.GetBaseFolder(), relative);
    }

    // After a shell action or a message: the page counts as accepted and closes.
    static void CloseAccepted(const Call& c)
    {
        if (c.Close) {
            SetAccepted(c.Window.PageRecord, true);
            c.Window.Close();
        }
    }

    // ---- shell actions and messages

    static void BrowseFolder(const Call& c)
    {
        if (const AnsiString folder = InBase(c, c.Files.empty() ? AnsiString("\\") : c.Files); !folder.empty())
            platform::Shell().Open(folder, "", "");
        CloseAccepted(c);
    }

    static void OpenFile(const Call& c)
    {
        const AnsiString path = InBase(c, c.Files);
        if (!path.empty() && platform::FileExists(path)) {
            if (!platform::Shell().Open(path, c.Parameter, "")) {
                ShowNotOpened(path);
                return;
            }
            CloseAccepted(c);
        } else if (c.Files.find('.') != AnsiString::npos) {
            ShowNotFound();
        } else if (!path.empty()) {
            platform::Shell().Open(path, "", "");
        }
    }

    // A link that no program opens is said, and its page stays, as for a file that none opens.
    static void SendEmail(const Call& c)
    {
        if (::SendEmail(platform::WithoutMailAttachments(c.Files), kLinkNotice))
            CloseAccepted(c);
    }

    static void VisitWebsite(const Call& c)
    {
        if (::VisitWebsite(c.Files, kLinkNotice))
            CloseAccepted(c);
    }

    static void PrintFile(const Call& c)
    {
        const AnsiString path = InBase(c, c.Files);
        if (!path.empty() && platform::FileExists(path)) {
            platform::Shell().Print(path);
            CloseAccepted(c);
        } else {
            ShowNotFound();
        }
    }

    static void ShowMessage(const Call& c)
    {
        TAutoRunForm* main = c.Window.session_.MainWindow;
        const AnsiString title = main ? main->Caption() : c.Window.Caption();
        MessageService().MessageBox(c.Files, title, MB_OK | MB_ICONINFORMATION);
        CloseAccepted(c);
    }

    static void Minimize(const Call&) { Application().Minimize(); }

    // ---- sounds

    static void PlaySound(const Call& c) { PlaySoundAction(c.Window, c.Player, c.Files); }
    static void StopSound(const Call& c) { StopSoundPlayer(c.Player); }
    static void StopAllSound(const Call& c) { StopAllSoundAction(c.Window, c.Player); }

    // ---- media players, slide shows and loads

    template <TMediaAction A>
    static void Media(const Call& c)
    {
        RunMediaAction(c.Window, A, c.Files);
    }
    static void LoadFiles(const Call& c) { LoadFileForObjects(c.Window, c.ObjectLoadList); }

    // ---- closing and page changes

    static void ExitClose(const Call& c)
    {
        TAutoRunForm& self = c.Window;
        TPlayerSession& session = self.session_;
        player::A_CForm* page = nullptr;
        if (session.Loader)
            for (auto& p : session.Loader->PageList)
                if (SameText(p->TabName, self.Name())) {
                    page = p.get();
                    break;
                }
        if (page)
            SetAccepted(*page, true);
        SetAccepted(self.PageRecord, true);
        self.Close();
        if (!page || !StartsText("SUB", page->TabName))
            return;
        // A sub page returns to the sub page that opened it, or to the main page.
        SetAccepted(*page, false);
        SetAccepted(self.PageRecord, false);
        self.NextPageName = self.HasReturnPage ? self.ReturnPageName : AnsiString();
        self.Navigating = true;
        if (TAutoRunForm* main = session.MainWindow) {
            main->NextPageName.clear();
            if (c.Close)
                main->Close();
        }
    }

    static void ShowSubPage(const Call& c)
    {
        if (!c.Window.session_.Loader)
            return;
        if (c.IsStart)
            ShowSubPageOver(c);
        else
            SwitchToSubPage(c);
    }

    // A click: this window closes and the sub page follows it.
    static void SwitchToSubPage(const Call& c)
    {
        TAutoRunForm& self = c.Window;
        {
            TLockWindowUpdate lock(&self);
            self.RelocatePageObjects();
        }
        player::A_CForm* page = self.session_.Loader->FindPageByName(c.Files);
        if (!page)
            return;
        SetAccepted(*page, false);
        SetAccepted(self.PageRecord, false);
        self.NextPageName = page->PageName;
        self.Navigating = true;
        if (TAutoRunForm* target = self.EnsureWindow(*page)) {
            target->HasReturnPage = StartsText("SUB", self.Name());
            target->ReturnPageName = target->HasReturnPage ? self.PageRecord.PageName : AnsiString();
        }
        self.Close();
    }

    // A start action: the sub page comes up modally over this page, except over the special pages.
    static void ShowSubPageOver(const Call& c)
    {
        TAutoRunForm& self = c.Window;
        for (const char* special : {"SPLASHPAGE", "INFOPAGE", "SECURITYPAGE", "SCREENPAGE", "AGREEMENTPAGE"})
            if (UpperCase(self.PageRecord.TabName) == special)
                return;
        {
            TLockWindowUpdate lock(&self);
            self.RelocatePageObjects();
        }
        self.NextPageName.clear();
        player::A_CForm* page = self.session_.Loader->FindPageByName(c.Files);
        if (!page)
            return;
        TAutoRunForm* target = self.EnsureWindow(*page);
        // A page that is showing already (its own start action naming it) is not shown again.
        if (!target || target->Visible())
            return;
        target->SetPosition(poDesktopCenter);
        SetAccepted(*page, false);
        target->Navigating = true;
        target->HasReturnPage = StartsText("SUB", target->Name());
        target->ReturnPageName = target->HasReturnPage ? self.PageRecord.PageName : AnsiString();
        target->NextPageName.clear();
        target->ShowModal();
    }

    static void BackMainPage(const Call& c)
    {
        TAutoRunForm& self = c.Window;
        if (c.IsStart || !self.session_.Loader)
            return;
        {
            TLockWindowUpdate lock(&self);
            self.RelocatePageObjects();
        }
        SetAccepted(self.PageRecord, false);
        self.NextPageName.clear();
        self.Navigating = true;
        if (TAutoRunForm* main = self.session_.MainWindow) {
            main->HasReturnPage = false;
            main->ReturnPageName.clear();
        }
        self.Close();
    }

    // The other page's objects and settings come into this window, which stays.
    static void LinkPage(const Call& c)
    {
        TAutoRunForm& self = c.Window;
        if (c.IsStart || !self.session_.Loader)
            return;
        player::TMainForm& loader = *self.session_.Loader;
        player::A_CForm* page = loader.FindPageByName(c.Files);
        if (!page)
            return;
        QPointer<TAutoRunForm> linked = self.EnsureWindow(*page);
        if (!linked)
            return;
        AnsiString caption;
        {
            TLockWindowUpdate lock(&self);
            self.RelocatePageObjects();
            caption = linked->SavedRecord.Caption;
            player::A_CForm settings;
            player::LoadPageSettings(settings, linked->SavedRecord);
            if (linked != &self && self.session_.TempForm) {
                // This window's objects stop and go to the parking window, the linked page's come here.
                StopPlayingObjects(self);
                MoveControls(self, *self.session_.TempForm);
                MoveControls(*linked, loader);
                MoveControls(loader, self);
            }
            player::LoadPageSettings(self.PageRecord, settings);
            self.Auto1->SetParent(&self);
            self.Auto2->SetParent(&self);
            self.ImageDesign->SetParent(&self);
            self.LastWidth = -1;
            self.FormResize();
            self.SetCaption(caption);
            self.ImageDesign->lower();
        }
        if (self.PageRecord.FadeOut) {
            self.FadeOutAlphaStep = AlphaStep(self.PageRecord.FadeOutStep);
            self.Timer2->SetInterval(self.PageRecord.FadeOutDelay);
        }
        self.WirePageObjects();
        self.RunStartAction();
        const AnsiString kind = UpperCase(self.PageRecord.TabName);
        self.SetKeyPreview((kind == "SPLASHPAGE" || kind == "EXITPAGE") && self.PageRecord.ClickContinue);
        self.StartPageContent();
    }
};

void TAutoRunForm::RunAction(const AnsiString& action, const AnsiString& files, const AnsiString& parameter, bool close,
                             const AnsiString& kind, TMyMediaPlayerG* player, bool isStart,
                             const TStrings& objectLoadList)
{
    const AnsiString name = UpperCase(action);
    if (session_.Mode == TPageWindowMode::DesignerPreview) {
        // The designer's preview of a page carries out no action.
        if (!session_.RunsAsAutorun() && name != "NONE")
            MessageService().MessageBox("The Start Action and Click Action is disabled at design time!", "Information",
                                        MB_OK | MB_ICONINFORMATION);
        return;
    }

    SetAccepted(PageRecord, false);
    NextPageName.clear();
    // A button of the kind "Ok", "Cancel" or "Submit" is a page button; it never runs its action.
    if (UpperCase(kind) != "NORMAL") {
        PageButtonClick(kind);
        return;
    }
    if (const ActionExecutor::Handler handler = ActionExecutor::Find(name))
        handler({*this, files, parameter, close, player, isStart, objectLoadList});
}
