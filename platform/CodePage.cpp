/*
 * Converts between Unicode text and a single-byte code page: either the built-in Windows-1252
 * table or any code page iconv knows, as chosen by SetAnsiCodePage. The chosen name is the only
 * shared state and is guarded by a mutex. Each conversion reads it once and then works without the
 * lock. An empty name, or an iconv handle that fails to open, falls back to the table.
 * CharactersOutsideCodePage finds unrepresentable characters by round-tripping each one through
 * both directions.
 */
#include "platform/CodePage.h"
#include "platform/CodePageLetters.h"

#include <iconv.h>

#include <QList>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>

namespace platform {
namespace {

// Windows-1252 0x80..0x9F. The unassigned bytes keep their own number, which is what makes the
// conversion byte-exact both ways; 0xA0..0xFF equal Latin-1 and need no table.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::mutex codePageLock;
std::string codePageName;  // empty: the built-in Windows-1252 table

// Returns a copy taken under the lock, so a caller keeps one consistent name even if
// SetAnsiCodePage runs meanwhile.
std::string currentCodePage()
{
    std::lock_guard<std::mutex> guard(codePageLock);
    return codePageName;
}

// Compares without regard to case: "cp1252" becomes "CP1252", so it selects the table rather than
// iconv.
bool isBuiltInName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name == "CP1252" || name == "WINDOWS-1252";
}

QString tableToQString(const std::string& ansi)
{
    QString out(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (unsigned char byte : ansi)
        *dst++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte));
    return out;
}

// Reverse lookup of the table: for example, 0x20AC is found at index 0 and gives byte 0x80. A code
// with no byte in the table becomes '?'.
char tableByte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == code)
            return static_cast<char>(0x80 + i);
    return '?';
}

std::string qstringToTable(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // toUcs4 joins each surrogate pair into one code, so an unmappable character yields a single
    // '?' rather than two.
    for (char32_t code : text.toUcs4())
        out += tableByte(code);
    return out;
}

// iconv with a substitute for each input unit it cannot convert: one input byte at a time for
// decoding, one whole UTF-8 character for encoding.
class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(handle_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    std::string convert(const std::string& input, const std::string& substitute, bool skipUtf8Char)
    {
        std::string out;
        char buffer[4096];
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(handle_, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            // E2BIG only means the buffer filled up; the converted part is already appended, so
            // the loop continues with the remaining input.
            if (r != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut short at the end): substitute and step over it.
            out += substitute;
            size_t step = 1;
            // When encoding, this steps past UTF-8 continuation bytes, so one whole character gets
            // one substitute.
            if (skipUtf8Char)
                while (step < inLeft && (static_cast<unsigned char>(in[step]) & 0xC0) == 0x80)
                    ++step;
            in += step;
            inLeft -= step;
            // Resets iconv's shift state after skipping input, so the next chunk starts cleanly.
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &dst, &dstLeft);  // a stateful code page's closing shift
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t handle_;
};

}  // namespace

QString AnsiToQString(const std::string& ansi)
{
    const std::string page = currentCodePage();
    if (page.empty())
        return tableToQString(ansi);
    Iconv toUtf8("UTF-8", page.c_str());
    if (!toUtf8.ok())
        return tableToQString(ansi);
    return QString::fromStdString(toUtf8.convert(ansi, "\xEF\xBF\xBD", false));
}

std::string QStringToAnsi(const QString& text)
{
    const std::string page = currentCodePage();
    if (page.empty())
        return qstringToTable(text);
    Iconv fromUtf8(page.c_str(), "UTF-8");
    if (!fromUtf8.ok())
        return qstringToTable(text);
    return fromUtf8.convert(text.toStdString(), "?", true);
}

QString CharactersOutsideCodePage(const QString& text)
{
    QString outside;
    for (char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        // Collects each distinct failing character once, in the order of its first appearance.
        if (code != U'?' && AnsiToQString(QStringToAnsi(character)) != character && !outside.contains(character))
            outside += character;
    }
    return outside;
}

std::string AnsiCodePageName()
{
    const std::string page = currentCodePage();
    return page.empty() ? "Windows-1252" : page;
}

bool SetAnsiCodePage(const std::string& name)
{
    std::string chosen;
    // The probe only checks that iconv accepts the name. If it does not, the current page stays
    // and false is returned. Built-in names store an empty string, which selects the table.
    if (!isBuiltInName(name)) {
        Iconv probe("UTF-8", name.c_str());
        if (!probe.ok())
            return false;
        chosen = name;
    }
    std::lock_guard<std::mutex> guard(codePageLock);
    codePageName = chosen;
    return true;
}

}  // namespace platform
