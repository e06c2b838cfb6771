/*
 * Text helpers for the class library: ASCII case mapping and comparison, a comparison that
 * converts through the code page to QString, trimming, a 32-bit integer parser, an identifier
 * check and the default date-and-time text. StrToInt rests on the private ParseInt, while
 * SameText, StartsText and the ASCII path of AnsiSameText all rest on CompareText.
 */
#include "classlib/SysUtils.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/CodePage.h"

namespace {

// Only 'a'..'z' change, so CompareText stays byte-wise for every byte above 127.
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Empty result for any text StrToInt refuses: nothing after the prefix, a stray character
// (trailing spaces included) or a value beyond 32 bits. Traced: "-2147483648" stays within the
// negative limit 0x80000000 and is negated to -2147483648; "2147483648" passes 0x7FFFFFFF and
// fails; "-$10" gives -16.
std::optional<int> ParseInt(const AnsiString& text)
{
    size_t p = 0;
    while (p < text.size() && text[p] == ' ')
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        negative = text[p++] == '-';
    int base = 10;
    if (p < text.size() && text[p] == '$') {
        base = 16;
        ++p;
    } else if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == text.size())
        return std::nullopt;
    uint64_t value = 0;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // The limit is checked after every digit, so value stays far below the 64-bit range
        // however many digits follow.
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Hexadecimal takes the full 32 bits ("$FFFFFFFF" is -1), decimal the signed range.
        const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
        if (value > limit)
            return std::nullopt;
    }
    // Hex is first taken as a signed 32-bit pattern, so "$FFFFFFFF" is -1 before any sign is
    // applied; the last cast wraps the negated value back into 32 bits.
    int64_t result = base == 16 ? static_cast<int32_t>(static_cast<uint32_t>(value)) : static_cast<int64_t>(value);
    if (negative)
        result = -result;
    return static_cast<int32_t>(static_cast<uint32_t>(result));
}

}  // namespace

AnsiString UpperCase(AnsiString text)
{
    for (char& c : text)
        c = UpperChar(c);
    return text;
}

AnsiString LowerCase(AnsiString text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Unsigned bytes compare after UpperChar. When one text is a prefix of the other, the shorter
// sorts first: "ab" against "ABC" gives -1, and "abc" against "ABD" gives -1 at 'C' < 'D'.
int CompareText(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(UpperChar(a[i]));
        const auto y = static_cast<unsigned char>(UpperChar(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

bool StartsText(std::string_view prefix, std::string_view text)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

int AnsiCompareText(const AnsiString& a, const AnsiString& b)
{
    // Both texts are converted through the code page first, so the order is Qt's case-insensitive
    // order of the converted text, not byte order.
    return platform::AnsiToQString(a).compare(platform::AnsiToQString(b), Qt::CaseInsensitive);
}

bool AnsiSameText(const AnsiString& a, const AnsiString& b)
{
    // Plain ASCII needs no conversion; the result is the same.
    auto ascii = [](const AnsiString& s) {
        for (unsigned char c : s)
            if (c >= 0x80)
                return false;
        return true;
    };
    if (ascii(a) && ascii(b))
        return SameText(a, b);
    return AnsiCompareText(a, b) == 0;
}

AnsiString Trim(const AnsiString& text)
{
    size_t first = 0;
    size_t last = text.size();
    // An all-blank text moves first up to last and yields an empty string.
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

int StrToInt(const AnsiString& text)
{
    if (const std::optional<int> value = ParseInt(text))
        return *value;
    throw EConvertError(Format("'%s' is not a valid integer value", {text}));
}

bool IsValidIdent(const AnsiString& text)
{
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (text.empty() || !letter(text[0]))
        return false;
    for (char c : text)
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

AnsiString DateTimeToStr(const QDateTime& dateTime)
{
    const QLocale locale = QLocale::system();
    QString text = locale.toString(dateTime.date(), QLocale::ShortFormat);
    // Midnight is matched exactly, so a time one millisecond past it is still written.
    if (dateTime.time() != QTime(0, 0)) {
        // The locale's long time without its time zone name.
        QString format = locale.timeFormat(QLocale::LongFormat);
        // Removing every 't' drops the time-zone placeholders; the trim then removes the blank
        // they leave.
        format.remove(QLatin1Char('t'));
        text += QLatin1Char(' ') + locale.toString(dateTime.time(), format.trimmed());
    }
    return platform::QStringToAnsi(text);
}
