// Building with the real player: the patched "autorun.exe" keeps its layout and carries the
// project's version texts and icon; the built disc folder and single executable play under a
// virtual X server; a save killed half way still plays.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>

#include "classlib/Forms.h"
#include "objects/ObjectKinds.h"
#include "objects/WebViewFactory.h"
#include "platform/ExeResources.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "project/BuildOutput.h"
#include "project/OpenProject.h"
#include "project/SaveProject.h"
#include "tests/project/SessionFake.h"
#include "tests/support/Compressed.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ProcessGroup.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Python.h"
#include "tests/support/SessionBus.h"

namespace fs = std::filesystem;

namespace {

bool HaveXvfb() { return !QStandardPaths::findExecutable("xvfb-run").isEmpty(); }

std::string RunTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    if (exitCode)
        *exitCode = process.exitCode();
    return (process.readAllStandardOutput() + process.readAllStandardError()).toStdString();
}

// An icon file of one 24-pixel PNG image: a size the player's own icon does not have.
std::string TwentyFourPixelIcon()
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::string file(6 + 16, '\0');
    file[2] = 1;
    file[4] = 1;
    file[6] = 24;
    file[7] = 24;
    file[6 + 4] = 1;
    file[6 + 6] = 32;
    const uint32_t size = uint32_t(png.size()), offset = 22;
    for (int i = 0; i < 4; ++i) {
        file[6 + 8 + i] = char(size >> (8 * i));
        file[6 + 12 + i] = char(offset >> (8 * i));
    }
    return file + png.toStdString();
}

// A splash page shown for `stay` seconds, then a main page that ends the menu.
void AddPages(FakeSession& session, int stay, const std::string& prefix = "")
{
    auto add = [&](const char* tab, const std::string& name, const char* action, int staytime) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = tab;
        page->PageName = prefix + name;
        page->Caption = prefix + name;
        page->Width = 200;
        page->Height = 120;
        page->BorderStyle = "Single";
        page->GradualStyle = "None";
        page->StartAction = action;
        page->Closeb = "False";
        page->Staytime = staytime;
        session.Pages.push_back(std::move(page));
        WriteBytes(fs::path(session.App) / "Temp" / tab, Compressed(""));
    };
    add("SplashPage", "Splash", "None", stay);
    add("MainPage", "Main", "Exit/Close", 0);
}

struct BuildE2E : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("project").toStdString();
        fs::create_directories(session.Project);
        fs::create_directories(session.App);
        fs::copy_file(VESSARO_EXE, session.App + "/Vessaro.exe");
    }
    // Runs the menu under a virtual X server; with `script` the shell script runs there instead,
    // with $EXE naming the menu.
    std::string Play(const std::string& exe, int* exitCode, const QString& script = {})
    {
        QProcess player;
        KeepSessionBusUnlaunched();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("EXE", QString::fromStdString(exe));
        player.setProcessEnvironment(env);
        player.setWorkingDirectory(QString::fromStdString(fs::path(exe).parent_path().string()));
        if (script.isEmpty())
            StartInOwnGroup(player, PELLDRIN_XVFB_RUN, {"-a", QString::fromStdString(exe)});
        else
            StartInOwnGroup(player, PELLDRIN_XVFB_RUN, {"-a", "sh", "-c", script});
        EXPECT_TRUE(EndsWithin(player, 120000)) << "the menu did not end within 120 s: " << exe;
        *exitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
        return (player.readAllStandardOutput() + player.readAllStandardError()).toStdString();
    }

    QTemporaryDir dir;
    FakeSession session;
    ScriptedMessages* messages = new ScriptedMessages;
    ScopedMessages messageScope{std::unique_ptr<IMessageService>(messages)};
};

