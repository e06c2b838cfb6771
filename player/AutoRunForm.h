#pragma once
// TAutoRunForm: the window of one page of a menu. The main page's window lives from start-up to
// the end; every other page's window is built from the kept page data when it is first shown and
// released when it closes. The window paints its own background, takes the page's shape, keeps a
// drop shadow behind itself, fades in and out, runs the page's start action and carries out the
// actions of its objects.
//
// Page changes are asked for through the fields NextPageName, ReturnPageName, Navigating and
// HasReturnPage, followed by a close of the window; the close handling carries them out.
#include <QPointer>
#include <QRegion>
#include <map>
#include <memory>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/Timer.h"
#include "platform/CursorFile.h"
#include "player/PlayerRecords.h"
#include "player/Session.h"

class TColourKey;
class TMHtml;
class TMyImageG;
class TMyMediaPlayer;
class TMyMediaPlayerG;
class TShadow;

class TAutoRunForm : public TForm {
    DECLARE_PERSISTENT(TAutoRunForm, TForm)
public:
    // The form settings and FormCreate: client area 628 x 418, caption and name "AutoRunForm",
    // desktop-centred, opaque, a hidden shadow window.
    TAutoRunForm(TComponent* owner, TPlayerSession& session);

    TPlayerSession& Session() const { return session_; }
    // The main window is named "AutoRunForm"; every other window by its page's TabName.
    bool IsMainWindow() const { return Name() == "AutoRunForm"; }

    // ---- components, in their order on the window
    TMyImageG* ShapeImageBmp;  // hidden: the bitmap whose key colour shapes the window
    TMyImageG* ShapeImage;     // hidden, auto-size: the picture that gives the page its shape
    TMyImageG* PageIconImage;  // hidden: the page icon
    TMyImageG* ImageDesign;    // fills the client area: the painted background
    TMyImageG* BackImage;      // hidden: the background picture
    TMyMediaPlayerG* Auto1;    // hidden: plays the sounds of clicks and order links
    TMyMediaPlayerG* Auto2;    // hidden: plays the sounds of the page's start action
    TTimer* Timer1;  // fade-in step
    TTimer* Timer2;  // fade-out step
    TTimer* Timer3;  // stay time
    TTimer* Timer4;  // shadow opacity once the page is opaque
    TTimer* Timer5;  // shows the info page

    // ---- state
    AnsiString NextPageName;    // the page to show when this window closes; empty for none
    AnsiString ReturnPageName;  // the sub page that opened this window
    bool Navigating = false;    // a page switch is under way: closing must not bring the main page back
    bool HasReturnPage = false;
    bool InfoPagePending = false;  // the info page is still to be shown
    player::A_CForm PageRecord;    // the settings the window runs with
    player::A_CForm SavedRecord;   // PageRecord as it was at the last show
    int LastWidth = -1;            // the size last painted; -1 repaints at the next resize
    int LastHeight = -1;
    QPointer<TShadow> ShadowWindow;
    // The region the page's shape picture gives the window; empty for an unshaped page.
    QRegion ShapeRegion;
    // The alpha steps of this window's own fades.
    int FadeInAlphaStep = 0;
    int FadeOutAlphaStep = 0;

    // ---- painting, shape, shadow and cursor
    // Paints `image`'s picture: flat colour or gradient, then the background picture.
    void PaintBackground(TMyImageG* image, TColor first, TColor second, int style);
    void ApplyPageShape(const AnsiString& shape);
    // With TransparentColor set, the pixels of the page in its TransparentColorValue are
    // see-through: the window's region is what it draws in any other colour, within its shape,
    // and follows what the page draws later (a comment, a hover look, a picture). The shadow takes
    // the same region.
    void ApplyColourKey();
    // What the page shows on the screen: its own area when a shape or a key colour cuts it, else
    // the window with the frame the window manager gave it (none under some, of its own size under
    // others).
    QRect ShownArea() const;
    // The shadow lies at its offset from what the page shows, of the same size.
    void AlignShadow();
    // Loads a cursor file (".ico", ".cur" or ".ani", letter case ignored) into a screen cursor slot
    // and gives the slot to the control; a file that is no cursor changes nothing, and one whose
    // frames are beyond the cursor pixel budget is refused with a message naming it. The budget
    // holds for the page: the controls of a page that name one file share its frames, read once,
    // and the files of a page hold kMaxCursorPixels together.
    void LoadCursorFile(const AnsiString& path, TControl* control, int slot);
    void FormResize();
    void DelayWithMessages(int ms);

