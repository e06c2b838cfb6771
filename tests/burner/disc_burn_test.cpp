// Burning onto the emulated drive, every writable profile, and reading the disc image back with
// the real disc tools. The journal shows what the drive was sent.
#include <gtest/gtest.h>

#include <QDir>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "burner/AspiLoader.h"
#include "burner/ImageFilling.h"
#include "burner/LayoutHelpers.h"
#include "platform/scsi/EmulatedDisc.h"
#include "tests/burner/DriveTestSupport.h"

using namespace burner_test;

namespace {

struct Project {
    QTemporaryDir Dir;
    std::string Root;
    explicit Project(unsigned seed, const std::string& prefix = "")
    {
        Root = Dir.path().toStdString();
        WriteFile(Root + "/" + prefix + "autorun.inf", "[autorun]\r\nopen=autorun.exe\r\n");
        WriteFile(Root + "/" + prefix + "autorun.exe", Bytes(70001, seed));  // spans two blocks, short last sector
        WriteFile(Root + "/AutoRunSrc/" + prefix + "page1.dat", Bytes(5000, seed + 1));
        WriteFile(Root + "/AutoRunSrc/deep/" + prefix + "Long name with spaces.txt", Bytes(123, seed + 2));
    }
};

// Field n (0: CDB, 1: data sent, 2: status, 3: sense) of a journal line.
std::string Field(const std::string& line, int n)
{
    std::istringstream in(line);
    std::string field;
    for (int i = 0; i <= n; ++i)
        in >> field;
    return field;
}

// Sessions the emulated disc holds closed, as its state file beside the image says.
size_t ClosedSessions(const EmulatedDriveFiles& drive, int profile)
{
    return platform::scsi::EmulatedDisc(profile, drive.Image).Sessions().size();
}

bool HaveDiscTools() { return HaveTool("xorriso") && HaveTool("isoinfo"); }

// Extracts the tree of the session at `sector` and compares every file with the project folders.
void ExpectReadsBack(const std::string& image, uint32_t sector, const std::vector<const Project*>& projects)
{
    QTemporaryDir out;
    const QString target = out.filePath("x");
    const ToolRun run = Run("xorriso", {"-abort_on", "FAILURE", "-load", "sbsector", QString::number(sector), "-indev",
                                        "stdio:" + QString::fromStdString(image), "-osirrox", "on", "-extract", "/",
                                        target});
    ASSERT_EQ(run.Exit, 0) << run.Out;
    for (const Project* p : projects) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(p->Root)) {
            if (!entry.is_regular_file())
                continue;
            const std::string relative = std::filesystem::relative(entry.path(), p->Root).string();
            EXPECT_EQ(ReadFile(target.toStdString() + "/" + relative), ReadFile(entry.path().string()))
                << relative << " of the session at " << sector;
        }
    }
    const ToolRun listing = Run("isoinfo", {"-i", QString::fromStdString(image), "-T", QString::number(sector), "-J", "-l"});
    EXPECT_EQ(listing.Exit, 0) << listing.Out;
    for (const Project* p : projects) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(p->Root)) {
            if (entry.is_regular_file()) {
                EXPECT_NE(listing.Out.find(entry.path().filename().string()), std::string::npos)
                    << entry.path().filename() << " is not listed by isoinfo:\n" << listing.Out;
            }
        }
    }
}

struct Burned {
    SaveResult Result;
    uint32_t SessionStart = 0;
    std::string Log;
};

Burned BurnProject(const Project& project, bool importLast = false, const std::function<void(TMyCDB&)>& adjust = {})
{
    DriveLog log;
    Burned burned;
    if (!log.Open()) {
        ADD_FAILURE() << "the emulated drive was not found: " << ASPILibraryError() << "\n" << log.All();
        return burned;
    }
    log.Cdb.ResetImage(600000, 20000);
    if (adjust)
        adjust(log.Cdb);
    if (importLast) {
        EXPECT_TRUE(log.Cdb.ImportSession(255, log.Cdb.RootDir())) << log.All();
    }
    AddFolderToImage(log.Cdb, project.Root);
    burned.Result = BurnAndWait(log.Cdb);
    burned.SessionStart = log.Cdb.SessionStart;
    burned.Log = log.All();
    return burned;
}