TEST_F(BuildE2E, ThePatchedPlayerKeepsItsLayoutAndCarriesTheProjectsTexts)
{
    AddPages(session, 1);
    session.ProjectSettings().FileDescription = "Demo Menu";
    session.ProjectSettings().CompanyName = "100% Acme";
    session.ProjectSettings().LegalCopyright = std::string(120, 'c');
    session.IconPath = dir.filePath("chosen.ico").toStdString();
    platform::WriteFileBytes(session.IconPath, TwentyFourPixelIcon());
    ASSERT_TRUE(Save2Click(session)) << (messages->Prompts.empty() ? "" : messages->Prompts[0].Text);

    const std::string built = session.Project + "/autorun.exe";
    const std::string player = platform::ReadFileBytes(VESSARO_EXE);
    const std::string patched = platform::ReadFileBytes(built);
    ASSERT_EQ(patched.size(), player.size());
    const auto place = platform::FindResourceBlock(patched);
    ASSERT_TRUE(place);
    size_t outside = 0;
    for (size_t i = 0; i < patched.size(); ++i)
        if ((i < place->Offset || i >= place->Offset + place->Size) && patched[i] != player[i])
            ++outside;
    EXPECT_EQ(outside, 0u);
    EXPECT_NE(patched.substr(place->Offset, place->Size), player.substr(place->Offset, place->Size));
    EXPECT_EQ(fs::status(built).permissions() & fs::perms::all, fs::perms(0755));

    if (QStandardPaths::findExecutable("readelf").isEmpty()) {
        ADD_FAILURE() << "readelf is not installed";
    } else {
        const std::string before = RunTool("readelf", {"-lSW", VESSARO_EXE});
        const std::string after = RunTool("readelf", {"-lSW", QString::fromStdString(built)});
        EXPECT_EQ(after, before);
        EXPECT_NE(after.find(".exeres"), std::string::npos);
    }

    int exitCode = -1;
    const std::string json = RunTool(PythonProgram(), {READ_EXE_VERSION, QString::fromStdString(built)}, &exitCode);
    ASSERT_EQ(exitCode, 0) << json;
    const QJsonObject all = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    ASSERT_EQ(all.keys(), QStringList{"0409"}) << json;  // the player's own block was replaced
    const QJsonObject table = all["0409"].toObject()["040904E4"].toObject();
    EXPECT_EQ(table["FileDescription"].toString().toStdString(), "Demo Menu" + std::string(90, ' '));
    EXPECT_EQ(table["CompanyName"].toString().toStdString(), "100% Acme" + std::string(90, ' '));
    EXPECT_EQ(table["LegalCopyright"].toString().toStdString(), std::string(99, 'c'));

    // The disc folder plays.
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    const std::string output = Play(built, &exitCode);
    EXPECT_EQ(exitCode, 0) << output;
}

TEST_F(BuildE2E, TheSingleExecutablePlaysAloneShowingTheWrittenIcon)
{
    if (!HaveXvfb() || QStandardPaths::findExecutable("xprop").isEmpty() ||
        QStandardPaths::findExecutable("xwininfo").isEmpty())
        GTEST_SKIP() << "xvfb-run, xprop or xwininfo is not installed";
    AddPages(session, 4);
    session.IconPath = dir.filePath("chosen.ico").toStdString();
    platform::WriteFileBytes(session.IconPath, TwentyFourPixelIcon());
    ASSERT_TRUE(SaveExecutable1Click(session));
    EXPECT_EQ(TreeOf(session.Project), (std::vector<std::string>{"autorun.exe", "autorun.ico", "autorun.inf"}));

    // Alone in a folder, without the disc's "autorun.ico": the window shows the executable's icon.
    const fs::path disc = dir.filePath("disc").toStdString();
    fs::create_directories(disc);
    fs::copy_file(session.Project + "/autorun.exe", disc / "autorun.exe");
    // The splash page's window is found by its title: the page's shadow, a window of its own with
    // a blank icon, may be mapped first on a slow machine. Every window seen is kept for the
    // failure message.
    const QString script =
        "\"$EXE\" & pid=$!; icons=; seen=; "
        "for i in $(seq 1 300); do "
        "  seen=; "
        "  for id in $(xwininfo -root -children | awk '/\"/ {print $1}'); do "
        "    name=$(xprop -id $id WM_NAME 2>/dev/null); "
        "    sizes=$(xprop -id $id _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\\n' ' '); "
        "    seen=\"$seen [$name: $sizes]\"; "
        "    case \"$name\" in *'\"Splash\"'*) [ -n \"$sizes\" ] && icons=$sizes ;; esac; "
        "  done; [ -n \"$icons\" ] && break; sleep 0.1; "
        "done; echo \"menu window icons: $icons\"; echo \"windows seen last: $seen\"; "
        "wait $pid; echo \"exit $?\"";
    int exitCode = -1;
    const std::string output = Play((disc / "autorun.exe").string(), &exitCode, script);
    const size_t line = output.find("menu window icons:");
    ASSERT_NE(line, std::string::npos) << output;
    const std::string icons = output.substr(line, output.find('\n', line) - line);
    EXPECT_NE(icons.find("Icon (24 x 24)"), std::string::npos) << output;
    EXPECT_EQ(icons.find("Icon (48 x 48)"), std::string::npos) << output;
    EXPECT_NE(output.find("exit 0"), std::string::npos) << output;
}