    // ---- showing
    void FormShow();
    void Timer1Timer();
    void Timer4Timer();
    void Timer5Timer();
    // Hooks up every control of the window and prepares the objects that play.
    void WirePageObjects();
    // Starts what a page shows once it is opaque: web views and animated pictures; a page with a
    // media player leaves alpha blending.
    void StartPageContent();
    // The web engines of the page's web views are made and the clips of its media players opened
    // right after the page is first on the screen (the engine, the multimedia module and a clip
    // take far longer to load than the page), the objects' places painted in their colours
    // meanwhile; what the views were asked to show until then they show once made.
    void StartLateObjects();
    // Opens the clips still waiting for the page to be on the screen: an action on the page's
    // media, coming before it, acts on them as it would on opened ones.
    void PrepareLatePlayers();
    // Web views, clips and the notices of files the page's objects did not find wait for
    // StartLateObjects.
    bool LateObjectsWaiting() const { return !latePlayers_.empty() || !lateViews_.empty() || !lateNotices_.empty(); }
    // The shadow, placed when the page is shown, comes up right after the page is first on the
    // screen, just behind it, at its own alpha: the page's first paint does not wait for a second
    // window. A page that fades in has it once it is opaque. Until then it waits.
    bool ShadowWaiting() const { return shadowWaiting_; }
    // How long after its show a page opens them without having been put on the screen: a window
    // that the window system does not show (covered, minimised) still plays.
    int LateStartFallbackMs = 1000;
    // A fade needs a step and a delay above 0; without them the window shows at once.
    bool FadesIn() const;
    bool FadesOut() const;

    // ---- closing
    bool FormCloseQuery();
    void FormClose(TCloseAction& action);
    void FormKeyDown(uint16_t& key, TShiftState shift);
    void Timer2Timer();
    void Timer3Timer();

    // ---- objects and actions
    // Sends objects that belong to another page back to that page's window.
    void RelocatePageObjects();
    // The action executor: what every action shares (the page's acceptance cleared, page buttons
    // left alone, the designer's preview acting on nothing), then the handler of the action's name.
    // `player` plays the sound actions: Auto1 for clicks and order links, Auto2 for start actions.
    void RunAction(const AnsiString& action, const AnsiString& files, const AnsiString& parameter, bool close,
                   const AnsiString& kind, TMyMediaPlayerG* player, bool isStart, const TStrings& objectLoadList);
    AnsiString GetBaseFolder() const { return session_.BaseFolder(); }
    // A click on the page's own pictures: a splash or exit page with ClickContinue closes; in the
    // designer's preview a click on the background closes the preview.
    void ImageClick(TComponent* sender);
    // A click on an object or a list entry: its action, or the entry's, runs once.
    void ClickClick(TComponent* sender);
    // The page buttons ("Ok", "Cancel", "Submit", any letter case): accept or refuse the page, or
    // check its inputs; any other kind does nothing.
    void PageButtonClick(const AnsiString& kind);
    // A web view's navigation: an order link is refused and, when the page shown may order
    // actions, its action runs and the view shows its own page again.
    void WebViewBeforeNavigate(TComponent* sender, const AnsiString& url, bool mainFrame, bool& cancel);
    // "NT" here: the fades and the web views behave as on the NT family.
    static AnsiString GetWindowsVer() { return "NT"; }
    // The text after the last backslash; all of it when it has none.
    static AnsiString ExtractLastPathPart(const AnsiString& path);

