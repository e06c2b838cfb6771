// Every way a page window goes away: what comes next (the page asked for, the main page again,
// the exit page or the end of the program), the fade-out, the stay time and the keys that close
// a splash or exit page.
#include "classlib/Application.h"
#include "classlib/LockWindowUpdate.h"
#include "classlib/SysUtils.h"
#include "objects/MyAvi.h"
#include "objects/MyImage.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMediaPlayerG.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/Shadow.h"
#include "player/SoundActions.h"

namespace {
// The page's kind is upper-cased before the test, so the kind must be given in upper case: a
// TabName of "ExitPage" matches "EXITPAGE", but never "ExitPage".
bool IsKind(const player::A_CForm& page, const char* kind) { return UpperCase(page.TabName) == kind; }
}  // namespace

// Answers whether the window may close, and on the way decides what is shown next; false keeps it
// open.
bool TAutoRunForm::FormCloseQuery()
{
    // Only the main window's shadow stays up; its alpha is dropped to 1 either way.
    if (PageRecord.Shadow) {
        if (!IsMainWindow()) {
            shadowWaiting_ = false;
            ShadowWindow->Hide();
        }
        ShadowWindow->SetAlphaBlendValue(1);
    }
    bool holdsMedia = false;
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* media = dynamic_cast<TMyMediaPlayer*>(Controls(i))) {
            holdsMedia = true;
            // The designer's preview only pauses, so the author can go on from there.
            if (media->MPlaying || media->MediaControl().Mode() == mpPlaying) {
                if (session_.Mode == TPageWindowMode::DesignerPreview)
                    media->Pause();
                else
                    media->ClosePlay();
            }
        } else if (auto* picture = dynamic_cast<TMyImage*>(Controls(i))) {
            picture->StopGif();
        } else if (auto* avi = dynamic_cast<TMyAviG*>(Controls(i)); avi && avi->Active()) {
            avi->SetActive(false);
        }
    }
    StopSoundPlayer(Auto1);
    StopSoundPlayer(Auto2);
    // A window with a media player goes fully clear at once, which also skips the fade-out below.
    if (holdsMedia)
        SetAlphaBlendValue(0);

    // Timer2Timer lowers the alpha and calls Close again, so this query runs once per fade step
    // until the alpha reaches 0 and the close goes on.
    if (FadesOut() && AlphaBlendValue() != 0) {
        Timer2->SetEnabled(true);  // the fade-out asks again at each step until the window is clear
        return false;
    }
    // A fading-in window is left clear, so the next Show fades it in from 0.
    if (FadesIn()) {
        SetAlphaBlendValue(0);
        SetAlphaBlend(true);
    }
    if (!session_.RunsAsAutorun())
        return true;
    if (PageRecord.TabName == "InfoPage")
        return true;
    // A window whose name starts with "SUB", in any letter case, is a sub page: it always closes,
    // handing over to the asked-for page or to the main page.
    if (StartsText("SUB", Name())) {
        if (!NextPageName.empty()) {
            ShowNextPage();
        } else {
            Navigating = true;
            BringMainPageBack();
        }
        return true;
    }
    if (IsMainWindow()) {
        // The main window closes only when ExitPageProcedure sets this, that is when the program
        // ends.
        bool canClose = false;  // the main window stays unless the program ends
        if (!NextPageName.empty())
            ShowNextPage();
        else
            ExitPageProcedure(canClose);
        return canClose;
    }
    // A special page.
    if (!NextPageName.empty())
        ShowNextPage();
    else if (!PageRecord.ExitAccepted && !IsKind(PageRecord, "EXITPAGE") && !Navigating)
        BringMainPageBack();
    return true;
}

void TAutoRunForm::ShowNextPage()
{
    // With no loader, no such page or no window, nothing is shown and the caller goes on closing.
    player::A_CForm* page = session_.Loader ? session_.Loader->FindPageByName(NextPageName) : nullptr;
    if (!page)
        return;
    TAutoRunForm* window = EnsureWindow(*page);
    if (!window)
        return;
    if (window->FadesIn()) {
        window->SetAlphaBlend(true);
        window->SetAlphaBlendValue(0);
        window->Timer1->SetInterval(window->PageRecord.FadeInDelay);
        window->Timer1->SetEnabled(true);
    }
    window->Show();
}