struct ProfileCase {
    const char* Profile;
    const char* Media;
};

const ProfileCase kWritable[] = {
    {"09", "CD-R"},   {"0A", "CD-RW"},  {"11", "DVD-R"},  {"12", "DVD-RAM"},  {"13", "DVD-RW"},
    {"14", "DVD-RW"}, {"1A", "DVD+RW"}, {"1B", "DVD+R"},  {"2B", "DVD+R DL"},
};

}  // namespace

TEST(DiscBurn, EveryWritableProfileReadsBackWithTheDiscTools)
{
    if (!HaveDiscTools())
        GTEST_SKIP() << "xorriso and isoinfo are not installed (scripts/setup.sh installs them)";
    EnsureApp();
    Project project(7);
    for (const ProfileCase& c : kWritable) {
        SCOPED_TRACE(c.Media);
        EmulatedDriveFiles drive(c.Profile);
        BoundDrive bound(drive);
        const Burned burned = BurnProject(project);
        ASSERT_EQ(burned.Result.Calls, 1);
        EXPECT_EQ(burned.Result.Error, "") << burned.Log;
        EXPECT_NE(burned.Log.find("--- STARTING WRITE PROCESS ON " + std::string(c.Media) + " AT "), std::string::npos)
            << burned.Log;
        ExpectReadsBack(drive.Image, burned.SessionStart, {&project});
        // No MODE SELECT carried the PS bit that MODE SENSE reports.
        for (const std::string& line : drive.Commands("55"))
            EXPECT_NE(Field(line, 1).substr(16, 2), "85") << line;
    }
}

TEST(DiscBurn, TheWriteParametersPageOfACdRFollowsTheDrive)
{
    EnsureApp();
    Project project(3);
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    const Burned burned = BurnProject(project);
    ASSERT_EQ(burned.Result.Error, "") << burned.Log;
    // The last page before the close: track-at-once with buffer underrun protection (41h), data
    // track with the next session allowed (C4h), mode 1 blocks, audio pause 150.
    std::string last;
    for (const std::string& line : drive.JournalLines()) {
        if (line.compare(0, 2, "55") == 0 && Field(line, 2) == "00")
            last = line;
        if (line.compare(0, 2, "5B") == 0)
            break;
    }
    ASSERT_FALSE(last.empty());
    const std::string page = Field(last, 1).substr(16);
    EXPECT_EQ(page.substr(0, 10), "053241C408") << last;
    EXPECT_EQ(page.substr(28, 4), "0096") << last;
    // CLOSE SESSION with the immediate bit, then the drive is found ready again.
    const auto closes = drive.Commands("5B");
    ASSERT_FALSE(closes.empty());
    EXPECT_EQ(closes.front().substr(0, 20), "5B010200000000000000");
}

TEST(DiscBurn, ASecondSessionKeepsTheFirstSessionsFilesAtTheirSectors)
{
    if (!HaveDiscTools())
        GTEST_SKIP() << "xorriso and isoinfo are not installed (scripts/setup.sh installs them)";
    EnsureApp();
    Project first(11), second(12, "new_");
    for (const char* profile : {"09", "1B", "1A"}) {
        SCOPED_TRACE(profile);
        EmulatedDriveFiles drive(profile);
        BoundDrive bound(drive);
        const Burned one = BurnProject(first);
        ASSERT_EQ(one.Result.Error, "") << one.Log;
        const Burned two = BurnProject(second, true);
        ASSERT_EQ(two.Result.Error, "") << two.Log;
        EXPECT_GT(two.SessionStart, one.SessionStart);
        ExpectReadsBack(drive.Image, one.SessionStart, {&first});
        ExpectReadsBack(drive.Image, two.SessionStart, {&first, &second});
        if (std::string(profile) == "1A") {
            // The front copy makes the newest tree the one plain readers find.
            const ToolRun plain = burner_test::Run("isoinfo", {"-i", QString::fromStdString(drive.Image), "-J", "-l"});
            EXPECT_NE(plain.Out.find("new_autorun.exe"), std::string::npos) << plain.Out;
            EXPECT_NE(plain.Out.find("page1.dat"), std::string::npos) << plain.Out;
        }
    }
}

