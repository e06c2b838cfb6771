#include "platform/ProcessList.h"
#include "tests/support/FakeProcessList.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Starts a copy of `sleep` under the given file name and stops it at the end.
class NamedProcess {
public:
    NamedProcess(const QTemporaryDir& dir, const std::string& name)
    {
        const fs::path copy = fs::path(dir.path().toStdString()) / name;
        fs::copy_file("/bin/sleep", copy);
        fs::permissions(copy, fs::perms::owner_all);
        process_.start(QString::fromStdString(copy.string()), {"30"});
        started_ = process_.waitForStarted(10000);
    }
    ~NamedProcess()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    bool started() const { return started_; }

private:
    QProcess process_;
    bool started_ = false;
};

TEST(ProcessList, ComparesFileNamesExactly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    NamedProcess player(dir, "autorun.exe");
    NamedProcess longName(dir, "a-rather-long-program-name.exe");  // comm keeps 15 characters
    ASSERT_TRUE(player.started());
    ASSERT_TRUE(longName.started());

    ProcProcessList list;
    struct Case {
        std::string name;
        bool running;
    } cases[] = {
        {"autorun.exe", true},
        {"AUTORUN.EXE", false},
        {"autorun", false},
        {"a-rather-long-program-name.exe", true},
        {"a-rather-long-p", false},  // the cut comm alone proves nothing
        {"", false},
        {"no-such-program-here.exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.IsRunning(c.name), c.running) << c.name;
}

TEST(ProcessList, ATestReplacesTheServiceForAScope)
{
    auto fake = std::make_unique<FakeProcessList>();
    fake->Running.insert("autorun.exe");
    {
        ScopedProcessList scope(std::move(fake));
        EXPECT_TRUE(ProcessList().IsRunning("autorun.exe"));
        EXPECT_FALSE(ProcessList().IsRunning("Autorun.exe"));
    }
    EXPECT_NE(dynamic_cast<ProcProcessList*>(&ProcessList()), nullptr);
}

}  // namespace
