#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/CodePage.h"
#include "platform/ShownPath.h"
#include "platform/SysException.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::vector<std::string> splitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool lexists(const std::string& hostPath)
{
    struct stat st;
    return ::lstat(hostPath.c_str(), &st) == 0;
}

// A stored name is UTF-8 when it was taken from the host, ANSI when it came from a project written
// on Windows; either way it is compared as text. A host name is read the same way: UTF-8 as a rule,
// but a disc mounted with a Latin-1 character set, or an old archive, names its files in the code
// page's bytes.
QString nameAsText(const std::string& name)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArray::fromStdString(name));
    return utf8.hasError() ? AnsiToQString(name) : text;
}

bool isAscii(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool sameAsciiIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// The entry of `folder` whose name equals `wanted` without regard to case; the first one in byte
// order when several differ only in case, so the choice never depends on directory order. Every
// new file's name is looked for this way, so two plain ASCII names are compared as bytes; only a
// name beyond ASCII is decoded as text.
std::string findIgnoringCase(const std::string& folder, const std::string& wanted)
{
    const bool asciiWanted = isAscii(wanted);
    const QString key = nameAsText(wanted);
    std::error_code ec;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        const bool same = asciiWanted && isAscii(name) ? sameAsciiIgnoringCase(name, wanted)
                                                       : nameAsText(name).compare(key, Qt::CaseInsensitive) == 0;
        if (same)
            matches.push_back(std::move(name));
    }
    if (matches.empty())
        return {};
    return *std::min_element(matches.begin(), matches.end());
}

std::string errnoText(int error)
{
    return std::strerror(error);
}

EFCreateError newEntryError(const std::string& folder, const std::string& name, int error)
{
    return EFCreateError("Cannot create file \"" + ShownPath(folder + "\\" + name) + "\". " + errnoText(error));
}

// Writes all of `bytes`, going on after short writes; 0, or the error that stopped it.
int writeAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// The file-creation mask, read without changing it (umask() would, for every thread at once).
mode_t processUmask()
{
    try {
        const std::string status = ReadFileBytes("/proc/self/status");
        const size_t at = status.find("\nUmask:");
        if (at != std::string::npos)
            return static_cast<mode_t>(std::stoul(status.substr(at + 8), nullptr, 8)) & 0777;
    } catch (const std::exception&) {
    }
    return 022;
}

std::mutex executableLock;
std::string executableOverride;

}  // namespace

