// The class library's general text routines: ASCII letter case, the code-page comparisons, the
// integer parser, trimming and identifiers.
#include "classlib/SysUtils.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "platform/CodePage.h"

namespace {

TEST(SysUtils, LetterCaseIsAsciiOnly)
{
    // Only a to z change; digits, the backslash, the blank and the dot pass through.
    EXPECT_EQ(UpperCase("SubPage2 \\x.Exe"), "SUBPAGE2 \\X.EXE");
    EXPECT_EQ(LowerCase("AUTORUN.EXE"), "autorun.exe");
    // Bytes beyond ASCII stay as they are, whatever the code page would make of them.
    EXPECT_EQ(UpperCase("\xE4pfel"), "\xE4PFEL");
    EXPECT_EQ(LowerCase("\xC4PFEL"), "\xC4pfel");
    // The length is given so the NUL stays in the string, and the letter after it is still
    // converted, so the whole length is processed.
    EXPECT_EQ(UpperCase(AnsiString("a\0b", 3)), AnsiString("A\0B", 3));
}

TEST(SysUtils, ComparisonsIgnoreAsciiCase)
{
    const struct {
        const char* A;
        const char* B;
        int Order;  // of CompareText: -1, 0 or 1
    } cases[] = {
        {"MainPage", "MAINPAGE", 0},
        {"", "", 0},
        {"a", "", 1},
        {"", "a", -1},
        {"Sub", "SubPage", -1},
        {"abc", "ABD", -1},
        {"_", "a", 1},  // compared upper-cased: '_' (0x5F) sorts after 'A' (0x41)
        {"\xE4", "\xC4", 1},  // no case beyond ASCII
        {"\xE4", "a", 1},
    };
    for (const auto& c : cases) {
        const int order = CompareText(c.A, c.B);
        // CompareText only promises a sign, so its result is reduced to -1, 0 or 1 first; SameText
        // must agree with it on every case.
        EXPECT_EQ((order > 0) - (order < 0), c.Order) << c.A << " / " << c.B;
        EXPECT_EQ(SameText(c.A, c.B), c.Order == 0) << c.A << " / " << c.B;
    }
    EXPECT_FALSE(SameText(AnsiString("a\0b", 3), "a"));  // an embedded NUL is a character
}

TEST(SysUtils, StartsTextTakesAPrefixInAnyCase)
{
    // The prefix is the first argument: an empty prefix matches any text, a prefix longer than the
    // text never matches, and a leading blank in the text is not skipped.
    EXPECT_TRUE(StartsText("SUB", "SubPage2"));
    EXPECT_TRUE(StartsText("sub", "SUB"));
    EXPECT_TRUE(StartsText("", "x"));
    EXPECT_FALSE(StartsText("SubPage", "Sub"));
    EXPECT_FALSE(StartsText("SUB", "MainPage"));
    EXPECT_FALSE(StartsText("SUB", " SubPage"));
}

TEST(SysUtils, AnsiComparisonsFollowTheCodePage)
{
    // The Ansi routines fold case through the current code page, so Windows-1252 is set first;
    // ASCII-only SameText gives the opposite answer for the same pair.
    ASSERT_TRUE(platform::SetAnsiCodePage("CP1252"));
    EXPECT_TRUE(AnsiSameText("\xC4pfel", "\xE4PFEL"));
    EXPECT_FALSE(SameText("\xC4pfel", "\xE4PFEL"));
    EXPECT_TRUE(AnsiSameText("Name", "NAME"));
    EXPECT_FALSE(AnsiSameText("Name", "Names"));
    // Case is ignored, so "apple" sorts before "Banana" although 'a' (0x61) is above 'B' (0x42).
    EXPECT_LT(AnsiCompareText("apple", "Banana"), 0);
    EXPECT_GT(AnsiCompareText("banana", "APPLE"), 0);
    EXPECT_EQ(AnsiCompareText("\xE4", "\xC4"), 0);
}

TEST(SysUtils, StrToIntParsesAsTheClassLibrary)
{
    const struct {
        const char* Text;
        // Empty means the text must be refused with EConvertError.
        std::optional<int> Value;
    } cases[] = {
        {"0", 0},
        {"628", 628},
        {"-5", -5},
        {"+7", 7},
        {"  12", 12},
        {"$FF", 255},
        {"0x10", 16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"12 ", std::nullopt},
        {"clRed", std::nullopt},
    };
    // Leading blanks are skipped but trailing ones are not, so "  12" is 12 and "12 " fails. Hex
    // with $ or 0x may fill 32 bits and wraps into the signed range, so $FFFFFFFF is -1, while
    // $100000000 needs 33 bits and fails.
    for (const auto& c : cases) {
        if (c.Value) {
            EXPECT_EQ(StrToInt(c.Text), *c.Value) << c.Text;
        } else {
            try {
                StrToInt(c.Text);
                ADD_FAILURE() << "accepted " << c.Text;
            } catch (const EConvertError& e) {
                // The message quotes the text exactly as given.
                EXPECT_EQ(e.Message, "'" + AnsiString(c.Text) + "' is not a valid integer value");
            }
        }
    }
}

TEST(SysUtils, TrimAndIdentifiers)
{
    // Every byte up to and including the blank, 0x01 and 0x1F among them, is removed from both
    // ends.
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(Trim("\x01x\x1f"), "x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xA0x"), "\xA0x");  // a non-breaking space is text

    // An identifier starts with an ASCII letter or underscore and goes on with letters, digits and
    // underscores; blanks, dots, slashes, colons, hyphens and bytes above 127 are refused.
    for (const char* name : {"MainPage", "SubPage0", "_x", "a1_B2"})
        EXPECT_TRUE(IsValidIdent(name)) << name;
    for (const char* name : {"", "1Page", "Sub Page", "..", "a/b", "a\\b", "C:x", "Page.txt", "\xC4pfel", "a-b"})
        EXPECT_FALSE(IsValidIdent(name)) << name;
}

}  // namespace

TEST(SysUtils, DateTimeTextHasTheDateAndTheTimeWithSecondsButNoTimeAtMidnight)
{
    const QDate day(2026, 12, 13);
    // At midnight DateTimeToStr gives only the system's short date, so this string is the date
    // part the text with a time must start with.
    const AnsiString date = DateTimeToStr(QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(date, QLocale::system().toString(day, QLocale::ShortFormat).toStdString());
    const AnsiString withTime = DateTimeToStr(QDateTime(day, QTime(14, 5, 9)));
    ASSERT_EQ(withTime.substr(0, date.size() + 1), date + " ");
    // Minutes and seconds appear with two digits, which is why "05" and "09" are looked for; the
    // layout of the hour depends on the locale and is not checked.
    EXPECT_NE(withTime.find("05"), AnsiString::npos) << withTime;
    EXPECT_NE(withTime.find("09"), AnsiString::npos) << withTime;  // the seconds are there
}
