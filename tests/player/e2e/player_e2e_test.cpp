// The built player run as a real program: copied as "autorun.exe" beside a project folder and
// started under a virtual X server, with the desktop's opener (xdg-open) and the print spooler
// (lp) replaced by scripts that record how they were called, byte for byte.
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
#include <unistd.h>

#include <filesystem>

#include "classlib/Application.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "platform/Files.h"
#include "project/SingleExe.h"
#include "project/DesignerState.h"
#include "project/ProjectFile.h"
#include "tests/support/ByteNamedTempDir.h"
#include "tests/support/Compressed.h"
#include "tests/support/ProcessGroup.h"
#include "tests/support/StandInFolder.h"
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

// The recorded calls, one a line, as the bytes the stand-ins were given.
std::vector<std::string> ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    return lines;
}

struct Action {
    const char* action;
    AnsiString files;
    const char* parameter;
};

const std::vector<Action> kDesktopActions = {
    {"Open File/Run Program", "\\docs\\readme.txt", ""},
    {"Visit Website", "https://example.com/path?q=1", ""},
    {"Send Email", "info@example.com", ""},
    {"Print File", "\\docs\\readme.txt", ""},
    {"Browse Cd/Folder", "\\docs", ""},
    {"Open File/Run Program", "\\tools\\tool.sh", "; rm -rf x"},
};

