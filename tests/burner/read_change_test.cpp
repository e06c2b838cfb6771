// Source files that change while the burn reads them: rewritten in place at the same size, replaced
// under their name (by another file, or by a link), moved aside or removed. Each change comes at a
// fixed point between two blocks (the cache is held at two blocks, or the writer's progress report
// makes it), never by a race on time. Also what reading a file costs in system calls.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "burner/CacheThread.h"
#include "burner/ImageEntries.h"
#include "burner/LayoutHelpers.h"
#include "platform/scsi/EmulatedDisc.h"
#include "tests/burner/DriveTestSupport.h"
#include "tests/support/FreshProcess.h"

using namespace burner_test;

namespace read_change {
namespace {

constexpr int64_t kFileSize = 1000000;

// Writes `bytes` into the file at `offset` without changing its size, as a program rewriting its
// file in place does.
void RewriteInPlace(const std::string& path, int64_t offset, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), off_t(offset)), ssize_t(bytes.size()));
    ::close(fd);
}

// Puts a link to `target` in the place of `path` at once, as `ln -sf` over a rename does.
void LinkInPlace(const std::string& target, const std::string& path)
{
    std::filesystem::create_symlink(target, path + ".new-link");
    std::filesystem::rename(path + ".new-link", path);
}

struct CacheRead {
    std::string Error;
    std::string Data;
};

// Reads the one file through a cache of two blocks: it is primed once the file is open and its
// first blocks are read, and takes no more until the queue is drained. `meanwhile` runs then.
CacheRead ReadChangingFile(const std::string& path, const std::function<void()>& meanwhile)
{
    TFEntry file;
    file.SourcePath = path;
    file.IsoLength = kFileSize;
    const std::vector<TFEntry*> files{&file};
    TCriticalSection lock;
    TCacheThread cache(2 * kImageBlockSize, lock, kImageBlockSize, false, "", 0, SectorCount(kFileSize) * kSectorSize,
                       "", files);
    cache.Start();
    cache.WaitPrimed();
    EXPECT_EQ(cache.CurrentFile(), path);
    EXPECT_LT(cache.BytesQueued(), kFileSize) << "the file was read whole before the change";
    meanwhile();
    CacheRead read;
    std::vector<char> block(kImageBlockSize);
    for (int n; (n = cache.GetBlock(block.data())) != 0;) {
        if (n > 0)
            read.Data.append(block.data(), size_t(n));
        else
            std::this_thread::yield();
    }
    cache.WaitFor();
    read.Error = cache.ErrorText();
    return read;
}

}  // namespace

class ReadChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        ASSERT_TRUE(dir.isValid());
    }
    std::string Path(const std::string& rel) const { return dir.path().toStdString() + "/" + rel; }
    QTemporaryDir dir;
};