std::string HostPath(const std::string& systemPath)
{
    std::string path = systemPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || lexists(path))
        return path;

    const bool absolute = path.front() == '/';
    const bool trailing = path.back() == '/';
    std::string resolved = absolute ? "/" : "";
    bool parentExists = true;
    for (const std::string& part : splitComponents(path)) {
        std::string next = resolved + part;
        if (parentExists && part != "." && part != ".." && !lexists(next)) {
            std::string match = findIgnoringCase(resolved, part);
            if (match.empty())
                parentExists = false;
            else
                next = resolved + match;
        }
        resolved = next + "/";
    }
    if (!trailing && resolved.size() > 1)
        resolved.pop_back();
    return resolved;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat st;
    return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat st;
    return ::lstat(HostPath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return ::lstat(HostPath(path).c_str(), &st) == 0 && (S_ISLNK(st.st_mode) || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

int64_t FileSize(const std::string& path)
{
    struct stat st;
    if (::stat(HostPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size;
}

PathKind KindOfPath(const std::string& path)
{
    struct stat st;
    if (::stat(HostPath(path).c_str(), &st) != 0)
        return errno == ENAMETOOLONG ? PathKind::TooLong : PathKind::Missing;
    if (S_ISREG(st.st_mode))
        return PathKind::RegularFile;
    return S_ISDIR(st.st_mode) ? PathKind::Directory : PathKind::Special;
}

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat st;
    if (::stat(HostPath(path).c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

namespace {

FileStamp stampOf(const struct stat& st)
{
    const auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{{uint64_t(st.st_dev), uint64_t(st.st_ino)}, int64_t(st.st_size),
                     std::max(ns(st.st_mtim), ns(st.st_ctim)), ns(st.st_mtim)};
}

}  // namespace

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    struct stat st;
    if (::stat(HostPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

std::optional<FolderStamps> StampsOfFolder(const std::string& path)
{
    const std::string host = HostPath(path);
    DIR* folder = ::opendir(host.empty() ? "." : host.c_str());
    if (!folder)
        return std::nullopt;
    FolderStamps stamps;
    struct stat st;
    if (::fstat(::dirfd(folder), &st) != 0) {
        ::closedir(folder);
        return std::nullopt;
    }
    stamps.Folder = FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
    while (const dirent* entry = ::readdir(folder)) {
        // The listing tells most file systems' folders apart without a lookup.
        if (entry->d_type == DT_DIR)
            continue;
        if (::fstatat(::dirfd(folder), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            stamps.Files.emplace_back(entry->d_name, stampOf(st));
    }
    ::closedir(folder);
    return stamps;
}

namespace {

// Reads an open regular file of `size` bytes (a guess: it may have changed) to its end; the error
// that stopped it otherwise. Closes the descriptor either way.
int readToEnd(int fd, int64_t size, std::string& bytes)
{
    bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    int error = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return error;
}

// Non-blocking so that a FIFO cannot hold the open; only regular files are read.
int openForReading(const std::string& hostPath)
{
    return ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

EFOpenError openError(const std::string& path, int error)
{
    return EFOpenError("Cannot open file \"" + ShownPath(path) + "\". " + errnoText(error));
}

}  // namespace

std::string ReadFileBytes(const std::string& path)
{
    int fd = openForReading(HostPath(path));
    if (fd < 0)
        throw openError(path, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        throw openError(path, error);
    }
    std::string bytes;
    if (const int error = readToEnd(fd, st.st_size, bytes))
        throw openError(path, error);
    return bytes;
}

bool SameFileBytes(const std::string& a, const std::string& b)
{
    const int first = openForReading(HostPath(a));
    const int second = first < 0 ? -1 : openForReading(HostPath(b));
    struct stat one {}, two {};
    bool same = second >= 0 && ::fstat(first, &one) == 0 && ::fstat(second, &two) == 0 && S_ISREG(one.st_mode) &&
                S_ISREG(two.st_mode) && one.st_size == two.st_size;
    std::vector<char> left(65536), right(65536);
    for (off_t done = 0; same && done < one.st_size;) {
        const size_t want = size_t(std::min<off_t>(one.st_size - done, off_t(left.size())));
        const auto readAll = [want](int fd, std::vector<char>& into) {
            for (size_t got = 0; got < want;) {
                const ssize_t n = ::read(fd, into.data() + got, want - got);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
                got += size_t(n);
            }
            return true;
        };
        same = readAll(first, left) && readAll(second, right) && std::memcmp(left.data(), right.data(), want) == 0;
        done += off_t(want);
    }
    if (second >= 0)
        ::close(second);
    if (first >= 0)
        ::close(first);
    return same;
}

bool FileHoldsBytes(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(HostPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                uint64_t(st.st_size) == bytes.size();
    std::vector<char> buffer(65536);
    for (size_t done = 0; same && done < bytes.size();) {
        const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        same = n > 0 && std::memcmp(buffer.data(), bytes.data() + done, size_t(n)) == 0;
        done += size_t(std::max<ssize_t>(n, 0));
    }
    // Nothing beyond: the file may have grown since it was looked at.
    char more;
    same = same && ::read(fd, &more, 1) == 0;
    ::close(fd);
    return same;
}

std::optional<RegularFile> ReadRegularFile(const std::string& path)
{
    RegularFile file;
    file.HostPath = path;
    std::replace(file.HostPath.begin(), file.HostPath.end(), '\\', '/');
    // The name as written is tried first; only a name not found so is matched without regard to case.
    int fd = openForReading(file.HostPath);
    int error = fd < 0 ? errno : 0;
    if (error == ENOENT || error == ENOTDIR) {
        std::string matched = HostPath(path);
        if (matched != file.HostPath) {
            file.HostPath = std::move(matched);
            fd = openForReading(file.HostPath);
            error = fd < 0 ? errno : 0;
        }
    }
    struct stat st;
    if (fd < 0) {
        // Only a regular file that is there and cannot be opened is an error; whatever cannot be
        // looked at (a missing file, an unsearchable folder, a loop of links) is no file.
        if (::stat(file.HostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            throw openError(path, error);
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    file.Identity = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
    file.Mode = unsigned(st.st_mode & 0777);
    if ((error = readToEnd(fd, st.st_size, file.Bytes)) != 0)
        throw openError(path, error);
    return file;
}

unsigned NewFileMode() { return 0666 & ~processUmask(); }

namespace {

// Marks the temporary name of a replacing write; see IsReplacementTempName.
constexpr char kReplacementMark[] = "~new~";
constexpr size_t kReplacementRandom = 6;

// Puts the finished temporary file in the target's place in one step. A rename over an existing
// file makes some file systems (ext4) flush the new content first, so that it survives a crash;
// a file the program throws away at its next start has no use for that, and exchanging the two
// names, then removing the old content under the temporary name, costs a fraction of it.
// `replacesFile` says that a regular file held the target's name when the write began: only such a
// file is exchanged, and one that turns out to be something else by then is swapped back.
bool putInPlace(const std::string& temp, const std::string& target, bool flushNeedless, bool replacesFile)
{
    if (flushNeedless && replacesFile &&
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        if (::unlink(temp.c_str()) == 0)
            return true;
        const int error = errno;
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
        errno = error;
        return false;
    }
    // No file there to exchange with, or a file system without the exchange.
    return ::rename(temp.c_str(), target.c_str()) == 0;
}

void replaceFileBytes(const std::string& path, const std::string& bytes, bool flushNeedless, bool followLink,
                      std::optional<unsigned> newMode = std::nullopt)
{
    auto fail = [&](int error) {
        return EFCreateError("Cannot create file \"" + ShownPath(path) + "\". " + errnoText(error));
    };
    std::string target = HostPath(path);
    std::error_code ec;
    if (followLink && fs::is_symlink(target, ec)) {
        // Replace the file the link names, not the link.
        fs::path real = fs::weakly_canonical(target, ec);
        if (!ec)
            target = real.string();
    }
    if (target.empty() || target.back() == '/')
        throw fail(EISDIR);

    struct stat st;
    mode_t mode;
    // Without following, a link at the target is no file to take the mode of: the rename below
    // replaces the link itself.
    const bool exists = (followLink ? ::stat(target.c_str(), &st) : ::lstat(target.c_str(), &st)) == 0 &&
                        !S_ISLNK(st.st_mode);
    if (newMode) {
        mode = *newMode & 0777;
    } else if (exists) {
        mode = st.st_mode & 07777;
    } else {
        mode = NewFileMode();
    }
    std::string temp;
    int fd = CreateReplacementBeside(target, mode, temp);
    if (fd < 0)
        throw fail(errno);
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error);
    };

    if (const int error = writeAll(fd, bytes))
        throw abandon(error);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        throw fail(error);
    }
    if (!putInPlace(temp, target, flushNeedless, exists && S_ISREG(st.st_mode))) {
        int error = errno;
        ::unlink(temp.c_str());
        throw fail(error);
    }
}

}  // namespace

int CreateReplacementBeside(const std::string& hostTarget, unsigned mode, std::string& temp)
{
    temp = hostTarget + kReplacementMark + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fchmod(fd, mode_t(mode)) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

bool IsReplacementTempName(const std::string& name, const std::string& fileName)
{
    const size_t mark = fileName.size();
    const size_t random = mark + sizeof kReplacementMark - 1;
    if (name.size() != random + kReplacementRandom || name.compare(mark, random - mark, kReplacementMark) != 0)
        return false;
    const auto sameLetter = [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); };
    if (!std::equal(fileName.begin(), fileName.end(), name.begin(), sameLetter))
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(random), name.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) != 0; });
}

void WriteFileBytes(const std::string& path, const std::string& bytes) { replaceFileBytes(path, bytes, false, true); }

void WriteFileBytesWithMode(const std::string& path, const std::string& bytes, unsigned mode)
{
    replaceFileBytes(path, bytes, false, true, mode);
}

void ReplaceFileBytes(const std::string& path, const std::string& bytes) { replaceFileBytes(path, bytes, false, false); }

void ReplaceFileBytesWithMode(const std::string& path, const std::string& bytes, unsigned mode)
{
    replaceFileBytes(path, bytes, false, false, mode);
}

void WriteScratchFileBytes(const std::string& path, const std::string& bytes)
{
    replaceFileBytes(path, bytes, true, false);
}

namespace {

// The host path of a new folder's entry; EFCreateError naming it for a name that is not one entry.
std::string newFolderEntry(const std::string& folder, const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw newEntryError(folder, name, EINVAL);
    return HostPath(folder) + "/" + name;
}

// Creates the new entry, replacing a file of that name by a new one: the old one may have another
// name, which must keep its content.
int createNewEntry(const std::string& path)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    // The creation mode is narrowed by the process's mask as for any new file.
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd >= 0 || errno != EEXIST)
        return fd;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
        return -1;
    }
    if (::unlink(path.c_str()) != 0)
        return -1;
    return ::open(path.c_str(), flags, 0666);
}

struct ProcessLinker : IFileLinker {
    int Link(const std::string& from, const std::string& to) override
    {
        return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0 ? 0 : errno;
    }
};

ServiceSlot<IFileLinker, ProcessLinker>& linkerSlot()
{
    static ServiceSlot<IFileLinker, ProcessLinker> slot;
    return slot;
}

}  // namespace

FileStamp WriteFileInNewFolder(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = newFolderEntry(folder, name);
    int fd = createNewEntry(path);
    if (fd < 0)
        throw newEntryError(folder, name, errno);
    struct stat st;
    int error = writeAll(fd, bytes);
    if (!error && ::fstat(fd, &st) != 0)
        error = errno;
    if (error) {
        ::close(fd);
        ::unlink(path.c_str());
        throw newEntryError(folder, name, error);
    }
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(path.c_str());
        throw newEntryError(folder, name, error);
    }
    return stampOf(st);
}

bool LinkFileInNewFolder(const std::string& folder, const std::string& name, const std::string& source,
                         unsigned mode, const FileIdentity* expected, FileStamp* madeStamp)
{
    const std::string path = newFolderEntry(folder, name);
    // The source is looked at as written first: it is a name the program made.
    std::string from = source;
    std::replace(from.begin(), from.end(), '\\', '/');
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0 && ((from = HostPath(source)).empty() || ::lstat(from.c_str(), &st) != 0))
        return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != mode)
        return false;
    const FileIdentity identity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
    if ((expected && !(identity == *expected)) || linkerSlot().Get().Link(from, path) != 0)
        return false;
    // The source's name may have been given to another file (or a link) since it was looked at: the
    // new entry must be the file that was checked.
    struct stat made;
    if (::lstat(path.c_str(), &made) == 0 && FileIdentity{uint64_t(made.st_dev), uint64_t(made.st_ino)} == identity) {
        if (madeStamp)
            *madeStamp = stampOf(made);
        return true;
    }
    ::unlink(path.c_str());
    return false;
}

std::unique_ptr<IFileLinker> SetFileLinker(std::unique_ptr<IFileLinker> linker)
{
    return linkerSlot().Set(std::move(linker));
}

void CopyToNewFile(const std::string& source, const std::string& dest)
{
    const int in = openForReading(HostPath(source));
    if (in < 0)
        throw openError(source, errno);
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(in);
        throw openError(source, error);
    }
    auto createError = [&](int error) {
        return EFCreateError("Cannot create file \"" + ShownPath(dest) + "\". " + errnoText(error));
    };
    const std::string to = HostPath(dest);
    const int out = to.empty() ? -1 : createNewEntry(to);
    if (out < 0) {
        const int error = to.empty() ? EINVAL : errno;
        ::close(in);
        throw createError(error);
    }
    // Whatever stops the copy, no part of it stays behind.
    auto abandon = [&] {
        const int error = errno;
        ::close(in);
        ::close(out);
        ::unlink(to.c_str());
        return error;
    };
    // A set-id bit would give the copy's owner's rights to whoever runs it: only the permission
    // bits travel.
    if (::fchmod(out, st.st_mode & 0777) != 0)
        throw createError(abandon());
    std::string buffer(size_t(1) << 20, '\0');
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw openError(source, abandon());
        if (n == 0)
            break;
        for (size_t done = 0; done < size_t(n);) {
            const ssize_t w = ::write(out, buffer.data() + done, size_t(n) - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                throw createError(abandon());
            done += size_t(w);
        }
    }
    ::close(in);
    if (::close(out) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        throw createError(error);
    }
}

std::string LastErrorText() { return errnoText(errno); }

bool ForceDirectories(const std::string& path)
{
    const std::string host = HostPath(path);
    if (host.empty())
        return false;
    std::error_code ec;
    fs::create_directories(host, ec);
    const int error = ec.value();
    if (fs::is_directory(host, ec))
        return true;
    errno = error ? error : ENOTDIR;  // the reason creating it failed, for the caller's message
    return false;
}

std::string MakeUniqueFolder(const std::string& prefix)
{
    std::string host = HostPath(prefix);
    if (host.empty())
        return {};
    host += "XXXXXX";
    // mkdtemp makes the folder under a name nobody could have taken before, with mode 0700; it
    // gets the mode of any folder made here.
    if (!::mkdtemp(host.data()))
        return {};
    ::chmod(host.c_str(), 0777 & ~processUmask());
    return prefix + host.substr(host.size() - 6);
}

bool DeleteFile(const std::string& path)
{
    const std::string host = HostPath(path);
    struct stat st;
    if (host.empty() || ::lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(host.c_str()) == 0;
}

bool CopyFile(const std::string& source, const std::string& dest, bool failIfExists)
{
    const std::string from = HostPath(source);
    const std::string to = HostPath(dest);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec) || fs::is_directory(to, ec))
        return false;
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec))
        return !failIfExists;
    auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return fs::copy_file(from, to, options, ec) && !ec;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    const std::string source = HostPath(from);
    std::string target = HostPath(to);
    if (source.empty() || target.empty() || !lexists(source))
        return false;
    if (lexists(target)) {
        std::error_code ec;
        if (!fs::equivalent(source, target, ec)) {
            errno = EEXIST;
            return false;  // the destination exists, as the system's rename refuses
        }
        // The same file under another spelling: a change of letter case only.
        std::string written = to;
        std::replace(written.begin(), written.end(), '\\', '/');
        target = (fs::path(target).parent_path() / fs::path(written).filename()).string();
    }
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    const std::string source = HostPath(from);
    const std::string target = HostPath(to);
    std::error_code ec;
    if (source.empty() || target.empty() || !lexists(source))
        return false;
    if (fs::is_directory(fs::symlink_status(target, ec))) {
        errno = EISDIR;
        return false;
    }
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool SetFileMode(const std::string& path, unsigned mode)
{
    const std::string host = HostPath(path);
    struct stat st;
    if (host.empty() || ::lstat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return ::chmod(host.c_str(), mode_t(mode)) == 0;
}

namespace {

// What a listing sorts names by first.
QString ListingKey(const std::string& name) { return QString::fromUtf8(name).toUpper(); }

}  // namespace

bool ListsBefore(const std::string& a, const std::string& b)
{
    const QString keyA = ListingKey(a), keyB = ListingKey(b);
    return keyA != keyB ? keyA < keyB : a < b;
}

std::vector<DirEntry> ListDirectory(const std::string& path)
{
    const std::string host = HostPath(path);
    std::vector<std::pair<QString, DirEntry>> keyed;
    std::error_code ec;
    for (fs::directory_iterator it(host.empty() ? "." : host, ec), end; !ec && it != end; it.increment(ec)) {
        DirEntry entry;
        entry.Name = it->path().filename().string();
        entry.IsHidden = !entry.Name.empty() && entry.Name[0] == '.';
        std::error_code statError;
        entry.IsDirectory = it->is_directory(statError) && !it->is_symlink(statError);
        if (!entry.IsDirectory && it->is_regular_file(statError))
            entry.Size = static_cast<int64_t>(it->file_size(statError));
        keyed.emplace_back(ListingKey(entry.Name), std::move(entry));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.Name < b.second.Name;
    });
    std::vector<DirEntry> result;
    result.reserve(keyed.size());
    for (auto& item : keyed)
        result.push_back(std::move(item.second));
    return result;
}

