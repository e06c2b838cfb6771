/*
 * Tests the ANSI code-page layer: byte-to-text conversion under the default Windows-1252 page, its
 * agreement with a system decoder, how characters outside the page are replaced or listed, and
 * switching to another page by name. The current page is process-wide state, so the tests that
 * change it set windows-1252 again before they end.
 */
#include "platform/CodePage.h"
#include "platform/CodePageLetters.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

using namespace platform;

namespace {

std::string AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// All 256 byte values must decode to one character each and encode back unchanged, the unassigned
// bytes included.
TEST(CodePage, EveryByteRoundTrips)
{
    const std::string bytes = AllBytes();
    const QString text = AnsiToQString(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(QStringToAnsi(text), bytes);
}

TEST(CodePage, MapsTheWindows1252Characters)
{
    struct Case {
        unsigned char byte;
        char16_t code;
    } cases[] = {
        {0x41, u'A'},    {0x00, 0x0000},  {0x7F, 0x007F},  {0x80, 0x20AC},  {0x85, 0x2026},
        {0x8A, 0x0160},  {0x92, 0x2019},  {0x99, 0x2122},  {0x9F, 0x0178},  {0xA0, 0x00A0},
        {0xE9, 0x00E9},  {0xFF, 0x00FF},
        // The five bytes Windows-1252 leaves unassigned keep their number.
        {0x81, 0x0081},  {0x8D, 0x008D},  {0x8F, 0x008F},  {0x90, 0x0090},  {0x9D, 0x009D},
    };
    for (const Case& c : cases) {
        const QString text = AnsiToQString(std::string(1, static_cast<char>(c.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.code) << std::hex << int(c.byte);
        // The reverse direction is checked per case too, so an unassigned byte must map back to
        // itself and not to '?'.
        EXPECT_EQ(QStringToAnsi(QString(QChar(c.code))), std::string(1, static_cast<char>(c.byte)));
    }
}

// An independent table: ICU's windows-1252 in this Qt build, where it is available.
TEST(CodePage, AgreesWithTheSystemDecoder)
{
    QStringDecoder icu("windows-1252");
    if (!icu.isValid())
        GTEST_SKIP() << "no windows-1252 decoder in this Qt build";
    const std::string bytes = AllBytes();
    EXPECT_EQ(AnsiToQString(bytes), icu.decode(QByteArray::fromStdString(bytes)));
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case {
        QString text;
        std::string ansi;
    } cases[] = {
        {QString::fromUtf8("\xE4\xB8\xAD"), "?"},                    // CJK
        {QString(QChar(0x0080)), "?"},                               // a C1 control that 1252 assigns a glyph to
        {QString::fromUtf8("a\xF0\x9F\x98\x80z"), "a?z"},            // one character outside the BMP, one '?'
        {QString(QChar(0xD800)), "?"},                               // a lone surrogate
        {QString::fromUtf8("\xE2\x82\xAC 5"), "\x80 5"},
    };
    // A character outside the BMP is a surrogate pair in the QString, yet the emoji case expects a
    // single '?'.
    for (const Case& c : cases)
        EXPECT_EQ(QStringToAnsi(c.text), c.ansi) << c.text.toStdString();
}

TEST(CodePage, TheLettersOutsideAreNamedEachOnce)
{
    const struct {
        const char* Text;     // UTF-8
        const char* Outside;  // UTF-8
    } cases[] = {
        {"Glocke \xE2\x99\xAA", "\xE2\x99\xAA"},                                  // ♪
        {"Glocke \xE6\x97\xA5\xE6\x9C\xAC \xE6\x97\xA5", "\xE6\x97\xA5\xE6\x9C\xAC"},  // 日本 日
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5?", ""},                              // Grüße € 5?
        {"a\xF0\x9F\x98\x80z", "\xF0\x9F\x98\x80"},                                 // beyond the BMP
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharactersOutsideCodePage(QString::fromUtf8(c.Text)).toStdString(), c.Outside) << c.Text;
    // Before any switch the page is named Windows-1252; after SetAnsiCodePage the name reported is
    // the one passed in, as given.
    EXPECT_EQ(AnsiCodePageName(), "Windows-1252");
    ASSERT_TRUE(SetAnsiCodePage("CP1251"));
    // Under CP1251 the Cyrillic letter lies inside the page, so only the accented letter is
    // listed.
    EXPECT_EQ(CharactersOutsideCodePage(QString::fromUtf8("\xD0\x90 Caf\xC3\xA9")).toStdString(), "\xC3\xA9");  // А Café
    EXPECT_EQ(AnsiCodePageName(), "CP1251");
    ASSERT_TRUE(SetAnsiCodePage("windows-1252"));
}

TEST(CodePage, AnotherCodePageGoesThroughIconv)
{
    ASSERT_TRUE(SetAnsiCodePage("CP1251"));
    EXPECT_EQ(AnsiToQString("\xC0\xE1"), QString::fromUtf8("\xD0\x90\xD0\xB1"));  // А б
    EXPECT_EQ(QStringToAnsi(QString::fromUtf8("\xD0\x90\xD0\xB1 \xC3\xA9")), "\xC0\xE1 ?");
    // Here an unassigned byte decodes to U+FFFD, whereas the default page keeps its number.
    EXPECT_EQ(AnsiToQString("\x98"), QString(QChar(0xFFFD)));  // unassigned in 1251

    // A refused name returns false and leaves the previous page in effect, as the next line
    // checks.
    EXPECT_FALSE(SetAnsiCodePage("NO-SUCH-PAGE"));
    EXPECT_EQ(AnsiToQString("\xC0"), QString::fromUtf8("\xD0\x90"));  // unchanged by a refused name

    ASSERT_TRUE(SetAnsiCodePage("windows-1252"));
    EXPECT_EQ(QStringToAnsi(AnsiToQString(AllBytes())), AllBytes());
}

}  // namespace