TEST_F(ReadChange, AFileChangedWhileItIsReadFailsTheJobNamingIt)
{
    const struct {
        const char* Name;
        std::function<void(const std::string& path, const std::string& other)> Change;
        const char* Expected;  // %s: the file
    } cases[] = {
        {"rewritten in place at the same size, behind the read",
         [](const std::string& path, const std::string&) { RewriteInPlace(path, 0, Bytes(4096, 90)); },
         "FILE \"%s\" WAS WRITTEN TO WHILE IT WAS READ"},
        {"rewritten in place at the same size, ahead of the read",
         [](const std::string& path, const std::string&) { RewriteInPlace(path, 700000, Bytes(300000, 91)); },
         "FILE \"%s\" WAS WRITTEN TO WHILE IT WAS READ"},
        {"turned into a link to another file of its size",
         [](const std::string& path, const std::string& other) { LinkInPlace(other, path); },
         "FILE \"%s\" WAS REPLACED WHILE IT WAS READ: ITS NAME NAMES ANOTHER FILE NOW"},
        {"saved anew under its name, at its size",
         [](const std::string& path, const std::string& other) { std::filesystem::rename(other, path); },
         "FILE \"%s\" WAS REPLACED WHILE IT WAS READ: ITS NAME NAMES ANOTHER FILE NOW"},
        {"turned into a link to a folder",
         [](const std::string& path, const std::string&) {
             LinkInPlace(std::filesystem::path(path).parent_path().string(), path);
         },
         "FILE \"%s\" WAS REPLACED WHILE IT WAS READ: ITS NAME NAMES ANOTHER FILE NOW"},
        {"removed", [](const std::string& path, const std::string&) { std::filesystem::remove(path); },
         "FILE \"%s\" IS GONE: IT WAS REMOVED OR RENAMED WHILE IT WAS READ"},
        {"cut to half", [](const std::string& path, const std::string&) { ASSERT_EQ(::truncate(path.c_str(), 500000), 0); },
         "FILE \"%s\" CHANGED SIZE AFTER IT WAS ADDED (1000000 BYTES THEN, 500000 NOW)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Path("Menü/clip.avi"), other = Path("other.bin");
        WriteFile(path, Bytes(size_t(kFileSize), 7));
        WriteFile(other, Bytes(size_t(kFileSize), 8));
        const CacheRead read = ReadChangingFile(path, [&] { c.Change(path, other); });
        EXPECT_EQ(read.Error, Format(c.Expected, {path}));
        std::filesystem::remove_all(Path("Menü"));
        std::filesystem::remove(other);
    }
}

// Moved aside and linked to under its old name: the name reaches the very file that is read, but
// the file was renamed while it was read, which its change time tells.
TEST_F(ReadChange, AFileMovedAsideAndLinkedToUnderItsNameFailsTheJob)
{
    const std::string path = Path("data.bin");
    WriteFile(path, Bytes(size_t(kFileSize), 3));
    const CacheRead read = ReadChangingFile(path, [&] {
        std::filesystem::rename(path, path + ".old");
        std::filesystem::create_symlink(path + ".old", path);
    });
    EXPECT_EQ(read.Error, "FILE \"" + path +
                              "\" CHANGED WHILE IT WAS READ: IT WAS RENAMED, LINKED, GIVEN OTHER PERMISSIONS OR ITS "
                              "TIMES WERE SET");
}

// What does not change the file leaves the read whole: another program reading it, a link that was
// there when the file was added, a file written just before it is read.
TEST_F(ReadChange, AFileLeftAloneIsReadWhole)
{
    const std::string data = Bytes(size_t(kFileSize), 4);
    const struct {
        const char* Name;
        bool ThroughLink;
        std::function<void(const std::string& path)> Meanwhile;
    } cases[] = {
        {"read by another program", false, [](const std::string& path) { EXPECT_EQ(ReadFile(path).size(), size_t(kFileSize)); }},
        {"named through a link made before", true, [](const std::string&) {}},
        {"written just before it is read", false, [](const std::string&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(Path("set"));
        const std::string real = Path("set/real.bin");
        WriteFile(real, data);
        std::string path = real;
        if (c.ThroughLink) {
            path = Path("set/link.bin");
            std::filesystem::create_symlink(real, path);
        }
        const CacheRead read = ReadChangingFile(path, [&] { c.Meanwhile(path); });
        EXPECT_EQ(read.Error, "");
        ASSERT_EQ(read.Data.size(), size_t(SectorCount(kFileSize) * kSectorSize));
        EXPECT_EQ(read.Data.substr(0, size_t(kFileSize)), data);
    }
}

namespace {

// Calls the writer's progress report makes between two blocks of the disc.
class BetweenBlocks : public IProgress {
public:
    explicit BetweenBlocks(std::function<void()> once) : once_(std::move(once)) {}
    void ReportProgress(int64_t, int64_t) override
    {
        if (!done_.exchange(true))
            once_();
    }
    void ReportText(const AnsiString&) override {}
    bool CancelRequested() const override { return false; }

private:
    std::function<void()> once_;
    std::atomic<bool> done_{false};
};

}  // namespace

// On a disc: after the first block is written, the file that the read-ahead is in the middle of
// (larger than its cache) is rewritten at its size, or turned into a link. The burn fails naming
// it, and no session is closed on the disc.
TEST_F(ReadChange, ABurnFailsWhenAFileChangesBetweenItsBlocks)
{
    const int64_t size = 12 << 20;
    const struct {
        const char* Name;
        std::function<void(const std::string& path, const std::string& other)> Change;
        const char* Expected;
    } cases[] = {
        {"rewritten at its size",
         [](const std::string& path, const std::string&) { RewriteInPlace(path, 0, Bytes(1 << 20, 70)); },
         "FILE \"%s\" WAS WRITTEN TO WHILE IT WAS READ"},
        {"turned into a link", [](const std::string& path, const std::string& other) { LinkInPlace(other, path); },
         "FILE \"%s\" WAS REPLACED WHILE IT WAS READ: ITS NAME NAMES ANOTHER FILE NOW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir project;
        const std::string root = project.path().toStdString();
        WriteFile(root + "/autorun.inf", "[autorun]\r\n");
        const std::string path = root + "/Vídeo/clip.avi", other = Path("other.avi");
        WriteFile(path, Bytes(size_t(size), 71));
        WriteFile(other, Bytes(size_t(size), 72));
        EmulatedDriveFiles drive("09");
        BoundDrive bound(drive);
        DriveLog log;
        ASSERT_TRUE(log.Open()) << log.All();
        log.Cdb.ResetImage(600000, 20000);
        AddFolderToImage(log.Cdb, root);
        BetweenBlocks hook([&] { c.Change(path, other); });
        log.Cdb.Progress = &hook;
        const SaveResult result = BurnAndWait(log.Cdb);
        log.Cdb.Progress = nullptr;
        EXPECT_EQ(result.Calls, 1);
        EXPECT_EQ(result.Error, Format(c.Expected, {path})) << log.All();
        UnloadASPI();  // the drive keeps its state beside the image
        EXPECT_EQ(platform::scsi::EmulatedDisc(0x09, drive.Image).Sessions().size(), 0u) << "a session was closed";
    }
}

namespace {

constexpr const char* kCountFlag = "PELLDRIN_COUNT_READ_CALLS";

struct CallCount {
    bool Ran = false;
    std::string Output;
    std::map<std::string, long> Calls;  // by name
};

// The system calls of a program run under strace -c.
CallCount CallsOf(const QStringList& program, const QProcessEnvironment& environment)
{
    QTemporaryDir out;
    const QString summary = out.filePath("calls.txt");
    QProcess strace;
    strace.setProcessEnvironment(environment);
    strace.setProcessChannelMode(QProcess::MergedChannels);
    strace.start("strace", QStringList{"-f", "-qq", "-c", "-o", summary,
                                       "-e", "trace=lseek,read,openat,open,close,fcntl,fstat,newfstatat,stat,lstat,statx"} +
                               program);
    CallCount count;
    count.Ran = strace.waitForFinished(120000) && strace.exitStatus() == QProcess::NormalExit && strace.exitCode() == 0;
    count.Output = strace.readAll().toStdString();
    std::istringstream in(ReadFile(summary.toStdString()));
    for (std::string line; std::getline(in, line);) {
        // "% time seconds usecs/call calls [errors] syscall": the count is the fourth field.
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;)
            f.push_back(w);
        if (f.size() >= 5 && std::isdigit(uint8_t(f[0][0])) && f.back() != "total")
            count.Calls[f.back()] = std::stol(f[3]);
    }
    return count;
}

}  // namespace

// The child of the count below: reads as many of the files its flag names ("<count>:<folder>")
// through the read-ahead.
TEST_F(ReadChange, CountedChildReadsItsFiles)
{
    const char* flag = std::getenv(kCountFlag);
    if (!flag)
        GTEST_SKIP() << "run by EachFileIsReadWithoutASeek";
    const std::string text = flag;
    const size_t colon = text.find(':');
    ASSERT_NE(colon, std::string::npos) << text;
    std::vector<TFEntry> entries(size_t(std::atoi(text.substr(0, colon).c_str())));
    std::vector<TFEntry*> files;
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].SourcePath = text.substr(colon + 1) + "/f" + std::to_string(i);
        entries[i].IsoLength = 100;
        files.push_back(&entries[i]);
    }
    TCriticalSection lock;
    TCacheThread cache(2 * kImageBlockSize, lock, kImageBlockSize, false, "", 0,
                       int64_t(files.size()) * kSectorSize, "", files);
    cache.Start();
    std::vector<char> block(kImageBlockSize);
    int64_t read = 0;
    for (int n; (n = cache.GetBlock(block.data())) != 0;) {
        if (n > 0)
            read += n;
        else
            std::this_thread::yield();
    }
    cache.WaitFor();
    EXPECT_EQ(cache.ErrorText(), "");
    EXPECT_EQ(read, int64_t(files.size()) * kSectorSize);
}

// Checking that a file is the one added and unchanged costs no seek: the open already learnt its
// size, and one look at its name after the read tells whether it changed. A file costs no more
// calls than the read had before it was checked at all: open, its status, one change of its
// flags, one read, close, and now the look at its name instead of a second flag call. Counted by
// strace over two runs of 200 and 1,200 files, so that what the program does besides drops out.
TEST_F(ReadChange, EachFileIsReadWithoutASeek)
{
    if (!HaveTool("strace"))
        GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
    for (int i = 0; i < 1200; ++i)
        WriteFile(Path("files/f" + std::to_string(i)), Bytes(100, unsigned(i)));
    QProcessEnvironment environment = ChildTestProgramEnvironment();
    // The leak check of an instrumented child refuses to run under a tracer and fails its exit.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    const auto run = [&](int files) {
        environment.insert(kCountFlag, QString::number(files) + ":" + QString::fromStdString(Path("files")));
        return CallsOf({QCoreApplication::applicationFilePath(), "--gtest_filter=ReadChange.CountedChildReadsItsFiles"},
                       environment);
    };
    if (!CallsOf({"true"}, environment).Ran)
        GTEST_SKIP() << "strace may not trace programs here";
    const CallCount few = run(200), many = run(1200);
    ASSERT_TRUE(few.Ran && many.Ran) << few.Output << many.Output;
    std::map<std::string, double> perFile;
    double total = 0;
    for (const auto& [name, count] : many.Calls) {
        const auto before = few.Calls.find(name);
        perFile[name] = double(count - (before == few.Calls.end() ? 0 : before->second)) / 1000.0;
        total += perFile[name];
    }
    std::string shown;
    for (const auto& [name, calls] : perFile)
        shown += name + " " + std::to_string(calls) + "\n";
    EXPECT_LT(perFile["lseek"], 0.01) << shown;
    EXPECT_LT(total, 6.05) << shown;
}

}  // namespace read_change