// One splash page per action, each closing after a second, then a main page that ends the
// program by closing itself.
AnsiString ProjectFile(const std::vector<Action>& actions = kDesktopActions)
{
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
    for (size_t i = 0; i < actions.size(); ++i)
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

// The menu of `actions` in `folder` (the host's bytes), with the player beside it as "autorun.exe".
void WriteMenu(const std::string& folder, const std::vector<Action>& actions = kDesktopActions)
{
    const std::string source = folder + "/AutoRunSrc";
    std::filesystem::create_directories(source);
    platform::WriteFileBytes(source + "/autorun.bin", ProjectFile(actions));
    platform::WriteFileBytes(source + "/SplashPage", Compressed(""));
    platform::WriteFileBytes(source + "/MainPage", Compressed(""));
    std::error_code error;
    ASSERT_TRUE(std::filesystem::copy_file(VESSARO_EXE, folder + "/autorun.exe", error)) << error.message();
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

// Runs "autorun.exe" in `disc` (the host's bytes, which need not be UTF-8) under a virtual X server
// with the stand-ins first on PATH; what they recorded once `calls` calls came.
std::vector<std::string> PlayAndRecord(const QString& tmp, const std::string& disc, size_t calls)
{
    const TStandInFolder standIns;
    const QString bin = standIns.Path();
    const QString record = tmp + "/record.txt";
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
    // In a process group of its own, as StartInOwnGroup starts it, and in the disc folder, reached
    // by its bytes.
    player.setChildProcessModifier([disc] {
        ::setpgid(0, 0);
        if (::chdir(disc.c_str()) != 0)
            ::_exit(127);
    });
    player.start(PELLDRIN_XVFB_RUN, {"-a", "./autorun.exe"});
    EXPECT_TRUE(EndsWithin(player, 90000)) << "the player did not end within 90 s; it printed: "
                                           << player.readAllStandardError().toStdString();
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();

    // The stand-ins run detached; give the last one a moment to write.
    std::vector<std::string> lines;
    for (int i = 0; i < 100 && (lines = ReadLines(record)).size() < calls; ++i)
        QThread::msleep(50);
    return lines;
}

// Plays the desktop actions in `disc` and checks what the stand-ins saw.
void PlayAndCheck(const QString& tmp, const QString& disc)
{
    const std::vector<std::string> lines = PlayAndRecord(tmp, disc.toStdString(), kDesktopActions.size());
    const QString docs = QDir(disc + "/docs").canonicalPath();
    const QStringList expected = {
        "xdg-open\t" + QUrl::fromLocalFile(docs + "/readme.txt").toString(QUrl::FullyEncoded),
        "xdg-open\thttps://example.com/path?q=1",
        "xdg-open\tmailto:info@example.com",
        "lp\t" + docs + "/readme.txt",
        "xdg-open\t" + QUrl::fromLocalFile(docs).toString(QUrl::FullyEncoded),
        "tool\t;\trm\t-rf\tx",  // the parameters arrive as separate arguments, never as shell code
    };
    std::vector<std::string> expectedLines;
    for (const QString& line : expected)
        expectedLines.push_back(line.toStdString());
    EXPECT_EQ(lines, expectedLines);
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
    WriteDiscFiles(disc);
    ASSERT_NO_FATAL_FAILURE(WriteMenu(disc.toStdString()));
    PlayAndCheck(tmp.path(), disc);
}

TEST(PlayerEndToEnd, TheProjectAppendedToThePlayerPlaysTheSame)
{
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    TestAppWithObjects();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString project = tmp.path() + "/project";
    ASSERT_NO_FATAL_FAILURE(WriteMenu(project.toStdString()));
    PackSingleExe(PackState(project.toStdString()));

    const QString disc = tmp.path() + "/disc";  // no AutoRunSrc folder here: only the executable
    WriteDiscFiles(disc);
    ASSERT_TRUE(QFile::copy(project + "/autoruntemp.exe", disc + "/autorun.exe"));
    PlayAndCheck(tmp.path(), disc);
}

// A disc mounted with a Latin-1 character set: its folder, the document, the folder it lies in and
// the program are named in bytes that are no UTF-8. Each reaches the desktop by those bytes: the
// opener gets an address that names the very file, the spooler and the program their paths.
TEST(PlayerEndToEnd, ActionsReachFilesNamedInLatin1Bytes)
{
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    TestAppWithObjects();
    ByteNamedTempDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string disc = tmp.Path().string() + "/Men\xFC";
    const std::vector<Action> actions = {
        {"Open File/Run Program", "\\Dokumente \xFC\\Dok \xFC.txt", ""},
        {"Print File", "\\Dokumente \xFC\\Dok \xFC.txt", ""},
        {"Browse Cd/Folder", "\\Dokumente \xFC", ""},
        {"Open File/Run Program", "\\Werkzeug \xFC.sh", "W\xF6rter"},
    };
    std::filesystem::create_directories(disc + "/Dokumente \xFC");
    platform::WriteFileBytes(disc + "/Dokumente \xFC/Dok \xFC.txt", "Lies mich");
    platform::WriteFileBytes(disc + "/Werkzeug \xFC.sh", Recorder("tool").toStdString());
    ::chmod((disc + "/Werkzeug \xFC.sh").c_str(), 0755);
    ASSERT_NO_FATAL_FAILURE(WriteMenu(disc, actions));

    const std::vector<std::string> lines = PlayAndRecord(tmp.Dir.path(), disc, actions.size());
    const std::string root = std::filesystem::canonical(tmp.Path()).string();
    const std::string address = "file://" + QByteArray::fromStdString(root).toPercentEncoding("/").toStdString();
    const std::vector<std::string> expected = {
        "xdg-open\t" + address + "/Men%FC/Dokumente%20%FC/Dok%20%FC.txt",
        "lp\t" + root + "/Men\xFC/Dokumente \xFC/Dok \xFC.txt",
        "xdg-open\t" + address + "/Men%FC/Dokumente%20%FC",
        "tool\tW\xC3\xB6rter",  // the parameter is the menu's code page text, handed on in UTF-8
    };
    EXPECT_EQ(lines, expected);
}

TEST(PlayerEndToEnd, UnderAnotherNameThePlayerSaysSoInOneLineAndEndsAtOnce)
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
    EXPECT_TRUE(player.readAllStandardOutput().isEmpty());
    const QString line = QString::fromUtf8(player.readAllStandardError());
    EXPECT_TRUE(line.startsWith("\"" + tmp.path() + "/player.exe\" does nothing under the name \"player.exe\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"autorun.exe\"")) << line.toStdString();
    EXPECT_EQ(line.count('\n'), 1) << line.toStdString();
    EXPECT_TRUE(line.endsWith('\n')) << line.toStdString();
}

}  // namespace
