/*
 * Runs this test program again as a child with one GoogleTest filter and a flag set to 1 in its
 * environment, and gathers its exit code and merged output. ChildTestProgramEnvironment supplies
 * the parent's environment without the sharding variables, so the child runs its filter whole.
 */
#include "tests/support/FreshProcess.h"

#include <QProcess>
#include <QProcessEnvironment>

#include "platform/Files.h"

QProcessEnvironment ChildTestProgramEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sharding : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(sharding));
    return env;
}

FreshProcessRun RunInFreshProcess(const std::string& gtestFilter, const char* flag)
{
    QProcess child;
    QProcessEnvironment env = ChildTestProgramEnvironment();
    env.insert(QString::fromLatin1(flag), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QString::fromStdString(platform::ExecutablePath()), {QString::fromStdString("--gtest_filter=" + gtestFilter)});
    FreshProcessRun run;
    // A child still running after 60 s is killed and reaped; ExitCode stays -1, so Passed() is
    // false.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        run.Output = "the test program did not end within a minute";
        return run;
    }
    // A crashed child gives -1, not whatever exit code Qt reports.
    run.ExitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.Output = child.readAll().toStdString();
    return run;
}
