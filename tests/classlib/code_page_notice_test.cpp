#include "classlib/CodePageNotice.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "classlib/StdControls.h"
#include "classlib/StdLists.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

// One box per typed text, naming each letter the code page cannot store once; none for a text it
// stores whole.
TEST(CodePageNotice, NamesTheLettersTheCodePageCannotStoreInOneBox)
{
    const struct {
        const char* Typed;  // UTF-8
        const char* Said;   // UTF-8; empty: no box
    } cases[] = {
        {"Glocke \xE2\x99\xAA",
         "The project keeps its texts in the code page Windows-1252, which has no \"\xE2\x99\xAA\": it is stored as \"?\"."},
        {"Glocke \xE6\x97\xA5\xE6\x9C\xAC \xE6\x97\xA5",
         "The project keeps its texts in the code page Windows-1252, which has no \"\xE6\x97\xA5\", \"\xE6\x9C\xAC\": "
         "they are stored as \"?\"."},
        {"Caf\xC3\xA9 Demo \xE2\x82\xAC", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto* messages = new ScriptedMessages;
        ScopedMessages scoped{std::unique_ptr<IMessageService>(messages)};
        SayLettersTheCodePageLoses(QString::fromUtf8(c.Typed));
        if (!*c.Said) {
            EXPECT_TRUE(messages->Prompts.empty());
            continue;
        }
        ASSERT_EQ(messages->Prompts.size(), 1u);
        EXPECT_EQ(messages->Prompts[0].Text, c.Said);
        EXPECT_EQ(messages->Prompts[0].Caption, "Warning");
        EXPECT_EQ(messages->Prompts[0].Flags, MB_OK | MB_ICONWARNING);
    }
}

// Typing into the line of an edit or a drop-down as a user does: the typed signal runs.
void Type(QWidget& field, const char* utf8)
{
    field.findChild<QLineEdit*>()->insert(QString::fromUtf8(utf8));
}

// The fields of a window remember what the code page lost as it was typed, until asked: each letter
// once, across fields and keys; a host path keeps every letter, so it loses none.
TEST(CodePageNotice, AWindowsFieldsTellTheLettersLostSinceLastAsked)
{
    TestApp();
    QWidget window;
    auto* title = new TEdit(nullptr);
    auto* folder = new TEdit(nullptr);
    folder->SetHoldsHostPath(true);
    auto* page = new TComboBox(nullptr);
    page->SetStyle(csDropDown);
    for (TWinControl* field : std::initializer_list<TWinControl*>{title, folder, page})
        field->setParent(&window);

    Type(*title, "Glocke \xE2\x99\xAA");                         // ♪
    EXPECT_EQ(title->Text(), "Glocke ?");
    EXPECT_EQ(title->findChild<QLineEdit*>()->text(), "Glocke ?");  // shown as stored at once
    Type(*title, " \xE6\x97\xA5\xE2\x99\xAA");                  // 日♪
    Type(*folder, "Men\xC3\xBC \xE6\x97\xA5");                    // Menü 日
    Type(*page, "\xE6\x9C\xAC\xE6\x97\xA5 5?");                   // 本日 5?
    EXPECT_EQ(page->Text(), "?? 5?");
    EXPECT_EQ(TakeLettersLostOn(window).toStdString(), "\xE2\x99\xAA\xE6\x97\xA5\xE6\x9C\xAC");  // ♪日本
    EXPECT_EQ(TakeLettersLostOn(window), "") << "asking forgets";

    Type(*title, "Caf\xC3\xA9 \xE2\x82\xAC");  // Café €
    EXPECT_EQ(TakeLettersLostOn(window), "");
}

}  // namespace
