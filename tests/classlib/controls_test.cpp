// Controls: stored form of the published subset, parent propagation, ownership against parenting,
// child order, tab order, alignment, visibility, mouse events and the exception boundary.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "classlib/CaptionLimit.h"
#include "classlib/ComponentText.h"
#include "classlib/Controls.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/LockWindowUpdate.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/PropBuilders.h"
#include "classlib/StatusBar.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "classlib/ToolBar.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

// A windowed control publishing a subset of the control properties, as an object class does.
class TTestBox : public TWinControl {
    DECLARE_PERSISTENT(TTestBox, TWinControl)
public:
    explicit TTestBox(TComponent* owner) : TWinControl(owner) {}
};

const TPropTable& TTestBox::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TWinControl::StaticProps());
        for (TPropInfo p : {PropAlign(), PropAnchors(), PropCaption(), PropColor(), PropConstraints(), PropEnabled(),
                            PropFont(), PropParentColor(), PropParentFont(), PropParentShowHint(), PropShowHint(),
                            PropTabOrder(), PropTabStop(), PropVisible()})
            t.Add(p);
        return t;
    }();
    return table;
}

// A self-drawn control that counts its paints and can fail in them.
class TTestShape : public TGraphicControl {
    DECLARE_PERSISTENT(TTestShape, TGraphicControl)
public:
    explicit TTestShape(TComponent* owner) : TGraphicControl(owner) {}
    int Paints = 0;
    bool FailInPaint = false;

protected:
    void Paint(QPainter& canvas) override
    {
        ++Paints;
        canvas.fillRect(rect(), Qt::red);
        if (FailInPaint)
            throw Exception("Paint failed");
    }
};

const TPropTable& TTestShape::StaticProps() { return TGraphicControl::StaticProps(); }

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        RegisterClass(ComponentClassOf<TTestBox>());
    }
    void TearDown() override { UnRegisterClass("TTestBox"); }
};

