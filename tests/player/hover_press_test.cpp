// Hover and press: the looks of labels, buttons and pictures, the four sounds, the comments shown
// in the viewers of the page and the window drag.
#include <gtest/gtest.h>

#include <QCursor>
#include <QEnterEvent>

#include "objects/MyALabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyAvi.h"
#include "objects/MyBevel.h"
#include "objects/MyButton.h"
#include "objects/MyDropDownList.h"
#include "objects/MyImage.h"
#include "objects/MyImageButton.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyMemo.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/RecordingWindowMover.h"
#include "PlayerTestSupport.h"

namespace {

using platform::RecordingSound;
using platform::RecordingWindowMover;

// A page window of the player with its sound and window mover recorded.
struct Page {
    AppReady app;
    TPlayerSession session;
    QPointer<TAutoRunForm> window;
    // The raw pointers are declared before the scope members on purpose: members start in
    // declaration order, so their nullptr initialisers run first and the lambdas below then fill
    // them in. Declared after, they would be reset to nullptr once the scopes were built.
    RecordingSound* sound = nullptr;
    RecordingWindowMover* mover = nullptr;
    // Keeps a plain pointer to the recorder before handing ownership to the scope, so tests can
    // read its Calls for as long as the Page lives.
    platform::ScopedSound soundScope{[this] {
        auto s = std::make_unique<RecordingSound>();
        sound = s.get();
        return s;
    }()};
    platform::ScopedWindowMover moverScope{[this] {
        auto m = std::make_unique<RecordingWindowMover>();
        mover = m.get();
        return m;
    }()};

    // The window is made in the body, after both recorders are in place. The mode picks the
    // session's ExeFileName: "autorun.exe" for the player, "Pelldrin.exe" otherwise.
    explicit Page(TPageWindowMode mode = TPageWindowMode::Player)
    {
        session.ExeFileName = mode == TPageWindowMode::Player ? "autorun.exe" : "Pelldrin.exe";
        session.Mode = mode;
        // The session must be filled in before this line, because the form is constructed from it.
        window = new TAutoRunForm(&Application(), session);
        window->SetName("SubPage1");
    }
    // window is a QPointer, so if the window is already gone it reads as null and the delete does
    // nothing.
    ~Page() { delete window; }