bool RemoveTree(const std::string& path)
{
    const std::string host = HostPath(path);
    if (host.empty())
        return false;
    std::error_code ec;
    const fs::path absolute = fs::absolute(host, ec).lexically_normal();
    if (ec || absolute == absolute.root_path())
        return false;
    // A path that reaches the root through links ("x/.." inside a link to "/") is refused too.
    const fs::path real = fs::weakly_canonical(absolute, ec);
    if (!ec && real == real.root_path())
        return false;
    if (!lexists(absolute.string()))
        return true;
    // remove_all examines entries with symlink_status: links are deleted, never entered.
    fs::remove_all(absolute, ec);
    return !ec && !lexists(absolute.string());
}

bool IsInsideFolder(const std::string& path, const std::string& folder)
{
    const std::string hostPath = HostPath(path);
    const std::string hostFolder = HostPath(folder);
    if (hostPath.empty() || hostFolder.empty())
        return false;
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(hostPath, ec), ec);
    if (ec)
        return false;
    const fs::path f = fs::weakly_canonical(fs::absolute(hostFolder, ec), ec);
    if (ec)
        return false;
    // Whole components: "/a/proj2" is not inside "/a/proj". An empty last element stands for a
    // trailing separator and says nothing.
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi) {
        if (fi->empty())
            continue;
        if (pi == p.end() || *pi != *fi)
            return false;
        ++pi;
    }
    return true;
}

