#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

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
