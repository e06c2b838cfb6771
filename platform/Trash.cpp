#include "platform/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

ServiceSlot<ITrash, DesktopTrash>& trashSlot()
{
    static ServiceSlot<ITrash, DesktopTrash> trash;
    return trash;
}

// A name clash is settled by counting on; this many clashes means something else is wrong.
constexpr int kMaxNameAttempts = 10000;

bool IsRealFolder(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder (owner-only, as trash folders are) when it is missing; true when it is a real
// folder afterwards, not a link.
bool EnsureRealFolder(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec && IsRealFolder(path) && ::chmod(path.c_str(), 0700) == 0;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

ITrash& Trash()
{
    return trashSlot().Get();
}

std::unique_ptr<ITrash> SetTrash(std::unique_ptr<ITrash> trash)
{
    return trashSlot().Set(std::move(trash));
}

std::string HomeTrashFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/Trash";
}

std::string TrashInfoText(const std::string& originalPath, const QDateTime& deleted)
{
    // Escaped byte by byte: a name that is no UTF-8 keeps its own bytes ("Men\xFC" -> "Men%FC").
    const QByteArray path = QByteArray::fromStdString(originalPath).toPercentEncoding("/");
    return "[Trash Info]\nPath=" + path.toStdString() +
           "\nDeletionDate=" + deleted.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString() + "\n";
}

std::string TrashEntryName(const std::string& name, int attempt)
{
    return attempt <= 1 ? name : name + "." + std::to_string(attempt);
}

DesktopTrash::DesktopTrash(std::string trashFolder) : folder_(std::move(trashFolder)) {}

bool DesktopTrash::MoveToTrash(const std::string& path)
{
    const std::string host = HostPath(path);
    if (host.empty() || folder_.empty())
        return false;
    std::error_code ec;
    const fs::path absolute = fs::absolute(host, ec).lexically_normal();
    struct stat st;
    if (ec || absolute == absolute.root_path() || !absolute.has_filename() ||
        ::lstat(absolute.c_str(), &st) != 0)
        return false;
    const std::string files = folder_ + "/files";
    const std::string info = folder_ + "/info";
    if (!EnsureRealFolder(files) || !EnsureRealFolder(info))
        return false;
    const std::string infoText = TrashInfoText(absolute.string(), QDateTime::currentDateTime());
    const std::string name = absolute.filename().string();
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const std::string entry = TrashEntryName(name, attempt);
        const std::string infoPath = info + "/" + entry + ".trashinfo";
        // The info file claims the name: whoever creates it first owns the entry.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const std::string target = files + "/" + entry;
        struct stat existing;
        if (::lstat(target.c_str(), &existing) == 0) {
            ::close(fd);
            ::unlink(infoPath.c_str());
            continue;
        }
        const bool written = WriteAll(fd, infoText);
        ::close(fd);
        // rename() moves the entry itself: a link goes as a link, a folder with all it holds.
        if (!written || ::rename(absolute.c_str(), target.c_str()) != 0) {
            ::unlink(infoPath.c_str());
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace platform
