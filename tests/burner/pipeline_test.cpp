#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <thread>

#include "burner/CacheThread.h"
#include "burner/ImageEntries.h"
#include "burner/LayoutHelpers.h"
#include "BurnerTestSupport.h"
#include "tests/support/FakeProgress.h"

using namespace burner_test;

namespace {

const std::vector<TFEntry*> kNoFiles;

// Drains a cache through the copying GetBlock, recording each block's size.
std::string Drain(TCacheThread& cache, std::vector<int>* sizes = nullptr)
{
    std::string all;
    std::vector<char> block(kImageBlockSize);
    for (;;) {
        const int n = cache.GetBlock(block.data());
        if (n == 0)
            break;
        if (n < 0) {
            std::this_thread::yield();
            continue;
        }
        all.append(block.data(), size_t(n));
        if (sizes)
            sizes->push_back(n);
    }
    return all;
}

class Pipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        ASSERT_TRUE(dir.isValid());
    }
    std::string Path(const std::string& rel) const { return dir.path().toStdString() + "/" + rel; }
    // A project of a few files, about 3 MB.
    void MakeProject()
    {
        WriteFile(Path("proj/autorun.inf"), "[autorun]\r\nopen=autorun.exe\r\n");
        WriteFile(Path("proj/AutoRunSrc/big.bin"), Bytes(2500000, 1));
        WriteFile(Path("proj/AutoRunSrc/small.txt"), Bytes(5000, 2));
        WriteFile(Path("proj/Data/empty.txt"), "");
        WriteFile(Path("proj/Data/mid.dat"), Bytes(300000, 3));
    }
    void Fill(TMyCDB& cdb) { AddFolderToImage(cdb, Path("proj")); }
    QTemporaryDir dir;
};

TEST_F(Pipeline, GetBlockStreamsTheSavedImage)
{
    MakeProject();
    Recorded r;
    Fill(r.Cdb);
    const SaveResult saved = SaveAndWait(r.Cdb, Path("out.iso"));
    ASSERT_EQ(saved.Calls, 1);
    ASSERT_EQ(saved.Error, "");
    const std::string image = ReadFile(Path("out.iso"));

    // The same layout streamed by a cache alone; only the times of its header differ.
    r.Cdb.BuildLayout(true, nullptr);
    r.Cdb.WriteDescriptors();
    const std::string header = r.Cdb.HeaderStream().Bytes();
    TCacheThread cache(2097152, r.Cdb.CriticalSection(), kImageBlockSize, true, "", 0,
                       r.Cdb.VolumeEnd * kSectorSize, header, r.Cdb.Tree().FileTable);
    cache.Start();
    std::vector<int> sizes;
    const std::string streamed = Drain(cache, &sizes);
    cache.WaitFor();
    EXPECT_EQ(cache.ErrorText(), "");
    ASSERT_EQ(streamed.size(), image.size());
    EXPECT_EQ(streamed.substr(0, header.size()), header);
    EXPECT_TRUE(streamed.compare(header.size(), std::string::npos, image, header.size(), std::string::npos) == 0);
    for (size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], kImageBlockSize);
    EXPECT_EQ(image.size(), size_t(r.Cdb.SectorsToWrite()) * 2048);
    EXPECT_EQ(r.Cdb.BytesWritten(), int64_t(image.size()));
    const std::string big = ReadFile(Path("proj/AutoRunSrc/big.bin"));
    EXPECT_NE(image.find(big.substr(0, 4096)), std::string::npos);
}

TEST_F(Pipeline, AShortSessionIsPaddedToThreeHundredSectors)
{
    TCriticalSection lock;
    TCacheThread cache(4194304, lock, kImageBlockSize, true, "", 0, 100 * 2048, std::string(100 * 2048, 'h'), kNoFiles);
    cache.Start();
    std::vector<int> sizes;
    const std::string all = Drain(cache, &sizes);
    cache.WaitFor();
    ASSERT_EQ(all.size(), 614400u);
    EXPECT_EQ(all.substr(204800), std::string(409600, '\0'));
    EXPECT_EQ(sizes.size(), 10u);  // nine full blocks and 24,576 bytes
    EXPECT_EQ(sizes.back(), 24576);
    EXPECT_EQ(cache.BytesRemaining(), 0);
}

