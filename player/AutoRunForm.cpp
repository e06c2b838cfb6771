#include "player/AutoRunForm.h"

#include <cmath>
#include <utility>

#include <QTimer>
#include <QWindow>

#include "classlib/Application.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "classlib/Waiter.h"
#include "objects/MyAvi.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyImageG.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMediaPlayerG.h"
#include "objects/MySlideShow.h"
#include "objects/ObjectBehaviour.h"
#include "platform/CursorFile.h"
#include "platform/Files.h"
#include "player/MainForm.h"
#include "player/MissingFiles.h"
#include "player/PagePlayers.h"
#include "player/ScreenCursors.h"
#include "player/Shadow.h"

const TPropTable& TAutoRunForm::StaticProps() { return TForm::StaticProps(); }

int AlphaStep(int percent)
{
    const double step = std::nearbyint(percent * 255.0 / 100.0);  // exact halves go to the even neighbour
    return static_cast<int>(std::clamp(step, 0.0, 255.0));
}

TAutoRunForm::TAutoRunForm(TComponent* owner, TPlayerSession& session) : TForm(owner), session_(session)
{
    SetName("AutoRunForm");
    SetCaption("AutoRunForm");
    SetBorderIcons(BorderIconBit(biSystemMenu));
    SetClientWidth(628);
    SetClientHeight(418);
    SetColor(clBtnFace);
    SetPosition(poDesktopCenter);

    ShapeImageBmp = NewPicture("ShapeImageBmp");
    ShapeImageBmp->SetVisible(false);
    ShapeImage = NewPicture("ShapeImage");
    ShapeImage->SetVisible(false);
    ShapeImage->SetAutoSize(true);
    PageIconImage = NewPicture("PageIconImage");
    PageIconImage->SetVisible(false);
    ImageDesign = NewPicture("ImageDesign");
    ImageDesign->SetAlign(alClient);
    BackImage = NewPicture("BackImage");
    BackImage->SetVisible(false);
    Auto1 = NewSoundPlayer("Auto1");
    Auto2 = NewSoundPlayer("Auto2");

    auto timer = [this](const char* name, int interval, void (TAutoRunForm::*handler)()) {
        auto* t = new TTimer(this);
        t->SetName(name);
        t->SetEnabled(false);
        t->SetInterval(interval);
        t->SetOnTimer([this, handler](TComponent*) { (this->*handler)(); });
        return t;
    };
    Timer1 = timer("Timer1", 10, &TAutoRunForm::Timer1Timer);
    Timer2 = timer("Timer2", 1000, &TAutoRunForm::Timer2Timer);
    Timer3 = timer("Timer3", 1000, &TAutoRunForm::Timer3Timer);
    // The designer's preview checks the shadow less often.
    Timer4 = timer("Timer4", session.Mode == TPageWindowMode::DesignerPreview ? 1000 : 100, &TAutoRunForm::Timer4Timer);
    Timer5 = timer("Timer5", 100, &TAutoRunForm::Timer5Timer);

    // FormCreate
    LastWidth = -1;
    LastHeight = -1;
    ShadowWindow = new TShadow(this);
    ShadowWindow->Hide();
    PageRecord.SecurityAccepted = PageRecord.AgreementAccepted = PageRecord.ExitAccepted = false;
    Navigating = false;
    HasReturnPage = false;
    SetAlphaBlend(false);
    SetAlphaBlendValue(255);
}

TMyMediaPlayerG* TAutoRunForm::NewSoundPlayer(const char* name)
{
    auto* player = new TMyMediaPlayerG(this);
    player->SetName(name);
    player->SetVisible(false);
    player->SetParent(this);
    return player;
}

TMyImageG* TAutoRunForm::NewPicture(const char* name)
{
    auto* picture = new TMyImageG(this);
    picture->SetName(name);
    picture->SetParent(this);
    return picture;
}

bool TAutoRunForm::FadesIn() const
{
    return PageRecord.FadeIn && PageRecord.FadeInDelay > 0 && PageRecord.FadeInStep > 0;
}

bool TAutoRunForm::FadesOut() const
{
    return PageRecord.FadeOut && PageRecord.FadeOutDelay > 0 && PageRecord.FadeOutStep > 0;
}

TAutoRunForm* TAutoRunForm::EnsureWindow(player::A_CForm& page)
{
    if (!page.Form && session_.Loader)
        session_.Loader->BuildPageForm(page.PageName, page.TabName);
    return page.Form;
}

// ---------------------------------------------------------------- class-library events

void TAutoRunForm::DoShow() { FormShow(); }

bool TAutoRunForm::CloseQuery() { return FormCloseQuery(); }

void TAutoRunForm::DoClose(TCloseAction& action) { FormClose(action); }