bool IsLinkFreeInside(const std::string& path, const std::string& folder)
{
    std::string base = HostPath(folder);
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string host = HostPath(path);
    if (base.empty() || host.compare(0, base.size(), base) != 0 ||
        (host.size() > base.size() && host[base.size()] != '/' && base != "/"))
        return false;
    std::string walked = base;
    for (const std::string& part : splitComponents(host.substr(base.size()))) {
        if (part == "..")
            return false;
        walked += (walked.back() == '/' ? "" : "/") + part;
        struct stat st;
        if (::lstat(walked.c_str(), &st) != 0)
            return true;  // the rest is yet to be made
        if (S_ISLNK(st.st_mode))
            return false;
    }
    return true;
}

bool CanWriteInFolder(const std::string& path)
{
    std::string folder = HostPath(path);
    struct stat st;
    // A folder not made yet is made in the nearest one above it that is there.
    while (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        const size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos)
            folder = ".";
        else if (slash == 0)
            folder = "/";
        else
            folder.resize(slash);
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string JoinInside(const std::string& folder, const std::string& relative)
{
    std::string mapped = relative;
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    for (const std::string& part : splitComponents(mapped))
        if (part == "..")
            return {};
    if (mapped.find('\0') != std::string::npos)
        return {};
    std::string base = folder;
    while (!base.empty() && (base.back() == '\\' || base.back() == '/'))
        base.pop_back();
    size_t start = relative.find_first_not_of("\\/");
    if (start == std::string::npos)
        return base.empty() ? folder : base;
    return base + "\\" + relative.substr(start);
}

namespace {

bool inUse(const std::string& host)
{
    struct stat st;
    if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    int fd = ::open(host.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);  // lets go of a lock it took
    return locked;
}

}  // namespace

bool IsFileInUse(const std::string& path) { return inUse(HostPath(path)); }

FileRemoval DeleteFileUnlessInUse(const std::string& path)
{
    const std::string host = HostPath(path);
    struct stat st;
    if (host.empty() || ::lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FileRemoval::Failed;
    if (inUse(host))
        return FileRemoval::InUse;
    return ::unlink(host.c_str()) == 0 ? FileRemoval::Removed : FileRemoval::Failed;
}

bool RemoveEmptyFolder(const std::string& path)
{
    const std::string host = HostPath(path);
    return !host.empty() && ::rmdir(host.c_str()) == 0;
}

std::string ExecutablePath()
{
    {
        std::lock_guard<std::mutex> guard(executableLock);
        if (!executableOverride.empty())
            return executableOverride;
    }
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : ProgramFileOfLink(self.string());
}

std::string ProgramFileOfLink(const std::string& linkTarget)
{
    static const std::string deleted = " (deleted)";
    struct stat st;
    if (!linkTarget.ends_with(deleted) || ::lstat(linkTarget.c_str(), &st) == 0)
        return linkTarget;
    return linkTarget.substr(0, linkTarget.size() - deleted.size());
}

std::string ExecutableFolder()
{
    std::string path = ExecutablePath();
    std::replace(path.begin(), path.end(), '\\', '/');
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

void SetExecutablePathForTests(const std::string& path)
{
    std::lock_guard<std::mutex> guard(executableLock);
    executableOverride = path;
}

}  // namespace platform
