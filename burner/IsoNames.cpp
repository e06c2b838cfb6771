/*
 * Derives the names an entry carries in the image. Joliet names come from decoding the host's
 * UTF-8 and replacing each forbidden, invalid or non-BMP character with one "_". ISO short names
 * come from upper-casing ASCII and keeping only d-characters within 8.3 limits. DecodeUtf8 is the
 * shared decoder, so JolietNameFromHost and Ucs2 count characters alike and a Joliet name's UCS-2
 * length follows from its UTF-8 form. The other helpers build read-back twins, numbered
 * duplicates, descriptor texts and log lines from these names and keep no state.
 */
#include "burner/IsoNames.h"

#include <algorithm>

#include <QList>
#include <QString>

#include "platform/ShownPath.h"

namespace {

// The ISO 9660 d-characters: A to Z, 0 to 9 and "_".
bool IsDChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

bool AllDChars(const AnsiString& s)
{
    for (char c : s)
        if (!IsDChar(c))
            return false;
    return true;
}

// Each character (a whole UTF-8 sequence) that is no d-character becomes one "_".
AnsiString ToDChars(const AnsiString& upper)
{
    AnsiString out;
    for (char c : upper) {
        if (IsDChar(c))
            out += c;
        else if ((uint8_t(c) & 0xC0) != 0x80)  // skip continuation bytes
            out += '_';
    }
    return out;
}

// Decodes one UTF-8 character at `at`; returns its length, 0 when the bytes there are invalid.
size_t DecodeUtf8(const std::string& s, size_t at, char32_t& out)
{
    const auto b = [&](size_t i) { return uint8_t(s[i]); };
    const uint8_t lead = b(at);
    size_t length;
    char32_t value;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > s.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((b(at + i) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (b(at + i) & 0x3F);
    }
    // Example: E0 80 80 decodes to 0, below 0x800, and is rejected as overlong; surrogates and
    // values above U+10FFFF are rejected too.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    out = value;
    return length;
}

bool JolietForbidden(char32_t c)
{
    return c < 0x20 || c == 0x7F || c == '*' || c == '/' || c == ':' || c == ';' || c == '?' || c == '\\' ||
           c > 0xFFFF;
}

}  // namespace

AnsiString UpperAscii(AnsiString text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

AnsiString JolietNameFromHost(const std::string& hostName)
{
    AnsiString out;
    out.reserve(hostName.size());
    for (size_t at = 0; at < hostName.size();) {
        char32_t c;
        const size_t length = DecodeUtf8(hostName, at, c);
        // An invalid byte becomes one "_" and the scan moves on by one byte, so the following
        // valid characters are still kept.
        if (length == 0) {
            out += '_';
            ++at;
            continue;
        }
        if (JolietForbidden(c))
            out += '_';
        else
            out.append(hostName, at, length);
        at += length;
    }
    return out;
}

AnsiString LoggedName(const AnsiString& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    AnsiString out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto u = uint8_t(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (u < 0x20 || u == 0x7F)
            out += AnsiString("\\x") + kHex[u >> 4] + kHex[u & 15];
        else
            out += c;
    }
    return out;
}

std::u16string Ucs2(const AnsiString& utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        char32_t c;
        const size_t length = DecodeUtf8(utf8, at, c);
        // This gives the same one-for-one replacement as JolietNameFromHost, so twice this length
        // is a Joliet name's byte count, as PathTableSize uses it.
        out += (length == 0 || c > 0xFFFF) ? u'_' : char16_t(c);
        at += length == 0 ? 1 : length;
    }
    return out;
}

AnsiString ReadBackName(const AnsiString& name)
{
    // "Read Me. " ends at "e" and gives "READ ME"; a name of only dots and blanks yields npos and
    // reads back empty.
    const size_t end = name.find_last_not_of(". ");
    return UpperAscii(end == AnsiString::npos ? AnsiString() : name.substr(0, end + 1));
}

bool IsDotsAndBlanksOnly(const AnsiString& name)
{
    return !name.empty() && name.find_first_not_of(". ") == AnsiString::npos;
}

AnsiString DotsAndBlanksReplacement(const AnsiString& name)
{
    return AnsiString(name.size(), '_');
}

AnsiString ReadBackTwinReplacement(const AnsiString& name)
{
    const size_t end = name.find_last_not_of(". ");
    const size_t kept = end == AnsiString::npos ? 0 : end + 1;
    // "a.." keeps 1 byte and adds 2 underscores ("a__"); "abc" has nothing to cut and gets one "_"
    // ("abc_").
    return name.substr(0, kept) + AnsiString(std::max<size_t>(name.size() - kept, 1), '_');
}

AnsiString ShortNameFor(const AnsiString& longName, bool isDirectory)
{
    const AnsiString upper = UpperAscii(longName);
    if (isDirectory) {
        if (!upper.empty() && upper.size() <= 8 && AllDChars(upper))
            return upper;
        AnsiString base = ToDChars(upper).substr(0, 8);
        // "My Docs" upper-cases to "MY DOCS", and the blank becomes "_": "MY_DOCS".
        return base.empty() ? "_" : base;
    }
    // The last dot splits: "a.b.c" gives stem "A.B" and extension "C", and the stem's dot later
    // becomes "_". "README." has an empty extension and stays as it is.
    const size_t dot = upper.rfind('.');
    AnsiString stem = dot == AnsiString::npos ? upper : upper.substr(0, dot);
    AnsiString ext = dot == AnsiString::npos ? "" : upper.substr(dot + 1);
    if (!stem.empty() && stem.size() <= 8 && ext.size() <= 3 && AllDChars(stem) && AllDChars(ext))
        return upper;
    if (stem.empty()) {  // ".profile": the part after the dot is all the name there is
        stem = ext;
        ext.clear();
    }
    stem = ToDChars(stem).substr(0, 8);
    ext = ToDChars(ext).substr(0, 3);
    if (stem.empty())
        stem = "_";
    // "my file.html" gives "MY_FILE.HTM".
    return ext.empty() ? stem : stem + "." + ext;
}

AnsiString MappedDirName(const AnsiString& name)
{
    // Cuts at 13 bytes, not characters, and each byte of a multibyte character becomes its own
    // "_".
    AnsiString out = UpperAscii(name.substr(0, 13));
    for (char& c : out)
        if (uint8_t(c) < 33 || uint8_t(c) > 122)
            c = '_';
    return out;
}

AnsiString NumberedIsoName(const AnsiString& name, int number, size_t maxBase, bool isDirectory)
{
    const size_t dot = isDirectory ? AnsiString::npos : name.rfind('.');
    const AnsiString base = dot == AnsiString::npos ? name : name.substr(0, dot);
    const AnsiString ext = dot == AnsiString::npos ? "" : name.substr(dot);
    const AnsiString suffix = "_" + std::to_string(number);
    // "LONGNAME.TXT", 12, 8: the suffix "_12" leaves 5, giving "LONGN_12.TXT"; a suffix as long as
    // maxBase keeps no base at all.
    const size_t keep = maxBase > suffix.size() ? maxBase - suffix.size() : 0;
    return base.substr(0, keep) + suffix + ext;
}

AnsiString PrimaryDescriptorText(const AnsiString& text)
{
    AnsiString out;
    // The code points of the shown text are walked, so each non-ASCII character gives one "_"
    // whatever its byte length.
    for (const uint code : platform::ShownText(text).toUcs4())
        out += code < 0x80 ? char(code) : '_';
    return UpperAscii(out);
}