// The README's read-back, run as written in the emulated disc's folder: the plain listing shows the
// first session, and the listing it gives for a later Write CD shows the last one.
TEST(DiscBurn, TheReadmesReadBackShowsTheFirstAndTheLastSession)
{
    if (!HaveDiscTools() || !HaveTool("awk"))
        GTEST_SKIP() << "xorriso, isoinfo or awk is not installed (scripts/setup.sh installs them)";
    EnsureApp();
    Project first(31), second(32, "new_");
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    ASSERT_EQ(BurnProject(first).Result.Error, "");
    const Burned two = BurnProject(second);
    ASSERT_EQ(two.Result.Error, "") << two.Log;
    const auto inDiscFolder = [&](const QString& command) {
        QProcess shell;
        shell.setWorkingDirectory(drive.Dir.path());
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start("sh", {"-c", command});
        shell.waitForFinished(60000);
        return shell.readAll().toStdString();
    };
    const std::string firstListing = inDiscFolder("isoinfo -i disc.img -l");
    EXPECT_NE(firstListing.find("AUTORUN.EXE;1"), std::string::npos) << firstListing;
    EXPECT_EQ(firstListing.find("NEW_AUTO"), std::string::npos) << firstListing;
    const std::string lastListing = inDiscFolder(
        "isoinfo -i disc.img -J -l -T $(awk '$1 == \"session\" { s = $2 } END { print s }' disc.img.state)");
    EXPECT_NE(lastListing.find("new_autorun.exe"), std::string::npos) << lastListing;
    EXPECT_NE(lastListing.find("new_Long name with spaces.txt"), std::string::npos) << lastListing;
}

TEST(DiscBurn, ADiscStateOutlivesTheProgramRun)
{
    EnsureApp();
    Project project(5);
    EmulatedDriveFiles drive("1B");
    {
        BoundDrive bound(drive);
        ASSERT_EQ(BurnProject(project).Result.Error, "");
    }
    BoundDrive again(drive);  // a new load reads the state kept beside the image
    DriveLog log;
    ASSERT_TRUE(log.Open());
    EXPECT_EQ(log.Cdb.RecordedSessionCount(), 1);
    EXPECT_EQ(log.Cdb.MediaCode(), media::DvdPlusR);
}