void TAutoRunForm::BringMainPageBack()
{
    TAutoRunForm* main = session_.MainWindow;
    if (!main || Application().Terminated())
        return;
    // Cleared so that a later close of the main window does not jump to a page asked for earlier.
    main->NextPageName.clear();
    if (main->FadesIn()) {
        main->SetAlphaBlend(true);
        main->SetAlphaBlendValue(0);
        main->Timer1->SetInterval(main->PageRecord.FadeInDelay);
        main->Timer1->SetEnabled(true);
    } else {
        main->SetAlphaBlendValue(255);
    }
    main->Show();
    if (main->PageRecord.Shadow)
        main->Timer4->SetEnabled(true);
}

void TAutoRunForm::ExitPageProcedure(bool& canClose)
{
    player::A_CForm* exitPage = session_.Loader ? session_.Loader->FindPageByKind("EXITPAGE") : nullptr;
    // Without an exit page the main window may close at once.
    if (!exitPage) {
        canClose = true;
        return;
    }
    // After a fade-out, an exit page that starts with "Show SubPage" hands over to that page.
    if (FadesOut() && UpperCase(exitPage->StartAction) == "SHOW SUBPAGE") {
        if (player::A_CForm* target = session_.Loader->FindPageByName(exitPage->Files)) {
            NextPageName = target->PageName;
            if (TAutoRunForm* window = EnsureWindow(*target))
                window->SetPosition(poDesktopCenter);
            ShowNextPage();
            // Cleared only after ShowNextPage has read it; canClose stays false, so the main
            // window stays behind the shown page.
            NextPageName.clear();
            return;
        }
    }
    TAutoRunForm* window = EnsureWindow(*exitPage);
    // An exit page that is already up is not shown a second time; the main window stays.
    if (!window || window->Visible())
        return;
    window->ShowModal();
    // ShowModal returns when the exit page has closed; by then the program may be ending.
    if (Application().Terminated())
        return;
    if (exitPage->ExitAccepted || exitPage->Staytime != 0 || exitPage->ClickContinue) {
        canClose = true;
        return;
    }
    BringMainPageBack();
}

void TAutoRunForm::FormClose(TCloseAction& action)
{
    {
        // The lock lasts only while the objects are moved.
        TLockWindowUpdate lock(this);
        RelocatePageObjects();
    }
    if (session_.RunsAsAutorun()) {
        const bool agreement = IsKind(PageRecord, "AGREEMENTPAGE") && !PageRecord.AgreementAccepted;
        const bool security = IsKind(PageRecord, "SECURITYPAGE") && !PageRecord.SecurityAccepted;
        if (agreement || security) {
            if (session_.Loader)
                for (auto& page : session_.Loader->PageList)
                    if (page->TabName == PageRecord.TabName) {
                        page->Refused = true;
                        break;
                    }
            PageRecord.Refused = true;
            Application().Terminate();
        }
    }
    // The main window is never freed here.
    if (IsMainWindow())
        return;
    if (ShadowWindow)
        ShadowWindow->Release();
    action = caFree;
    // Cleared so that no page entry keeps a pointer to the window that caFree is about to delete.
    PageRecord.Form = nullptr;
    if (session_.Loader)
        for (auto& page : session_.Loader->PageList)
            if (page->Form == this)
                page->Form = nullptr;
}

void TAutoRunForm::FormKeyDown(uint16_t&, TShiftState)
{
    // Outside autorun any key closes the window; in autorun only a splash or exit page that
    // continues on a click does.
    if (!session_.RunsAsAutorun() ||
        ((IsKind(PageRecord, "SPLASHPAGE") || IsKind(PageRecord, "EXITPAGE")) && PageRecord.ClickContinue))
        Close();
}

void TAutoRunForm::Timer2Timer()
{
    Timer2->SetEnabled(false);
    if (AlphaBlendValue() != 0) {
        // With a step of 50, say, the alpha goes 255, 205, 155, 105, 55, 5, 0; each step calls
        // Close, and only at 0 does the close go through.
        SetAlphaBlendValue(std::max(AlphaBlendValue() - FadeOutAlphaStep, 0));
        Close();
        if (AlphaBlendValue() > 0)
            Timer2->SetEnabled(true);
    } else {
        Close();
    }
}

void TAutoRunForm::Timer3Timer()
{
    // Disabled first, so the close is tried only once per arming.
    Timer3->SetEnabled(false);
    Close();
}
