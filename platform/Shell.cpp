/*
 * Carries out the shell's requests on a desktop: Open first sorts its target into web page,
 * program, document or nothing, then either starts the program with an argument list or hands an
 * address to QDesktopServices. Web addresses pass through webAddress, the same filter OpenUrl
 * uses, so only http and https addresses with a host reach the browser. A file counts as a program
 * only when stat shows a regular file with an execute bit and its first bytes are "#!" or the ELF
 * magic. The service lives in one function-local slot, which makes a DesktopShell at first use and
 * which SetShell can swap.
 */
#include "platform/Shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/DetachedProgram.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace platform {
namespace {

ServiceSlot<IShell, DesktopShell>& shellSlot()
{
    // A function-local static is constructed at its first call, so Shell can be used from any
    // point of the program's start.
    static ServiceSlot<IShell, DesktopShell> shell;
    return shell;
}

// A web address the shell may open, encoded; empty when the text is none.
std::string webAddress(const std::string& text)
{
    QString url = AnsiToQString(text).trimmed();
    if (url.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        url.prepend(QLatin1String("http://"));
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    // An address without a host (such as "http:" alone) or with any other scheme gives empty text,
    // which every caller reads as "not a web page".
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return {};
    return parsed.toEncoded(QUrl::FullyEncoded).toStdString();
}

// "scheme:" of two or more characters; a single letter would be a drive, which never occurs here.
bool hasScheme(const std::string& text)
{
    // A letter followed by one or more scheme characters, then a colon: "ftp:x" matches, while
    // "C:\x" does not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(AnsiToQString(text)).hasMatch();
}

}  // namespace

IShell& Shell()
{
    return shellSlot().Get();
}

std::unique_ptr<IShell> SetShell(std::unique_ptr<IShell> shell)
{
    return shellSlot().Set(std::move(shell));
}

namespace {

bool hasProgramHeader(const std::string& hostPath)
{
    // O_NONBLOCK keeps open from waiting on a FIFO or device, and O_CLOEXEC keeps the descriptor
    // out of programs started meanwhile.
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[4] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // A read of two or three bytes can still match "#!"; the ELF magic needs all four.
    return (n >= 2 && head[0] == '#' && head[1] == '!') ||
           (n == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F');
}

}  // namespace

bool IsProgramFile(const std::string& hostPath)
{
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
           hasProgramHeader(hostPath);
}

bool IsProgramWithoutExecuteBit(const std::string& hostPath)
{
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) == 0 &&
           hasProgramHeader(hostPath);
}

ShellTarget ClassifyOpenTarget(const std::string& pathOrUrl)
{
    if (pathOrUrl.empty())
        return {};
    const std::string web = webAddress(pathOrUrl);
    if (!web.empty())
        return {ShellTargetKind::WebPage, web};
    if (hasScheme(pathOrUrl))
        return {};

    std::error_code ec;
    // "a/../b" with the working folder "/x" becomes "/x/b"; if the working folder cannot be read,
    // the result is Nothing.
    const std::string host = std::filesystem::absolute(HostPath(pathOrUrl), ec).lexically_normal().string();
    if (ec)
        return {};
    struct stat st;
    if (::stat(host.c_str(), &st) != 0)
        return {};
    // Folders are documents too, and Open hands them to the desktop.
    if (S_ISDIR(st.st_mode))
        return {ShellTargetKind::Document, host};
    if (!S_ISREG(st.st_mode))
        return {};
    return {IsProgramFile(host) ? ShellTargetKind::Program : ShellTargetKind::Document, host};
}

QUrl MailtoUrl(const std::string& text)
{
    const QUrl url(QStringLiteral("mailto:") + AnsiToQString(text), QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

std::string WithoutMailAttachments(const std::string& text)
{
    const size_t query = text.find('?');
    if (query == std::string::npos)
        return text;
    std::string kept = text.substr(0, query);
    char separator = '?';
    size_t start = query + 1;
    // The comparison is `<=` so that the field after the last '&' is read. For text ending in '&',
    // one more pass reads an empty field, which the check below drops.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string field = text.substr(start, end - start);
        // The key is the part before '=', or the whole field when it has none. It is
        // percent-decoded, so "%61ttach" is caught as well. For example, "to?attach=f&subject=s"
        // gives "to?subject=s".
        const QByteArray key = QByteArray::fromPercentEncoding(QByteArray::fromStdString(field.substr(0, field.find('='))));
        const QByteArray name = key.trimmed().toLower();
        if (!field.empty() && name != "attach" && name != "attachment") {
            kept += separator;
            kept += field;
            separator = '&';
        }
        start = end + 1;
    }
    return kept;
}

bool DesktopShell::Open(const std::string& pathOrUrl, const std::string& params, const std::string& dir)
{
    const ShellTarget target = ClassifyOpenTarget(pathOrUrl);
    switch (target.Kind) {
    case ShellTargetKind::Program: {
        // The parameters are split as a command line is, and reach the program as UTF-8.
        std::vector<std::string> arguments;
        // Quotes group words: `"a b" c` gives two arguments.
        for (const QString& argument : QProcess::splitCommand(AnsiToQString(params)))
            arguments.push_back(QFile::encodeName(argument).toStdString());
        // An empty dir stays empty instead of going through HostPath.
        return StartDetachedProgram(target.Target, arguments, dir.empty() ? std::string() : HostPath(dir));
    }
    case ShellTargetKind::Document:
        // The shell ignores parameters for documents, and so do we.
        return QDesktopServices::openUrl(HostFileUrl(target.Target));
    case ShellTargetKind::WebPage:
        return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(target.Target)));
    case ShellTargetKind::Nothing:
        break;
    }
    // Nothing covers empty text, other schemes, missing paths and files that are neither regular
    // nor folders.
    return true;  // nothing asked for: nothing failed
}

void DesktopShell::Print(const std::string& path)
{
    const std::string host = HostPath(path);
    if (!FileExists(host))
        return;
    // Printing hands the file to lp found on the search path; a missing file or a missing lp does
    // nothing and reports nothing.
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return;
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(host, ec).string();
    if (!ec)
        StartDetachedProgram(QFile::encodeName(lp).toStdString(), {absolute}, {});
}

void DesktopShell::Explore(const std::string& folder)
{
    const std::string host = HostPath(folder);
    if (DirectoryExists(host))
        QDesktopServices::openUrl(HostFileUrl(host));
}

bool DesktopShell::Mail(const std::string& text)
{
    const QUrl url = MailtoUrl(text);
    // An empty URL means the text formed no address, and that counts as success.
    return url.isEmpty() || QDesktopServices::openUrl(url);
}

bool DesktopShell::OpenUrl(const std::string& url)
{
    const std::string web = webAddress(url);
    return web.empty() || QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(web)));
}

}  // namespace platform