TEST(DiscBurn, SuccessIsReportedExactlyWhenASessionWasAdded)
{
    EnsureApp();
    Project project(9);
    const struct {
        const char* Name;
        const char* Profile;
        const char* Faults;
        const char* Error;  // "" for success
    } cases[] = {
        {"busy writes are retried", "09", "2A@3=2/04/08x3", ""},
        {"a busy front copy is retried", "1A", "2A@2=2/04/08x2", ""},
        {"a medium error fails", "09", "2A@3=3/0C/00", "WRITER ERROR [MEDIUM ERROR (WRITE ERROR)]"},
        {"a failing flush fails", "09", "35@1=3/0C/00x2", "WRITER ERROR [MEDIUM ERROR (WRITE ERROR)]"},
        {"a failing close fails", "09", "5B@1=3/72/00x2", "WRITER ERROR [MEDIUM ERROR (SESSION FIXATION ERROR)]"},
        {"a failing DVD+R session close fails", "1B", "5B@2=3/72/00", "WRITER ERROR [MEDIUM ERROR (SESSION FIXATION ERROR)]"},
        {"a failing DVD-R flush fails", "11", "35@1=4/44/00", "WRITER ERROR [HARDWARE ERROR (INTERNAL TARGET FAILURE)]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EmulatedDriveFiles drive(c.Profile, std::string("[Faults]\n") + c.Faults + "\n");
        BoundDrive bound(drive);
        const Burned burned = BurnProject(project);
        ASSERT_EQ(burned.Result.Calls, 1);
        EXPECT_EQ(burned.Result.Error, c.Error) << burned.Log;
        UnloadASPI();  // the drive keeps its state beside the image
        const size_t sessions = ClosedSessions(drive, std::stoi(c.Profile, nullptr, 16));
        if (std::string(c.Profile) != "1A") {
            EXPECT_EQ(sessions, std::string(c.Error).empty() ? 1u : 0u) << "a session was closed exactly on success";
        }
    }
}

// A burn that fails half way leaves a track written and never closed. The next burn is refused
// before anything is written, naming the track, the cause and what the disc still allows, both
// from the drive that wrote it and after a restart of the drive (a killed program); without that
// the drive refused the new session's first command with a bare sense text.
TEST(DiscBurn, ADiscLeftWithAnUnfinishedTrackIsRefusedNamingIt)
{
    EnsureApp();
    Project project(13);
    const struct {
        const char* Profile;
        const char* Track;
        const char* Advice;
    } cases[] = {
        {"09", "[54 SECTORS WRITTEN FROM SECTOR 0]", "USE ANOTHER DISC."},
        {"0A", "[54 SECTORS WRITTEN FROM SECTOR 0]", "ERASE THE DISC OR USE ANOTHER ONE."},
        {"11", "[64 SECTORS WRITTEN FROM SECTOR 0]", "USE ANOTHER DISC."},
        {"1B", "[64 SECTORS WRITTEN FROM SECTOR 0]", "USE ANOTHER DISC."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Profile);
        EmulatedDriveFiles drive(c.Profile, "[Faults]\n2A@3=3/0C/00\n");
        const std::string refusal = std::string("THE DISC HOLDS AN UNFINISHED TRACK ") + c.Track +
                                    ": AN EARLIER WRITE ENDED BEFORE IT CLOSED THE TRACK (AN ABORT, A KILLED PROGRAM, "
                                    "A POWER CUT), AND THE DISC TAKES NO NEW SESSION. " + c.Advice;
        {
            BoundDrive bound(drive);
            ASSERT_EQ(BurnProject(project).Result.Error, "WRITER ERROR [MEDIUM ERROR (WRITE ERROR)]");
            const size_t writes = drive.Commands("2A").size();
            const Burned again = BurnProject(project);
            EXPECT_EQ(again.Result.Error, refusal) << again.Log;
            EXPECT_EQ(drive.Commands("2A").size(), writes) << "the refused burn wrote";
        }
        BoundDrive restarted(drive);
        const size_t writes = drive.Commands("2A").size();
        EXPECT_EQ(BurnProject(project).Result.Error, refusal);
        EXPECT_EQ(drive.Commands("2A").size(), writes) << "the refused burn wrote";
    }
}

TEST(DiscBurn, AFailedWriteOnADvdPlusRwPutsThePreviousTreeBack)
{
    if (!HaveDiscTools())
        GTEST_SKIP() << "xorriso and isoinfo are not installed (scripts/setup.sh installs them)";
    EnsureApp();
    Project first(21), second(22, "new_");
    EmulatedDriveFiles drive("1A");
    {
        BoundDrive bound(drive);
        ASSERT_EQ(BurnProject(first).Result.Error, "");
    }
    // The second run fails on its second data write, after the front copy replaced the descriptors.
    drive.Rewrite("1A", "[Faults]\n2A@3=3/0C/00\n");
    BoundDrive bound(drive);
    const Burned failed = BurnProject(second, true);
    ASSERT_NE(failed.Result.Error, "");
    const ToolRun plain = burner_test::Run("isoinfo", {"-i", QString::fromStdString(drive.Image), "-J", "-l"});
    EXPECT_EQ(plain.Out.find("new_autorun.exe"), std::string::npos) << plain.Out;
    ExpectReadsBack(drive.Image, 0, {&first});
}

// A session larger than the room left on the disc is refused once the layout knows its size,
// naming both sizes, and the drive is sent nothing that writes: a write-once disc would be spoiled
// by a write the drive refuses at the end of the disc. The folder holds sparse files of a few
// gigabytes, never read.
TEST(DiscBurn, ASessionLargerThanTheDiscIsRefusedBeforeAnythingIsWritten)
{
    EnsureApp();
    for (const ProfileCase& c : kWritable) {
        SCOPED_TRACE(c.Profile);
        EmulatedDriveFiles drive(c.Profile);
        BoundDrive bound(drive);
        const int64_t capacity = platform::scsi::EmulatedDisc(std::stoi(c.Profile, nullptr, 16), drive.Image).Capacity();
        QTemporaryDir folder;
        int64_t total = 0;
        for (int i = 0; total <= capacity * 2048; ++i) {
            const std::string file = folder.filePath(QString("big%1.bin").arg(i)).toStdString();
            WriteFile(file, "");
            std::filesystem::resize_file(file, uintmax_t(3) << 30);
            total += int64_t(3) << 30;
        }
        DriveLog log;
        ASSERT_TRUE(log.Open()) << log.All();
        log.Cdb.ResetImage(600000, 20000);
        AddFolderToImage(log.Cdb, folder.path().toStdString());
        const SaveResult result = BurnAndWait(log.Cdb);
        EXPECT_EQ(result.Calls, 1);
        const AnsiString free = GroupedTwoDecimals(double(capacity) * 2048 / 1048576.0);
        EXPECT_EQ(result.Error.rfind("TOO MUCH DATA FOR THIS MODE [THE SESSION TAKES ", 0), 0u) << result.Error;
        EXPECT_NE(result.Error.find(", THE DISC HAS " + free + " MB FREE]"), std::string::npos) << result.Error;
        for (const char* writing : {"2A", "53", "5B", "35"})
            EXPECT_TRUE(drive.Commands(writing).empty()) << writing << " was sent:\n" << ReadFile(drive.Journal);
    }
}

// A session a sector or so larger than the room left reads as the room itself in megabytes: the
// refusal then gives both in sectors, which differ.
TEST(DiscBurn, ASessionJustOverTheRoomIsRefusedWithFiguresThatDiffer)
{
    EnsureApp();
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    const int64_t capacity = platform::scsi::EmulatedDisc(0x09, drive.Image).Capacity();
    QTemporaryDir folder;
    const std::string file = folder.filePath("big.bin").toStdString();
    WriteFile(file, "");
    // Burns a folder of one sparse file of that many sectors; the session's sectors as laid out.
    const auto burn = [&](int64_t sectors, int64_t& laidOut) {
        std::filesystem::resize_file(file, uintmax_t(sectors) * 2048);
        DriveLog log;
        EXPECT_TRUE(log.Open()) << log.All();
        log.Cdb.ResetImage(600000, 20000);
        AddFolderToImage(log.Cdb, folder.path().toStdString());
        const SaveResult result = BurnAndWait(log.Cdb);
        laidOut = log.Cdb.SectorsToWrite();
        return result.Error;
    };
    int64_t probe = 0;
    burn(capacity, probe);
    ASSERT_GT(probe, capacity);
    for (const int64_t over : {1, 2}) {
        SCOPED_TRACE(over);
        int64_t laidOut = 0;
        const std::string error = burn(capacity - (probe - capacity) + over, laidOut);
        ASSERT_EQ(laidOut, capacity + over);
        const AnsiString megabytes = GroupedTwoDecimals(double(capacity) * 2048 / 1048576.0) + " MB";
        ASSERT_EQ(GroupedTwoDecimals(double(capacity + over) * 2048 / 1048576.0) + " MB", megabytes);
        EXPECT_EQ(error, "TOO MUCH DATA FOR THIS MODE [THE SESSION TAKES " + megabytes + " (" +
                             std::to_string(capacity + over) + " SECTORS), THE DISC HAS " + megabytes + " (" +
                             std::to_string(capacity) + " SECTORS) FREE]");
        for (const char* writing : {"2A", "53", "5B", "35"})
            EXPECT_TRUE(drive.Commands(writing).empty()) << writing << " was sent:\n" << ReadFile(drive.Journal);
    }
}

// A source file cut after it was added fails the burn with words that say so, naming the file.
TEST(DiscBurn, ASourceFileCutBeforeItIsWrittenFailsTheBurnSayingItChangedSize)
{
    EnsureApp();
    Project project(51);
    EmulatedDriveFiles drive("1B");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open()) << log.All();
    log.Cdb.ResetImage(600000, 20000);
    AddFolderToImage(log.Cdb, project.Root);
    const std::string cut = project.Root + "/autorun.exe";
    std::filesystem::resize_file(cut, 4096);
    const SaveResult result = BurnAndWait(log.Cdb);
    EXPECT_EQ(result.Calls, 1);
    EXPECT_NE(result.Error.find("FILE \"" + cut + "\" CHANGED SIZE AFTER IT WAS ADDED (70001 BYTES THEN, 4096 NOW)"),
              std::string::npos)
        << result.Error;
    EXPECT_EQ(ClosedSessions(drive, 0x1B), 0u);
}

