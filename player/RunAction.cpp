// The action executor: carries out one action of a page, of one of its objects or of a list item.
#include <QApplication>
#include <QWidget>

#include "classlib/Dialogs.h"
#include "classlib/LockWindowUpdate.h"
#include "classlib/SysUtils.h"
#include "objects/MyImageG.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/TempForm.h"

namespace {

const char kFileNotFound[] = "This appointed file not found.";

void ShowNotFound() { MessageService().MessageBox(kFileNotFound, "ERROR", MB_OK | MB_ICONERROR); }

void SetAccepted(player::A_CForm& page, bool value)
{
    page.SecurityAccepted = value;
    page.AgreementAccepted = value;
}

// Moves every control of `from`, the last first, onto `to`.
void MoveControls(TWinControl& from, TWinControl& to)
{
    for (int i = from.ControlCount() - 1; i >= 0; --i)
        from.Controls(i)->SetParent(&to);
}

}  // namespace

void TAutoRunForm::RunAction(const AnsiString& action, const AnsiString& files, const AnsiString& parameter, bool close,
                             const AnsiString& kind, bool isStart, const TStrings& /*objectLoadList*/)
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
    const AnsiString base = GetBaseFolder();
    // A button of the kind "Ok", "Cancel" or "Submit" is a page button; it never runs its action.
    if (UpperCase(kind) != "NORMAL")
        return;

    // After a shell action or a message: the page counts as accepted and closes.
    auto closeAccepted = [&] {
        if (close) {
            SetAccepted(PageRecord, true);
            Close();
        }
    };
    // A project-relative path inside the disc folder; empty when it would climb out of it.
    auto inBase = [&](const AnsiString& relative) { return platform::JoinInside(base, relative); };

    if (name == "NONE")
        return;
    if (name == "BROWSECD" || name == "BROWSE CD/FOLDER") {
        if (const AnsiString folder = inBase(files.empty() ? AnsiString("\\") : files); !folder.empty())
            platform::Shell().Open(folder, "", "");
        closeAccepted();
        return;
    }
    if (name == "OPEN FILE/RUN PROGRAM") {
        const AnsiString path = inBase(files);
        if (!path.empty() && platform::FileExists(path)) {
            platform::Shell().Open(path, parameter, "");
            closeAccepted();
        } else if (files.find('.') != AnsiString::npos) {
            ShowNotFound();
        } else if (!path.empty()) {
            platform::Shell().Open(path, "", "");
        }
        return;
    }
    if (name == "SENDEMAIL" || name == "SEND EMAIL") {
        platform::Shell().Mail(platform::WithoutMailAttachments(files));
        closeAccepted();
        return;
    }
    if (name == "OPENURL" || name == "VISIT WEBSITE") {
        platform::Shell().OpenUrl(files);
        closeAccepted();
        return;
    }
    if (name == "PRINTFILE" || name == "PRINT FILE") {
        const AnsiString path = inBase(files);
        if (!path.empty() && platform::FileExists(path)) {
            platform::Shell().Print(path);
            closeAccepted();
        } else {
            ShowNotFound();
        }
        return;
    }
    if (name == "SHOW MESSAGE") {
        const AnsiString title = session_.MainWindow ? session_.MainWindow->Caption() : Caption();
        MessageService().MessageBox(files, title, MB_OK | MB_ICONINFORMATION);
        closeAccepted();
        return;
    }
    if (name == "MINIMIZE") {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->showMinimized();
        return;
    }
    if (name == "EXIT/CLOSE") {
        player::A_CForm* page = nullptr;
        if (session_.Loader)
            for (auto& p : session_.Loader->PageList)
                if (SameText(p->TabName, Name())) {
                    page = p.get();
                    break;
                }
        if (page)
            SetAccepted(*page, true);
        SetAccepted(PageRecord, true);
        Close();
        if (!page || !StartsText("SUB", page->TabName))
            return;
        // A sub page returns to the sub page that opened it, or to the main page.
        SetAccepted(*page, false);
        SetAccepted(PageRecord, false);
        NextPageName = HasReturnPage ? ReturnPageName : AnsiString();
        Navigating = true;
        if (TAutoRunForm* main = session_.MainWindow) {
            main->NextPageName.clear();
            if (close)
                main->Close();
        }
        return;
    }
    if (!session_.Loader)
        return;
    player::TMainForm& loader = *session_.Loader;

    if (name == "SHOW SUBPAGE" && !isStart) {
        {
            TLockWindowUpdate lock(this);
            RelocatePageObjects();
        }
        player::A_CForm* page = loader.FindPageByName(files);
        if (!page)
            return;
        SetAccepted(*page, false);
        SetAccepted(PageRecord, false);
        NextPageName = page->PageName;
        Navigating = true;
        TAutoRunForm* target = EnsureWindow(*page);
        if (target) {
            target->HasReturnPage = StartsText("SUB", Name());
            target->ReturnPageName = target->HasReturnPage ? PageRecord.PageName : AnsiString();
        }
        Close();
        return;
    }
    if (name == "BACK MAINPAGE" && !isStart) {
        {
            TLockWindowUpdate lock(this);
            RelocatePageObjects();
        }
        SetAccepted(PageRecord, false);
        NextPageName.clear();
        Navigating = true;
        if (TAutoRunForm* main = session_.MainWindow) {
            main->HasReturnPage = false;
            main->ReturnPageName.clear();
        }
        Close();
        return;
    }
    if (name == "SHOW SUBPAGE" && isStart) {
        for (const char* special : {"SPLASHPAGE", "INFOPAGE", "SECURITYPAGE", "SCREENPAGE", "AGREEMENTPAGE"})
            if (UpperCase(PageRecord.TabName) == special)
                return;
        {
            TLockWindowUpdate lock(this);
            RelocatePageObjects();
        }
        NextPageName.clear();
        player::A_CForm* page = loader.FindPageByName(files);
        if (!page)
            return;
        TAutoRunForm* target = EnsureWindow(*page);
        // A page that is showing already (its own start action naming it) is not shown again.
        if (!target || target->Visible())
            return;
        target->SetPosition(poDesktopCenter);
        SetAccepted(*page, false);
        target->Navigating = true;
        target->HasReturnPage = StartsText("SUB", target->Name());
        target->ReturnPageName = target->HasReturnPage ? PageRecord.PageName : AnsiString();
        target->NextPageName.clear();
        target->ShowModal();
        return;
    }
    if (name == "LINK PAGE" && !isStart) {
        player::A_CForm* page = loader.FindPageByName(files);
        if (!page)
            return;
        QPointer<TAutoRunForm> linked = EnsureWindow(*page);
        if (!linked)
            return;
        AnsiString caption;
        {
            TLockWindowUpdate lock(this);
            RelocatePageObjects();
            caption = linked->SavedRecord.Caption;
            player::A_CForm settings;
            player::LoadPageSettings(settings, linked->SavedRecord);
            if (linked != this && session_.TempForm) {
                // This window's objects go to the parking window, the linked page's come here.
                MoveControls(*this, *session_.TempForm);
                MoveControls(*linked, loader);
                MoveControls(loader, *this);
            }
            player::LoadPageSettings(PageRecord, settings);
            ImageDesign->SetParent(this);
            LastWidth = -1;
            FormResize();
            SetCaption(caption);
            ImageDesign->lower();
        }
        if (PageRecord.FadeOut) {
            FadeOutAlphaStep = AlphaStep(PageRecord.FadeOutStep);
            Timer2->SetInterval(PageRecord.FadeOutDelay);
        }
        WirePageObjects();
        RunStartAction();
        SetKeyPreview((UpperCase(PageRecord.TabName) == "SPLASHPAGE" || UpperCase(PageRecord.TabName) == "EXITPAGE") &&
                      PageRecord.ClickContinue);
        StartPageContent();
        return;
    }
    // "Play Sound", "Stop Sound", "StopAll Sound", the media and slide-show actions and "Load File
    // For Objects" are carried out by the sound and media actions; "Back MainPage" and "Link Page"
    // as start actions, and any other text, do nothing.
}
