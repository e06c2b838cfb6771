// What a page window does each time it is shown: background, cursor, the special pages before
// the main page, object wiring, start action, stay time, fade-in and shadow.
#include <algorithm>
#include <climits>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Screen.h"
#include "classlib/SysUtils.h"
#include "classlib/Waiter.h"
#include "objects/Converters.h"
#include "objects/MyImageG.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/Shadow.h"

namespace {
// The longest the start sequence waits for a fading screen page.
constexpr int kMaxScreenFadeWaitMs = 10000;

bool IsKind(const player::A_CForm& page, const char* kind) { return UpperCase(page.TabName) == kind; }
}  // namespace

void TAutoRunForm::FormShow()
{
    player::LoadPageRecord(SavedRecord, PageRecord);
    LastWidth = -1;
    FormResize();
    NextPageName.clear();
    if (PageRecord.CursorFile.empty())
        SetCursor(crDefault);
    else
        LoadCursorFile(platform::JoinInside(GetBaseFolder(), PageRecord.CursorFile), this, 1);
    InfoPagePending = false;

    if (!session_.StartSequenceDone) {
        session_.StartSequenceDone = true;
        if (IsMainWindow() && session_.Loader && !RunSpecialPages())
            return;
    }

    if (PageRecord.FadeOut) {
        FadeOutAlphaStep = AlphaStep(PageRecord.FadeOutStep);
        Timer2->SetInterval(PageRecord.FadeOutDelay);
    }
    WirePageObjects();
    RunStartAction();
    if (Application().Terminated())
        return;

    if (!session_.RunsAsAutorun())
        SetKeyPreview(true);
    else
        SetKeyPreview((IsKind(PageRecord, "SPLASHPAGE") || IsKind(PageRecord, "EXITPAGE")) && PageRecord.ClickContinue);

    if ((IsKind(PageRecord, "SPLASHPAGE") || IsKind(PageRecord, "EXITPAGE")) && PageRecord.Staytime != 0) {
        Timer3->SetInterval(static_cast<int>(std::min<int64_t>(int64_t(PageRecord.Staytime) * 1000, INT_MAX)));
        Timer3->SetEnabled(true);
    }

    if (FadesIn()) {
        SetAlphaBlendValue(0);
        SetAlphaBlend(true);
        FadeInAlphaStep = AlphaStep(PageRecord.FadeInStep);
        Timer1->SetInterval(PageRecord.FadeInDelay);
        Timer1->SetEnabled(true);
    } else {
        SetAlphaBlendValue(255);
        if (FadesOut())
            SetAlphaBlend(true);  // ready to fade out
        StartPageContent();
    }

    if (PageRecord.Shadow) {
        AlignShadow();
        ShadowWindow->SetAlphaBlendValue(1);
        shadowWaiting_ = true;  // shown once the page is on the screen
        Timer4->SetEnabled(true);
    }
    if (!FadesIn() && InfoPagePending)
        Timer5->SetEnabled(true);
}

void TAutoRunForm::RunStartAction()
{
    RunAction(PageRecord.StartAction, PageRecord.Files, PageRecord.Parameter, TextToBool(PageRecord.Closeb), "Normal",
              Auto2, true, PageRecord.ObjectLoadFile);
}

bool TAutoRunForm::ShadowDue() const { return shadowWaiting_ && ShadowWindow && AlphaBlendValue() >= 255; }

void TAutoRunForm::ShowShadow()
{
    if (!ShadowDue())
        return;
    shadowWaiting_ = false;
    // Told to the window system before the shadow is mapped: a compositing manager shows it as
    // translucent as it is to be from its first frame.
    ShadowWindow->SetAlphaBlendValue(AlphaStep(PageRecord.ShadowAlpha));
    ShadowWindow->ShowBelow(*this);
    AlignShadow();  // a form of its own, it placed itself as its show began
}

// ---------------------------------------------------------------- the special pages

void TAutoRunForm::ShowPageModal(player::A_CForm& page)
{
    TAutoRunForm* window = EnsureWindow(page);
    // A page that is showing already (a start chain naming itself) is not shown a second time.
    if (!window || window->Visible() || Application().Terminated())
        return;
    window->SetPosition(poDesktopCenter);
    window->ShowModal();
}

void TAutoRunForm::ShowStartChain(player::A_CForm& page)
{
    if (UpperCase(page.StartAction) != "SHOW SUBPAGE" || !session_.Loader)
        return;
    auto& pages = session_.Loader->PageList;
    for (size_t p = 0; p < pages.size(); ++p) {
        player::A_CForm& target = *pages[p];
        if (!SameText(target.PageName, page.Files))
            continue;
        if (UpperCase(target.StartAction) == "SHOW SUBPAGE")
            for (size_t j = 0; j < pages.size(); ++j)
                if (SameText(pages[j]->PageName, target.Files))
                    ShowPageModal(*pages[j]);
        ShowPageModal(target);
    }
}

