// The built player run as a real program: copied as "autorun.exe" beside a project folder and
// started under a virtual X server, with the desktop's opener (xdg-open) and the print spooler
// (lp) replaced by scripts that record how they were called.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <sys/stat.h>

#include "classlib/Application.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "platform/Files.h"
#include "project/SingleExe.h"
#include "project/DesignerState.h"
#include "project/ProjectFile.h"
#include "tests/support/Compressed.h"
#include "tests/support/ProcessGroup.h"
#include "tests/support/TestApp.h"

namespace {

void WriteScript(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    ::chmod(path.toLocal8Bit().constData(), 0755);
}

// A recording stand-in: one line per call, its name and every argument after a tab.
QString Recorder(const QString& name)
{
    return "#!/bin/sh\nprintf '%s' '" + name +
           "' >> \"$RECORD\"\nfor a in \"$@\"; do printf '\\t%s' \"$a\" >> \"$RECORD\"; done\nprintf '\\n' >> \"$RECORD\"\n";
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

struct Action {
    const char* action;
    AnsiString files;
    const char* parameter;
};

// One splash page per action, each closing after a second, then a main page that ends the
// program by closing itself.
AnsiString ProjectFile()
{
    const Action actions[] = {
        {"Open File/Run Program", "\\docs\\readme.txt", ""},
        {"Visit Website", "https://example.com/path?q=1", ""},
        {"Send Email", "info@example.com", ""},
        {"Print File", "\\docs\\readme.txt", ""},
        {"Browse Cd/Folder", "\\docs", ""},
        {"Open File/Run Program", "\\tools\\tool.sh", "; rm -rf x"},
    };
    TCustomHintLabel settings(nullptr);
    TPageList pages;
    auto add = [&](const AnsiString& tab, const AnsiString& name, const AnsiString& action, const AnsiString& files,
                   const AnsiString& parameter) {
        auto page = NewPageRecord(TPageDefaults::SingleExe);
        page->TabName = tab;
        page->PageName = name;
        page->Caption = name;
        page->Width = 200;
        page->Height = 120;
        page->GradualStyle = "None";
        page->BorderStyle = "None";
        page->PageShape = "Normal";
        page->Staytime = 1;
        page->StartAction = action;
        page->Files = files;
        page->Parameter = parameter;
        page->Closeb = "False";
        pages.push_back(std::move(page));
    };
    for (size_t i = 0; i < std::size(actions); ++i)
        add("SplashPage", "Splash " + std::to_string(i), actions[i].action, actions[i].files, actions[i].parameter);
    add("MainPage", "Main", "Exit/Close", "", "");
    return Compressed(ProjectText(settings, pages));
}

// The disc's own files that the actions name.
void WriteDiscFiles(const QString& disc)
{
    QDir().mkpath(disc + "/docs");
    QDir().mkpath(disc + "/tools");
    QDir().mkpath(disc + "/x");  // what "rm -rf x" would remove if it reached a shell
    WriteScript(disc + "/tools/tool.sh", Recorder("tool"));
    platform::WriteFileBytes(disc.toStdString() + "/docs/readme.txt", "Read me");
}

// The single-executable packer reads only the project folder.
class PackState : public IDesignerState {
public:
    explicit PackState(AnsiString folder) : folder_(std::move(folder)) {}
    AnsiString AppFolder() const override { return folder_; }
    AnsiString ProjectFolder() const override { return folder_; }
    TCustomHintLabel& ProjectSettings() override { throw Exception("not used"); }
    TCustomhint& CustomHint() override { throw Exception("not used"); }
    TPageList& PageList() override { throw Exception("not used"); }

private:
    AnsiString folder_;
};

// Runs `exe` under a virtual X server with the stand-ins first on PATH and checks what they saw.
void PlayAndCheck(const QString& tmp, const QString& disc, const QString& exe)
{
    const QString bin = tmp + "/bin";
    const QString record = tmp + "/record.txt";
    QDir().mkpath(bin);
    WriteScript(bin + "/xdg-open", Recorder("xdg-open"));
    WriteScript(bin + "/lp", Recorder("lp"));
    QFile::remove(record);

    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", bin + ":" + env.value("PATH"));
    env.insert("RECORD", record);
    for (const char* name : {"QT_QPA_PLATFORM", "BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                             "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        env.remove(name);
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(disc);
    StartInOwnGroup(player, "xvfb-run", {"-a", exe});
    ASSERT_TRUE(EndsWithin(player, 90000)) << "the player did not end within 90 s; it printed: "
                                           << player.readAllStandardError().toStdString();
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();

    // The stand-ins run detached; give the last one a moment to write.
    QStringList lines;
    for (int i = 0; i < 100 && (lines = ReadLines(record)).size() < 6; ++i)
        QThread::msleep(50);
    const QString docs = QDir(disc + "/docs").canonicalPath();
    const QStringList expected = {
        "xdg-open\t" + QUrl::fromLocalFile(docs + "/readme.txt").toString(QUrl::FullyEncoded),
        "xdg-open\thttps://example.com/path?q=1",
        "xdg-open\tmailto:info@example.com",
        "lp\t" + docs + "/readme.txt",
        "xdg-open\t" + QUrl::fromLocalFile(docs).toString(QUrl::FullyEncoded),
        "tool\t;\trm\t-rf\tx",  // the parameters arrive as separate arguments, never as shell code
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(QDir(disc + "/x").exists());
}

TEST(PlayerEndToEnd, ThePlayerCarriesOutItsActionsThroughTheDesktop)
{
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    TestAppWithObjects();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString disc = tmp.path() + "/disc";
    QDir().mkpath(disc + "/AutoRunSrc");
    WriteDiscFiles(disc);
    const AnsiString source = disc.toStdString() + "/AutoRunSrc";
    platform::WriteFileBytes(source + "/autorun.bin", ProjectFile());
    platform::WriteFileBytes(source + "/SplashPage", Compressed(""));
    platform::WriteFileBytes(source + "/MainPage", Compressed(""));
    ASSERT_TRUE(QFile::copy(VESSARO_EXE, disc + "/autorun.exe"));
    PlayAndCheck(tmp.path(), disc, disc + "/autorun.exe");
}

TEST(PlayerEndToEnd, TheProjectAppendedToThePlayerPlaysTheSame)
{
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    TestAppWithObjects();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString project = tmp.path() + "/project";
    QDir().mkpath(project + "/AutoRunSrc");
    const AnsiString source = project.toStdString() + "/AutoRunSrc";
    platform::WriteFileBytes(source + "/autorun.bin", ProjectFile());
    platform::WriteFileBytes(source + "/SplashPage", Compressed(""));
    platform::WriteFileBytes(source + "/MainPage", Compressed(""));
    ASSERT_TRUE(QFile::copy(VESSARO_EXE, project + "/autorun.exe"));
    PackSingleExe(PackState(project.toStdString()));

    const QString disc = tmp.path() + "/disc";  // no AutoRunSrc folder here: only the executable
    WriteDiscFiles(disc);
    ASSERT_TRUE(QFile::copy(project + "/autoruntemp.exe", disc + "/autorun.exe"));
    PlayAndCheck(tmp.path(), disc, disc + "/autorun.exe");
}

TEST(PlayerEndToEnd, UnderAnotherNameThePlayerEndsAtOnce)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QFile::copy(VESSARO_EXE, tmp.path() + "/player.exe"));
    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // it must not even need a display
    player.setProcessEnvironment(env);
    player.start(tmp.path() + "/player.exe", {});
    ASSERT_TRUE(player.waitForFinished(10000));
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(player.readAllStandardError().isEmpty());
}

}  // namespace
