#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFile>
#include <QGuiApplication>
#include <atomic>

#include "platform/ReadAhead.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TestApp.h"

using platform::ReadAhead;

// Runs in a fresh copy of the test program, where no text has been drawn and no font looked up yet.
TEST(FontConfigReadAheadChild, TheToolkitTakesTheConfigurationReadAhead)
{
    if (qEnvironmentVariableIsEmpty("FONT_READ_AHEAD_CHILD"))
        GTEST_SKIP() << "run by FontConfigReadAhead.TheFirstTextFindsTheConfigurationRead in a process of its own";
    ReadAhead ahead(platform::LoadFontConfiguration);
    TestApp();
    ahead.Wait();
    FcConfig* read = FcConfigGetCurrent();
    ASSERT_NE(read, nullptr);
    // The toolkit's font database fills itself and matches a face: a configuration it read or set up
    // again itself would replace the current one.
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_FALSE(QFontInfo(QFont("MS Sans Serif", 8)).family().isEmpty());
    EXPECT_EQ(FcConfigGetCurrent(), read);
}

TEST(FontConfigReadAhead, TheFirstTextFindsTheConfigurationRead)
{
    const FreshProcessRun child = RunInFreshProcess("FontConfigReadAheadChild.*", "FONT_READ_AHEAD_CHILD");
    EXPECT_TRUE(child.Passed()) << child.Output;
}

TEST(ReadAhead, AProgramEndingBeforeItWaitsEndsAfterTheWork)
{
    // A start that fails before the window system is reached leaves while the reading may still
    // run: the reader is waited for, not left to run into the program's end.
    { ReadAhead ahead(platform::LoadFontConfiguration); }
    ReadAhead ahead(platform::LoadFontConfiguration);
    ahead.Wait();
    ahead.Wait();  // a second wait returns at once
    EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

// Runs in a fresh copy of the test program: one that has ended no thread yet has no stack of one
// kept for the next.
TEST(ReadAheadChild, WithoutAThreadToBeHadTheStartGoesOnAndReadsNothingAhead)
{
    if (qEnvironmentVariableIsEmpty("READ_AHEAD_NO_THREAD_CHILD"))
        GTEST_SKIP() << "run by ReadAhead.WithoutAThreadToBeHadTheStartGoesOn in a process of its own";
    // No room for one more thread's stack: the address space is held to what the process maps now.
    QFile statm(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const rlim_t mapped = rlim_t(statm.readAll().split(' ').value(0).toLongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = mapped + (rlim_t(1) << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    std::atomic<bool> ran{false};
    bool built = false;
    {
        ReadAhead ahead([&] { ran = true; });
        built = true;
    }
    setrlimit(RLIMIT_AS, &before);
    EXPECT_TRUE(built);
    EXPECT_FALSE(ran);
}

TEST(ReadAhead, WithoutAThreadToBeHadTheStartGoesOn)
{
    const FreshProcessRun child = RunInFreshProcess("ReadAheadChild.*", "READ_AHEAD_NO_THREAD_CHILD");
    EXPECT_TRUE(child.Passed()) << child.Output;
}