void TAutoRunForm::KeyDown(uint16_t& key, TShiftState shift) { FormKeyDown(key, shift); }

void TAutoRunForm::Resize()
{
    TForm::Resize();
    // A hidden window is painted by its show; the loaders size it without painting.
    if (ImageDesign && ShadowWindow && isVisible())
        FormResize();
}

void TAutoRunForm::ApplyBounds()
{
    TForm::ApplyBounds();
    if (ShadowWindow && (ShadowWindow->Visible() || shadowWaiting_))
        AlignShadow();
}

void TAutoRunForm::BoundsFromQt()
{
    TForm::BoundsFromQt();
    if (ShadowWindow && (ShadowWindow->Visible() || shadowWaiting_))
        AlignShadow();
}

void TAutoRunForm::DelayWithMessages(int ms) { ::DelayWithMessages(ms); }

// ---------------------------------------------------------------- objects

void TAutoRunForm::WirePageObjects()
{
    const AnsiString base = GetBaseFolder();
    latePlayers_.clear();
    lateViews_.clear();
    lateNotices_.clear();
    for (int i = 0; i < ControlCount(); ++i)
        WireObject(*Controls(i), i, base);
    QueueLateStart();
}

void TAutoRunForm::WireObject(TControl& control, int index, const AnsiString& base)
{
    auto* object = dynamic_cast<TObjectBehaviour*>(&control);
    if (!object) {
        if (dynamic_cast<TMyImageG*>(&control))
            control.OnClick = [this](TComponent* sender) { ImageClick(sender); };
        return;
    }
    HookObjectEvents(control);
    if (!object->CursorFile.empty()) {
        LoadCursorFile(platform::JoinInside(base, object->CursorFile), &control, 2 + index);
    } else {
        // The hand shows where a click does something.
        bool acts = UpperCase(object->ClickAction) != "NONE";
        if (auto* list = dynamic_cast<TCustomListControl*>(&control))
            acts = list->Items().Count() > 0;
        else if (dynamic_cast<TMyAviG*>(&control))
            acts = UpperCase(object->Files) != "NONE";
        if (acts)
            control.SetCursor(crHandPoint);
    }
    if (auto* media = dynamic_cast<TMyMediaPlayer*>(&control)) {
        media->UpdateVideoClick();  // a click on the video is a click on the object
        media->UpdateVideoCursor();
        latePlayers_.emplace_back(media);  // its clip opens once the page is on the screen
    } else if (auto* web = dynamic_cast<TMHtml*>(&control); web && web->EngineWaiting()) {
        lateViews_.emplace_back(web);  // and its engine
    } else if (auto* show = dynamic_cast<TMySlideShow*>(&control)) {
        show->UpdatePictureCursor();
        if (AnsiString notice = PrepareSlideShow(*show, base); !notice.empty())
            lateNotices_.push_back(std::move(notice));
    } else if (auto* avi = dynamic_cast<TMyAviG*>(&control)) {
        const AnsiString clip = platform::JoinInside(base, object->Files);
        try {
            const bool named = !object->Files.empty() && !clip.empty();
            const AnsiString notice = named ? FileNotice(clip, NeededFile::Clip) : AnsiString();
            if (named && notice.empty()) {
                avi->SetFileName(clip);
                avi->SetActive(true);
            } else {
                if (!notice.empty() && UpperCase(object->Files) != "NONE")
                    lateNotices_.push_back(notice);
                avi->SetFileName("");
            }
        } catch (const Exception&) {
            avi->SetFileName("");  // a clip that cannot be played leaves the object empty
        }
    }
}

void TAutoRunForm::WatchShowing(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::Show: {
        // The window system's window exists now and is not shown yet, so its exposure is watched
        // from before it can come.
        if (QWindow* handle = windowHandle())
            handle->installEventFilter(this);
        onScreen_ = false;
        const int showing = ++showings_;
        QTimer::singleShot(LateStartFallbackMs, this, [this, showing] {
            if (showing == showings_)
                PageOnScreen();
        });
        break;
    }
    case QEvent::Hide:
        ++showings_;
        onScreen_ = false;
        break;
    case QEvent::Paint:
        if (isVisible())
            PageOnScreen();
        break;
    default: break;
    }
}

bool TAutoRunForm::eventFilter(QObject* watched, QEvent* event)
{
    // The page's objects may cover the window, which then gets no paint of its own; the exposure
    // comes all the same, and Qt paints the whole content while it handles it: once that is done,
    // the page is on the screen.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        const int showing = showings_;
        QTimer::singleShot(0, this, [this, showing] {
            if (showing == showings_)
                PageOnScreen();
        });
    }
    return TForm::eventFilter(watched, event);
}