    // ---- hover and press (the objects' mouse events)
    // Looks, sounds and comments in the viewers while the pointer is over an object.
    void MouseEnter(TComponent* sender);
    void MouseLeave(TComponent* sender);
    // The pressed look and sound; a left press on an object with WindowsMoveHandle drags the window.
    void MouseDown(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
    void MouseUp(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
    // Ends the hover and pressed looks the pointer left behind while another window (a message
    // box) had it: run when the window is no longer blocked by it and when it becomes active again.
    void EndStaleLooks();
    // Gives an object's click and mouse events to ClickClick and the four handlers above; AVI
    // animations take none.
    void HookObjectEvents(TControl& object);

protected:
    // The window's own mouse events stay the class library's.
    using TForm::MouseEnter;
    using TForm::MouseLeave;
    using TForm::MouseDown;
    using TForm::MouseUp;
    void DoShow() override;
    bool CloseQuery() override;
    void DoClose(TCloseAction& action) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void Resize() override;
    // Every move and resize of the window keeps the shadow behind it.
    void ApplyBounds() override;
    void BoundsFromQt() override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // The exposure of the window system's window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts the late objects right after the current event, once the page is on the screen.
    void QueueLateStart();
    // StartLateObjects' work: the shadow, the web views, the clips, then the notices.
    void StartWaitingObjects();
    // The page is on the screen: the window system showed the window (Qt paints its content while
    // it handles that), the window painted itself, or the fallback after its show came.
    void PageOnScreen();
    // Watches the window's shows and hides for PageOnScreen.
    void WatchShowing(const QEvent& event);
    // Hooks up one control of the window; `index` is its place among the window's controls.
    void WireObject(TControl& control, int index, const AnsiString& base);
    std::vector<QPointer<TMyMediaPlayer>> latePlayers_;
    std::vector<QPointer<TMHtml>> lateViews_;
    // Said over the page once it is on the screen, as a clip's notice is, never on an empty screen
    // before it.
    std::vector<AnsiString> lateNotices_;
    // The cursor files this page has read, by path (null for one that is no cursor or was
    // refused), and the frame pixels they hold together.
    std::map<AnsiString, std::shared_ptr<const platform::CursorFileData>> cursorFiles_;
    int64_t cursorPixels_ = 0;
    bool onScreen_ = false;  // on the screen since it was last shown
    bool lateQueued_ = false;
    bool lateStarting_ = false;  // StartLateObjects runs (a notice's box may be up)
    bool shadowWaiting_ = false;
    TColourKey* colourKey_ = nullptr;  // made by the first ApplyColourKey of a keyed page
    bool keyCut_ = false;  // the key colour gives the window its region
    bool shapeRefusalSaid_ = false;    // the page said its shape has too many pieces
    bool colourKeyRefusalSaid_ = false;  // the page said its key colour cuts too many pieces
    // Shows the waiting shadow behind the page (a screen page's at the bottom of the window order)
    // once it is due: the page is opaque.
    void ShowShadow();
    bool ShadowDue() const;
    int showings_ = 0;  // counts shows and hides: a fallback of an earlier show does nothing

    // The object showing its hover look, and the one showing its pressed look.
    QPointer<TControl> hovered_;
    QPointer<TControl> pressed_;
    bool pressInterrupted_ = false;  // a modal box came up while pressed_ was held

    // The action executor's table of handlers (RunAction.cpp).
    class ActionExecutor;

    TMyImageG* NewPicture(const char* name);
    TMyMediaPlayerG* NewSoundPlayer(const char* name);
    void RunStartAction();
    // The special pages before the main page, then the info page; false when a refused agreement
    // or security page ends the program.
    bool RunSpecialPages();
    void ShowStartChain(player::A_CForm& page);
    void ShowPageModal(player::A_CForm& page);
    void ShowScreenPage(player::A_CForm& page);
    void ShowNextPage();
    void BringMainPageBack();
    void ExitPageProcedure(bool& canClose);
    TAutoRunForm* EnsureWindow(player::A_CForm& page);
    void ClosePage();

    TPlayerSession& session_;
};

// The nearest integer to percent / 100 * 255, halves to the even neighbour (10 gives 26).
int AlphaStep(int percent);