AnsiString Lines(std::initializer_list<const char*> lines)
{
    AnsiString out;
    for (const char* l : lines)
        out += AnsiString(l) + "\r\n";
    return out;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

// ---------------------------------------------------------------- stored form

TEST_F(Controls, DefaultsAreNotWrittenButTheBoundsAlwaysAre)
{
    TTestBox box(nullptr);
    box.SetName("Box1");
    box.SetBounds(8, 16, 120, 40);
    EXPECT_EQ(ComponentToText(box), Lines({"object Box1: TTestBox", "  Left = 8", "  Top = 16", "  Width = 120",
                                           "  Height = 40", "end"}));
}

TEST_F(Controls, OwnColourFontAndHintAreWrittenWithTheirParentFlags)
{
    TTestBox parent(nullptr);
    TTestBox box(nullptr);
    box.SetName("Box1");
    box.SetParent(&parent);
    box.SetBounds(8, 16, 120, 40);
    box.SetCursor(crHandPoint);
    box.SetHint("Tip|Long tip");
    box.SetAnchors(DefaultAnchors | AnchorBit(akRight));
    box.SetCaption("Hello");
    box.SetColor(clRed);
    box.Constraints().SetMaxWidth(300);
    TFont font;
    font.Name = "Arial";
    font.Height = -13;
    font.Color = clBlue;
    font.Style = 1u << fsBold;
    box.SetFont(font);
    box.SetShowHint(true);
    box.SetTabStop(true);
    box.SetVisible(false);

    const AnsiString expected = Lines({"object Box1: TTestBox", "  Left = 8", "  Top = 16", "  Width = 120",
                                       "  Height = 40", "  Cursor = crHandPoint", "  Hint = 'Tip|Long tip'",
                                       "  Anchors = [akLeft, akTop, akRight]", "  Caption = 'Hello'", "  Color = clRed",
                                       "  Constraints.MaxWidth = 300", "  Font.Charset = DEFAULT_CHARSET",
                                       "  Font.Color = clBlue", "  Font.Height = -13", "  Font.Name = 'Arial'",
                                       "  Font.Style = [fsBold]", "  ParentColor = False", "  ParentFont = False",
                                       "  ParentShowHint = False", "  ShowHint = True", "  TabOrder = 0",
                                       "  TabStop = True", "  Visible = False", "end"});
    EXPECT_EQ(ComponentToText(box), expected);

    // Read back: the same text (the copy takes tab position 0 from it), and the values act on
    // the widget.
    std::unique_ptr<TComponent> read(TextToComponent(expected));
    auto* copy = dynamic_cast<TTestBox*>(read.get());
    ASSERT_NE(copy, nullptr);
    copy->SetParent(&parent);
    EXPECT_EQ(ComponentToText(*copy), expected);
    EXPECT_EQ(box.TabOrder(), 1);
    EXPECT_FALSE(copy->ParentFont());
    EXPECT_TRUE(copy->font().bold());
    EXPECT_EQ(copy->palette().color(QPalette::WindowText), ToQColor(clBlue));
    EXPECT_EQ(copy->palette().color(QPalette::Window), ToQColor(clRed));
    EXPECT_EQ(copy->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(copy->toolTip(), "Tip");
    EXPECT_FALSE(copy->isVisibleTo(&parent));
}

TEST_F(Controls, FontLinesWithoutParentFontStillMakeTheFontTheControlsOwn)
{
    // Classes that publish Font before ParentFont, or text edited by hand: the font read is kept.
    std::unique_ptr<TComponent> read(TextToComponent(
        Lines({"object Box1: TTestBox", "  Left = 0", "  Top = 0", "  Width = 10", "  Height = 10",
               "  Font.Name = 'Courier New'", "  Font.Height = -16", "end"})));
    auto* box = static_cast<TTestBox*>(read.get());
    EXPECT_FALSE(box->ParentFont());
    EXPECT_EQ(box->Font().Size(), 12);
    EXPECT_EQ(box->font(), box->Font().ToQFont());
}

TEST_F(Controls, CursorIsWrittenByNameOrNumberAndBadValuesAreRefused)
{
    TTestBox box(nullptr);
    box.SetName("Box1");
    box.SetCursor(5);  // a program's own cursor number
    EXPECT_NE(ComponentToText(box).find("  Cursor = 5\r\n"), AnsiString::npos);
    EXPECT_FALSE(box.testAttribute(Qt::WA_SetCursor));

    struct Case {
        const char* line;
        std::optional<TCursor> cursor;  // nullopt: refused
    } cases[] = {{"Cursor = crHourGlass", crHourGlass}, {"Cursor = -21", crHandPoint}, {"Cursor = crNothing", std::nullopt},
                 {"Cursor = 70000", std::nullopt}, {"Cursor = 'crArrow'", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const AnsiString text = Lines({"object Box1: TTestBox", (AnsiString("  ") + c.line).c_str(), "end"});
        if (c.cursor) {
            std::unique_ptr<TComponent> read(TextToComponent(text));
            EXPECT_EQ(static_cast<TTestBox*>(read.get())->Cursor(), *c.cursor);
        } else {
            EXPECT_THROW(delete TextToComponent(text), EPropertyError);
        }
    }
}

TEST_F(Controls, ConstraintsLimitTheSize)
{
    TTestBox box(nullptr);
    box.Constraints().SetMinWidth(20);
    box.Constraints().SetMaxHeight(50);
    box.SetBounds(0, 0, 5, 80);
    EXPECT_EQ(box.Width(), 20);
    EXPECT_EQ(box.Height(), 50);
    box.Constraints().SetMaxHeight(30);  // a new limit applies at once
    EXPECT_EQ(box.Height(), 30);
    box.Constraints().SetMaxWidth(10);  // a maximum below the minimum gives way
    box.SetWidth(100);
    EXPECT_EQ(box.Width(), 20);
}

TEST_F(Controls, AligningAndAnchoringHugeSizesStaysInTheIntRange)
{
    TTestBox parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    TTestBox top(nullptr), bottom(nullptr), left(nullptr), client(nullptr), anchored(nullptr);
    for (TTestBox* box : {&top, &bottom, &left, &client, &anchored})
        box->SetParent(&parent);
    top.SetBounds(0, 0, 10, INT_MAX);
    top.SetAlign(alTop);
    bottom.SetBounds(0, 0, 10, INT_MAX);
    bottom.SetAlign(alBottom);
    left.SetBounds(INT_MAX, 0, INT_MAX, 10);
    left.SetAlign(alLeft);
    client.SetAlign(alClient);
    anchored.SetBounds(INT_MAX - 5, INT_MIN + 5, INT_MAX, 20);
    anchored.SetAnchors(AnchorBit(akLeft) | AnchorBit(akRight) | AnchorBit(akTop) | AnchorBit(akBottom));
    parent.SetBounds(0, 0, 400, 300);  // the anchored box grows with its parent
    EXPECT_EQ(top.Top(), 0);
    EXPECT_EQ(top.Height(), INT_MAX);
    EXPECT_EQ(bottom.Top(), 0);  // its bottom at the end of what the top box left: INT_MAX + 0 - INT_MAX
    EXPECT_EQ(client.Width(), 0);
    EXPECT_EQ(client.Height(), 0);
    EXPECT_EQ(anchored.Width(), INT_MAX);  // held at the largest int, not wrapped round
    EXPECT_EQ(anchored.Left(), INT_MAX - 5);
}

TEST_F(Controls, HugeBoundsFromAFileAreKeptButNotHandedToQtWhole)
{
    TTestBox parent(nullptr);
    TTestBox box(nullptr);
    box.SetParent(&parent);
    box.SetBounds(-100000, 5, 2000000000, -7);
    EXPECT_EQ(box.Left(), -100000);
    EXPECT_EQ(box.Width(), 2000000000);
    EXPECT_EQ(box.Height(), -7);
    EXPECT_EQ(box.geometry(), QRect(-32768, 5, 32767, 0));
}

// ---------------------------------------------------------------- parent properties

TEST_F(Controls, ParentColourFontAndShowHintFollowTheParent)
{
    TTestBox parent(nullptr);
    TTestBox inherits(nullptr), own(nullptr), nested(nullptr);
    inherits.SetParent(&parent);
    own.SetParent(&parent);
    own.SetColor(clLime);
    own.SetShowHint(false);
    TFont ownFont;
    ownFont.Name = "Courier New";
    own.SetFont(ownFont);
    nested.SetParent(&inherits);

    parent.SetColor(clYellow);
    TFont big;
    big.Height = -24;
    big.Color = clMaroon;
    parent.SetFont(big);
    parent.SetShowHint(true);

    for (TTestBox* c : {&inherits, &nested}) {
        EXPECT_EQ(c->Color(), clYellow);
        EXPECT_EQ(c->Font(), big);
        EXPECT_EQ(c->palette().color(QPalette::WindowText), ToQColor(clMaroon));
        EXPECT_TRUE(c->ShowHint());
        EXPECT_TRUE(c->ParentColor());
    }
    EXPECT_EQ(own.Color(), clLime);
    EXPECT_EQ(own.Font(), ownFont);
    EXPECT_FALSE(own.ShowHint());

    // Setting the flag again takes the parent's value at once.
    own.SetParentColor(true);
    own.SetParentFont(true);
    own.SetParentShowHint(true);
    EXPECT_EQ(own.Color(), clYellow);
    EXPECT_EQ(own.Font(), big);
    EXPECT_TRUE(own.ShowHint());

    // A control placed later takes the parent's values when it is placed.
    TTestBox late(nullptr);
    late.SetParent(&parent);
    EXPECT_EQ(late.Color(), clYellow);
    EXPECT_EQ(late.Font(), big);
}

// A label paints its background and text in its own Color and Font, also as they follow the
// parent's, without a palette or font of its own in Qt: one would be made for every label, copied
// again on each move to another parent and freed with it.
TEST_F(Controls, ALabelPaintsInItsColourAndFontWithoutAPaletteOfItsOwn)
{
    TTestBox box(nullptr);
    box.SetBounds(0, 0, 100, 40);
    TLabel label(nullptr);
    label.SetParent(&box);
    label.SetBounds(0, 0, 100, 40);
    label.SetCaption("WWWW");
    TFont font = label.Font();
    font.Color = clRed;
    font.Height = -20;
    const auto paints = [&label](TColor back) {
        QImage image(label.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        label.render(&image);
        int text = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                text += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return image.pixelColor(image.width() - 1, image.height() - 1) == ToQColor(back) && text > 20;
    };
    box.SetColor(clYellow);
    box.SetFont(font);  // handed down while ParentFont and ParentColor hold
    EXPECT_TRUE(paints(clYellow));
    label.SetColor(clLime);
    EXPECT_TRUE(paints(clLime));
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetFont));
}

// Many controls in many colours, more than are ever kept shared, each show their own colour and
// text colours, also after some change theirs; a disabled one shows grey text whatever its font.
TEST_F(Controls, ControlsInManyColoursEachKeepTheirOwnLooks)
{
    constexpr int kControls = 60;
    constexpr int kColours = 24;
    // Colours that share their red with some and their green with others.
    const auto colour = [](int i) {
        const int k = i % kColours;
        return static_cast<TColor>(k / 4 * 30 | k % 4 * 60 << 8 | 90 << 16);
    };
    std::vector<std::unique_ptr<TTestBox>> boxes;
    for (int i = 0; i < kControls; ++i) {
        boxes.push_back(std::make_unique<TTestBox>(nullptr));
        boxes.back()->SetColor(colour(i));
        TFont font = boxes.back()->Font();
        font.Color = colour(i + 7);
        boxes.back()->SetFont(font);
    }
    for (int i = 0; i < kControls; i += 3)
        boxes[i]->SetColor(colour(i + 11));
    boxes[5]->SetEnabled(false);
    for (int i = 0; i < kControls; ++i) {
        SCOPED_TRACE(i);
        const QPalette& pal = boxes[i]->palette();
        EXPECT_EQ(pal.color(QPalette::Window), ToQColor(colour(i % 3 == 0 ? i + 11 : i)));
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            EXPECT_EQ(pal.color(QPalette::Active, role), ToQColor(colour(i + 7)));
            EXPECT_EQ(pal.color(QPalette::Inactive, role), ToQColor(colour(i + 7)));
            EXPECT_EQ(pal.color(QPalette::Disabled, role), ToQColor(clGrayText));
        }
    }
    EXPECT_EQ(boxes[5]->palette().color(QPalette::WindowText), ToQColor(clGrayText));
}

// Forms, sheets, panels and bars have the button-face colour of their own from the start: in the
// palette Qt paints with, not only in Color, whatever parent they get, and handed down to children.
TEST_F(Controls, ButtonFaceControlsOwnTheirColourFromTheStartOnAnyParent)
{
    const struct {
        const char* Name;
        std::function<TWinControl*()> Make;
        bool Placeable;  // a form is a window, never a child
    } kinds[] = {
        {"TForm", [] { return new TForm(nullptr); }, false},
        {"TTabSheet", [] { return new TTabSheet(nullptr); }, true},
        {"TPanel", [] { return new TPanel(nullptr); }, true},
        {"TStatusBar", [] { return new TStatusBar(nullptr); }, true},
        {"TToolBar", [] { return new TToolBar(nullptr); }, true},
    };
    const QColor face = ToQColor(clBtnFace);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        std::unique_ptr<TWinControl> control(kind.Make());
        EXPECT_EQ(control->Color(), clBtnFace);
        EXPECT_FALSE(control->ParentColor());
        EXPECT_EQ(control->palette().color(QPalette::Window), face);
        EXPECT_EQ(control->palette().color(QPalette::WindowText), ToQColor(control->Font().Color));

        TTestBox child(nullptr);
        child.SetParent(control.get());
        EXPECT_EQ(child.Color(), clBtnFace);
        EXPECT_EQ(child.palette().color(QPalette::Window), face);

        if (kind.Placeable) {
            TTestBox parent(nullptr);
            parent.SetColor(clYellow);
            control->SetParent(&parent);
            EXPECT_EQ(control->Color(), clBtnFace);
            EXPECT_EQ(control->palette().color(QPalette::Window), face);
            control->SetParentColor(true);  // asked for, it follows the parent after all
            EXPECT_EQ(control->palette().color(QPalette::Window), ToQColor(clYellow));
            EXPECT_EQ(child.palette().color(QPalette::Window), ToQColor(clYellow));
            child.SetParent(nullptr);
            control.reset();
        }
    }
}