int64_t FolderBytes(const fs::path& folder)
{
    int64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += int64_t(entry.file_size());
    return total;
}

// The disc carries the stripped player and modules, their debug information staying in the build
// beside them: a menu with one object of every kind has a lean "autorun.exe" that runs, and a menu
// without web views fits its whole disc folder in a few megabytes.
TEST_F(BuildE2E, TheDiscCarriesALeanPlayerThatRuns)
{
    for (const char* module : {platform::kMultimediaModuleFile, kWebEngineModuleFile})
        if (fs::exists(fs::path(VESSARO_DIR) / module))
            fs::copy_file(fs::path(VESSARO_DIR) / module, fs::path(session.App) / module);
    AddPages(session, 1);
    auto form = std::make_unique<TForm>(nullptr);
    A_CForm& main = *session.Pages[1];
    main.Form = form.get();
    int at = 0;
    for (const TObjectKindInfo& kind : ObjectKindTable()) {
        auto* object = static_cast<TControl*>(GetClass(kind.ClassName).Create(form.get()));
        object->SetName(AnsiString(kind.Word) + "1");
        object->SetBounds(at % 200, at / 200 * 10, 20, 10);
        object->SetParent(form.get());
        at += 20;
    }
    WritePageObjects(session, main);
    ASSERT_TRUE(Save2Click(session)) << (messages->Prompts.empty() ? "" : messages->Prompts[0].Text);
    main.Form = nullptr;
    const fs::path built = fs::path(session.Project) / "autorun.exe";
    const int64_t playerBytes = int64_t(fs::file_size(built));
    std::printf("autorun.exe: %.2f MB\n", double(playerBytes) / 1e6);

#ifdef PELLDRIN_SHIPS_STRIPPED
    EXPECT_LE(playerBytes, 5 << 20);
    std::vector<fs::path> shipped{built};
    for (const char* module : {platform::kMultimediaModuleFile, kWebEngineModuleFile})
        if (fs::exists(fs::path(session.Project) / module))
            shipped.push_back(fs::path(session.Project) / module);
    EXPECT_EQ(shipped.size(), 3u) << "the menu shows a web view and may play: both modules go with it";
    for (const fs::path& file : shipped) {
        SCOPED_TRACE(file.string());
        const std::string sections = RunTool("readelf", {"-SW", QString::fromStdString(file.string())});
        EXPECT_EQ(sections.find(".debug_info"), std::string::npos);
        EXPECT_NE(sections.find(".gnu_debuglink"), std::string::npos);
        // The debug information the link names lies in the build, beside the program it belongs to.
        const std::string link = RunTool("readelf", {"--string-dump=.gnu_debuglink", QString::fromStdString(file.string())});
        const std::string name = (file == built ? fs::path(VESSARO_EXE) : fs::path(VESSARO_DIR) / file.filename()).filename().string() + ".debug";
        EXPECT_NE(link.find(name), std::string::npos) << link;
        const std::string debug = RunTool("readelf", {"-SW", QString::fromStdString((fs::path(VESSARO_DIR) / name).string())});
        EXPECT_NE(debug.find(".debug_info"), std::string::npos);
    }
#else
    std::printf("instrumented build: what it would ship keeps its debug information\n");
#endif
    if (HaveXvfb()) {
        int exitCode = -1;
        const std::string output = Play(built.string(), &exitCode);
        EXPECT_EQ(exitCode, 0) << output;
    }

    // A menu without web views and media: the whole disc folder.
    FakeSession plain;
    plain.App = session.App;
    plain.Project = dir.filePath("plain").toStdString();
    fs::create_directories(plain.Project);
    AddPages(plain, 1);
    ASSERT_TRUE(Save2Click(plain));
    const int64_t folderBytes = FolderBytes(plain.Project);
    std::printf("disc folder without web views: %.2f MB\n", double(folderBytes) / 1e6);
    EXPECT_FALSE(fs::exists(fs::path(plain.Project) / kWebEngineModuleFile));
#ifdef PELLDRIN_SHIPS_STRIPPED
    EXPECT_LT(folderBytes, 10 << 20);
#endif
}

