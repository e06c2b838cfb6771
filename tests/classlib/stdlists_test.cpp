// The list and combo boxes: their inner Qt widget shows the box's colour and font from the start
// and follows later changes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <memory>

#include "classlib/ColorBox.h"
#include "classlib/Colors.h"
#include "classlib/StdLists.h"
#include "tests/support/TestApp.h"

namespace {

struct Kind {
    const char* Name;
    std::function<std::unique_ptr<TCustomListControl>()> Make;
    std::function<QWidget*(TCustomListControl&)> Inner;
};

const Kind kKinds[] = {
    {"list box", [] { return std::make_unique<TListBox>(nullptr); },
     [](TCustomListControl& c) -> QWidget* { return static_cast<TListBox&>(c).ListWidget(); }},
    {"combo box", [] { return std::make_unique<TComboBox>(nullptr); },
     [](TCustomListControl& c) -> QWidget* { return static_cast<TComboBox&>(c).ComboWidget(); }},
};

TEST(StdLists, TheInnerWidgetShowsTheBoxColourAndFontFromTheStartAndAfterChanges)
{
    TestApp();
    for (const Kind& kind : kKinds) {
        auto box = kind.Make();
        QWidget* inner = kind.Inner(*box);
        EXPECT_EQ(box->Color(), clWindow) << kind.Name;
        EXPECT_EQ(inner->palette().color(QPalette::Base), ToQColor(clWindow)) << kind.Name;
        EXPECT_EQ(inner->palette().color(QPalette::Button), ToQColor(clBtnFace)) << kind.Name;
        EXPECT_EQ(inner->font(), box->Font().ToQFont()) << kind.Name;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), ToQColor(box->Font().Color)) << kind.Name;

        box->SetColor(clYellow);
        TFont font;
        font.Name = "Courier New";
        font.Height = -20;
        font.Color = clMaroon;
        box->SetFont(font);
        EXPECT_EQ(inner->palette().color(QPalette::Base), ToQColor(clYellow)) << kind.Name;
        EXPECT_EQ(inner->font(), font.ToQFont()) << kind.Name;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), ToQColor(clMaroon)) << kind.Name;
    }
}

TEST(StdLists, AComboBoxIsAsHighAsItsFontNeedsFromTheStartAndAfterAFontChange)
{
    TestApp();
    TComboBox box(nullptr);
    EXPECT_EQ(box.Height(), box.FixedHeight());
    const int before = box.Height();
    TFont big;
    big.Height = -40;
    box.SetFont(big);
    EXPECT_GT(box.Height(), before);
    EXPECT_EQ(box.Height(), box.FixedHeight());
}

// An opened drop-down list shows as many rows as its DropDownCount says (8 unless set), however
// many entries it holds, and scrolls to the rest; the colour box shows 16.
TEST(StdLists, AnOpenedDropDownListShowsItsDropDownCountOfRows)
{
    TestApp();
    auto shownRows = [](QComboBox& combo) {
        combo.window()->show();
        combo.showPopup();
        QAbstractItemView* view = combo.view();
        const int rows = view->viewport()->height() / std::max(1, view->sizeHintForRow(0));
        combo.hidePopup();
        return rows;
    };
    TStrings many;
    for (int i = 0; i < 52; ++i)
        many.Add("Entry " + std::to_string(i));
    for (int count : {0, 16, 3}) {
        TComboBox box(nullptr);
        box.SetStyle(csDropDownList);
        box.SetItems(many);
        if (count)
            box.SetDropDownCount(count);
        EXPECT_EQ(shownRows(*box.ComboWidget()), count ? count : 8) << count;
    }
    TColorBox colours(nullptr);
    ASSERT_GT(colours.ItemCount(), 16);
    EXPECT_EQ(shownRows(*colours.ComboWidget()), 16);
}

// The editable styles take typed text, which becomes the box's text and is reported as a change;
// a text set in code shows in the box without a report, and only the list styles refuse typing.
TEST(StdLists, AnEditableComboBoxTakesTypedTextAndReportsIt)
{
    TestApp();
    TStrings entries;
    entries.Lines = {"Apple", "Pear"};
    for (TComboBoxStyle style : {csDropDown, csSimple, csDropDownList, csOwnerDrawFixed}) {
        SCOPED_TRACE(int(style));
        TComboBox box(nullptr);
        box.SetStyle(style);
        box.SetItems(entries);
        int changes = 0;
        box.OnChange = [&](TComponent*) { ++changes; };
        QLineEdit* edit = box.ComboWidget()->lineEdit();
        ASSERT_EQ(edit != nullptr, style == csDropDown || style == csSimple);
        if (!edit)
            continue;
        edit->insert("Plu");
        edit->insert("m");
        EXPECT_EQ(box.Text(), "Plum");
        EXPECT_EQ(box.ItemIndex(), -1);
        EXPECT_EQ(changes, 2);
        box.SetItemIndex(1);
        EXPECT_EQ(edit->text(), "Pear");
        box.SetText("Quince");  // carried by no entry: shown all the same
        EXPECT_EQ(edit->text(), "Quince");
        EXPECT_EQ(box.Text(), "Quince");
        box.SetText("Apple");
        EXPECT_EQ(box.ItemIndex(), 0);
        EXPECT_EQ(changes, 2);
        // Enter keeps the typed text as the text; it adds no entry.
        edit->selectAll();
        edit->insert("Fig");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        EXPECT_EQ(box.Text(), "Fig");
        EXPECT_EQ(box.ComboWidget()->count(), 2);
    }
}

}  // namespace