TEST_F(Pipeline, AFileCompletesTheBlockTheHeaderStarted)
{
    WriteFile(Path("f.bin"), Bytes(5000, 9));
    TFEntry file;
    file.SourcePath = Path("f.bin");
    file.IsoLength = 5000;
    TFEntry empty;
    empty.SourcePath = Path("f.bin");
    TFEntry folder;
    folder.Attributes = faDirectory;
    folder.IsoLength = 2048;
    const std::vector<TFEntry*> files{&folder, &empty, &file};
    TCriticalSection lock;
    TCacheThread cache(4194304, lock, kImageBlockSize, false, "", 0, 43 * 2048, std::string(40 * 2048, 'h'), files);
    EXPECT_EQ(cache.GetBlock(std::vector<char>(kImageBlockSize).data()), -1);  // nothing queued yet
    cache.Start();
    std::vector<int> sizes;
    const std::string all = Drain(cache, &sizes);
    cache.WaitFor();
    EXPECT_EQ(sizes, (std::vector<int>{65536, 8 * 2048 + 3 * 2048}));
    EXPECT_EQ(all.substr(40 * 2048, 5000), Bytes(5000, 9));
    EXPECT_EQ(all.substr(40 * 2048 + 5000), std::string(1144, '\0'));
    EXPECT_EQ(cache.GetBlock(std::vector<char>(kImageBlockSize).data()), 0);
}

TEST_F(Pipeline, AbortEmptiesAFullQueue)
{
    TCriticalSection lock;
    TCacheThread cache(2097152, lock, kImageBlockSize, false, "", 0, 8 << 20, std::string(8 << 20, 'h'), kNoFiles);
    cache.Start();
    cache.WaitPrimed();
    EXPECT_GE(cache.MostBlocksInUse(), cache.MaxBlocks() - 1);
    cache.Abort();
    std::vector<char> block(kImageBlockSize);
    EXPECT_EQ(cache.GetBlock(block.data()), 0);
    cache.WaitFor();
    EXPECT_EQ(cache.ErrorText(), "OPERATION ABORTED BY USER");
    EXPECT_LE(cache.MostBlocksInUse(), cache.MaxBlocks());
}

// The ring never holds more than CacheSize / block size blocks, however much is written.
TEST_F(Pipeline, TheQueueStaysWithinTheCacheSize)
{
    MakeProject();
    WriteFile(Path("proj/more.bin"), Bytes(6000000, 4));
    TMyCDB cdb;
    cdb.SetCacheSize(2097152);
    Fill(cdb);
    FakeProgress progress;
    cdb.Progress = &progress;
    cdb.OnShowMessage = nullptr;
    const SaveResult saved = SaveAndWait(cdb, Path("out.iso"));
    ASSERT_EQ(saved.Error, "");
    EXPECT_GE(cdb.CacheBlocksUsed(), 2);
    EXPECT_LE(cdb.CacheBlocksUsed(), 2097152 / kImageBlockSize);
    const std::vector<int64_t> positions = progress.PositionsSoFar();
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), cdb.SectorsToWrite() * 2048);
    EXPECT_EQ(progress.LastTotal, cdb.SectorsToWrite() * 2048);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
}

struct FailureCase {
    const char* name;
    std::function<void(const std::string& folder)> spoil;  // after filling, before writing
    std::string expected;                                   // %s: the file in question
};

TEST_F(Pipeline, ASourceFileThatCannotBeReadInFullFailsTheJob)
{
    const FailureCase cases[] = {
        {"removed", [](const std::string& f) { std::filesystem::remove(f + "/AutoRunSrc/big.bin"); },
         "FILE \"%s/AutoRunSrc/big.bin\" IS GONE: IT WAS REMOVED OR RENAMED AFTER IT WAS ADDED"},
        {"a folder now",
         [](const std::string& f) {
             std::filesystem::remove(f + "/Data/mid.dat");
             std::filesystem::create_directory(f + "/Data/mid.dat");
         },
         "FILE \"%s/Data/mid.dat\" IS A FOLDER NOW: IT WAS REPLACED AFTER IT WAS ADDED"},
        {"shrunk", [](const std::string& f) { ASSERT_EQ(truncate((f + "/Data/mid.dat").c_str(), 1000), 0); },
         "FILE \"%s/Data/mid.dat\" CHANGED SIZE AFTER IT WAS ADDED (300000 BYTES THEN, 1000 NOW)"},
        // A file that grew would go on the disc cut to the length it had when it was added.
        {"grown", [](const std::string& f) { ASSERT_EQ(truncate((f + "/AutoRunSrc/small.txt").c_str(), 7000), 0); },
         "FILE \"%s/AutoRunSrc/small.txt\" CHANGED SIZE AFTER IT WAS ADDED (5000 BYTES THEN, 7000 NOW)"},
    };
    for (const FailureCase& c : cases) {
        std::filesystem::remove_all(Path("proj"));
        MakeProject();
        TMyCDB cdb;
        Fill(cdb);
        c.spoil(Path("proj"));
        const SaveResult saved = SaveAndWait(cdb, Path("out.iso"));
        EXPECT_EQ(saved.Calls, 1) << c.name;
        EXPECT_EQ(saved.Error, Format(c.expected, {Path("proj")})) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Path("out.iso"))) << c.name << ": the unfinished image stays";
    }
}

