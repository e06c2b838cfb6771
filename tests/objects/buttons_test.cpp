// Button, entry box, check box and radio button: the stored form of each kind (a new object and a
// changed one read back), the check settings, tab order from TOrder, the mouse notifications the
// player hooks, the Qt controls underneath, and screenshots of the main states.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyEdit.h"
#include "objects/MyRadioButton.h"
#include "tests/support/TestApp.h"

namespace {

// Registers the classes once for the suite. Unlike AviTest, it fills the class table without first
// checking whether it is empty.
class ButtonsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }
};

// Joins the parts in the order given, so the expected object block keeps the line order in which
// properties are written.
std::vector<AnsiString> Concat(std::initializer_list<std::vector<AnsiString>> parts)
{
    std::vector<AnsiString> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<AnsiString> DefaultFont(const AnsiString& name)
{
    return {"  " + name + ".Charset = DEFAULT_CHARSET", "  " + name + ".Color = clWindowText",
            "  " + name + ".Height = -11", "  " + name + ".Name = 'MS Sans Serif'", "  " + name + ".Style = []"};
}

// The sound settings in the order that the entry box, check box and radio button write them. The
// button writes the same settings in a different order, so its case spells them out.
const std::vector<AnsiString> kSoundLines = {
    "  Sound = False",     "  SoundType = 'None'",     "  SoundOut = False", "  SoundOutType = 'None'",
    "  SoundDown = False", "  SoundDownType = 'None'", "  SoundUp = False",  "  SoundUpType = 'None'"};
const std::vector<AnsiString> kFlagsAndClick = {"  DSound = False", "  DDesign = False", "  DColor = clBlack",
                                                "  ClickAction = 'None'", "  Close = False"};

// One case per kind: its class name, a factory and its expected stored form.
struct ButtonKindCase {
    const char* Name;
    // Returns a new object that the caller takes ownership of and wraps at once.
    std::function<TComponent*()> Create;
    std::vector<AnsiString> Expected;  // the object block of a new object
};

std::vector<ButtonKindCase> KindCases()
{
    // Only the button writes three fonts and a ButtomType line, and its sound lines are split
    // around that line.
    return {
        {"TMButton", [] { return new TMButton(nullptr); },
         Concat({{"object TMButton", "  Left = 0", "  Top = 0", "  Width = 100", "  Height = 25"},
                 DefaultFont("FontIn"), DefaultFont("FontOut"), DefaultFont("FontDown"),
                 {"  Sound = False", "  SoundType = 'None'", "  DSound = False", "  DDesign = False",
                  "  DColor = clBlack", "  ButtomType = 'Normal'", "  ClickAction = 'None'", "  Close = False",
                  "  SoundOut = False", "  SoundOutType = 'None'", "  SoundDown = False", "  SoundDownType = 'None'",
                  "  SoundUp = False", "  SoundUpType = 'None'", "end"}})},
        {"TMEdit", [] { return new TMEdit(nullptr); },
         Concat({{"object TMEdit", "  Left = 0", "  Top = 0", "  Width = 121", "  Height = 25"}, kSoundLines,
                 kFlagsAndClick,
                 {"  TOrder = 0", "  RetryTime = 0", "  AccurateText = 'Aye'",
                  "  ErrorCaption = 'Invalid text, please retry..'", "  ErrorInformation = 'Invalid'",
                  "  FailedCaption = 'Invalid text, exit.'", "  FailedInformation = 'Invalid'", "end"}})},
        {"TMCheckBox", [] { return new TMCheckBox(nullptr); },
         Concat({{"object TMCheckBox", "  Left = 0", "  Top = 0", "  Width = 97", "  Height = 17"}, kSoundLines,
                 kFlagsAndClick,
                 {"  TOrder = 0", "  NeedCheck = True", "  ErrorCaption = 'Please select the check box.'",
                  "  ErrorInformation = 'Invalid'", "end"}})},
        {"TMRadioButton", [] { return new TMRadioButton(nullptr); },
         Concat({{"object TMRadioButton", "  Left = 0", "  Top = 0", "  Width = 113", "  Height = 17"}, kSoundLines,
                 kFlagsAndClick,
                 {"  TOrder = 0", "  NeedCheck = True", "  ErrorCaption = 'Please select the radio button.'",
                  "  ErrorInformation = 'Invalid'", "end"}})},
    };
}

// The written text is split into block lines and passed through RemoveEventLines. It is then
// joined again with CR LF endings before TextToComponent reads it.
std::unique_ptr<TComponent> ReadBack(const AnsiString& text)
{
    std::vector<AnsiString> lines = BlockLines(text);
    RemoveEventLines(lines);
    AnsiString joined;
    for (const auto& line : lines)
        joined += line + "\r\n";
    return std::unique_ptr<TComponent>(TextToComponent(joined));
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no buttons held, because the button has just gone up. A press reports the
    // button that is down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    // sendEvent delivers the event at once, so its effects can be checked on the next line.
    QCoreApplication::sendEvent(w, &e);
}

void Enter(QWidget* w)
{
    // The local, window and screen positions are all (5, 5). Only the fact that the mouse entered
    // matters here.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}

void Leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// ---------------------------------------------------------------- stored form

TEST_F(ButtonsTest, TheSixKindsAreRegisteredInTheTablesOrder)
{
    // The six kinds in the order they must appear in TAllComponentClass.
    const std::vector<AnsiString> kinds = {"TMButton",      "TMImageButton", "TMEdit",
                                           "TMRadioButton", "TMCheckBox",    "TMBevel"};
    std::vector<AnsiString> found;
    // Other classes in the table are skipped, so this compares only the relative order of the six
    // kinds.
    for (const auto& cls : TAllComponentClass)
        if (std::find(kinds.begin(), kinds.end(), cls.Name) != kinds.end())
            found.push_back(cls.Name);
    EXPECT_EQ(found, kinds);
    for (const AnsiString& kind : kinds) {
        // Each kind must be made through its registered entry and report its own class name.
        std::unique_ptr<TComponent> made(GetClass(kind).Create(nullptr));
        EXPECT_EQ(made->ClassName(), kind);
    }
}

TEST_F(ButtonsTest, NewObjectOfEachKindWritesItsCreationValuesAndReadsBackTheSame)
{
    for (const ButtonKindCase& k : KindCases()) {
        SCOPED_TRACE(k.Name);
        std::unique_ptr<TComponent> object(k.Create());
        const AnsiString text = ComponentToText(*object);
        // Compares whole lines, so a missing, extra or reordered setting fails the test.
        EXPECT_EQ(BlockLines(text), k.Expected);
        std::unique_ptr<TComponent> read = ReadBack(text);
        EXPECT_EQ(read->ClassName(), k.Name);
        // Writing the object that was read back must give exactly the first text.
        EXPECT_EQ(ComponentToText(*read), text);
    }
}

// Every own and common setting changed away from its creation value survives a write and a read.
TEST_F(ButtonsTest, ChangedValuesOfEachKindSurviveWriteAndRead)
{
    // Changes the settings that every kind shares through TObjectBehaviour. Each case below
    // applies them before its own settings.
    auto common = [](TObjectBehaviour& o) {
        o.SoundType = "Sound3";
        o.SoundOutType = "Sound4";
        o.SoundDown = true;
        o.CommentText = "Hello";
        o.CommentViewer = "Label1";
        o.DSound = true;
        o.DColor = clRed;
        o.ClickAction = "Open File";
        o.Files = "\\docs\\read me.txt";
        o.Parameter = "-x";
        o.StartDirectory = "\\docs";
        o.Close = true;
        o.CursorFile = "\\hand.cur";
        o.CommentName = "Input1";
        o.PageName = "Main Page";
        o.ObjectLoadFile.Add("Text1=\\a.txt");
    };
    struct ChangeCase {
        const char* Name;
        std::function<TControl*()> Make;
        std::vector<AnsiString> MustContain;
    };
    // MustContain lists only the kind's own changed settings. The shared ones are checked after
    // the read.
    const std::vector<ChangeCase> cases = {
        {"button",
         [&] {
             auto* b = new TMButton(nullptr);
             common(*b);
             b->SetCaption("OK");
             b->ButtomType = "Submit";
             b->FontIn.Color = clBlue;
             b->FontDown.Style = 1u << fsBold;
             b->SetWordWrap(true);
             b->SetHint("Press");
             b->SetShowHint(true);
             return b;
         },
         {"  Caption = 'OK'", "  ButtomType = 'Submit'", "  FontIn.Color = clBlue", "  FontDown.Style = [fsBold]",
          "  WordWrap = True", "  Hint = 'Press'", "  ShowHint = True"}},
        {"entry box",
         [&] {
             auto* e = new TMEdit(nullptr);
             common(*e);
             // The text is set before the character case. The stored text is TYPED, so turning on
             // upper case also changes the text already there.
             e->SetText("typed");
             e->SetTOrder(3);
             e->RetryTime = 2;
             e->AccurateText = "secret";
             e->ErrorCaption = "Wrong";
             e->ErrorInformation = "Oops";
             e->FailedCaption = "Bye";
             e->FailedInformation = "Done";
             e->SetMaxLength(8);
             e->SetPasswordChar('*');
             e->SetCharCase(ecUpperCase);
             return e;
         },
         {"  Text = 'TYPED'", "  TOrder = 3", "  RetryTime = 2", "  AccurateText = 'secret'", "  MaxLength = 8",
          "  PasswordChar = '*'", "  CharCase = ecUpperCase", "  FailedInformation = 'Done'"}},
        {"check box",
         [&] {
             auto* c = new TMCheckBox(nullptr);
             common(*c);
             c->SetCaption("Agree");
             // Checking the box also writes State = cbChecked.
             c->SetChecked(true);
             c->SetTOrder(1);
             c->NeedCheck = false;
             c->ErrorCaption = "Tick it";
             return c;
         },
         {"  Checked = True", "  State = cbChecked", "  NeedCheck = False", "  ErrorCaption = 'Tick it'"}},
        {"radio button",
         [&] {
             auto* r = new TMRadioButton(nullptr);
             common(*r);
             r->SetCaption("Yes");
             // Checking a radio button makes it the tab stop, so TabStop = True is expected in its
             // stored form.
             r->SetChecked(true);
             r->SetTOrder(4);
             r->NeedCheck = false;
             r->ErrorInformation = "Title";
             return r;
         },
         {"  Checked = True", "  TabStop = True", "  TOrder = 4", "  NeedCheck = False", "  ErrorInformation = 'Title'"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TControl> object(c.Make());
        const AnsiString text = ComponentToText(*object);
        const std::vector<AnsiString> lines = BlockLines(text);
        for (const AnsiString& line : c.MustContain)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        std::unique_ptr<TComponent> read = ReadBack(text);
        EXPECT_EQ(ComponentToText(*read), text);
        // A reference cast throws if the object read back is not a TObjectBehaviour.
        auto& behaviour = dynamic_cast<TObjectBehaviour&>(*read);
        EXPECT_EQ(behaviour.ObjectLoadFile.Lines, std::vector<AnsiString>{"Text1=\\a.txt"});
        EXPECT_EQ(behaviour.CommentName, "Input1");
        EXPECT_TRUE(behaviour.Close);
    }
}

TEST_F(ButtonsTest, ReadValuesReachTheControls)
{
    auto edit = ReadBack(
        "object Edit1: TMEdit\r\n  MaxLength = 5\r\n  PasswordChar = '#'\r\n  Text = 'abc'\r\n  AccurateText = 'Abc'\r\nend\r\n");
    auto* e = dynamic_cast<TMEdit*>(edit.get());
    ASSERT_NE(e, nullptr);
    // Checks the QLineEdit inside the control, so the stored values must have been passed on to
    // Qt, not just kept in fields.
    auto* line = e->findChild<QLineEdit*>();
    EXPECT_EQ(line->maxLength(), 5);
    // Any nonzero PasswordChar, here '#', turns on password echo mode.
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(line->text(), "abc");
    EXPECT_EQ(e->AccurateText, "Abc");
    EXPECT_EQ(e->Name(), "Edit1");

    auto box = ReadBack("object CheckBox1: TMCheckBox\r\n  Caption = 'Agree'\r\n  Checked = True\r\n"
                        "  State = cbChecked\r\n  OnClick = CheckBox1Click\r\nend\r\n");
    auto* inner = dynamic_cast<TMCheckBox&>(*box).findChild<QCheckBox*>();
    EXPECT_TRUE(inner->isChecked());
    EXPECT_EQ(inner->text(), "Agree");
}

// An emptied text is left out of the stored form, so reading gives back its creation value, not an
// empty string.
TEST_F(ButtonsTest, EmptiedTextsAreNotWrittenAndComeBackWithTheirCreationValues)
{
    TMEdit edit(nullptr);
    edit.AccurateText.clear();
    edit.ErrorCaption.clear();
    edit.FailedInformation.clear();
    edit.ClickAction.clear();
    auto read = ReadBack(ComponentToText(edit));
    auto& e = dynamic_cast<TMEdit&>(*read);
    EXPECT_EQ(e.AccurateText, "Aye");
    EXPECT_EQ(e.ErrorCaption, "Invalid text, please retry..");
    EXPECT_EQ(e.FailedInformation, "Invalid");
    EXPECT_EQ(e.ClickAction, "None");
}

TEST_F(ButtonsTest, BadValuesAreRefusedWithTheReadersMessage)
{
    struct Bad {
        const char* Line;
        const char* Message;
    };
    // Each bad line must be refused with exactly this text from what(). An unknown property such
    // as Shape is refused with a message of its own.
    for (const Bad& b : {Bad{"  PasswordChar = 'ab'", "Invalid property value"},
                         Bad{"  CharCase = ecTitle", "Invalid property value"},
                         Bad{"  BorderStyle = bsSizeable", "Invalid property value"},
                         Bad{"  TOrder = 'one'", "Invalid property value"},
                         Bad{"  Shape = bsa_Box", "Property Shape does not exist"}}) {
        SCOPED_TRACE(b.Line);
        try {
            ReadBack(AnsiString("object Edit1: TMEdit\r\n") + b.Line + "\r\nend\r\n");
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), b.Message);
        }
    }
}

// ---------------------------------------------------------------- tab order from TOrder

TEST_F(ButtonsTest, TOrderSetsTheTabOrderToItsLow16Bits)
{
    TForm form(nullptr);
    auto* a = new TMEdit(&form);
    auto* b = new TMCheckBox(&form);
    auto* c = new TMRadioButton(&form);
    // Parented in order, the three start at tab orders 0, 1 and 2.
    for (TWinControl* w : std::initializer_list<TWinControl*>{a, b, c})
        w->SetParent(&form);
    // Moving c to 0 pushes the others up: c 0, a 1, b 2.
    c->SetTOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    // 0x10002 & 0xFFFF = 2, so a moves to the end: c 0, b 1, a 2. TOrder itself keeps the full
    // value.
    a->SetTOrder(0x10002);  // low 16 bits: 2
    EXPECT_EQ(a->TOrder(), 0x10002);
    EXPECT_EQ(a->TabOrder(), 2);
    EXPECT_EQ(b->TabOrder(), 1);
}

TEST_F(ButtonsTest, TOrderReadAfterTabOrderDecidesTheTabPosition)
{
    TForm form(nullptr);
    // Three entry boxes hold tab orders 0, 1 and 2 before the read one joins them.
    for (int i = 0; i < 3; ++i)
        (new TMEdit(&form))->SetParent(&form);
    // The block holds TabOrder = 0 first and TOrder = 2 after it.
    auto read = ReadBack("object Edit9: TMEdit\r\n  TabOrder = 0\r\n  TOrder = 2\r\nend\r\n");
    // Ownership passes from the unique_ptr to the form through InsertComponent.
    auto* edit = dynamic_cast<TMEdit*>(read.release());
    form.InsertComponent(edit);
    edit->SetParent(&form);
    // Once parented among the three, the read box sits at 2, which is what TOrder asked for, not
    // TabOrder.
    EXPECT_EQ(edit->TabOrder(), 2);
    EXPECT_EQ(edit->TOrder(), 2);
}

// ---------------------------------------------------------------- mouse

TEST_F(ButtonsTest, EachKindReportsMouseEnterAndLeaveToThePlayersHandlers)
{
    for (const ButtonKindCase& k : KindCases()) {
        SCOPED_TRACE(k.Name);
        std::unique_ptr<TComponent> object(k.Create());
        auto* control = dynamic_cast<TControl*>(object.get());
        std::vector<AnsiString> log;
        // The handler logs enter? instead of enter if the sender is not the control itself.
        control->OnMouseEnter = [&](TComponent* sender) { log.push_back(sender == control ? "enter" : "enter?"); };
        control->OnMouseLeave = [&](TComponent* sender) { log.push_back(sender == control ? "leave" : "leave?"); };
        Enter(control);
        Leave(control);
        EXPECT_EQ(log, (std::vector<AnsiString>{"enter", "leave"}));
    }
}

// The Qt control handles the mouse first; the control then reports it, the click before the release.
TEST_F(ButtonsTest, APressOnTheButtonReportsDownClickAndUpInTheClassLibrarysOrder)
{
    TMButton button(nullptr);
    std::vector<AnsiString> log;
    button.OnMouseDown = [&](TComponent*, TMouseButton b, TShiftState, int x, int y) {
        // The position reported is the one the press was sent at, (10, 8) in the inner button.
        log.push_back(b == mbLeft && x == 10 && y == 8 ? "down" : "down?");
    };
    button.OnClick = [&](TComponent*) { log.push_back("click"); };
    button.OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    auto* inner = button.findChild<QPushButton*>();
    SendMouse(inner, QEvent::MouseButtonPress, {10, 8});
    EXPECT_TRUE(inner->isDown());
    SendMouse(inner, QEvent::MouseButtonRelease, {10, 8});
    // The click is reported between the press and the release.
    EXPECT_EQ(log, (std::vector<AnsiString>{"down", "click", "up"}));

    // Released outside: no click.
    log.clear();
    SendMouse(inner, QEvent::MouseButtonPress, {10, 8});
    // 300 is outside the 100-pixel-wide button, so the release gives no click but is still
    // reported as up.
    SendMouse(inner, QEvent::MouseButtonRelease, {300, 8});
    EXPECT_EQ(log, (std::vector<AnsiString>{"down", "up"}));
}

TEST_F(ButtonsTest, AClickedCheckBoxIsToggledBeforeItsClickRuns)
{
    TMCheckBox box(nullptr);
    std::vector<bool> seen;
    // The handler reads Checked while it runs, showing whether the toggle happened before the
    // click.
    box.OnClick = [&](TComponent*) { seen.push_back(box.Checked()); };
    auto* inner = box.findChild<QCheckBox*>();
    for (int i = 0; i < 2; ++i) {
        SendMouse(inner, QEvent::MouseButtonPress, {5, 8});
        SendMouse(inner, QEvent::MouseButtonRelease, {5, 8});
    }
    // The first click sees the box already checked and the second sees it unchecked. It ends
    // unchecked.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(box.State(), cbUnchecked);
}

TEST_F(ButtonsTest, RadioButtonsOnOneParentExcludeEachOtherAndTheCheckedOneIsTheTabStop)
{
    TForm form(nullptr);
    TForm other(nullptr);
    auto* a = new TMRadioButton(&form);
    auto* b = new TMRadioButton(&form);
    auto* c = new TMRadioButton(&other);
    a->SetParent(&form);
    b->SetParent(&form);
    c->SetParent(&other);
    // a and c are checked, each on a different form.
    a->SetChecked(true);
    c->SetChecked(true);
    int clicks = 0;
    b->OnClick = [&](TComponent*) { ++clicks; };
    auto* inner = b->findChild<QRadioButton*>();
    SendMouse(inner, QEvent::MouseButtonPress, {5, 8});
    SendMouse(inner, QEvent::MouseButtonRelease, {5, 8});
    EXPECT_TRUE(b->Checked());
    // Checking b clears a, both in the control and in its Qt radio button, because they share a
    // parent.
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->findChild<QRadioButton*>()->isChecked());
    EXPECT_TRUE(c->Checked());  // another parent, another group
    EXPECT_TRUE(b->TabStop());
    // Only the checked radio button of the group is a tab stop.
    EXPECT_FALSE(a->TabStop());
    // A click on the checked one leaves it checked and is not reported again.
    SendMouse(inner, QEvent::MouseButtonPress, {5, 8});
    SendMouse(inner, QEvent::MouseButtonRelease, {5, 8});
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(inner->isChecked());
    // The second click on the checked button did not call OnClick again.
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------- entry box

TEST_F(ButtonsTest, EntryBoxMapsTheClassLibrarysSettingsOntoTheQtEdit)
{
    TMEdit edit(nullptr);
    auto* line = edit.findChild<QLineEdit*>();
    // A MaxLength of 0 means no limit and maps to 32767 in the QLineEdit, both at creation and
    // when set back to 0.
    EXPECT_EQ(line->maxLength(), 32767);  // 0: no limit
    edit.SetMaxLength(4);
    EXPECT_EQ(line->maxLength(), 4);
    edit.SetMaxLength(0);
    EXPECT_EQ(line->maxLength(), 32767);

    edit.SetText("Mixed \xE9t\xE9");
    edit.SetCharCase(ecUpperCase);
    // Character case is applied to the text already in the box when it is turned on.
    EXPECT_EQ(edit.Text(), "MIXED \xC9T\xC9");  // within Windows-1252
    line->setText("more");
    // setText alone does not emit textEdited, so the signal is emitted by hand to stand for
    // typing.
    emit line->textEdited("more");
    EXPECT_EQ(edit.Text(), "MORE");
    // Text typed in the box is converted, and the QLineEdit shows the converted text as well.
    EXPECT_EQ(line->text(), "MORE");
    edit.SetCharCase(ecLowerCase);
    EXPECT_EQ(edit.Text(), "more");

    // Any nonzero PasswordChar gives password echo mode, and 0 gives normal echo mode again.
    edit.SetPasswordChar('*');
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    edit.SetPasswordChar(0);
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
}

TEST_F(ButtonsTest, AutoSizedEntryBoxTakesTheFontHeightOnceParented)
{
    TForm form(nullptr);
    TMEdit edit(nullptr);
    // Without a parent the box keeps its creation height of 25.
    EXPECT_EQ(edit.Height(), 25);  // no window yet
    edit.SetParent(&form);
    const int fontHeight = QFontMetrics(edit.Font().ToQFont()).height();
    // Once parented, the height is the font's line height plus 8, and it follows a font change.
    EXPECT_EQ(edit.Height(), fontHeight + 8);
    TFont big = edit.Font();
    big.Height = -24;
    edit.SetFont(big);
    EXPECT_EQ(edit.Height(), QFontMetrics(big.ToQFont()).height() + 8);
    edit.SetParent(nullptr);

    TMEdit flat(nullptr);
    // With no border the height is not adjusted and stays at 25 after parenting.
    flat.SetBorderStyle(bsNone);
    flat.SetParent(&form);
    EXPECT_EQ(flat.Height(), 25);
    flat.SetParent(nullptr);
}

TEST_F(ButtonsTest, WordWrappedCaptionsBreakAtWordEnds)
{
    TMButton button(nullptr);
    auto* inner = button.findChild<QPushButton*>();
    button.SetCaption("Install the program now");
    // Without word wrap the caption is a single line.
    EXPECT_FALSE(inner->text().contains('\n'));
    button.SetWordWrap(true);
    EXPECT_TRUE(inner->text().contains('\n'));
    // simplified() turns the line breaks back into single spaces. This shows that wrapping only
    // broke the caption at word ends and changed nothing else.
    EXPECT_EQ(inner->text().simplified(), "Install the program now");
    button.SetWidth(600);
    // At 600 pixels the whole caption fits on one line, so no break is made.
    EXPECT_FALSE(inner->text().contains('\n'));
}

// ---------------------------------------------------------------- screenshots

int Reddish(const QImage& image, const QRect& area)
{
    // Counts clearly red pixels, with red above 150 and green and blue below 90, in the area
    // including its right and bottom edges.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    return n;
}

int DarkPixels(const QImage& image, const QRect& area)
{
    // Counts pixels whose grey value is below 100, inside the area and including its edges.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

TEST_F(ButtonsTest, ButtonShotsShowNormalHoverAndPressed)
{
    TMButton button(nullptr);
    button.SetCaption("Start");
    button.FontIn.Color = clRed;
    // What the player does on hover: the caption takes FontIn.
    button.OnMouseEnter = [&](TComponent*) { button.SetFont(button.FontIn); };
    const QImage normal = Shot(button, "button_normal");
    ASSERT_EQ(normal.size(), QSize(100, 25));
    // Before hovering, no pixel anywhere is red.
    EXPECT_EQ(Reddish(normal, normal.rect()), 0);
    EXPECT_GT(DarkPixels(normal, QRect(30, 5, 40, 15)), 10);  // the caption

    Enter(&button);
    const QImage hover = Shot(button, "button_hover");
    // After Enter the caption area holds red pixels from FontIn.
    EXPECT_GT(Reddish(hover, QRect(20, 3, 60, 19)), 10);

    auto* inner = button.findChild<QPushButton*>();
    SendMouse(inner, QEvent::MouseButtonPress, {50, 12});
    const QImage pressed = Shot(button, "button_pressed");
    // Pixel (10, 12) is on the button face away from the caption, so it changes only because of
    // the pressed look.
    EXPECT_NE(Pixel(pressed, 10, 12), Pixel(normal, 10, 12));  // the face darkens
    SendMouse(inner, QEvent::MouseButtonRelease, {50, 12});
    // After the release the mouse is still over the button, so the face matches the hover shot,
    // not the normal one.
    EXPECT_EQ(Pixel(Shot(button, "button_released"), 10, 12), Pixel(hover, 10, 12));
}

TEST_F(ButtonsTest, CheckBoxAndRadioButtonShotsShowTheirCheckedState)
{
    struct ShotCase {
        const char* Name;
        std::function<TButtonControl*()> Make;
        std::function<void(TButtonControl*, bool)> Check;
    };
    const std::vector<ShotCase> cases = {
        {"checkbox", [] { return new TMCheckBox(nullptr); },
         [](TButtonControl* c, bool v) { static_cast<TMCheckBox*>(c)->SetChecked(v); }},
        {"radiobutton", [] { return new TMRadioButton(nullptr); },
         [](TButtonControl* c, bool v) { static_cast<TMRadioButton*>(c)->SetChecked(v); }},
    };
    // The same checks run for the check box and the radio button.
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TButtonControl> control(c.Make());
        control->SetCaption("Agree");
        control->SetColor(clWhite);
        const QImage off = Shot(*control, (std::string(c.Name) + "_unchecked").c_str());
        c.Check(control.get(), true);
        const QImage on = Shot(*control, (std::string(c.Name) + "_checked").c_str());
        // The 17 x 17 area at the top left holds the check mark. Checking must add more than four
        // dark pixels there.
        const QRect indicator(0, 0, 17, 17);
        EXPECT_GT(DarkPixels(on, indicator), DarkPixels(off, indicator) + 4);
        // Pixel (90, 2) is right of the caption, so it shows the control's white.
        EXPECT_EQ(Pixel(on, 90, 2), qRgb(255, 255, 255) & 0xFFFFFF);  // the control's colour
        // The caption is the same in both states.
        const QRect caption(24, 0, 56, 17);
        // The caption area must be the same in both shots, so checking changes only the indicator.
        EXPECT_EQ(on.copy(caption), off.copy(caption));
    }
}

TEST_F(ButtonsTest, EntryBoxShotShowsItsTextOnItsColour)
{
    TMEdit edit(nullptr);
    edit.SetColor(clYellow);
    edit.SetText("Name");
    const QImage shot = Shot(edit, "edit_text");
    // Pixel (110, 12) lies right of the text in the 121-pixel-wide box, so it shows the yellow
    // background.
    EXPECT_EQ(Pixel(shot, 110, 12), qRgb(255, 255, 0) & 0xFFFFFF);
    EXPECT_GT(DarkPixels(shot, QRect(2, 4, 40, 16)), 10);
    edit.SetPasswordChar('*');
    const QImage hidden = Shot(edit, "edit_password");
    // With a password character the text area looks different from the plain text shot.
    EXPECT_NE(hidden.copy(QRect(2, 4, 40, 16)), shot.copy(QRect(2, 4, 40, 16)));
}

}  // namespace
