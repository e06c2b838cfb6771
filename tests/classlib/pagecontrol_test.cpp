// The page control's tab bar and sheets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "classlib/ImageList.h"
#include "classlib/PageControl.h"
#include "tests/support/TestApp.h"

namespace {

// A page control sized before it has sheets, and its tab bar.
struct Row {
    explicit Row(int width)
    {
        control.SetBounds(0, 0, width, 300);
        tabs = control.findChild<QTabBar*>();
    }
    bool app = (TestApp(), true);
    TPageControl control{nullptr};
    QTabBar* tabs = nullptr;
};

TEST(PageControl, AControlSizedBeforeItsFirstSheetShowsItsTabsAboveTheSheets)
{
    TestApp();
    TPageControl control(nullptr);
    control.SetBounds(0, 0, 400, 300);
    QTabBar* tabs = control.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    for (const char* caption : {"First", "Second"}) {
        auto* sheet = new TTabSheet(&control);
        sheet->SetCaption(caption);
        sheet->SetPageControl(&control);
    }
    control.SetActivePageIndex(0);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_GT(tabs->height(), 0) << "the tabs cannot be seen";
    EXPECT_EQ(tabs->width(), 400);
    EXPECT_GE(control.Pages(0)->Top(), tabs->height()) << "the sheet covers the tabs";
}

// The tabs mirror the sheets whose tab is visible, in order, with the active sheet's tab current,
// and every sheet fills the display rectangle, whatever the order of changes.
TEST(PageControl, TheTabsMirrorTheVisibleSheetsThroughAddsRenamesHidesAndRemoves)
{
    enum TOp { Add, AddHidden, Rename, Hide, Show, Remove, Activate };
    struct Step {
        TOp Op;
        int Sheet;             // index among the sheets made so far (Add: ignored)
        const char* Text = "";  // Add and Rename
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<const char*> Tabs;
        int Current;  // the current tab; -1 when no sheet is active
    } cases[] = {
        {"sheets added in order", {{Add, 0, "One"}, {Add, 0, "Two"}, {Add, 0, "Three"}}, {"One", "Two", "Three"}, -1},
        {"hidden tabs first, then a visible one",
         {{AddHidden, 0, "Hidden"}, {AddHidden, 0, "Also hidden"}, {Add, 0, "Shown"}}, {"Shown"}, -1},
        {"renamed and activated",
         {{Add, 0, "One"}, {Add, 0, "Two"}, {Activate, 1}, {Rename, 0, "First"}, {Add, 0, "Three"}},
         {"First", "Two", "Three"}, 1},
        {"hidden then shown again around an active sheet",
         {{Add, 0, "One"}, {Add, 0, "Two"}, {Add, 0, "Three"}, {Activate, 2}, {Hide, 0}, {Add, 0, "Four"}, {Show, 0}},
         {"One", "Two", "Three", "Four"}, 2},
        {"a removed sheet takes its tab along",
         {{Add, 0, "One"}, {Add, 0, "Two"}, {Add, 0, "Three"}, {Activate, 2}, {Remove, 1}, {Add, 0, "Four"}},
         {"One", "Three", "Four"}, 1},
    };
    for (const Case& k : cases) {
        Row row(400);
        TPageControl& control = row.control;
        QTabBar* tabs = row.tabs;
        ASSERT_NE(tabs, nullptr);
        std::vector<TTabSheet*> sheets;
        for (const Step& step : k.Steps) {
            switch (step.Op) {
            case Add:
            case AddHidden: {
                auto* sheet = new TTabSheet(&control);
                sheet->SetCaption(step.Text);
                sheet->SetTabVisible(step.Op == Add);
                sheet->SetPageControl(&control);
                sheets.push_back(sheet);
                break;
            }
            case Rename: sheets[size_t(step.Sheet)]->SetCaption(step.Text); break;
            case Hide: sheets[size_t(step.Sheet)]->SetTabVisible(false); break;
            case Show: sheets[size_t(step.Sheet)]->SetTabVisible(true); break;
            case Remove: delete sheets[size_t(step.Sheet)]; break;
            case Activate: control.SetActivePage(sheets[size_t(step.Sheet)]); break;
            }
        }
        std::vector<std::string> shown, expected(k.Tabs.begin(), k.Tabs.end());
        for (int i = 0; i < tabs->count(); ++i)
            shown.push_back(tabs->tabText(i).toStdString());
        EXPECT_EQ(shown, expected) << k.Name;
        if (k.Current >= 0) {
            EXPECT_EQ(tabs->currentIndex(), k.Current) << k.Name;
        }
        const QRect display = control.DisplayRect();
        EXPECT_GT(display.top(), 4) << k.Name << ": the display rectangle leaves no room for the tabs";
        for (int i = 0; i < control.PageCount(); ++i) {
            const TTabSheet* sheet = control.Pages(i);
            EXPECT_EQ(QRect(sheet->Left(), sheet->Top(), sheet->Width(), sheet->Height()), display)
                << k.Name << ": sheet " << i;
        }
    }
}

// The tabs are measured as a plain tab bar measures the same tabs, after every kind of change,
// although the control keeps measures between its changes.
TEST(PageControl, TabsAreMeasuredAsAPlainTabBarMeasuresThem)
{
    Row row(2000);
    TPageControl& control = row.control;
    QTabBar* tabs = row.tabs;
    ASSERT_NE(tabs, nullptr);
    std::vector<TTabSheet*> sheets;
    auto expectSameAsPlain = [&](const char* after) {
        QTabBar plain;
        plain.setDrawBase(true);
        plain.setExpanding(false);
        plain.setUsesScrollButtons(true);
        plain.setFont(tabs->font());
        plain.setEnabled(tabs->isEnabled());
        for (int i = 0; i < tabs->count(); ++i)
            plain.addTab(tabs->tabText(i));
        plain.setCurrentIndex(tabs->currentIndex());
        plain.setGeometry(tabs->geometry());
        ASSERT_EQ(plain.count(), tabs->count()) << after;
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_EQ(tabs->tabRect(i), plain.tabRect(i)) << after << ": tab " << i;
    };
    for (const char* caption : {"Main", "A much longer page name", "W", "Another"}) {
        auto* sheet = new TTabSheet(&control);
        sheet->SetCaption(caption);
        sheet->SetPageControl(&control);
        sheets.push_back(sheet);
    }
    expectSameAsPlain("adding");
    control.SetActivePage(sheets[1]);
    expectSameAsPlain("choosing a page");
    sheets[2]->SetCaption("Wider than it was");
    sheets[0]->SetCaption("W");  // the text another tab had, now at the first place
    expectSameAsPlain("renaming");
    TFont big;
    big.Height = -30;
    control.SetFont(big);
    expectSameAsPlain("a larger font");
    delete sheets[3];
    sheets[1]->SetTabVisible(false);
    expectSameAsPlain("removing and hiding");
    control.SetEnabled(false);
    expectSameAsPlain("disabling");
    TFont small;
    small.Height = -9;
    control.SetFont(small);  // while disabled: the measures kept for the enabled bar are old too
    control.SetEnabled(true);
    expectSameAsPlain("a smaller font while disabled, then enabling");
}

}  // namespace

