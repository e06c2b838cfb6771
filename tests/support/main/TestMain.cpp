// The entry of every test program: GoogleTest's, with the hang watch listening, so that a test that
// waits without an end fails alone and names what it waited on.
#include <gtest/gtest.h>

#include "tests/support/HangWatch.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    using std::chrono::seconds;
    // Far above any test's own time, even under the sanitizers on two busy cores; far below CTest's
    // limit for a whole share, so that the tests after a hung one still run.
    // PELLDRIN_TEST_HANG_SECONDS=0 runs without the watch and its thread: ThreadSanitizer refuses a
    // child that a multi-threaded process forks, and its runs are bounded by `timeout` instead.
    if (const auto limit = HangWatch::LimitFromEnvironment(seconds(180)))
        testing::UnitTest::GetInstance()->listeners().Append(new HangWatch(*limit, seconds(30)));
    return RUN_ALL_TESTS();
}
