// A single executable built by the designer's own command is the whole menu: copied into a folder
// without the modules beside it, it unpacks the ones it carries into a private temporary folder,
// plays its auto-start clip (which has a sound track, on a machine without a sound server) and
// shows its web page, and the folder is gone once the menu ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "objects/MyButton.h"
#include "objects/MyHtml.h"
#include "objects/MyMediaPlayer.h"
#include "platform/MultimediaModule.h"
#include "project/BuildOutput.h"
#include "project/SaveProject.h"
#include "tests/project/SessionFake.h"
#include "E2eDesktop.h"

namespace {

namespace fs = std::filesystem;

// The clip's three seconds are red, blue and yellow; its sound track is silent AAC.
bool IsLaterFrame(const QColor& c)
{
    const bool blue = c.blue() > 150 && c.red() < 100;
    const bool yellow = c.red() > 150 && c.green() > 150 && c.blue() < 100;
    return blue || yellow;
}

QStringList EntriesOf(const QString& folder, QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot)
{
    return QDir(folder).entryList(filters, QDir::Name);
}

TEST(PlayerSingleExe, CopiedAloneItPlaysItsClipShowsItsPageAndLeavesNoFolder)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const QString modules[] = {QString(VESSARO_DIR) + "/" + platform::kMultimediaModuleFile,
                               QString(VESSARO_DIR) + "/" + kWebEngineModuleFile};
    for (const QString& module : modules)
        if (!QFile::exists(module))
            GTEST_SKIP() << "this build has no " << module.toStdString();

    QTemporaryDir dir;
    FakeSession session;
    session.App = dir.filePath("app").toStdString();
    session.Project = dir.filePath("project").toStdString();
    fs::create_directories(session.App + "/Temp");
    fs::create_directories(session.Project);
    fs::copy_file(VESSARO_EXE, session.App + "/Vessaro.exe");
    for (const QString& module : modules)
        fs::copy_file(module.toStdString(), session.App + "/" + QFileInfo(module).fileName().toStdString());

    auto page = NewPageRecord(TPageDefaults::SingleExe);
    page->TabName = "MainPage";
    page->PageName = page->Caption = "Whole Menu";
    page->Width = 420;
    page->Height = 200;
    page->BorderStyle = "None";
    page->GradualStyle = "None";
    page->StartAction = "None";
    page->Closeb = "False";
    session.Pages.push_back(std::move(page));
    TMMediaPlayer media(nullptr);
    media.SetName("MediaPlayer1");
    media.SetFiles("\\clip.mp4");
    media.Vessaro = true;
    media.SetBounds(0, 0, 160, 140);
    TMButton exit(nullptr);
    exit.SetName("Button1");
    exit.SetCaption("Leave");
    exit.ClickAction = "Exit/Close";
    exit.SetBounds(0, 150, 160, 40);
    TMPHtml view(nullptr);
    view.SetName("Browser1");
    view.Style = "File";
    view.Files = "\\page.html";
    view.SetBounds(200, 0, 220, 200);
    WriteBytes(fs::path(session.App) / "Temp" / "MainPage",
               Compressed(ComponentToText(media) + ComponentToText(exit) + WriteHtmlRecord(view, "Whole Menu")));
    ASSERT_TRUE(SaveExecutable1Click(session));
    EXPECT_EQ(TreeOf(session.Project), (std::vector<std::string>{"autorun.exe", "autorun.ico", "autorun.inf"}));

    // The disc: the single executable and the files its pages name, no module.
    const QString disc = dir.filePath("disc"), temp = dir.filePath("tmp");
    QDir().mkpath(disc);
    QDir().mkpath(temp);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(session.Project) + "/autorun.exe", disc + "/autorun.exe"));
    ASSERT_TRUE(QFile::copy(QString(PELLDRIN_PLAYER_FIXTURES) + "/colours_with_sound.mp4", disc + "/clip.mp4"));
    QFile html(disc + "/page.html");
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<html><body style='margin:0;background:#00ff00'></body></html>");
    html.close();

    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    env.insert("TMPDIR", temp);
    // No sound server: the clip's sound track is played to nowhere.
    env.insert("PULSE_SERVER", "unix:/nonexistent");
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(disc);
    player.start(disc + "/autorun.exe", {});
    ASSERT_TRUE(player.waitForStarted());
    const QString window = WaitForWindow("Whole Menu", 30000);
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << player.readAllStandardError().toStdString();

    // One private folder holds the two modules while the menu runs (Qt may keep its runtime folder
    // there too).
    const QStringList unpacked = EntriesOf(temp).filter(QRegularExpression("^autorun-"));
    ASSERT_EQ(unpacked.size(), 1) << unpacked.join(' ').toStdString();
    EXPECT_TRUE(unpacked[0].startsWith("autorun-"));
    EXPECT_EQ(QFileInfo(temp + "/" + unpacked[0]).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(EntriesOf(temp + "/" + unpacked[0]),
              (QStringList{platform::kMultimediaModuleFile, kWebEngineModuleFile}));

    QColor video, web;
    const bool played = WaitUntil([&] { return IsLaterFrame(video = ScreenPixel(WindowPosition(window) + QPoint(80, 50))); }, 20000);
    EXPECT_TRUE(played) << "the clip did not move on from its first second; last pixel " << video.name().toStdString();
    const bool shown = WaitUntil([&] { return (web = ScreenPixel(WindowPosition(window) + QPoint(400, 180))) == QColor(0, 255, 0); }, 30000);
    EXPECT_TRUE(shown) << "the web page did not show; last pixel " << web.name().toStdString();

    ClickAt(window, 80, 170);
    ASSERT_TRUE(player.waitForFinished(20000)) << "the menu did not end";
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    EXPECT_TRUE(EntriesOf(temp).filter(QRegularExpression("^autorun-")).isEmpty()) << EntriesOf(temp).join(' ').toStdString();
}

}  // namespace