namespace {

// Whatever moves the tab bar's current tab, the sheet shown follows it and OnChange runs once per
// move; a hidden sheet's tab is not counted.
TEST(PageControl, TheHighlightedTabAndTheShownSheetNeverDiffer)
{
    const struct {
        const char* How;
        std::function<void(QTabBar&)> Move;
    } cases[] = {
        {"a click", [](QTabBar& tabs) { tabs.setCurrentIndex(1); }},
        {"the mouse wheel",
         [](QTabBar& tabs) {
             const QPointF at = tabs.tabRect(0).center();
             QWheelEvent wheel(at, tabs.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(&tabs, &wheel);
         }},
        {"the keyboard",
         [](QTabBar& tabs) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
             QApplication::sendEvent(&tabs, &key);
         }},
    };
    for (const auto& c : cases) {
        Row row(400);
        std::vector<TTabSheet*> sheets;
        for (const char* caption : {"First", "Hidden", "Second", "Third"}) {
            sheets.push_back(new TTabSheet(&row.control));
            sheets.back()->SetCaption(caption);
            sheets.back()->SetPageControl(&row.control);
        }
        sheets[1]->SetTabVisible(false);
        row.control.SetActivePageIndex(0);
        int changes = 0;
        row.control.OnChange = [&](TComponent*) { ++changes; };
        c.Move(*row.tabs);
        EXPECT_EQ(row.tabs->currentIndex(), 1) << c.How;
        EXPECT_EQ(row.control.ActivePage(), sheets[2]) << c.How;
        EXPECT_EQ(changes, 1) << c.How;
    }
}

const char* const kEightCaptions[] = {"Main Page",     "Splash Screen", "Screen Background", "Agreement Page",
                                      "Security Page", "Info Page",     "Exit Page",         "Sub Pages"};

// Eight sheets and a hidden one on a control of the wizard's size.
struct Sheets {
    explicit Sheets(bool multiLine)
    {
        control.SetBounds(0, 0, 590, 355);
        control.SetMultiLine(multiLine);
        for (const char* caption : kEightCaptions) {
            sheets.push_back(new TTabSheet(&control));
            sheets.back()->SetCaption(caption);
            sheets.back()->SetPageControl(&control);
            if (sheets.size() == 2) {
                hidden = new TTabSheet(&control);
                hidden->SetCaption("Hidden");
                hidden->SetTabVisible(false);
                hidden->SetPageControl(&control);
            }
        }
        control.SetActivePage(sheets[0]);
    }
    bool app = (TestApp(), true);
    TPageControl control{nullptr};
    std::vector<TTabSheet*> sheets;
    TTabSheet* hidden = nullptr;
};

void Press(QWidget& window, QPoint at)
{
    QWidget* target = window.childAt(at);
    ASSERT_NE(target, nullptr);
    const QPointF local = target->mapFrom(&window, at);
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// A multi-line control shows every tab whole within its width, on as many rows as they need, with
// the current tab's row next to the sheets; a click on a tab of another row makes it current,
// runs OnChange and brings its row down.
TEST(PageControl, AMultiLineControlShowsEveryTabWithTheCurrentRowNextToTheSheets)
{
    Sheets s(true);
    TPageControl& control = s.control;
    ASSERT_GE(control.TabRowCount(), 2);
    const int sheetTop = control.Pages(0)->Top();
    auto bottomRow = [&] {
        int bottom = 0;
        for (TTabSheet* sheet : s.sheets)
            bottom = std::max(bottom, control.TabRect(sheet->PageIndex()).bottom());
        return bottom;
    };
    for (size_t i = 0; i < s.sheets.size(); ++i) {
        const QRect tab = control.TabRect(s.sheets[i]->PageIndex());
        SCOPED_TRACE(kEightCaptions[i]);
        ASSERT_FALSE(tab.isEmpty());
        EXPECT_TRUE(QRect(0, 0, 590, sheetTop).contains(tab)) << "out of view";
        const QFontMetrics metrics(control.font());
        EXPECT_GT(tab.width(), metrics.horizontalAdvance(kEightCaptions[i])) << "the caption is cut";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(tab.intersects(control.TabRect(s.sheets[j]->PageIndex())));
        EXPECT_EQ(control.IndexOfTabAt(tab.center().x(), tab.center().y()), s.sheets[i]->PageIndex());
    }
    EXPECT_TRUE(control.TabRect(s.hidden->PageIndex()).isEmpty());
    EXPECT_EQ(control.TabRect(s.sheets[0]->PageIndex()).bottom(), bottomRow());

    TTabSheet* upper = nullptr;
    for (TTabSheet* sheet : s.sheets)
        if (control.TabRect(sheet->PageIndex()).bottom() < bottomRow())
            upper = sheet;
    ASSERT_NE(upper, nullptr) << "every tab on one row";
    int changes = 0;
    control.OnChange = [&](TComponent*) { ++changes; };
    Press(control, control.TabRect(upper->PageIndex()).center());
    EXPECT_EQ(control.ActivePage(), upper);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(control.TabRect(upper->PageIndex()).bottom(), bottomRow()) << "the current row is not next to the sheets";
    EXPECT_TRUE(upper->isVisibleTo(&control));
    EXPECT_EQ(control.Pages(0)->Top(), sheetTop) << "the rows moved the sheets";

    // Setting the active sheet in code changes no rows' count and runs no OnChange.
    control.SetActivePage(s.sheets[0]);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(control.TabRect(s.sheets[0]->PageIndex()).bottom(), bottomRow());

    // Back to one row: the tab bar that scrolls.
    control.SetMultiLine(false);
    EXPECT_EQ(control.TabRowCount(), 1);
    EXPECT_LT(control.Pages(0)->Top(), sheetTop);
}

// With Images, each tab shows its sheet's picture (none for ImageIndex -1), on one row or several.
TEST(PageControl, TabsShowTheirSheetsPictures)
{
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "one row");
        Sheets s(multiLine);
        TImageList images(nullptr);
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        images.Add(red);
        s.sheets[2]->SetImageIndex(-1);
        s.control.SetImages(&images);
        s.control.SetActivePage(s.sheets[0]);
        const QImage shot = s.control.grab().toImage();
        for (size_t i = 0; i < s.sheets.size(); ++i) {
            const QRect tab = s.control.TabRect(s.sheets[i]->PageIndex());
            if (tab.isEmpty())
                continue;  // scrolled out of the single row
            int reds = 0;
            for (int y = tab.top(); y <= tab.bottom(); ++y)
                for (int x = tab.left(); x <= tab.right(); ++x)
                    reds += shot.pixelColor(x, y) == QColor(Qt::red);
            EXPECT_EQ(reds >= 100, i != 2) << kEightCaptions[i] << ": " << reds;
        }
    }
}

}  // namespace