// A file written to while the cache reads it: the cache is held at two blocks, so the change comes
// after the file was opened and before its last block was read. Either way the disc would not hold
// the file as it is now.
TEST_F(Pipeline, AFileThatChangesSizeWhileItIsReadFailsTheJob)
{
    const struct {
        const char* Name;
        int64_t NewSize;
    } cases[] = {{"grown", 1002000}, {"shrunk", 500000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Path("growing.bin");
        WriteFile(path, Bytes(1000000, 7));
        TFEntry file;
        file.SourcePath = path;
        file.IsoLength = 1000000;
        const std::vector<TFEntry*> files{&file};
        TCriticalSection lock;
        TCacheThread cache(2 * kImageBlockSize, lock, kImageBlockSize, false, "", 0, 489 * 2048, "", files);
        cache.Start();
        cache.WaitPrimed();  // the ring is full: the file is open and at most three blocks of it are read
        ASSERT_EQ(cache.CurrentFile(), path);
        ASSERT_LT(cache.BytesQueued(), 1000000);
        ASSERT_EQ(truncate(path.c_str(), c.NewSize), 0);
        Drain(cache);
        cache.WaitFor();
        EXPECT_EQ(cache.ErrorText(), "FILE \"" + path + "\" CHANGED SIZE AFTER IT WAS ADDED (1000000 BYTES THEN, " +
                                         std::to_string(c.NewSize) + " NOW)");
    }
}

// The image goes where a plain write through its name would go: through a link, or a chain of
// them (a relative one read from its own folder), to the file it names, made when it is not there
// yet; the links stay links. A name that leads nowhere is an error naming the image and the cause.
TEST_F(Pipeline, AnImageGoesWhereAWriteThroughItsNameGoes)
{
    struct Link {
        const char* At;  // in the test's folder
        std::string To;  // as stored in the link; "@" stands for the test's folder
    };
    const struct {
        const char* Name;
        std::vector<Link> Links;
        const char* Chosen;  // the name the image is given
        const char* Lands;   // where it is written; null when it fails
        const char* Cause;   // the failure's cause
    } cases[] = {
        {"a missing folder", {}, "Imágenes/ciencias.iso", nullptr, "No such file or directory"},
        {"a link to a file not made yet", {{"enlace.iso", "discos/ciencias.iso"}}, "enlace.iso",
         "discos/ciencias.iso", nullptr},
        {"a link by its full path", {{"entero.iso", "@/discos/日本.iso"}}, "entero.iso", "discos/日本.iso", nullptr},
        // The second link's target is read from the second link's folder, not the first one's.
        {"a chain of links", {{"uno.iso", "discos/dos.iso"}, {"discos/dos.iso", "tres.iso"}}, "uno.iso",
         "discos/tres.iso", nullptr},
        {"a link to an image written before", {{"actual.iso", "discos/viejo.iso"}}, "actual.iso", "discos/viejo.iso",
         nullptr},
        {"a link into a missing folder", {{"perdido.iso", "Imágenes/ciencias.iso"}}, "perdido.iso", nullptr,
         "No such file or directory"},
        {"a link to itself", {{"lazo.iso", "lazo.iso"}}, "lazo.iso", nullptr, "Too many levels of symbolic links"},
    };
    MakeProject();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir place;
        const std::string root = place.path().toStdString();
        std::filesystem::create_directory(root + "/discos");
        WriteFile(root + "/discos/viejo.iso", "an earlier image");
        for (const Link& link : c.Links) {
            std::string to = link.To;
            if (to.rfind('@', 0) == 0)
                to.replace(0, 1, root);
            ASSERT_EQ(symlink(to.c_str(), (root + "/" + link.At).c_str()), 0) << link.At;
        }
        TMyCDB cdb;
        Fill(cdb);
        const std::string chosen = root + "/" + c.Chosen;
        const SaveResult saved = SaveAndWait(cdb, chosen);
        EXPECT_EQ(saved.Calls, 1);
        if (c.Lands) {
            EXPECT_EQ(saved.Error, "");
            const std::filesystem::path lands = root + "/" + c.Lands;
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lands)));
            EXPECT_EQ(std::filesystem::file_size(lands), uint64_t(cdb.SectorsToWrite()) * 2048);
        } else {
            EXPECT_EQ(saved.Error, "CAN'T CREATE FILE \"" + chosen + "\" (" + c.Cause + ")");
        }
        for (const Link& link : c.Links) {
            std::error_code ec;
            EXPECT_TRUE(std::filesystem::is_symlink(root + "/" + link.At)) << link.At << " is no longer a link";
            std::string to = link.To;
            if (to.rfind('@', 0) == 0)
                to.replace(0, 1, root);
            EXPECT_EQ(std::filesystem::read_symlink(root + "/" + link.At, ec).string(), to) << link.At;
        }
        // Nothing else was made, and no temporary file was left.
        std::vector<std::string> made;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (!entry.is_symlink() && entry.is_regular_file())
                made.push_back(std::filesystem::relative(entry.path(), root).string());
        std::sort(made.begin(), made.end());
        std::vector<std::string> expected{"discos/viejo.iso"};
        if (c.Lands && expected[0] != c.Lands)
            expected.push_back(c.Lands);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(made, expected);
    }
}