// ---------------------------------------------------------------- ownership and parenting

// Freeing some children at once leaves what freeing them one by one leaves: the others in their
// order in the parent's controls, its tab order, Qt's children and each owner's components, also
// when one of them frees another as it goes and when some are no children of the parent.
TEST_F(Controls, ChildControlsFreedAtOnceLeaveTheOthersInTheirOrder)
{
    auto names = [](auto count, auto at) {
        std::vector<AnsiString> list;
        for (int i = 0; i < count; ++i)
            list.push_back(at(i)->Name());
        return list;
    };
    for (bool atOnce : {false, true}) {
        TTestBox parent(nullptr);
        TComponent owner(nullptr), otherOwner(nullptr);
        std::vector<TControl*> made;
        for (int i = 0; i < 12; ++i) {
            TControl* c = i % 3 == 2 ? static_cast<TControl*>(new TLabel(i % 2 ? &otherOwner : &owner))
                                     : new TTestBox(i % 2 ? &otherOwner : &owner);
            c->SetName("C" + std::to_string(i));
            if (auto* box = dynamic_cast<TWinControl*>(c))
                box->SetTabStop(true);
            c->SetParent(&parent);
            made.push_back(c);
        }
        // C4 holds C11 as its child: freeing C4 frees C11 with it.
        made[11]->SetParent(static_cast<TWinControl*>(made[4]));
        made[7]->BringToFront();  // Qt's order differs from the controls' order
        TTestBox elsewhere(nullptr);
        made[10]->SetParent(&elsewhere);  // no child of the parent: it stays
        const std::vector<TControl*> going = {made[9], made[4], made[1], made[7], made[11], made[10], made[4]};
        std::vector<QPointer<TControl>> guarded(made.begin(), made.end());
        if (atOnce) {
            parent.FreeChildControls(going);
        } else {
            for (TControl* c : {made[9], made[4], made[1], made[7]})
                delete c;
        }
        std::vector<bool> alive;
        for (const QPointer<TControl>& c : guarded)
            alive.push_back(!c.isNull());
        EXPECT_EQ(alive, (std::vector<bool>{true, false, true, true, false, true, true, false, true, false, true, false}))
            << (atOnce ? "at once" : "one by one");
        EXPECT_EQ(names(parent.ControlCount(), [&](int i) { return parent.Controls(i); }),
                  (std::vector<AnsiString>{"C0", "C2", "C3", "C5", "C6", "C8"}));
        EXPECT_EQ(names(owner.ComponentCount(), [&](int i) { return owner.Components(i); }),
                  (std::vector<AnsiString>{"C0", "C2", "C6", "C8", "C10"}));
        EXPECT_EQ(names(otherOwner.ComponentCount(), [&](int i) { return otherOwner.Components(i); }),
                  (std::vector<AnsiString>{"C3", "C5"}));
        std::vector<AnsiString> qtOrder;
        for (QObject* child : parent.children())
            if (auto* c = dynamic_cast<TControl*>(child))
                qtOrder.push_back(c->Name());
        // The labels lie beneath the windowed controls.
        EXPECT_EQ(qtOrder, (std::vector<AnsiString>{"C2", "C5", "C8", "C0", "C3", "C6"}));
        std::vector<int> tabOrders;
        for (int i : {0, 3, 6})
            tabOrders.push_back(static_cast<TWinControl*>(made[size_t(i)])->TabOrder());
        EXPECT_EQ(tabOrders, (std::vector<int>{0, 1, 2}));
        delete made[10];
    }
}