TEST(DiscBurn, ALastShortBlockGoesOutPaddedWithZeros)
{
    EnsureApp();
    Project project(31);
    EmulatedDriveFiles drive("1B");
    BoundDrive bound(drive);
    // Leave garbage in the emulated image past where the session ends.
    WriteFile(drive.Image, std::string(2048 * 400, '\xEE'));
    const Burned burned = BurnProject(project);
    ASSERT_EQ(burned.Result.Error, "") << burned.Log;
    const std::string image = ReadFile(drive.Image);
    const auto writes = drive.Commands("2A");
    ASSERT_FALSE(writes.empty());
    // Every write of a DVD is a whole block of 32 sectors; past the session's 300 sectors come zeros.
    for (const std::string& line : writes)
        EXPECT_EQ(line.substr(14, 4), "0020") << line;
    ASSERT_GE(image.size(), size_t(320) * 2048);
    EXPECT_EQ(image.substr(300 * 2048, 20 * 2048), std::string(20 * 2048, '\0'));
}

TEST(DiscBurn, RandomAbortsReportOnceAndJoinTheirThreads)
{
    EnsureApp();
    Project project(41);
    // A rewritable disc takes every run, also those after an aborted one left its session open.
    EmulatedDriveFiles drive("1A", "[Faults]\nDelay=1\n");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    std::mt19937 random(17);
    int aborted = 0;
    for (int run = 0; run < 200; ++run) {
        log.Cdb.ResetImage(600000, 20000);
        AddFolderToImage(log.Cdb, project.Root);
        int calls = 0;
        std::string error;
        QEventLoop loop;
        log.Cdb.OnWriteCd = [&](TMyCDB*, const AnsiString& e) {
            ++calls;
            error = e;
            loop.quit();
        };
        ASSERT_TRUE(log.Cdb.BurnImage());
        // Bound to this run's loop: a burn that ends first leaves no abort to fire in a later run
        // or test.
        QTimer::singleShot(int(random() % 40), &loop, [&] { log.Cdb.AbortWrite(); });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::processEvents();
        ASSERT_EQ(calls, 1) << "run " << run;
        EXPECT_TRUE(error.empty() || error == "OPERATION ABORTED BY USER") << error;
        aborted += !error.empty();
        EXPECT_FALSE(log.Cdb.Writing());
    }
    EXPECT_GT(aborted, 0);
}

