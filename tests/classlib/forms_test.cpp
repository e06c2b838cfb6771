// Forms: showing (OnShow before the window is visible, once), modal loops and close queries, closing
// actions, the border style's window flags and frame, positions, opacity, key preview, the stored
// form; the application's terminate; timers.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QTimer>

#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/Input.h"
#include "classlib/Screen.h"
#include "classlib/Timer.h"
#include "tests/support/RecordingWindowMover.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

class TTestEdit : public TWinControl {
    DECLARE_PERSISTENT(TTestEdit, TWinControl)
public:
    explicit TTestEdit(TComponent* owner) : TWinControl(owner) {}
};
const TPropTable& TTestEdit::StaticProps() { return TWinControl::StaticProps(); }

// After Terminate outside QApplication::exec(), Qt lets no event loop run until exec() has run once
// more; a test that terminated clears that for the tests after it.
void ClearQtExit()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

class Forms : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
    // A fresh application object for the next test: terminated state and main form go with it.
    void TearDown() override
    {
        if (Application().Terminated())
            ClearQtExit();
        DoneApplication();
    }
};

// Runs fn once control is inside the event loop that is about to run.
void Later(std::function<void()> fn, int ms = 0) { QTimer::singleShot(ms, qApp, std::move(fn)); }

// Runs the event loop for a while, as a program's main loop would between user actions.
void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---------------------------------------------------------------- showing

TEST_F(Forms, OnShowRunsBeforeTheWindowIsVisibleAndOnlyOnAChange)
{
    TForm form(nullptr);
    std::vector<std::string> log;
    form.OnShow = [&](TComponent*) {
        log.push_back(std::string("show visible=") + (form.Visible() ? "1" : "0") + " qt=" + (form.isVisible() ? "1" : "0"));
    };
    form.OnHide = [&](TComponent*) { log.push_back(std::string("hide qt=") + (form.isVisible() ? "1" : "0")); };
    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_TRUE(form.isVisible());
    form.Show();
    form.SetVisible(true);
    form.show();  // Qt's own show goes the same way
    form.Hide();
    form.Hide();
    form.Show();
    EXPECT_EQ(log, (std::vector<std::string>{"show visible=1 qt=0", "hide qt=0", "show visible=1 qt=0"}));
}

TEST_F(Forms, ChangingVisibleInsideOnShowIsRefusedAndReported)
{
    ScopedMessages messages(std::make_unique<ScriptedMessages>());
    auto& fake = static_cast<ScriptedMessages&>(MessageService());
    TForm form(nullptr);
    form.OnShow = [&](TComponent*) { form.Hide(); };
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(fake.Prompts.size(), 1u);
    EXPECT_EQ(fake.Prompts[0].Text, "Cannot change Visible in OnShow or OnHide.");
}

// ---------------------------------------------------------------- modal forms