bool TAutoRunForm::RunSpecialPages()
{
    player::TMainForm& loader = *session_.Loader;
    for (size_t i = 0; i < loader.PageList.size(); ++i) {
        player::A_CForm& page = *loader.PageList[i];
        if (!IsKind(page, "SPLASHPAGE"))
            continue;
        ShowStartChain(page);
        ShowPageModal(page);
    }
    if (player::A_CForm* screen = loader.FindPageByKind("SCREENPAGE"))
        ShowScreenPage(*screen);
    for (const char* kind : {"AGREEMENTPAGE", "SECURITYPAGE"}) {
        player::A_CForm* page = loader.FindPageByKind(kind);
        if (!page)
            continue;
        try {
            ShowStartChain(*page);
            ShowPageModal(*page);
        } catch (const std::exception& e) {
            // A page that must be accepted before the menu, and cannot be shown, cannot be
            // accepted either: its error ends the program instead of letting the menu through.
            Application_HandleException(e);
            Application().Terminate();
            return false;
        }
        if (page->Refused || Application().Terminated())
            return false;
    }
    if (player::A_CForm* info = loader.FindPageByKind("INFOPAGE")) {
        ShowStartChain(*info);
        if (TAutoRunForm* window = EnsureWindow(*info)) {
            window->SetFormStyle(fsStayOnTop);
            window->SetPosition(poDesigned);
            window->SetBounds(0, 0, window->Width(), window->Height());
            InfoPagePending = true;
        }
    }
    return !Application().Terminated();
}

void TAutoRunForm::ShowScreenPage(player::A_CForm& page)
{
    TAutoRunForm* screen = EnsureWindow(page);
    if (!screen)
        return;
    // A background that covers the screen, takes no input and stays behind the other pages.
    screen->SetEnabled(false);
    screen->SetBorderStyle(bsNone);
    screen->SetPosition(poDesigned);
    screen->SetBounds(0, 0, Screen().Width(), Screen().Height());
    screen->Show();
    if (screen->FadesIn()) {
        // Wait in slices of this page's FadeInDelay * 10 ms while the screen page fades in: as long
        // as its fade runs, but no longer than its steps take (a slice per step at the least) and
        // never beyond kMaxScreenFadeWaitMs, so that delays read from a file cannot hold the menu back.
        const int64_t slice = std::clamp<int64_t>(int64_t(PageRecord.FadeInDelay) * 10, kWaitSliceMs, kMaxScreenFadeWaitMs);
        const int64_t steps = (255 + std::max(screen->FadeInAlphaStep, 1) - 1) / std::max(screen->FadeInAlphaStep, 1);
        const int64_t budget =
            std::min<int64_t>(steps * std::max<int64_t>(screen->PageRecord.FadeInDelay, slice), kMaxScreenFadeWaitMs);
        QPointer<TAutoRunForm> watched(screen);
        for (int64_t waited = 0; waited < budget && watched && watched->AlphaBlendValue() < 255 &&
                                 watched->Timer1->Running() && !Application().Terminated();
             waited += slice)
            DelayWithMessages(static_cast<int>(slice));
    } else {
        DelayWithMessages(100);
    }
    ShowStartChain(page);
}

// ---------------------------------------------------------------- timers

void TAutoRunForm::Timer1Timer()
{
    Timer1->SetEnabled(false);
    SetEnabled(false);
    auto finish = [this] {
        StartPageContent();
        if (InfoPagePending)
            Timer5->SetEnabled(true);
        SetEnabled(true);
    };
    if (AlphaBlendValue() == 255) {
        SetAlphaBlend(PageRecord.FadeOut);
        finish();
    } else if (AlphaBlendValue() + FadeInAlphaStep < 255) {
        SetAlphaBlendValue(AlphaBlendValue() + FadeInAlphaStep);
        Timer1->SetEnabled(true);
    } else {
        SetAlphaBlendValue(255);
        finish();
    }
}

void TAutoRunForm::Timer4Timer()
{
    Timer4->SetEnabled(false);
    if (AlphaBlendValue() < 255) {
        Timer4->SetEnabled(true);
        return;
    }
    if (IsKind(PageRecord, "SCREENPAGE")) {
        shadowWaiting_ = false;
        ShadowWindow->Hide();
    } else {
        ShadowWindow->SetAlphaBlendValue(AlphaStep(PageRecord.ShadowAlpha));
        QueueLateStart();  // a shadow that waited for the page to fade in comes up now
    }
}

void TAutoRunForm::Timer5Timer()
{
    Timer5->SetEnabled(false);
    player::A_CForm* info = session_.Loader ? session_.Loader->FindPageByKind("INFOPAGE") : nullptr;
    if (!info)
        return;
    TAutoRunForm* window = EnsureWindow(*info);
    if (!window)
        return;
    window->SetFormStyle(fsStayOnTop);
    window->SetPosition(poDesigned);
    window->SetBounds(0, 0, window->Width(), window->Height());
    window->Show();
}