TEST_F(Controls, OwnerAndParentMayBeFreedInEitherOrder)
{
    {  // parent first: the parent frees the child, which leaves its owner's list
        auto* owner = new TTestBox(nullptr);
        auto* parent = new TTestBox(nullptr);
        QPointer<TTestBox> child = new TTestBox(owner);
        child->SetParent(parent);
        delete parent;
        EXPECT_TRUE(child.isNull());
        EXPECT_EQ(owner->ComponentCount(), 0);
        delete owner;
    }
    {  // owner first: the child leaves its parent's list and Qt's children
        auto* owner = new TTestBox(nullptr);
        auto* parent = new TTestBox(nullptr);
        QPointer<TTestBox> child = new TTestBox(owner);
        child->SetParent(parent);
        delete owner;
        EXPECT_TRUE(child.isNull());
        EXPECT_EQ(parent->ControlCount(), 0);
        EXPECT_TRUE(parent->children().isEmpty());
        delete parent;
    }
    {  // a nested tree owned by a third component
        TComponent owner(nullptr);
        auto* outer = new TTestBox(&owner);
        auto* inner = new TTestBox(&owner);
        auto* shape = new TTestShape(&owner);
        inner->SetParent(outer);
        shape->SetParent(inner);
        delete outer;
        EXPECT_EQ(owner.ComponentCount(), 0);
    }
    {  // a pending deleteLater and then the owner
        auto* owner = new TTestBox(nullptr);
        QPointer<TTestBox> child = new TTestBox(owner);
        child->SetParent(owner);
        child->deleteLater();
        delete owner;
        EXPECT_TRUE(child.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Controls, ControlsKeepPlacementOrderWhateverTheStacking)
{
    TTestBox parent(nullptr);
    auto* a = new TTestBox(&parent);
    auto* shape = new TTestShape(&parent);
    auto* b = new TTestBox(&parent);
    for (TControl* c : std::initializer_list<TControl*>{a, shape, b})
        c->SetParent(&parent);
    a->raise();
    ASSERT_EQ(parent.ControlCount(), 3);
    EXPECT_EQ(parent.Controls(0), a);
    EXPECT_EQ(parent.Controls(1), shape);
    EXPECT_EQ(parent.Controls(2), b);
    // The graphic control lies beneath every windowed sibling.
    const QObjectList stack = parent.children();
    EXPECT_LT(stack.indexOf(shape), stack.indexOf(a));
    EXPECT_LT(stack.indexOf(shape), stack.indexOf(b));

    b->SetParent(nullptr);
    EXPECT_EQ(parent.ControlCount(), 2);
    EXPECT_EQ(b->parentWidget(), nullptr);
    EXPECT_THROW(parent.SetParent(a), EInvalidOperation);  // a control within it
    EXPECT_THROW(parent.SetParent(&parent), EInvalidOperation);
    delete b;
}

TEST_F(Controls, GraphicControlsGoBeneathTheWindowedSiblingsAfterAnyRestacking)
{
    // What happens to the windowed siblings a and b (placed in that order) before a shape is placed.
    struct Case {
        const char* name;
        void (*restack)(TTestBox& parent, TTestBox* a, TTestBox* b);
    } cases[] = {
        {"nothing", [](TTestBox&, TTestBox*, TTestBox*) {}},
        {"b lowered", [](TTestBox&, TTestBox*, TTestBox* b) { b->lower(); }},
        {"a raised", [](TTestBox&, TTestBox* a, TTestBox*) { a->raise(); }},
        {"a raised by the class library", [](TTestBox&, TTestBox* a, TTestBox*) { a->RaiseWidget(); }},
        {"a brought to front", [](TTestBox&, TTestBox* a, TTestBox*) { a->BringToFront(); }},
        {"b, then a, raised by the class library", [](TTestBox&, TTestBox* a, TTestBox* b) {
             b->RaiseWidget();
             a->RaiseWidget();
         }},
        {"a and b raised by the class library, then b lowered", [](TTestBox&, TTestBox* a, TTestBox* b) {
             a->RaiseWidget();
             b->RaiseWidget();
             b->lower();
         }},
        {"b stacked under a", [](TTestBox&, TTestBox* a, TTestBox* b) { b->stackUnder(a); }},
        {"a removed", [](TTestBox&, TTestBox* a, TTestBox*) { delete a; }},
        {"a moved away and back", [](TTestBox& parent, TTestBox* a, TTestBox*) {
             a->SetParent(nullptr);
             a->SetParent(&parent);
         }},
    };
    for (const auto& k : cases) {
        TTestBox parent(nullptr);
        auto* a = new TTestBox(&parent);
        auto* b = new TTestBox(&parent);
        a->SetParent(&parent);
        auto* first = new TTestShape(&parent);
        first->SetParent(&parent);  // looks the lowest windowed sibling up before the restacking
        b->SetParent(&parent);
        k.restack(parent, a, b);
        auto* shape = new TTestShape(&parent);
        shape->SetParent(&parent);
        const QObjectList stack = parent.children();
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* c = parent.Controls(i);
            if (c->IsWindowed()) {
                EXPECT_LT(stack.indexOf(shape), stack.indexOf(c)) << k.name;
            }
        }
    }
}

// ---------------------------------------------------------------- tab order

TEST_F(Controls, TabOrderMovesWithinTheParentAndDrivesTheFocusChain)
{
    TTestBox parent(nullptr);
    TTestBox a(nullptr), b(nullptr), c(nullptr);
    EXPECT_EQ(a.TabOrder(), -1);
    for (TTestBox* x : {&a, &b, &c}) {
        x->SetTabStop(true);
        x->SetParent(&parent);
    }
    EXPECT_EQ(c.TabOrder(), 2);

    struct Case {
        TTestBox* moved;
        int order;
        std::vector<TTestBox*> expected;
    } cases[] = {{&c, 0, {&c, &a, &b}}, {&c, 99, {&a, &b, &c}}, {&b, -1, {&b, &a, &c}}, {&a, 2, {&b, &c, &a}}};
    for (const auto& k : cases) {
        k.moved->SetTabOrder(k.order);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(k.expected[static_cast<size_t>(i)]->TabOrder(), i) << "after moving to " << k.order;
        EXPECT_EQ(k.expected[0]->nextInFocusChain(), k.expected[1]);
        EXPECT_EQ(k.expected[1]->nextInFocusChain(), k.expected[2]);
    }
    a.SetTabStop(false);
    EXPECT_EQ(a.focusPolicy(), Qt::ClickFocus);
}

TEST_F(Controls, PlacedControlsJoinTheFocusChainInPlacementOrderSkippingUnfocusableOnes)
{
    TTestBox parent(nullptr);
    std::vector<TTestBox*> boxes;
    for (bool stop : {true, true, false, true, false, false, true}) {
        auto* box = new TTestBox(&parent);
        box->SetTabStop(stop);
        if (!stop)
            box->setFocusPolicy(Qt::NoFocus);
        box->SetParent(&parent);
        if (stop)
            boxes.push_back(box);
    }
    // Tab skips the widgets that take no focus.
    auto nextStop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
        return w;
    };
    for (size_t i = 0; i + 1 < boxes.size(); ++i)
        EXPECT_EQ(nextStop(boxes[i]), boxes[i + 1]) << "after stop " << i;
}

