/*
 * Converts between the program's code-page text and the host's byte names, shown text and file
 * URLs. ShownText reads a byte string that may mix UTF-8 and code-page text: each well-formed
 * multi-byte UTF-8 sequence is decoded as UTF-8, and each run of bytes between sequences goes
 * through the code page as one piece. HostFileUrl and HostPathOfFileUrl percent-encode and decode
 * bytes, so names that are not UTF-8 keep their bytes in a URL.
 */
#include "platform/ShownPath.h"

#include <QUrl>
#include <algorithm>

#include "platform/CodePage.h"

namespace platform {

std::string ShownPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FolderPath(std::string folder)
{
    folder = ShownPath(std::move(folder));
    // A lone "/" is kept as the root, while "a//" becomes "a".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence of two or more bytes at `at`; 0 when none starts
// there (plain ASCII, a stray byte, an overlong form, a surrogate or a code beyond U+10FFFF).
size_t sequenceAt(const std::string& text, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // C0 and C1 would only give overlong two-byte forms, and F5 and above would start codes past
    // U+10FFFF, so they get length 0.
    size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
        if (!isContinuation(byte(at + i)))
            return 0;
    const unsigned char second = byte(at + 1);
    // E0 needs a second byte of A0 or more (else overlong); ED needs 9F or less (else a
    // surrogate); F0 needs 90 or more (else overlong); F4 needs 8F or less (else past U+10FFFF).
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

}  // namespace

QString ShownText(const std::string& text)
{
    QString shown;
    size_t plainFrom = 0;  // the bytes since the last UTF-8 sequence, read through the code page together
    for (size_t at = 0; at < text.size();) {
        // ASCII bytes stay in the plain run. "caf\xC3\xA9" gives "caf" through the code page and
        // then é from UTF-8, while a lone 0xE9 stays with the code page.
        const size_t length = static_cast<unsigned char>(text[at]) < 0x80 ? 0 : sequenceAt(text, at);
        if (length == 0) {
            ++at;
            continue;
        }
        shown += AnsiToQString(text.substr(plainFrom, at - plainFrom));
        shown += QString::fromUtf8(text.data() + at, static_cast<qsizetype>(length));
        at += length;
        plainFrom = at;
    }
    return shown + AnsiToQString(text.substr(plainFrom));
}

std::string HostText(const QString& text) { return text.toUtf8().toStdString(); }

std::string HostNameOfText(const std::string& text) { return HostText(AnsiToQString(text)); }

std::string TextOfHostName(const std::string& name) { return QStringToAnsi(ShownText(name)); }

QUrl HostFileUrl(const std::string& hostPath)
{
    // Every byte except '/' and unreserved characters becomes %XX, so spaces and non-UTF-8 bytes
    // survive the strict parse.
    const QByteArray path = QByteArray::fromStdString(hostPath).toPercentEncoding("/");
    return QUrl::fromEncoded((hostPath.starts_with('/') ? "file://" : "file:") + path, QUrl::StrictMode);
}

std::string HostPathOfFileUrl(const QUrl& url)
{
    QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    if (const QString host = url.host(QUrl::FullyEncoded); !host.isEmpty())
        encoded.prepend("//" + host.toLatin1());
    return QByteArray::fromPercentEncoding(encoded).toStdString();
}

}  // namespace platform