// A full disc and a file-size limit look alike to the writer: the write falls short.
TEST_F(Pipeline, AFileSizeLimitIsAnErrorNamingTheFile)
{
    MakeProject();
    TMyCDB cdb;
    Fill(cdb);
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult saved = SaveAndWait(cdb, Path("out.iso"));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(saved.Calls, 1);
    EXPECT_EQ(saved.Error.rfind("CAN'T WRITE FILE \"" + Path("out.iso") + "\"", 0), 0u) << saved.Error;
    EXPECT_FALSE(std::filesystem::exists(Path("out.iso")));
}

// Aborts at random moments, by AbortWrite and by the progress receiver: each job reports once,
// either success with a whole image or the abort with no image left behind.
TEST_F(Pipeline, RandomAbortsReportOnceAndLeaveNoHalfImage)
{
    MakeProject();
    std::mt19937 random(20261212);
    int aborted = 0, finished = 0;
    for (int round = 0; round < 200; ++round) {
        TMyCDB cdb;
        cdb.SetCacheSize(2097152);
        Fill(cdb);
        FakeProgress progress(round % 2 ? int64_t(random() % 60) : -1);
        cdb.Progress = &progress;
        // The abort is bound to this round: a save that ends first leaves none to fire later.
        QObject thisRound;
        if (round % 2 == 0)
            QTimer::singleShot(int(random() % 4), &thisRound, [&cdb] { cdb.AbortWrite(); });
        const SaveResult saved = SaveAndWait(cdb, Path("out.iso"));
        ASSERT_EQ(saved.Calls, 1) << round;
        if (saved.Error.empty()) {
            ++finished;
            EXPECT_EQ(std::filesystem::file_size(Path("out.iso")), uint64_t(cdb.SectorsToWrite()) * 2048) << round;
        } else {
            ++aborted;
            EXPECT_EQ(saved.Error, "OPERATION ABORTED BY USER") << round;
            EXPECT_FALSE(std::filesystem::exists(Path("out.iso"))) << round;
        }
        EXPECT_FALSE(cdb.Writing());
        std::filesystem::remove(Path("out.iso"));
    }
    EXPECT_GT(aborted, 0);
}

TEST_F(Pipeline, DestroyingTheComponentDuringAJobJoinsItsThreads)
{
    MakeProject();
    // A large sparse file keeps the job running when the component goes, however loaded the machine.
    WriteFile(Path("proj/Data/huge.bin"), "");
    std::filesystem::resize_file(Path("proj/Data/huge.bin"), 1LL << 30);
    int calls = 0;
    {
        TMyCDB cdb;
        Fill(cdb);
        cdb.OnWriteCd = [&](TMyCDB*, const AnsiString&) { ++calls; };
        cdb.SaveIsoFile(Path("out.iso"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(std::filesystem::exists(Path("out.iso")));
}

}  // namespace