TEST_F(Controls, TabOrderReadFromTextWaitsForTheParent)
{
    TTestBox parent(nullptr);
    TTestBox first(nullptr), second(nullptr);
    first.SetParent(&parent);
    second.SetParent(&parent);
    std::unique_ptr<TComponent> read(TextToComponent(Lines({"object Box3: TTestBox", "  TabOrder = 0", "end"})));
    auto* box = static_cast<TTestBox*>(read.get());
    EXPECT_EQ(box->TabOrder(), -1);
    box->SetParent(&parent);
    EXPECT_EQ(box->TabOrder(), 0);
    EXPECT_EQ(first.TabOrder(), 1);
    EXPECT_EQ(parent.Controls(2), box);  // the list of controls keeps placement order
}

// The siblings of `parent` in the order Tab visits them: Qt's focus chain of the window, from the
// window on, keeping the focusable widgets that are a child control of `parent` or inside one.
std::vector<TControl*> TabStopsOf(TWinControl& parent)
{
    std::vector<TControl*> stops;
    QWidget* windowWidget = parent.window();
    for (QWidget* w = windowWidget->nextInFocusChain(); w != windowWidget; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        for (int i = 0; i < parent.ControlCount(); ++i)
            if (parent.Controls(i) == w || parent.Controls(i)->isAncestorOf(w))
                stops.push_back(parent.Controls(i));
    }
    return stops;
}

TEST_F(Controls, ControlsPlacedReadOrMovedTabInTheirTabOrder)
{
    RegisterClass(ComponentClassOf<TEdit>());
    // One step of building a parent: a control placed in code, read from text with a TabOrder (as
    // an object's stored tab position) and then placed, moved in code, or freed.
    enum TOp { Place, Read, Move, Free };
    struct Step {
        TOp Op;
        const char* Name;
        int Order = 0;          // Read and Move
        bool Edit = false;      // a TEdit, whose focus lies in its inner line edit
        bool Focusable = true;  // false (boxes only): takes no focus, so Tab skips it
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<const char*> Expected;  // by TabOrder
    } cases[] = {
        {"every one read with 0 goes first", {{Read, "A"}, {Read, "B", 0, true}, {Read, "C"}, {Read, "D", 0, true}},
         {"D", "C", "B", "A"}},
        {"stored positions, clamped, among controls placed in code",
         {{Place, "A"}, {Read, "B", 0}, {Read, "C", 1, true}, {Place, "D", 0, true}, {Read, "E", 99}, {Read, "F", -5}},
         {"F", "B", "C", "A", "D", "E"}},
        {"controls that take no focus hold places but are not stops",
         {{Place, "A"}, {Place, "X", 0, false, false}, {Read, "B", 0}, {Read, "Y", 0, false, false}, {Read, "C", 2, true}},
         {"Y", "B", "C", "A", "X"}},
        {"moves in code after reading, to the front, the middle and the end",
         {{Read, "A", 0}, {Read, "B", 0, true}, {Read, "C", 0}, {Read, "D", 0, true}, {Move, "A", 0}, {Move, "D", 2},
          {Move, "C", 99}},
         {"A", "D", "B", "C"}},
        {"freeing the first or a middle one keeps the others' order",
         {{Read, "A", 0}, {Read, "B", 0, true}, {Read, "C", 0}, {Read, "D", 0}, {Free, "D"}, {Free, "B"},
          {Read, "E", 1, true}},
         {"C", "E", "A"}},
    };
    for (const auto& k : cases) {
        TTestBox window(nullptr);
        // Controls before the parent and the parent's own: a window-level stop before the parent,
        // and unfocusable shapes between the parent's controls, so the chain is not only theirs.
        TTestBox before(nullptr);
        before.SetTabStop(true);
        before.SetParent(&window);
        TTestBox parent(nullptr);
        parent.SetParent(&window);
        std::map<std::string, TWinControl*> made;
        std::vector<std::string> noStops;
        for (const Step& step : k.Steps) {
            if (step.Op == Move) {
                made.at(step.Name)->SetTabOrder(step.Order);
                continue;
            }
            if (step.Op == Free) {
                delete made.at(step.Name);
                made.erase(step.Name);
                continue;
            }
            TWinControl* control = nullptr;
            if (step.Op == Read) {
                const AnsiString text = Lines({(AnsiString("object ") + step.Name + (step.Edit ? ": TEdit" : ": TTestBox")).c_str(),
                                               ("  TabOrder = " + std::to_string(step.Order)).c_str(),
                                               "  TabStop = True", "end"});
                control = static_cast<TWinControl*>(TextToComponent(text));
            } else if (step.Edit) {
                control = new TEdit(nullptr);
            } else {
                control = new TTestBox(nullptr);
                control->SetTabStop(true);
            }
            if (!step.Focusable) {
                control->setFocusPolicy(Qt::NoFocus);
                noStops.push_back(step.Name);
            }
            control->SetParent(&parent);
            (new TTestShape(&parent))->SetParent(&parent);
            made[step.Name] = control;
        }
        std::vector<TControl*> expected, expectedStops;
        for (const char* name : k.Expected) {
            expected.push_back(made.at(name));
            if (std::find(noStops.begin(), noStops.end(), name) == noStops.end())
                expectedStops.push_back(made.at(name));
        }
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(static_cast<TWinControl*>(expected[i])->TabOrder(), int(i)) << k.Name << ": " << k.Expected[i];
        EXPECT_EQ(TabStopsOf(parent), expectedStops) << k.Name;
        // The window's first stop is still the one placed before the parent.
        QWidget* first = window.nextInFocusChain();
        while (first->focusPolicy() == Qt::NoFocus)
            first = first->nextInFocusChain();
        EXPECT_EQ(first, &before) << k.Name;
    }
    UnRegisterClass("TEdit");
}

// ---------------------------------------------------------------- alignment and anchors