namespace {

// What a control shows of its sheets: the tabs with their places, the current tab, the active
// sheet, where the sheets lie and which one shows, the tab bar's change signals and OnChange runs.
struct Shown {
    std::vector<std::string> Tabs;
    std::vector<QRect> TabPlaces;
    int CurrentTab = -1;
    int ActivePage = -1;
    std::vector<QRect> Sheets;
    std::vector<bool> SheetsShown;
    std::vector<int> CurrentChanges;
    int Changes = 0;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    out << "tabs";
    for (size_t i = 0; i < s.Tabs.size(); ++i)
        out << " " << s.Tabs[i] << "@" << s.TabPlaces[i].x() << "," << s.TabPlaces[i].y() << "+"
            << s.TabPlaces[i].width() << "x" << s.TabPlaces[i].height();
    out << "; current " << s.CurrentTab << ", active " << s.ActivePage << ", change signals";
    for (int c : s.CurrentChanges)
        out << " " << c;
    return out << ", OnChange " << s.Changes;
}

// A hundred sheets added inside a TAddingPages, with renames, hidden tabs, an activation and a
// removal among them, end as the same sheets added one by one do, on a shown control and on one
// whose tab bar has the keyboard focus, on one row and on many.
TEST(PageControl, ManySheetsAddedAtOnceEndAsAddedOneByOne)
{
    TestApp();
    auto run = [](bool multiLine, bool focused, bool atOnce) {
        TPageControl control(nullptr);
        control.SetBounds(0, 0, 640, 300);
        control.SetMultiLine(multiLine);
        static_cast<QWidget&>(control).show();
        QTabBar* tabs = control.findChild<QTabBar*>();
        Shown shown;
        QObject::connect(tabs, &QTabBar::currentChanged, [&](int tab) { shown.CurrentChanges.push_back(tab); });
        control.OnChange = [&](TComponent*) { ++shown.Changes; };
        if (focused) {
            QApplication::setActiveWindow(&control);
            tabs->setFocus();
        }
        const bool hadFocus = tabs->hasFocus();
        EXPECT_EQ(hadFocus, focused && !multiLine) << "the tab bar of one row takes the focus";
        std::vector<TTabSheet*> sheets;
        {
            std::optional<TPageControl::TAddingPages> adding;
            if (atOnce)
                adding.emplace(control);
            for (int i = 0; i < 100; ++i) {
                auto* sheet = new TTabSheet(&control);
                sheet->SetName("SubPage" + std::to_string(i));
                sheet->SetCaption("Page " + std::to_string(i));
                sheet->SetTabVisible(i % 17 != 3);
                sheet->SetPageControl(&control);
                sheets.push_back(sheet);
                if (i == 40)
                    control.SetActivePage(sheets[20]);
                if (i == 60)
                    sheets[10]->SetCaption("A longer caption than the others");
                if (i == 70) {
                    delete sheets[5];
                    sheets[5] = nullptr;
                }
            }
        }
        EXPECT_EQ(tabs->hasFocus(), hadFocus);
        if (!multiLine)
            for (int i = 0; i < tabs->count(); ++i) {
                shown.Tabs.push_back(tabs->tabText(i).toStdString());
                shown.TabPlaces.push_back(tabs->tabRect(i));
            }
        for (int i = 0; i < control.PageCount(); ++i) {
            const TTabSheet* sheet = control.Pages(i);
            const QRect tab = control.TabRect(i);
            if (multiLine) {
                shown.Tabs.push_back(sheet->TabVisible() ? sheet->Name() : AnsiString("-"));
                shown.TabPlaces.push_back(tab);
            }
            shown.Sheets.push_back(QRect(sheet->Left(), sheet->Top(), sheet->Width(), sheet->Height()));
            shown.SheetsShown.push_back(sheet->isVisible());
        }
        shown.CurrentTab = multiLine ? -1 : tabs->currentIndex();
        shown.ActivePage = control.ActivePageIndex();
        return shown;
    };
    for (bool multiLine : {false, true})
        for (bool focused : {false, true}) {
            const Shown oneByOne = run(multiLine, focused, false);
            EXPECT_EQ(oneByOne.ActivePage, 19) << "the sheet made 20th, after one before it was freed";
            EXPECT_EQ(run(multiLine, focused, true), oneByOne)
                << (multiLine ? "many rows" : "one row") << (focused ? ", the tab bar focused" : "");
        }
}

}  // namespace