    // Each added object gets the window as parent and the given CommentName, which is the name a
    // sender's viewer fields are matched against. The default empty name gives the object no
    // viewer role, as a later test requires.
    template <class Kind>
    Kind& Add(const AnsiString& commentName = "")
    {
        auto* object = new Kind(nullptr);
        object->SetParent(window);
        object->CommentName = commentName;
        return *object;
    }
    // These helpers call the form's handlers directly with the object as sender, with no real
    // mouse event. Presses and releases are at (1, 1) with the left button.
    void Enter(TComponent& sender) { window->MouseEnter(&sender); }
    void Leave(TComponent& sender) { window->MouseLeave(&sender); }
    // Defaults to the left-button bit; a test can pass 0 or other bits to check how the shift
    // state changes the outcome.
    void Down(TComponent& sender, TShiftState shift = ShiftBit(ssLeft))
    {
        window->MouseDown(&sender, mbLeft, shift, 1, 1);
    }
    void Up(TComponent& sender) { window->MouseUp(&sender, mbLeft, 0, 1, 1); }
};

// Bold is the only style ever set, so a font from here is either bold or has no style at all.
TFont FontOf(int size, bool bold)
{
    TFont font;
    font.SetSize(size);
    font.Style = bold ? TFontStyles(1u << fsBold) : TFontStyles(0);
    return font;
}

// A 4x4 picture of one colour, so its top-left pixel (see ColourOf) tells which picture is shown.
std::unique_ptr<TPicture> NewPicture(QColor colour)
{
    auto picture = std::make_unique<TPicture>();
    FillPicture(*picture, 4, 4, colour);
    return picture;
}

// The colour of a picture's top-left pixel; invalid for an empty picture.
QColor ColourOf(const TPicture& picture)
{
    return picture.Graphic() ? picture.Graphic()->Image().pixelColor(0, 0) : QColor();
}

// Names "none" and "None" produce no call, so the first four events record only Sound3 on enter
// and SOUND1 on press.
TEST(HoverPress, EachMomentPlaysItsOwnSoundUnlessItIsNone)
{
    Page page;
    auto& label = page.Add<TMLabel>();
    label.SoundType = "Sound3";
    label.SoundOutType = "none";
    label.SoundDownType = "SOUND1";
    label.SoundUpType = "None";
    page.Enter(label);
    // A shift state of 0 still plays the press sound.
    page.Down(label, 0);
    page.Up(label);
    page.Leave(label);
    EXPECT_EQ(page.sound->Calls, (std::vector<std::string>{"play Sound3", "play SOUND1"}));

    // Every kind that reacts plays its sounds; a web view's or AVI's events, or the page's own
    // pictures, are left alone.
    auto& avi = page.Add<TMAvi>();
    // The AVI's sound and the page's ImageDesign enter add nothing. Only the bevel's release adds
    // a call, so the count goes from 2 to 3.
    avi.SoundType = "Sound2";
    page.Enter(avi);
    page.Enter(*page.window->ImageDesign);
    auto& shape = page.Add<TMBevel>();
    shape.SoundUpType = "Sound5";
    page.Up(shape);
    EXPECT_EQ(page.sound->Calls.back(), "play Sound5");
    EXPECT_EQ(page.sound->Calls.size(), 3u);
}

// Each step applies one event to all three kinds and checks the font size. Colour and bold are
// checked on the label only.
TEST(HoverPress, LabelsAndButtonsTakeTheLookOfEachMoment)
{
    Page page;
    auto& label = page.Add<TMLabel>();
    label.SetFontIn(FontOf(12, true));
    label.SetFontOut(FontOf(9, false));
    label.SetFontDown(FontOf(14, false));
    label.FontInColor = clRed;
    label.FontOutColor = clWhite;
    label.FontDownColor = clLime;
    auto& button = page.Add<TMButton>();
    button.SetFontIn(FontOf(12, true));
    button.SetFontOut(FontOf(9, false));
    button.SetFontDown(FontOf(14, false));
    auto& imageButton = page.Add<TMImageButton>();
    imageButton.SetFontIn(FontOf(12, true));
    imageButton.SetFontOut(FontOf(9, false));
    imageButton.SetFontDown(FontOf(14, false));

    // act cannot point at Down, because Down takes an extra shift parameter; a null act stands for
    // a press through Down with its default left bit.
    struct Step {
        void (Page::*act)(TComponent&);
        int size;
        TColor colour;
    } steps[] = {
        {&Page::Enter, 12, clRed},
        {&Page::Leave, 9, clWhite},
        {&Page::Enter, 12, clRed},
        {nullptr, 14, clLime},  // pressed
        {&Page::Up, 12, clRed},  // released: the pointer is still over it
    };
    for (const Step& s : steps) {
        for (TControl* object : std::initializer_list<TControl*>{&label, &button, &imageButton}) {
            if (s.act)
                (page.*s.act)(*object);
            else
                page.Down(*object);
            EXPECT_EQ(object->Font().Size(), s.size) << object->ClassName();
        }
        EXPECT_EQ(label.Color(), s.colour);
        // Only the FontIn font is bold, so bold is expected exactly at the steps whose size is 12.
        EXPECT_EQ(label.Font().Style, s.size == 12 ? TFontStyles(1u << fsBold) : TFontStyles(0));
    }
}

// A page made active again, the pointer no longer over the object it showed hovered (it left while
// another window was in front), takes that object's hover look off.
TEST(HoverPress, AnActivatedPageEndsTheHoverLookOfAnObjectThePointerLeft)
{
    Page page;
    auto& label = page.Add<TMLabel>();
    label.SetBounds(10, 10, 50, 20);
    label.SetFontIn(FontOf(12, true));
    label.SetFontOut(FontOf(9, false));
    // With the window at (100, 100) and 300x200, the cursor point (700, 700) lies outside it.
    page.window->SetBounds(100, 100, 300, 200);
    page.window->Show();
    page.Enter(label);
    ASSERT_EQ(label.Font().Size(), 12);
    QCursor::setPos(700, 700);  // beside the page
    page.window->activateWindow();
    // Activation arrives asynchronously, so the test polls. The message reports whether the window
    // ever became active.
    EXPECT_TRUE(WaitFor([&] { return label.Font().Size() == 9; })) << "active " << page.window->isActiveWindow();
}

TEST(HoverPress, APictureShowsItsHoverAndPressedPicturesOnlyWhenItHasThem)
{
    const QColor own(Qt::gray), in(Qt::red), down(Qt::blue), out(Qt::green);
    // shown holds the top-left colour after enter, press, release and leave, in that order.
    struct Case {
        bool hasIn, hasDown, hasOut;
        std::vector<QColor> shown;  // after enter, down, up, leave
        int selectPic;              // at the end
    } cases[] = {
        {false, false, false, {own, own, own, own}, 1},
        {true, true, true, {in, down, in, out}, 1},
        {true, false, true, {in, in, in, out}, 1},
        // A pressed picture shown, then left without one to show: PictureOut, empty here.
        {false, true, false, {own, down, down, QColor()}, 1},
    };
    for (const Case& c : cases) {
        Page page;
        auto& picture = page.Add<TMImage>();
        // NewPicture's temporary lives until the end of the statement, long enough for SetPicture
        // to take it.
        picture.SetPicture(*NewPicture(own));
        if (c.hasIn)
            picture.SetPictureIn(*NewPicture(in));
        if (c.hasDown)
            picture.SetPictureDown(*NewPicture(down));
        if (c.hasOut)
            picture.SetPictureOut(*NewPicture(out));
        std::vector<QColor> shown;
        page.Enter(picture);
        shown.push_back(ColourOf(picture.Picture()));
        page.Down(picture);
        shown.push_back(ColourOf(picture.Picture()));
        page.Up(picture);
        shown.push_back(ColourOf(picture.Picture()));
        page.Leave(picture);
        shown.push_back(ColourOf(picture.Picture()));
        EXPECT_EQ(shown, c.shown) << c.hasIn << c.hasDown << c.hasOut;
        EXPECT_EQ(picture.SelectPic, c.selectPic);
    }
}

// Viewers are found by CommentName against the sender's CommentViewer regardless of case: "info",
// "INFO", "Info" and "iNFO" all match "Info". On leave, each viewer gets back its CaptionBack or
// TextBack.
TEST(HoverPress, TextViewersShowTheCommentAndGetTheirOwnTextBack)
{
    Page page;
    auto& sender = page.Add<TMLabel>("Sender");
    sender.CommentViewer = "Info";
    sender.CommentText = "About this";
    auto& label = page.Add<TMLabel>("info");
    label.SetCaption("Label text");
    label.CaptionBack = "Label text";
    auto& alabel = page.Add<TMALabel>("INFO");
    alabel.SetCaption("ALabel text");
    alabel.CaptionBack = "ALabel text";
    auto& text = page.Add<TMText>("Info");
    text.TextBack = "Own lines\r\n";
    text.Text().Lines.SetText(text.TextBack);
    auto& scroll = page.Add<TMScrollText>("iNFO");
    scroll.TextBack = "Scrolling\r\n";
    scroll.Text().Lines.SetText(scroll.TextBack);
    auto& memo = page.Add<TMMemo>("info");
    memo.TextBack = "Memo lines\r\n";
    TStrings memoLines;
    memoLines.SetText(memo.TextBack);
    memo.SetLines(memoLines);
    // Not viewers: another name, and a kind that never shows comments.
    auto& other = page.Add<TMLabel>("Other");
    other.SetCaption("Stays");
    auto& button = page.Add<TMButton>("info");
    button.SetCaption("Button");

    page.Enter(sender);
    EXPECT_EQ(label.Caption(), "About this");
    EXPECT_EQ(alabel.Caption(), "About this");
    EXPECT_EQ(text.Text().Lines.Text(), "About this\r\n");
    EXPECT_EQ(scroll.Text().Lines.Text(), "About this\r\n");
    // A label's comment reaches a memo with the date and time glued to it.
    const AnsiString memoText = memo.Lines().Text();
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(memoText.rfind("About this", 0), 0u) << memoText;
    EXPECT_GT(memoText.size(), AnsiString("About this\r\n").size()) << memoText;
    // The comment must not be followed directly by CRLF, which shows the date follows it without a
    // line break.
    EXPECT_EQ(memoText.find("About this\r\n"), AnsiString::npos) << "no separator before the date";
    EXPECT_EQ(other.Caption(), "Stays");
    EXPECT_EQ(button.Caption(), "Button");

    // Leaving restores every viewer, including the memo, to its own text.
    page.Leave(sender);
    EXPECT_EQ(label.Caption(), "Label text");
    EXPECT_EQ(alabel.Caption(), "ALabel text");
    EXPECT_EQ(text.Text().Lines.Text(), "Own lines\r\n");
    EXPECT_EQ(scroll.Text().Lines.Text(), "Scrolling\r\n");
    EXPECT_EQ(memo.Lines().Text(), "Memo lines\r\n");

    // Any other sender kind gives the memo the comment alone.
    auto& buttonSender = page.Add<TMButton>("Go");
    buttonSender.CommentViewer = "info";
    buttonSender.CommentText = "Button comment";
    page.Enter(buttonSender);
    EXPECT_EQ(memo.Lines().Text(), "Button comment\r\n");
    EXPECT_EQ(label.Caption(), "Button comment");
}

TEST(HoverPress, PictureViewersShowTheGraphicCommentAndPictureOutAfterwards)
{
    Page page;
    // Its own viewer.
    auto& picture = page.Add<TMImage>("Photo");
    // The picture is its own viewer: "PHOTO" matches its CommentName "Photo".
    picture.GraphicCommentViewer = "PHOTO";
    picture.SetGraphicComment(*NewPicture(Qt::yellow));
    picture.SetPictureOut(*NewPicture(Qt::green));
    picture.SetPicture(*NewPicture(Qt::gray));
    page.Enter(picture);
    EXPECT_EQ(ColourOf(picture.Picture()), QColor(Qt::yellow));
    // After the graphic comment, leave shows PictureOut (green), not the gray picture set before.
    page.Leave(picture);
    EXPECT_EQ(ColourOf(picture.Picture()), QColor(Qt::green));

    // A drop-down list shows its graphic comment there like every other kind; without a graphic
    // comment the viewer keeps what it shows.
    auto& list = page.Add<TMDropDownList>("List");
    list.GraphicCommentViewer = "photo";
    list.SetGraphicComment(*NewPicture(Qt::cyan));
    page.Enter(list);
    EXPECT_EQ(ColourOf(picture.Picture()), QColor(Qt::cyan));
    // The picture is reset to gray so the next check can tell "viewer left alone" apart from
    // "still showing cyan".
    list.GraphicComment.Clear();
    picture.SetPicture(*NewPicture(Qt::gray));
    page.Enter(list);
    EXPECT_EQ(ColourOf(picture.Picture()), QColor(Qt::gray));
}

// The sender names no CommentViewer and the objects have no CommentName, so an empty name must
// never count as a match.
TEST(HoverPress, AnObjectWithoutAViewerNameHasNoViewers)
{
    Page page;
    // Objects without a CommentName: once they matched every sender without a viewer, took its
    // empty comment and lost their picture when the pointer left.
    auto& picture = page.Add<TMImage>();
    picture.SetPicture(*NewPicture(Qt::gray));
    auto& label = page.Add<TMLabel>();
    label.SetCaption("Own");
    label.CaptionBack = "Own";
    auto& sender = page.Add<TMButton>("Go");
    sender.CommentText = "Comment";
    page.Enter(sender);
    page.Leave(sender);
    EXPECT_EQ(ColourOf(picture.Picture()), QColor(Qt::gray));
    EXPECT_EQ(label.Caption(), "Own");
}

// The same page is run once per mode. Only the player mode changes the viewer and records the
// list's sound.
TEST(HoverPress, TheDesignersPreviewGivesListsNeitherSoundNorComment)
{
    for (TPageWindowMode mode : {TPageWindowMode::Player, TPageWindowMode::DesignerPreview}) {
        Page page(mode);
        auto& viewer = page.Add<TMLabel>("Info");
        viewer.SetCaption("Own");
        auto& list = page.Add<TMDropDownList>("List");
        list.CommentViewer = "Info";
        list.CommentText = "From the list";
        list.SoundType = "Sound4";
        page.Enter(list);
        const bool player = mode == TPageWindowMode::Player;
        EXPECT_EQ(viewer.Caption(), player ? "From the list" : "Own");
        EXPECT_EQ(page.sound->Calls.size(), player ? 1u : 0u);
    }
}

// A drag needs WindowsMoveHandle and the left bit in the shift state; an extra Shift bit does not
// stop it. A button never drags, and the press sound is recorded in every case.
TEST(HoverPress, ALeftPressDragsTheWindowFromObjectsThatAskForIt)
{
    struct Case {
        const char* kind;
        bool moveHandle;
        TShiftState shift;
        bool drags;
    } cases[] = {
        {"label", true, ShiftBit(ssLeft), true},
        {"label", true, ShiftBit(ssRight), false},
        {"label", false, ShiftBit(ssLeft), false},
        {"alabel", true, ShiftBit(ssLeft) | ShiftBit(ssShift), true},
        {"picture", true, ShiftBit(ssLeft), true},
        {"shape", true, ShiftBit(ssLeft), true},
        {"button", true, ShiftBit(ssLeft), false},
    };
    for (const Case& c : cases) {
        Page page;
        TControl* object = nullptr;
        const AnsiString kind = c.kind;
        if (kind == "label")
            object = &page.Add<TMLabel>();
        else if (kind == "alabel")
            object = &page.Add<TMALabel>();
        else if (kind == "picture")
            object = &page.Add<TMImage>();
        else if (kind == "shape")
            object = &page.Add<TMBevel>();
        else
            object = &page.Add<TMButton>();
        // The cast result is used unchecked, so every kind in the table must be a
        // TObjectBehaviour.
        auto* behaviour = dynamic_cast<TObjectBehaviour*>(object);
        behaviour->WindowsMoveHandle = c.moveHandle;
        behaviour->SoundDownType = "Sound7";
        page.Down(*object, c.shift);
        // Moves records each window the mover was asked to drag; a drag is a single entry holding
        // the page's window.
        ASSERT_EQ(page.mover->Moves.size(), c.drags ? 1u : 0u) << c.kind << " " << c.shift;
        if (c.drags) {
            EXPECT_EQ(page.mover->Moves[0], page.window.data());
        }
        EXPECT_EQ(page.sound->Calls, std::vector<std::string>{"play Sound7"});  // the press sound plays first
    }
}

// Unlike the tests above, events here go through Qt. WirePageObjects must run first so that real
// enter and leave events reach the hover handlers, giving Sound1 then Sound2.
TEST(HoverPress, WiredObjectsHearTheirMouseEvents)
{
    Page page;
    auto& label = page.Add<TMLabel>();
    label.SoundType = "Sound1";
    label.SoundOutType = "Sound2";
    page.window->WirePageObjects();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(page.sound->Calls, (std::vector<std::string>{"play Sound1", "play Sound2"}));
}

}  // namespace