TEST_F(Controls, AlignedControlsShareTheClientAreaAndFollowItsSize)
{
    TTestBox parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    TTestBox top(nullptr), bottom(nullptr), left(nullptr), client(nullptr), right(nullptr), hidden(nullptr);
    top.SetHeight(10);
    bottom.SetHeight(20);
    left.SetWidth(30);
    right.SetWidth(40);
    hidden.SetHeight(50);
    hidden.SetVisible(false);
    for (auto [c, a] : std::initializer_list<std::pair<TTestBox*, TAlign>>{
             {&client, alClient}, {&top, alTop}, {&bottom, alBottom}, {&left, alLeft}, {&right, alRight}, {&hidden, alTop}}) {
        c->SetParent(&parent);
        c->SetAlign(a);
    }
    auto bounds = [](const TControl& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); };
    EXPECT_EQ(bounds(top), QRect(0, 0, 200, 10));
    EXPECT_EQ(bounds(bottom), QRect(0, 80, 200, 20));
    EXPECT_EQ(bounds(left), QRect(0, 10, 30, 70));
    EXPECT_EQ(bounds(right), QRect(160, 10, 40, 70));
    EXPECT_EQ(bounds(client), QRect(30, 10, 130, 70));
    EXPECT_EQ(client.geometry(), QRect(30, 10, 130, 70));

    parent.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(bounds(bottom), QRect(0, 180, 300, 20));
    EXPECT_EQ(bounds(client), QRect(30, 10, 230, 170));

    hidden.SetVisible(true);  // takes its place below the first top control
    EXPECT_EQ(bounds(hidden), QRect(0, 10, 300, 50));
    EXPECT_EQ(bounds(client), QRect(30, 60, 230, 120));
}

TEST_F(Controls, AnchoredControlsMoveOrStretchWithTheParent)
{
    TTestBox parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    struct Case {
        TAnchors anchors;
        QRect after;
    } cases[] = {
        {DefaultAnchors, QRect(10, 10, 50, 20)},
        {AnchorBit(akRight) | AnchorBit(akBottom), QRect(60, 40, 50, 20)},
        {DefaultAnchors | AnchorBit(akRight) | AnchorBit(akBottom), QRect(10, 10, 100, 50)},
        {0, QRect(35, 25, 50, 20)},
    };
    std::vector<std::unique_ptr<TTestBox>> boxes;
    for (const auto& c : cases) {
        boxes.push_back(std::make_unique<TTestBox>(nullptr));
        boxes.back()->SetParent(&parent);
        boxes.back()->SetBounds(10, 10, 50, 20);
        boxes.back()->SetAnchors(c.anchors);
    }
    parent.SetBounds(0, 0, 250, 130);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TTestBox& b = *boxes[i];
        EXPECT_EQ(QRect(b.Left(), b.Top(), b.Width(), b.Height()), cases[i].after) << "case " << i;
    }
}

// ---------------------------------------------------------------- visibility, enabled, cursor

TEST_F(Controls, VisibleShowsOnlyWithAParent)
{
    TTestBox parent(nullptr);
    parent.QWidget::setVisible(true);  // stands in for a shown window
    TTestBox box(nullptr);
    EXPECT_TRUE(box.Visible());
    EXPECT_FALSE(box.isVisible());  // a control without a parent never shows as a window
    box.SetParent(&parent);
    EXPECT_TRUE(box.isVisible());
    box.hide();  // Qt's own hide goes through Visible
    EXPECT_FALSE(box.Visible());
    box.SetVisible(true);
    TTestBox other(nullptr);
    other.QWidget::setVisible(true);
    box.SetParent(&other);  // reparenting keeps it shown
    EXPECT_TRUE(box.isVisible());
    box.SetParent(nullptr);
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(box.Visible());
}

// ---------------------------------------------------------------- mouse events

