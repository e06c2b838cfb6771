// Erasing rewritable discs on the emulated drive: the command each medium gets, the progress and
// the one OnEraseDone.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "burner/AspiLoader.h"
#include "platform/scsi/EmulatedDisc.h"
#include "tests/burner/DriveTestSupport.h"

using namespace burner_test;

namespace {

struct EraseOutcome {
    bool Started = false;
    int Calls = 0;
    bool WithError = false;
};

EraseOutcome EraseAndWait(TMyCDB& cdb, uint8_t type)
{
    EnsureApp();
    EraseOutcome outcome;
    QEventLoop loop;
    cdb.OnEraseDone = [&](TMySCSIDevice*, bool withError) {
        ++outcome.Calls;
        outcome.WithError = withError;
        loop.quit();
    };
    outcome.Started = cdb.StartErase(type);
    if (outcome.Started) {
        EXPECT_TRUE(cdb.Erasing());
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(cdb.Erasing());
    return outcome;
}

}  // namespace

TEST(Erase, AQuickEraseBlanksACdRw)
{
    EmulatedDriveFiles drive("0A", "", "BusyMs=100\n");
    {
        BoundDrive bound(drive);
        DriveLog log;
        ASSERT_TRUE(log.Open());
        const EraseOutcome outcome = EraseAndWait(log.Cdb, 1);
        EXPECT_TRUE(outcome.Started);
        EXPECT_EQ(outcome.Calls, 1);
        EXPECT_FALSE(outcome.WithError);
        EXPECT_TRUE(log.Logged("--- STARTING ERASE PROCESS ON CD-RW AT 126X(22,160 KB/s)")) << log.All();
        const auto blanks = drive.Commands("A1");
        ASSERT_EQ(blanks.size(), 1u);
        EXPECT_EQ(blanks[0].substr(0, 4), "A111");
    }
    EXPECT_TRUE(platform::scsi::EmulatedDisc(0x0A, drive.Image).Sessions().empty());
}

TEST(Erase, ADiscThatCannotBeErasedReportsTheFailureOnce)
{
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    EXPECT_FALSE(log.Cdb.IsErasable());
    const EraseOutcome outcome = EraseAndWait(log.Cdb, 1);
    EXPECT_FALSE(outcome.Started);
    EXPECT_EQ(outcome.Calls, 1);
    EXPECT_TRUE(outcome.WithError);
}

TEST(Erase, AQuickEraseOfADvdPlusRwFormatsAndWritesZeros)
{
    EmulatedDriveFiles drive("1A");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    EXPECT_TRUE(log.Cdb.IsErasable());
    const EraseOutcome outcome = EraseAndWait(log.Cdb, 1);
    EXPECT_TRUE(outcome.Started);
    EXPECT_EQ(outcome.Calls, 1);
    const auto formats = drive.Commands("04");
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].substr(0, 12) + " " + formats[0].substr(13, 24), "041100000000 008200080023054098000000");
    EXPECT_EQ(drive.Commands("2A").size(), 65u);  // 2080 sectors
    EXPECT_EQ(log.Cdb.EraseProgress(), 0);
}

// A drive that does not become ready is waited for on the erase thread: the call returns at
// once with the erase under way, and the end, an error, arrives once through OnEraseDone. No
// erase command reaches a drive that never became ready.
TEST(Erase, TheWaitForADriveThatIsNotReadyRunsOnTheEraseThread)
{
    EnsureApp();
    EmulatedDriveFiles drive("0A", "[Faults]\n00@1=2/04/01x100000\n");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    int calls = 0;
    bool withError = false;
    log.Cdb.OnEraseDone = [&](TMySCSIDevice*, bool error) {
        ++calls;
        withError = error;
    };
    EXPECT_TRUE(log.Cdb.StartErase(1));
    EXPECT_TRUE(log.Cdb.Erasing());
    EXPECT_EQ(calls, 0);
    log.Cdb.AbortAndWait();  // the program closing: the waits end early and the thread is joined
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(withError);
    EXPECT_FALSE(log.Cdb.Erasing());
    EXPECT_TRUE(drive.Commands("A1").empty());
}
