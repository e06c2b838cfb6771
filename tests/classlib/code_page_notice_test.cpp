#include "classlib/CodePageNotice.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedMessages.h"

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

}  // namespace
