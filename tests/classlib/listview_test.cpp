// The large-icon list view's caption editing: the handler is asked once for every caption the user
// confirms, changed or not, and decides which caption stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>

#include "classlib/ListView.h"
#include "tests/support/TestApp.h"

namespace {

// Edits the item's caption in place as a user does: the editor opens, takes the text, Enter ends it.
void EditInPlace(TListView& list, int index, const QString& text)
{
    list.EditCaption(index);
    QLineEdit* editor = list.ListWidget()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
}

TEST(ListView, EveryConfirmedCaptionAsksTheHandlerOnceAndItsAnswerDecides)
{
    TestApp();
    const struct {
        const char* typed;
        bool accept;
        const char* shown;
    } cases[] = {
        {"Renamed", true, "Renamed"},
        {"Refused", false, "First"},
        {"First", true, "First"},   // unchanged: asked all the same
        {"First", false, "First"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TListView list(nullptr);
        list.Add({"First", -1, nullptr});
        list.Show();
        std::vector<AnsiString> asked;
        list.OnEdited = [&](int index, AnsiString& text) {
            EXPECT_EQ(index, 0);
            EXPECT_EQ(list.Item(0).Caption, "First") << "the old caption while the handler decides";
            asked.push_back(text);
            return c.accept;
        };
        EditInPlace(list, 0, c.typed);
        EXPECT_EQ(asked, std::vector<AnsiString>{c.typed});
        EXPECT_EQ(list.Item(0).Caption, c.shown);
    }
}

TEST(ListView, AReadOnlyListOpensNoEditor)
{
    TestApp();
    TListView list(nullptr);
    list.Add({"First", -1, nullptr});
    list.SetReadOnly(true);
    list.Show();
    list.EditCaption(0);
    EXPECT_EQ(list.ListWidget()->viewport()->findChild<QLineEdit*>(), nullptr);
}

}  // namespace