TEST_F(Controls, MouseEventsArriveInTheClassLibrarysOrder)
{
    TTestBox parent(nullptr);
    TTestBox box(nullptr);
    box.SetParent(&parent);
    box.SetBounds(0, 0, 50, 50);
    std::vector<std::string> log;
    box.OnMouseDown = [&](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        EXPECT_EQ(s, &box);
        log.push_back("down " + std::to_string(b) + " " + std::to_string(sh) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    box.OnMouseUp = [&](TComponent*, TMouseButton b, TShiftState sh, int, int) {
        log.push_back("up " + std::to_string(b) + " " + std::to_string(sh));
    };
    box.OnClick = [&](TComponent*) { log.push_back("click"); };
    box.OnDblClick = [&](TComponent*) { log.push_back("dblclick"); };
    box.OnMouseMove = [&](TComponent*, TShiftState sh, int x, int y) {
        log.push_back("move " + std::to_string(sh) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    box.OnMouseEnter = [&](TComponent*) { log.push_back("enter"); };
    box.OnMouseLeave = [&](TComponent*) { log.push_back("leave"); };

    const std::string left = std::to_string(mbLeft), right = std::to_string(mbRight);
    const std::string leftHeld = std::to_string(ShiftBit(ssLeft));
    const std::string leftHeldShift = std::to_string(ShiftBit(ssLeft) | ShiftBit(ssShift));
    const std::string dbl = std::to_string(ShiftBit(ssLeft) | ShiftBit(ssDouble));

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&box, &enter);
    SendMouse(&box, QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton);
    SendMouse(&box, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    SendMouse(&box, QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton, Qt::NoButton);
    SendMouse(&box, QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&box, QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton, Qt::NoButton);
    SendMouse(&box, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&box, QEvent::MouseButtonRelease, {80, 6}, Qt::LeftButton, Qt::NoButton);  // released outside
    SendMouse(&box, QEvent::MouseButtonPress, {5, 6}, Qt::RightButton, Qt::RightButton);
    SendMouse(&box, QEvent::MouseButtonRelease, {5, 6}, Qt::RightButton, Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);

    const std::vector<std::string> expected = {
        "enter",       "move 0 3,4", "down " + left + " " + leftHeldShift + " 5,6", "click", "up " + left + " 0",
        "dblclick",    "down " + left + " " + dbl + " 5,6", "up " + left + " 0",         "down " + left + " " + leftHeld + " 5,6",
        "up " + left + " 0", "down " + right + " " + std::to_string(ShiftBit(ssRight)) + " 5,6", "up " + right + " 0",
        "leave"};
    EXPECT_EQ(log, expected);

    log.clear();
    box.SetEnabled(false);
    SendMouse(&box, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(log.empty());
}

// A check box and a radio button wider than their caption take a click anywhere in their bounds:
// on the indicator, on the caption and in the empty room beside it.
TEST_F(Controls, CheckBoxesAndRadioButtonsTakeClicksAnywhereInTheirBounds)
{
    TTestBox parent(nullptr);
    parent.SetBounds(0, 0, 300, 100);
    for (const QPoint at : {QPoint(6, 8), QPoint(30, 8), QPoint(140, 8), QPoint(148, 15)}) {
        TCheckBox box(nullptr);
        TRadioButton radio(nullptr);
        int clicks = 0;
        for (TButtonControl* control : std::initializer_list<TButtonControl*>{&box, &radio}) {
            control->SetParent(&parent);
            control->SetCaption("Sub");
            control->SetBounds(0, 0, 150, 17);
            control->OnClick = [&](TComponent*) { ++clicks; };
            auto* button = control->findChild<QAbstractButton*>();
            ASSERT_NE(button, nullptr);
            SendMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            SendMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        }
        EXPECT_TRUE(box.Checked()) << "a click at " << at.x() << "," << at.y() << " left the box unchecked";
        EXPECT_TRUE(radio.Checked()) << "a click at " << at.x() << "," << at.y() << " left the radio button unchecked";
        EXPECT_EQ(clicks, 2) << "at " << at.x() << "," << at.y();
    }
}

TEST_F(Controls, AnExceptionInAHandlerGoesToTheApplicationNotToQt)
{
    ScopedMessages messages(std::make_unique<ScriptedMessages>());
    auto& fake = static_cast<ScriptedMessages&>(MessageService());
    Application().SetTitle("Menu");

    TTestBox parent(nullptr);
    TTestBox box(nullptr);
    box.SetParent(&parent);
    box.SetBounds(0, 0, 50, 50);
    bool upAfterFailedClick = false;
    box.OnClick = [](TComponent*) { throw EConvertError("'x' is not a valid integer value"); };
    box.OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { upAfterFailedClick = true; };
    SendMouse(&box, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&box, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(upAfterFailedClick);

    TTestShape shape(nullptr);
    shape.SetParent(&parent);
    shape.SetBounds(0, 0, 10, 10);
    shape.FailInPaint = true;
    QImage image(10, 10, QImage::Format_ARGB32);
    shape.render(&image);
    EXPECT_EQ(shape.Paints, 1);

    ASSERT_EQ(fake.Prompts.size(), 2u);
    // The default error box adds a full stop after a letter, not after one that is there already.
    EXPECT_EQ(fake.Prompts[0].Text, "'x' is not a valid integer value.");
    EXPECT_EQ(fake.Prompts[0].Caption, "Menu");
    EXPECT_EQ(fake.Prompts[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(fake.Prompts[1].Text, "Paint failed.");

    // OnException takes the place of the box; a failing handler stops at the boundary as well.
    std::vector<std::string> handled;
    Application().OnException = [&](TComponent*, const std::exception& e) {
        handled.push_back(e.what());
        throw std::runtime_error("handler failed too");
    };
    box.OnMouseDown = [](TComponent*, TMouseButton, TShiftState, int, int) { throw Exception("Done."); };
    SendMouse(&box, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Application().OnException = nullptr;
    EXPECT_EQ(handled, std::vector<std::string>{"Done."});
    EXPECT_EQ(fake.Prompts.size(), 2u);

    Application().ShowException(Exception("Already ends."));
    EXPECT_EQ(fake.Prompts.back().Text, "Already ends.");
}

TEST_F(Controls, CursorsMapToQtShapes)
{
    TTestBox parent(nullptr);
    TTestBox box(nullptr);
    box.SetParent(&parent);
    for (auto [cursor, shape] : std::initializer_list<std::pair<TCursor, Qt::CursorShape>>{
             {crArrow, Qt::ArrowCursor}, {crHandPoint, Qt::PointingHandCursor}, {crHourGlass, Qt::WaitCursor},
             {crIBeam, Qt::IBeamCursor}, {crNone, Qt::BlankCursor}, {crSizeWE, Qt::SizeHorCursor}, {crNo, Qt::ForbiddenCursor}}) {
        box.SetCursor(cursor);
        EXPECT_EQ(box.cursor().shape(), shape) << cursor;
    }
    box.SetCursor(crDefault);
    EXPECT_FALSE(box.testAttribute(Qt::WA_SetCursor));
}

TEST_F(Controls, NameIsTheObjectName)
{
    TTestBox box(nullptr);
    box.SetName("Edit1");
    EXPECT_EQ(box.objectName(), "Edit1");
}

// ---------------------------------------------------------------- painting

TEST_F(Controls, GraphicControlsPaintThroughPaintAndLockedWindowsDoNotUpdate)
{
    TTestBox parent(nullptr);
    TTestShape shape(nullptr);
    shape.SetParent(&parent);
    shape.SetBounds(0, 0, 8, 8);
    QImage image(8, 8, QImage::Format_ARGB32);
    shape.render(&image);
    EXPECT_EQ(shape.Paints, 1);
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::red));

    try {
        TLockWindowUpdate lock(&parent);
        EXPECT_FALSE(parent.updatesEnabled());
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(parent.updatesEnabled());

    auto* gone = new TTestBox(nullptr);
    {
        TLockWindowUpdate lock(gone);
        delete gone;  // the lock outlives its window without harm
    }
}

// An auto-sized label fits its caption: on one line as wide as the text, or word-wrapped in the
// width it keeps, as high as its lines; a wrapped label fits again whenever its width changes
// (0: the width is left as it was).
TEST_F(Controls, AnAutoSizedLabelFitsItsCaptionWhateverItsWidthBecomes)
{
    const QFontMetrics metrics(TFont().ToQFont());
    const int line = metrics.height();
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("New Label"));
    struct Case {
        bool wordWrap;
        int width;  // given after AutoSize is switched on
        int wantedWidth, wantedLines;
    };
    for (const Case c : {Case{true, 0, 53, 2}, Case{true, 420, 420, 1}, Case{false, 0, textWidth, 1}}) {
        SCOPED_TRACE(std::to_string(c.wordWrap) + " " + std::to_string(c.width));
        TLabel label(nullptr);
        label.SetAutoSize(false);
        label.SetWordWrap(c.wordWrap);
        label.SetCaption("New Label");
        label.SetBounds(8, 8, 53, 17);
        label.SetAutoSize(true);
        if (c.width)
            label.SetWidth(c.width);
        EXPECT_NEAR(label.Width(), c.wantedWidth, 1);
        EXPECT_NEAR(label.Height(), c.wantedLines * line, c.wantedLines);
        EXPECT_EQ(label.Left(), 8);
    }
    // The caption changes: the wrapped label keeps its width and takes the new lines' height.
    TLabel label(nullptr);
    label.SetWordWrap(true);
    label.SetBounds(0, 0, 420, 17);
    label.SetCaption("New Label");
    EXPECT_NEAR(label.Height(), line, 1);
    label.SetCaption("New Label New Label New Label New Label New Label New Label New Label New Label");
    EXPECT_EQ(label.Width(), 420);
    EXPECT_GT(label.Height(), line);
}

// The rows of a picture that hold dark ink, top to bottom.
std::vector<int> InkRows(const QImage& image, int right)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// A wrapped caption taller than its panel starts at the top and scrolls inside the panel, by its
// scroll bar or the wheel, down to its last line; one that fits is centred with no bar.
TEST_F(Controls, AWrappedPanelCaptionTallerThanThePanelScrollsInsideIt)
{
    TPanel panel(nullptr);
    panel.SetColor(clWhite);
    panel.SetBevelOuter(bvLowered);
    panel.SetWordWrap(true);
    panel.SetBounds(0, 0, 150, 100);
    panel.SetCaption("Short");
    const auto bar = [&] { return panel.findChild<QScrollBar*>(); };
    EXPECT_TRUE(!bar() || bar()->isHidden());
    std::vector<int> rows = InkRows(panel.grab().toImage(), 150);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front(), 30) << "a caption that fits is centred";

    AnsiString text;
    for (int i = 1; i <= 30; ++i)
        text += "word" + std::to_string(i) + " ";
    text += "LAST";
    panel.SetCaption(text);
    ASSERT_TRUE(bar() && !bar()->isHidden());
    EXPECT_GT(bar()->maximum(), 0);
    EXPECT_LE(bar()->geometry().right(), 148);
    const int textRight = bar()->x();
    const QImage top = panel.grab().toImage();
    rows = InkRows(top, textRight);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front(), 10) << "a caption taller than the panel starts at its top";

    QWheelEvent wheel(QPointF(50, 50), panel.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120 * 20), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&panel, &wheel);
    EXPECT_EQ(bar()->value(), bar()->maximum()) << "the wheel did not scroll it to its end";
    const QImage end = panel.grab().toImage();
    EXPECT_NE(end, top);
    rows = InkRows(end, textRight);
    ASSERT_FALSE(rows.empty());
    // The last line lies inside the panel, above its bevel and margin.
    EXPECT_LE(rows.back(), 96);
    EXPECT_GT(rows.back(), 70);

    // Made wide enough, the caption fits again: the bar goes.
    panel.SetBounds(0, 0, 3000, 100);
    EXPECT_TRUE(bar()->isHidden());
}

// A word wider than a word-wrapped label: auto-sized, the label widens to show it whole, keeping its
// right edge when right-aligned; not auto-sized, the word breaks between its letters onto the next
// line instead of being cut through a letter at the label's edge.
TEST_F(Controls, AWordWiderThanAWrappedLabelIsNeverCutThroughALetter)
{
    const AnsiString greeting = "Gr\xFC\xDF" "e aus K\xF6ln";  // "Grüße aus Köln" in the code page
    const QFontMetrics metrics(TFont().ToQFont());
    const int word = metrics.horizontalAdvance(QString::fromUtf8("Gr\u00fc\u00dfe"));
    for (const TAlignment alignment : {taLeftJustify, taRightJustify}) {
        SCOPED_TRACE(alignment);
        TLabel label(nullptr);
        label.SetAutoSize(false);
        label.SetWordWrap(true);
        label.SetAlignment(alignment);
        label.SetBounds(100, 8, 12, 17);
        label.SetAutoSize(true);
        label.SetCaption(greeting);
        EXPECT_GE(label.Width(), word);
        EXPECT_EQ(label.Left() + label.Width(), alignment == taRightJustify ? 112 : 100 + label.Width());
        EXPECT_GE(label.Height(), 2 * metrics.height() - 2);  // "aus Köln" on a line of its own at least
    }

    // Not auto-sized and too narrow for "Grüße": its letters go on over the lines below, and the
    // label shows ink on each of them, none beyond its right edge.
    TTestBox box(nullptr);
    box.SetBounds(0, 0, 100, 100);
    box.SetColor(clWhite);
    TLabel label(nullptr);
    label.SetAutoSize(false);
    label.SetWordWrap(true);
    label.SetParent(&box);
    label.SetBounds(0, 0, word / 2, 4 * metrics.height());
    label.SetCaption("Gr\xFC\xDF" "e");
    QImage image(box.size(), QImage::Format_RGB32);
    box.render(&image);
    auto inkOnLine = [&](int line) {
        int ink = 0;
        for (int y = line * metrics.height(); y < (line + 1) * metrics.height(); ++y)
            for (int x = 0; x < label.Width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkOnLine(0), 4);
    EXPECT_GT(inkOnLine(1), 4) << "the word was cut at the edge instead of going on below";
}

// A check box's and a radio button's mark shows on its white face whatever its caption's colour: a
// white caption on a dark page still shows a dark tick.
TEST_F(Controls, ACheckMarkShowsOnItsFaceWhateverTheCaptionColour)
{
    TTestBox page(nullptr);
    page.SetBounds(0, 0, 200, 60);
    page.SetColor(TColor(0x800000));  // navy
    TFont white = page.Font();
    white.Color = clWhite;
    page.SetFont(white);
    TCheckBox box(nullptr);
    TRadioButton radio(nullptr);
    box.SetCaption("Ticked");
    radio.SetCaption("Chosen");
    box.SetParent(&page);
    radio.SetParent(&page);
    box.SetBounds(8, 8, 150, 17);
    radio.SetBounds(8, 32, 150, 17);
    // The dark pixels in the first 17 columns, the indicator's, of a control's row.
    const auto darkInIndicator = [&](const TControl& control) {
        QImage image(page.size(), QImage::Format_RGB32);
        page.render(&image);
        int dark = 0;
        for (int y = control.Top(); y < control.Top() + control.Height(); ++y)
            for (int x = control.Left(); x < control.Left() + 17; ++x) {
                const QColor c = image.pixelColor(x, y);
                dark += c.red() < 96 && c.green() < 96 && c.blue() < 96 ? 1 : 0;  // not the navy
            }
        return dark;
    };
    const int boxUnticked = darkInIndicator(box), radioUnchosen = darkInIndicator(radio);
    box.SetChecked(true);
    radio.SetChecked(true);
    EXPECT_GT(darkInIndicator(box), boxUnticked + 4);
    EXPECT_GT(darkInIndicator(radio), radioUnchosen + 4);
}

}  // namespace

// A caption read from stored text is bounded: laid out for painting, each character costs tens of
// bytes. Up to the limit it is taken; one byte more is refused, naming the property.
TEST(StoredCaptions, ACaptionBeyondItsLimitIsRefusedWhenRead)
{
    TestApp();
    TLabel label(nullptr);
    TEdit edit(nullptr);
    const AnsiString longest(kMaxCaptionSize, 'x');
    ReadProperty(label, {"Caption", TextValue::String(longest), 0});
    EXPECT_EQ(label.Caption().size(), kMaxCaptionSize);
    struct Case {
        TControl* control;
        const char* property;
    };
    for (const Case& c : {Case{&label, "Caption"}, Case{&edit, "Text"}}) {
        SCOPED_TRACE(c.property);
        try {
            ReadProperty(*c.control, {c.property, TextValue::String(longest + "y"), 0});
            ADD_FAILURE() << "taken";
        } catch (const ECaptionTooLarge& e) {
            EXPECT_EQ(e.Message, AnsiString("The ") + c.property + " of " + std::to_string(kMaxCaptionSize + 1) +
                                     " bytes is longer than a caption may be (" + std::to_string(kMaxCaptionSize) +
                                     " bytes)");
        }
    }
    EXPECT_EQ(label.Caption().size(), kMaxCaptionSize);  // left as it was
}