TEST(DiscBurn, AnAbortEndsAWaitForABusyDriveAtOnce)
{
    EnsureApp();
    Project project(51);
    // The drive stays not ready after the first WRITE: the writer retries every 600 ms for ever.
    EmulatedDriveFiles drive("1B", "[Faults]\n2A@1=2/04/08x100000\n");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    AddFolderToImage(log.Cdb, project.Root);
    std::string error;
    int calls = 0;
    QEventLoop loop;
    std::chrono::steady_clock::time_point abortedAt;
    log.Cdb.OnWriteCd = [&](TMyCDB*, const AnsiString& e) {
        ++calls;
        error = e;
        loop.quit();
    };
    ASSERT_TRUE(log.Cdb.BurnImage());
    QTimer::singleShot(1500, &loop, [&] {
        abortedAt = std::chrono::steady_clock::now();
        log.Cdb.AbortWrite();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(error, "OPERATION ABORTED BY USER");
    EXPECT_LT(std::chrono::steady_clock::now() - abortedAt, std::chrono::seconds(3));
}

TEST(DiscBurn, TheWindowKeepsItsTimerWhileTheDriveIsSlow)
{
    EnsureApp();
    Project project(61);
    EmulatedDriveFiles drive("1B", "[Faults]\nDelay=100\n");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    AddFolderToImage(log.Cdb, project.Root);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    const auto started = std::chrono::steady_clock::now();
    const SaveResult result = BurnAndWait(log.Cdb);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(result.Error, "");
    // Ten writes of 100 ms: the event loop stayed free the whole time.
    EXPECT_GE(ticks, int(std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 50 / 3));
    EXPECT_GE(took, std::chrono::milliseconds(900));
}

TEST(DiscBurn, ANoDiscDriveFailsTheBurnWithTheDrivesReason)
{
    EnsureApp();
    Project project(71);
    EmulatedDriveFiles drive("");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    AddFolderToImage(log.Cdb, project.Root);
    const SaveResult result = BurnAndWait(log.Cdb);
    ASSERT_EQ(result.Calls, 1);
    EXPECT_EQ(result.Error, "WRITER ERROR [NOT READY (MEDIUM NOT PRESENT)]");
}

TEST(DiscBurn, EachMediumIsPreparedAndClosedAsItsKindNeeds)
{
    EnsureApp();
    Project project(81);
    const struct {
        const char* Profile;
        std::vector<std::string> Closes;   // CLOSE TRACK/SESSION command blocks, in order (a track is FFh)
        std::vector<std::string> Present;  // other command blocks the burn must have sent
    } cases[] = {
        {"09", {"5B010200000000000000"}, {}},
        {"11",
         {"5B01010000FF00000000", "5B01010000FF00000000", "5B010200000000000000"},
         {"530000000000000140000000", "BF0000000000000F00160000", "B60000000000000000001C00"}},
        {"14", {"5B010200000000000000"}, {"041100000000"}},
        {"1A", {"5B00030000FF00000000"}, {}},
        {"1B", {"5B00010000FF00000000", "5B000200000000000000"}, {}},
        {"2B", {"5B00010000FF00000000", "5B000200000000000000"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Profile);
        EmulatedDriveFiles drive(c.Profile);
        BoundDrive bound(drive);
        const Burned burned = BurnProject(project);
        ASSERT_EQ(burned.Result.Error, "") << burned.Log;
        std::vector<std::string> closes;
        for (const std::string& line : drive.Commands("5B"))
            closes.push_back(Field(line, 0));
        EXPECT_EQ(closes, c.Closes);
        std::vector<std::string> sent;
        for (const std::string& line : drive.JournalLines())
            sent.push_back(Field(line, 0));
        for (const std::string& cdb : c.Present)
            EXPECT_NE(std::find(sent.begin(), sent.end(), cdb), sent.end()) << cdb << " was not sent";
    }
}

namespace {

// The paths of a session's Joliet tree as isoinfo finds them, without the files' versions.
std::set<std::string> SessionPaths(const std::string& image, uint32_t sector)
{
    const ToolRun find = burner_test::Run(
        "isoinfo", {"-i", QString::fromStdString(image), "-T", QString::number(sector), "-J", "-j", "iso8859-1", "-f"});
    EXPECT_EQ(find.Exit, 0) << find.Out;
    std::set<std::string> paths;
    std::istringstream in(find.Out);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 2 && line.compare(line.size() - 2, 2, ";1") == 0)
            line.resize(line.size() - 2);  // a file's version
        if (!line.empty())
            paths.insert(line);
    }
    return paths;
}

}  // namespace

TEST(DiscBurn, EveryNameTheWriterKeptInOneSessionIsInTheNext)
{
    if (!HaveDiscTools())
        GTEST_SKIP() << "xorriso and isoinfo are not installed (scripts/setup.sh installs them)";
    EnsureApp();
    QTemporaryDir first, second;
    const std::string one = first.path().toStdString(), two = second.path().toStdString();
    // Files and folders of 100 to 110 characters, ASCII and not ("\xC3\xA9" is one character).
    for (int length = 100; length <= 110; ++length) {
        for (const std::string& unit : {std::string("n"), std::string("\xC3\xA9")}) {
            std::string stem, folder;
            for (int i = 0; i < length - 4; ++i)
                stem += unit;
            for (int i = 0; i < length; ++i)
                folder += unit;
            WriteFile(one + "/AutoRunSrc/" + stem + ".txt", Bytes(100, unsigned(length)));
            WriteFile(one + "/AutoRunSrc/" + folder + "/in.txt", Bytes(50, unsigned(length)));
        }
    }
    WriteFile(two + "/added.txt", Bytes(300, 9));
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    uint32_t firstStart = 0, secondStart = 0;
    {
        DriveLog log;
        ASSERT_TRUE(log.Open());
        UseCreateFileRules(log.Cdb);
        log.Cdb.ResetImage(600000, 20000);
        AddFolderToImage(log.Cdb, one);
        ASSERT_EQ(BurnAndWait(log.Cdb).Error, "") << log.All();
        firstStart = log.Cdb.SessionStart;
    }
    {
        DriveLog log;
        ASSERT_TRUE(log.Open());
        UseCreateFileRules(log.Cdb);
        log.Cdb.ResetImage(600000, 20000);
        ASSERT_TRUE(log.Cdb.ImportSession(255, log.Cdb.RootDir())) << log.All();
        EXPECT_NE(log.All().find(" LEFT OUT"), std::string::npos) << log.All();
        EXPECT_NE(log.All().find(", 0 LEFT OUT"), std::string::npos) << log.All();
        AddFolderToImage(log.Cdb, two);
        ASSERT_EQ(BurnAndWait(log.Cdb).Error, "") << log.All();
        secondStart = log.Cdb.SessionStart;
    }
    const std::set<std::string> kept = SessionPaths(drive.Image, firstStart);
    const std::set<std::string> next = SessionPaths(drive.Image, secondStart);
    // The writer kept file names up to 107 characters and every folder: 8 files and 11 folders of
    // each kind, with the folders' own files.
    size_t longFiles = 0;
    const std::string source = "/AutoRunSrc/";
    for (const std::string& path : kept)
        longFiles += path.rfind(source, 0) == 0 && path.find('/', source.size()) == std::string::npos &&
                     path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
    EXPECT_EQ(longFiles, 16u);
    for (const std::string& path : kept)
        EXPECT_EQ(next.count(path), 1u) << path << " of session 1 is missing from session 2";
    EXPECT_EQ(next.count("/added.txt"), 1u);
}