TEST_F(Forms, ShowModalReturnsTheModalResult)
{
    TForm form(nullptr);
    bool modalWhileShown = false;
    Later([&] {
        modalWhileShown = form.isVisible() && form.windowModality() == Qt::ApplicationModal && form.Modal();
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowModality(), Qt::NonModal);
    EXPECT_FALSE(form.Modal());

    // Shown again: a fresh result.
    Later([&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(Forms, ARefusedCloseQueryKeepsTheModalFormOpen)
{
    TForm form(nullptr);
    int queries = 0;
    std::vector<std::string> log;
    form.OnCloseQuery = [&](TComponent*, bool& canClose) {
        ++queries;
        canClose = queries > 1;
        log.push_back("query");
    };
    form.OnClose = [&](TComponent*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        log.push_back("close");
    };
    Later([&] {
        form.SetModalResult(mrOk);
        log.push_back("result set");  // the query runs later, back in the modal loop
        Later([&] {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.ModalResult(), mrNone);
            log.push_back("still open");
            form.SetModalResult(mrYes);
        });
    });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_EQ(log, (std::vector<std::string>{"result set", "query", "still open", "query", "close"}));
}

TEST_F(Forms, CloseActionNoneKeepsTheModalFormOpenAndTheCloseBoxAnswersCancel)
{
    TForm form(nullptr);
    TCloseAction next = caNone;
    form.OnClose = [&](TComponent*, TCloseAction& action) { action = next; };
    Later([&] {
        EXPECT_FALSE(form.close());  // Qt never closes the window by itself
        Later([&] {
            EXPECT_TRUE(form.isVisible());
            next = caHide;
            form.close();
        });
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(Forms, ShowModalRefusesAVisibleForm)
{
    TForm form(nullptr);
    form.Show();
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
    form.Hide();
    form.SetEnabled(false);
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST_F(Forms, AFormFreedInsideItsModalLoopEndsTheLoop)
{
    auto* form = new TForm(nullptr);
    Later([&] {
        form->SetModalResult(mrRetry);
        delete form;  // its owner went away meanwhile
    });
    EXPECT_EQ(form->ShowModal(), mrRetry);
}

TEST_F(Forms, ModalFormWithCloseActionFreeIsReleasedAfterTheLoop)
{
    QPointer<TForm> form = new TForm(nullptr);
    form->OnClose = [](TComponent*, TCloseAction& action) { action = caFree; };
    Later([&] { form->SetModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    ASSERT_FALSE(form.isNull());  // still there for the caller to read
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// ---------------------------------------------------------------- closing non-modal forms

TEST_F(Forms, CloseActionsOfAShownForm)
{
    struct Case {
        TCloseAction action;
        bool visibleAfter;
        bool freed;
    } cases[] = {{caHide, false, false}, {caNone, true, false}, {caFree, false, true}, {caMinimize, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        QPointer<TForm> form = new TForm(nullptr);
        form->OnClose = [&](TComponent*, TCloseAction& action) {
            EXPECT_EQ(action, caHide);
            action = c.action;
        };
        form->Show();
        form->Close();
        EXPECT_EQ(form->Visible(), c.visibleAfter);
        if (c.action == caMinimize) {
            EXPECT_TRUE(form->windowState() & Qt::WindowMinimized);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), c.freed);
        delete form.data();
    }
}

TEST_F(Forms, ClosingTheMainFormTerminatesAndNoWindowShowsAfterwards)
{
    TForm* main = Application().CreateForm<TForm>();
    EXPECT_EQ(Application().MainForm(), main);
    TForm* dialog = Application().CreateForm<TForm>();
    EXPECT_EQ(Application().MainForm(), main);
    main->OnCloseQuery = [](TComponent*, bool& canClose) { canClose = true; };
    Later([&] { main->close(); });
    Application().Run();  // returns once the main form's close has terminated the application
    EXPECT_TRUE(Application().Terminated());
    EXPECT_TRUE(main->Visible());  // terminating does not hide the main form

    dialog->Show();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(dialog->isVisible());
    Application().Run();  // returns at once
}

TEST_F(Forms, TerminateInsideAModalLoopAnswersCancel)
{
    TForm form(nullptr);
    bool closeQueried = false;
    form.OnCloseQuery = [&](TComponent*, bool&) { closeQueried = true; };
    Later([&] {
        form.SetModalResult(mrOk);
        Application().Terminate();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(closeQueried);
    EXPECT_FALSE(form.isVisible());
    ClearQtExit();
    Spin(0);  // the queued close query finds no modal loop any more
    EXPECT_FALSE(closeQueried);
}

TEST_F(Forms, RunWithoutAMainFormReturnsAtOnce)
{
    Application().Run();
    EXPECT_FALSE(Application().Terminated());
}

TEST_F(Forms, ApplicationFreesTheFormsItOwns)
{
    QPointer<TForm> form = Application().CreateForm<TForm>();
    DoneApplication();
    EXPECT_TRUE(form.isNull());
}

// ---------------------------------------------------------------- border styles and frames

TEST_F(Forms, BorderStylesMapToWindowFlags)
{
    const TBorderIcons all = BorderIconBit(biSystemMenu) | BorderIconBit(biMinimize) | BorderIconBit(biMaximize);
    const TBorderIcons minOnly = BorderIconBit(biMinimize);
    const Qt::WindowFlags titled = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags tool = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags close = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    struct Case {
        TFormBorderStyle style;
        TBorderIcons icons;
        Qt::WindowFlags flags;
        bool fixed;
    } cases[] = {
        {bsNone, all, Qt::Window | Qt::FramelessWindowHint, true},
        {bsSingle, all, titled | close | Qt::WindowMinimizeButtonHint, true},
        {bsSingle, 0, titled, true},
        {bsSingle, minOnly, titled, true},  // no minimise button without the system menu
        {bsSizeable, all, titled | close | Qt::WindowMinimizeButtonHint, false},
        {bsSizeable, BorderIconBit(biSystemMenu), titled | close, false},
        {bsDialog, all, titled | close, true},
        {bsToolWindow, all, tool | close, true},
        {bsSizeToolWin, 0, tool, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " icons " << c.icons);
        EXPECT_EQ(BorderWindowFlags(c.style, c.icons), c.flags);
        EXPECT_FALSE(BorderWindowFlags(c.style, c.icons) & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(IsFixedSizeBorder(c.style), c.fixed);

        TForm form(nullptr);
        form.SetFormStyle(fsStayOnTop);
        form.SetBorderIcons(c.icons);
        form.SetBorderStyle(c.style);
        form.SetBounds(10, 10, 300, 200);
        EXPECT_EQ(form.windowFlags(), c.flags | Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form.minimumSize() == form.maximumSize(), c.fixed);
    }
}

TEST_F(Forms, ClientSizeIsTheOuterSizeLessTheFrame)
{
    struct Case {
        TFormBorderStyle style;
        int clientWidth, clientHeight;  // of a 300 x 200 window
    } cases[] = {{bsNone, 300, 200},     {bsSingle, 294, 175},     {bsSizeable, 292, 173},
                 {bsDialog, 294, 175},   {bsToolWindow, 294, 179}, {bsSizeToolWin, 292, 177}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetBounds(0, 0, 300, 200);
        EXPECT_EQ(form.ClientWidth(), c.clientWidth);
        EXPECT_EQ(form.ClientHeight(), c.clientHeight);
        EXPECT_EQ(form.size(), QSize(c.clientWidth, c.clientHeight));
        form.SetClientWidth(628);
        form.SetClientHeight(418);
        EXPECT_EQ(form.Width(), 628 + 300 - c.clientWidth);
        EXPECT_EQ(form.Height(), 418 + 200 - c.clientHeight);
        EXPECT_EQ(form.size(), QSize(628, 418));
    }

    // A new border style keeps the outer size and changes the client.
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.SetBorderStyle(bsNone);
    EXPECT_EQ(form.Width(), 300);
    EXPECT_EQ(form.size(), QSize(300, 200));

    // On a parent control the client area sits where the frame puts it.
    TTestEdit host(nullptr);
    TForm inner(nullptr);
    inner.SetParent(&host);
    inner.SetBounds(10, 20, 300, 200);
    EXPECT_EQ(inner.geometry(), QRect(14, 43, 292, 173));
    EXPECT_EQ(inner.windowFlags() & Qt::Window, Qt::WindowFlags{});

    // A window of a fixed border given a parent takes any size, smaller than a window may be too.
    for (TFormBorderStyle style : {bsNone, bsSingle, bsDialog}) {
        SCOPED_TRACE(style);
        TForm fixed(nullptr);
        fixed.SetBorderStyle(style);
        fixed.SetBounds(0, 0, 560, 393);
        fixed.SetBorderStyle(bsNone);
        fixed.SetParent(&host);
        for (QSize size : {QSize(3, 1), QSize(1000, 700), QSize(400, 300)}) {
            fixed.SetBounds(0, 0, size.width(), size.height());
            EXPECT_EQ(QSize(fixed.Width(), fixed.Height()), size);
            EXPECT_EQ(fixed.size(), size);
        }
    }
}

// A left press and release at the point of the widget, as the window system delivers them.
void ClickAt(QWidget& widget, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

// A window that draws its own frame: frameless to the window system at its whole outer size, its
// client area and children inside the drawn frame, its title bar moving it and its close box
// closing it; a window of no frame, or a form on a parent, draws none.
TEST_F(Forms, AWindowDrawingItsOwnFrameKeepsItsClientAreaInside)
{
    auto* mover = new platform::RecordingWindowMover;
    platform::ScopedWindowMover moverScope{std::unique_ptr<platform::IWindowMover>(mover)};
    TForm form(nullptr);
    form.SetBorderStyle(bsSingle);
    form.SetCaption("Framed");
    form.SetBounds(40, 30, 300, 200);
    auto* child = new TTestEdit(&form);
    child->SetParent(&form);
    child->SetBounds(10, 20, 50, 30);
    form.SetDrawsOwnFrame(true);
    form.Show();

    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), QSize(294, 175));
    EXPECT_EQ(child->geometry(), QRect(13, 42, 50, 30));
    EXPECT_EQ(QRect(child->Left(), child->Top(), child->Width(), child->Height()), QRect(10, 20, 50, 30));
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 10), ToQColor(clActiveCaption));
    EXPECT_EQ(shot.pixelColor(1, 100), ToQColor(clBtnHighlight));

    // The title bar moves the window; a press in the client area does not.
    ClickAt(form, QPoint(150, 10));
    ClickAt(form, QPoint(150, 150));
    ASSERT_EQ(mover->Moves.size(), 1u);
    EXPECT_EQ(mover->Moves[0], &form);
    // The close box closes it.
    ClickAt(form, QPoint(300 - 3 - 10, 3 + 9));
    EXPECT_FALSE(form.Visible());

    // Without it again the window system's frame lies outside the client area once more.
    form.SetDrawsOwnFrame(false);
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.size(), QSize(294, 175));
    EXPECT_EQ(child->geometry(), QRect(10, 20, 50, 30));

    // A form on a parent is framed by its parent.
    TTestEdit host(nullptr);
    TForm inner(nullptr);
    inner.SetBorderStyle(bsSingle);
    inner.SetParent(&host);
    inner.SetDrawsOwnFrame(true);
    inner.SetBounds(10, 20, 300, 200);
    EXPECT_EQ(inner.geometry(), QRect(13, 42, 294, 175));
    EXPECT_EQ(inner.ClientOffset(), QPoint(0, 0));
}

TEST_F(Forms, WindowGeometryFollowsTheBoundsAndComesBackFromTheWindowSystem)
{
    ScopedScreenSize screen(QSize(1024, 768));
    TForm form(nullptr);
    form.SetBounds(40, 30, 300, 200);
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(40, 30));
    EXPECT_EQ(form.size(), QSize(292, 173));

    form.resize(400, 300);  // as when the user drags the frame
    EXPECT_EQ(form.Width(), 408);
    EXPECT_EQ(form.Height(), 327);

    // A page size from a file cannot make Qt build a window far larger than the screen.
    form.SetBounds(0, 0, 100000, 50000);
    EXPECT_EQ(form.Width(), 100000);
    EXPECT_EQ(form.size(), QSize(1024 + 12 - 8, 768 + 12 - 27));
}

TEST_F(Forms, ScreenCentredFormsAreCentredWhenShown)
{
    ScopedScreenSize screen(QSize(1024, 768));
    TForm form(nullptr);
    form.SetPosition(poScreenCenter);
    form.SetBounds(0, 0, 400, 300);
    int leftDuringShow = -1;
    form.OnShow = [&](TComponent*) {
        leftDuringShow = form.Left();
        form.SetWidth(500);  // sizes set in OnShow count
    };
    form.Show();
    EXPECT_EQ(leftDuringShow, 0);
    EXPECT_EQ(form.Left(), 262);
    EXPECT_EQ(form.Top(), 234);

    TForm child(&form);
    child.SetPosition(poOwnerFormCenter);
    child.SetBounds(0, 0, 100, 100);
    child.Show();
    EXPECT_EQ(child.Left(), 262 + 200);
    EXPECT_EQ(child.Top(), 234 + 100);
}

TEST_F(Forms, AlphaBlendSetsTheWindowOpacity)
{
    TForm form(nullptr);
    form.SetAlphaBlendValue(26);
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    form.SetAlphaBlend(true);
    EXPECT_NEAR(form.windowOpacity(), 26 / 255.0, 1e-6);
    form.SetAlphaBlendValue(300);
    EXPECT_EQ(form.AlphaBlendValue(), 255);
    form.SetAlphaBlend(false);
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
}

TEST_F(Forms, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst)
{
    TForm form(nullptr);
    TTestEdit edit(nullptr);
    edit.SetTabStop(true);
    edit.SetParent(&form);
    std::vector<std::string> log;
    form.OnKeyDown = [&](TComponent*, uint16_t& key, TShiftState) {
        log.push_back("form " + std::to_string(key));
        if (key == VK_ESCAPE)
            key = 0;
    };
    edit.OnKeyDown = [&](TComponent*, uint16_t& key, TShiftState) { log.push_back("edit " + std::to_string(key)); };
    form.Show();
    Spin(10);
    edit.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &edit);

    auto press = [&](int qtKey) {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &e);
    };
    press(Qt::Key_A);
    form.SetKeyPreview(true);
    press(Qt::Key_A);
    press(Qt::Key_Escape);
    form.SetKeyPreview(false);
    press(Qt::Key_Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"edit 65", "form 65", "edit 65", "form 27", "edit 27"}));
}

// ---------------------------------------------------------------- stored form

TEST_F(Forms, AFormIsWrittenWithItsFontAndReadBack)
{
    RegisterClass(ComponentClassOf<TForm>());
    TForm form(nullptr);
    form.SetName("Dialog1");
    form.SetBounds(10, 20, 300, 200);
    EXPECT_EQ(ComponentToText(form), "object Dialog1: TForm\r\n  Left = 10\r\n  Top = 20\r\n  Width = 300\r\n"
                                     "  Height = 200\r\n  Font.Charset = DEFAULT_CHARSET\r\n  Font.Color = clWindowText\r\n"
                                     "  Font.Height = -11\r\n  Font.Name = 'MS Sans Serif'\r\n  Font.Style = []\r\nend\r\n");

    std::unique_ptr<TComponent> read(TextToComponent(
        "object Dialog2: TForm\r\n  BorderStyle = bsDialog\r\n  BorderIcons = [biSystemMenu]\r\n  Caption = 'Options'\r\n"
        "  ClientHeight = 100\r\n  ClientWidth = 200\r\n  Color = clWhite\r\n  FormStyle = fsStayOnTop\r\n"
        "  Position = poScreenCenter\r\n  AlphaBlend = True\r\n  AlphaBlendValue = 128\r\n"
        "  TransparentColor = True\r\n  TransparentColorValue = clFuchsia\r\nend\r\n"));
    UnRegisterClass("TForm");
    auto* dialog = static_cast<TForm*>(read.get());
    EXPECT_EQ(dialog->Width(), 206);
    EXPECT_EQ(dialog->Height(), 125);
    EXPECT_EQ(dialog->windowTitle(), "Options");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dialog->Visible());
    const AnsiString text = ComponentToText(*dialog);
    for (const char* line : {"  BorderIcons = [biSystemMenu]", "  BorderStyle = bsDialog", "  Color = clWhite",
                             "  TransparentColorValue = clFuchsia", "  Position = poScreenCenter", "  AlphaBlendValue = 128"})
        EXPECT_NE(text.find(AnsiString(line) + "\r\n"), AnsiString::npos) << line;
    EXPECT_EQ(text.find("ClientWidth"), AnsiString::npos);
}

// ---------------------------------------------------------------- timers

TEST_F(Forms, TimersRunOnlyWithAnIntervalAHandlerAndEnabled)
{
    int ticks = 0;
    TTimer timer(nullptr);
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(timer.Running());  // no handler yet
    timer.SetInterval(0);
    timer.SetOnTimer([&](TComponent* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    });
    EXPECT_FALSE(timer.Running());
    Spin(30);
    EXPECT_EQ(ticks, 0);  // an interval of 0 never fires

    timer.SetInterval(5);
    EXPECT_TRUE(timer.Running());
    Spin(60);
    EXPECT_GT(ticks, 0);

    timer.SetEnabled(false);
    const int stopped = ticks;
    Spin(30);
    EXPECT_EQ(ticks, stopped);
    timer.Tick();
    EXPECT_EQ(ticks, stopped + 1);
}

TEST_F(Forms, AFailingTimerHandlerIsReportedAndTheTimerGoesOn)
{
    ScopedMessages messages(std::make_unique<ScriptedMessages>());
    auto& fake = static_cast<ScriptedMessages&>(MessageService());
    TTimer timer(nullptr);
    timer.SetOnTimer([](TComponent*) { throw Exception("Tick failed"); });
    timer.Tick();
    ASSERT_EQ(fake.Prompts.size(), 1u);
    EXPECT_EQ(fake.Prompts[0].Text, "Tick failed.");
    EXPECT_TRUE(timer.Running());
}

}  // namespace