// Run as a child by the test below: saves the project with new pages and kills itself during the
// swap of the folders.
TEST(BuildE2EChild, SavesAndIsKilled)
{
    const char* app = getenv("I11_E2E_APP");
    if (!app)
        GTEST_SKIP() << "runs only as the child of AKilledSaveStillPlays";
    FakeSession session;
    session.App = app;
    session.Project = getenv("I11_E2E_PROJECT");
    session.OwnProjectFolder();
    AddPages(session, 1, "New ");
    const int killAt = atoi(getenv("I11_E2E_KILL_AT"));
    session.OnProgress = [&](int done, int) {
        if (done == killAt)
            raise(SIGKILL);
    };
    SaveProjectFile(session);
}

TEST_F(BuildE2E, AKilledSaveStillPlays)
{
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    AddPages(session, 1, "Old ");
    ASSERT_TRUE(Save2Click(session));
    // This designer closes the project, so that the next one may save it.
    session.Hold = TProjectHold();
    // The save's steps: the project file, two pages, then the old folder set aside (step 4), the
    // new one moved in (5) and the old one removed (6). Killed right after the old folder was set
    // aside, the folder holds no "AutoRunSrc" at all until it is opened again.
    QProcess child;
    QProcessEnvironment env = ChildTestProgramEnvironment();
    env.insert("I11_E2E_APP", QString::fromStdString(session.App));
    env.insert("I11_E2E_PROJECT", QString::fromStdString(session.Project));
    env.insert("I11_E2E_KILL_AT", "4");
    child.setProcessEnvironment(env);
    child.start(QString::fromStdString(platform::ExecutablePath()), {"--gtest_filter=BuildE2EChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(fs::exists(fs::path(session.Project) / "AutoRunSrc"));

    FakeSession designer;
    designer.App = dir.filePath("designer").toStdString();
    designer.Project = "/elsewhere";
    auto* dialogs = new ScriptedDialogs;
    ScopedDialogs scope{std::unique_ptr<IDialogService>(dialogs)};
    dialogs->FolderAnswers.push_back(session.Project);
    Open2Click(designer);
    ASSERT_EQ(designer.Pages.size(), 2u);
    EXPECT_EQ(designer.Pages[0]->PageName, "New Splash");
    EXPECT_EQ(TreeOf(session.Project),
              (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage", "AutoRunSrc/SplashPage",
                                        "AutoRunSrc/autorun.bin", "autorun.exe", "autorun.ico", "autorun.inf"}));
    int exitCode = -1;
    const std::string output = Play(session.Project + "/autorun.exe", &exitCode);
    EXPECT_EQ(exitCode, 0) << output;
}

}  // namespace