void TAutoRunForm::PageOnScreen()
{
    onScreen_ = true;
    QueueLateStart();
}

void TAutoRunForm::QueueLateStart()
{
    if ((!LateObjectsWaiting() && !ShadowDue()) || !onScreen_ || lateQueued_ || lateStarting_)
        return;
    lateQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        lateQueued_ = false;
        StartLateObjects();
    });
}

void TAutoRunForm::StartLateObjects()
{
    // Hidden again before: they wait for the page's next show.
    if (!isVisible())
        return;
    // A notice's box runs its own event loop, in which the page may ask for its late start again:
    // what comes meanwhile waits for this start to end, so one box comes at a time.
    const QPointer<TAutoRunForm> self(this);
    lateStarting_ = true;
    StartWaitingObjects();
    if (!self)
        return;  // closed for good while a box was up
    lateStarting_ = false;
    QueueLateStart();
}

void TAutoRunForm::StartWaitingObjects()
{
    ShowShadow();
    const AnsiString base = GetBaseFolder();
    for (const QPointer<TMHtml>& web : std::exchange(lateViews_, {})) {
        if (!web || web->Parent() != this)
            continue;
        // A view whose engine cannot start leaves its place to the install notice, which is wired
        // as the view was.
        if (TControl* shown = StartWebEngine(*web); shown != web.data())
            for (int i = 0; i < ControlCount(); ++i)
                if (Controls(i) == shown)
                    WireObject(*shown, i, base);
    }
    PrepareLatePlayers();
    for (const AnsiString& notice : std::exchange(lateNotices_, {}))
        SayFileNotice(notice);
}

void TAutoRunForm::PrepareLatePlayers()
{
    const AnsiString base = GetBaseFolder();
    for (const QPointer<TMyMediaPlayer>& media : std::exchange(latePlayers_, {}))
        if (media && media->Parent() == this)
            PrepareMediaPlayer(*media, base);
}

void TAutoRunForm::StartPageContent()
{
    const AnsiString base = GetBaseFolder();
    for (int i = 0; i < ControlCount(); ++i) {
        // Video does not draw in a layered window.
        if (dynamic_cast<TMyMediaPlayer*>(Controls(i)))
            SetAlphaBlend(false);
        if (auto* web = dynamic_cast<TMyHtmlG*>(Controls(i))) {
            const AnsiString style = UpperCase(web->Style);
            if (style == "WEBSITE")
                web->Navigate(web->Files);
            else if (style == "FOLDER" || style == "FILE")
                if (const AnsiString target = platform::JoinInside(base, web->Files); !target.empty()) {
                    const AnsiString notice = style == "FILE" && !web->Files.empty() ? FileNotice(target, NeededFile::Page) : "";
                    if (!notice.empty()) {
                        lateNotices_.push_back(notice);
                        QueueLateStart();
                    }
                    // A FIFO or a device is never handed to the engine, whose read of it would wait
                    // for a writer that never comes.
                    if (platform::KindOfPath(target) != platform::PathKind::Special)
                        web->Navigate(target);
                }
        } else if (auto* picture = dynamic_cast<TMyImage*>(Controls(i))) {
            picture->StartGif();
            picture->repaint();
        }
    }
}

void TAutoRunForm::LoadCursorFile(const AnsiString& path, TControl* control, int slot)
{
    if (path.size() < 5)
        return;
    const AnsiString extension = UpperCase(path.substr(path.size() - 4));
    if (extension != ".ICO" && extension != ".ANI" && extension != ".CUR")
        return;
    auto known = cursorFiles_.find(path);
    if (known == cursorFiles_.end()) {
        std::shared_ptr<const platform::CursorFileData> read;
        const int64_t left = platform::kMaxCursorPixels - cursorPixels_;
        try {
            if (std::optional<platform::CursorFileData> cursor = platform::LoadCursorFile(path, left)) {
                cursorPixels_ += cursor->Pixels;
                read = std::make_shared<const platform::CursorFileData>(std::move(*cursor));
            }
        } catch (const platform::ECursorTooLarge& e) {
            // Refused with its name, once; the page goes on with the cursors it has.
            cursorFiles_.emplace(path, nullptr);
            Application_HandleException(
                left == platform::kMaxCursorPixels
                    ? e
                    : platform::ECursorTooLarge(Format(
                          "The cursor \"%s\" is more than the cursors of a page may hold together (%s frame pixels)",
                          {path, std::to_string(platform::kMaxCursorPixels)})));
            return;
        }
        known = cursorFiles_.emplace(path, std::move(read)).first;
    }
    if (!known->second)
        return;
    ScreenCursors().SetCursor(slot, known->second);
    ScreenCursors().Use(control, slot);
}
