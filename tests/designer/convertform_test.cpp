// The template converter's window, and the designer program in install mode packing the folder it
// runs from.
#include "designer/ConvertForm.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>

#include "classlib/ProgressBar.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "tests/support/PythonZlib.h"
#include "tests/support/ScriptedForms.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kPage = "\xAA\x55\r\n PageName = Main Page\r\n TabName = MainPage\r\n\x55\xAA\r\n";
const std::string kObject = "object Label1: TMLabel\r\n  Left = 8\r\n  Caption = 'Hello'\r\nend\r\n";

TEST(ConvertForm, KeepsItsLayoutAndShowsTheRunInItsLabelsAndBars)
{
    TestApp();
    TConvertForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Convert Template");
    EXPECT_EQ(form.ClientWidth(), 435);
    EXPECT_EQ(form.ClientHeight(), 111);
    EXPECT_EQ(form.BorderStyle(), bsSingle);
    EXPECT_EQ(form.FormStyle(), fsStayOnTop);
    EXPECT_EQ(form.Button1->Caption(), "To Text");
    EXPECT_EQ(form.Button2->Caption(), "Text To Temp");

    QTemporaryDir dir;
    const fs::path app = dir.filePath("designer").toStdString();
    Put(app / "Option/Pages/Main Page/001", kPage);
    Put(app / "Option/Pages/Main Page/002", kPage);
    Put(app / "CDROM/AutoRunSrc/autorun.bin", kPage);
    form.Show();
    form.PackTemplates(app.string());
    // The last section (a sample without files) leaves the group bar hidden and the whole bar empty.
    EXPECT_EQ(form.Label1->Caption(), "Sample - ListBox and DropDownList");
    EXPECT_FALSE(form.ProgressBar2->Visible());

    // A screenshot with the group bar full and the whole bar half way.
    form.ShowSection("Pages Template");
    form.ShowGroup("Main Page");
    form.ShowGroupBar(true);
    form.SetAllProgress(1, 2);
    form.SetCurrentProgress(2, 2);
    const QImage shot = form.grab().toImage();
    shot.save(QString(PELLDRIN_BINARY_DIR) + "/convert_form.png");
    const QRect all = form.ProgressBar1->geometry();
    const QRect current = form.ProgressBar2->geometry();
    const int y1 = all.center().y(), y2 = current.center().y();
    const int early = all.left() + all.width() / 4, late = all.left() + all.width() * 3 / 4;
    // Both bars are filled at a quarter; at three quarters only the full one is.
    EXPECT_EQ(shot.pixel(early, y1), shot.pixel(early, y2));
    EXPECT_EQ(shot.pixel(late, y2), shot.pixel(early, y2));
    EXPECT_NE(shot.pixel(late, y1), shot.pixel(late, y2));
    form.Hide();
}

TEST(ConvertForm, TheButtonsConvertTheDesignerFolderAndNameWhatTheyCouldNot)
{
    TestApp();
    auto owned = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *owned;
    ScopedMessages scoped(std::move(owned));
    QTemporaryDir dir;
    const fs::path app = dir.filePath("designer").toStdString();
    Put(app / "Option/Objects/Labels/Label001", kObject);
    Put(app / "Option/Objects/Labels/Label002", std::string("\x78\x01garbage", 9));
    TConvertForm form(nullptr);
    form.AppFolder = app.string();

    PressButton(form, "Button2");
    EXPECT_EQ(PythonInflate(app / "Option/Objects/Labels/Label001"), kObject);
    EXPECT_TRUE(messages.Prompts.empty());

    PressButton(form, "Button1");
    EXPECT_EQ(Read(app / "Option/Objects/Labels/Label001"), kObject);
    ASSERT_EQ(messages.Prompts.size(), 1u);
    EXPECT_NE(messages.Prompts[0].Text.find("Labels\\Label002"), std::string::npos) << messages.Prompts[0].Text;
    EXPECT_EQ(messages.Prompts[0].Caption, "ERROR");
}

// The designer program started from a folder of text templates: exactly the files the rules name
// are packed, Python's zlib gives each back, a second run changes nothing, and a file it could not
// convert makes it end with a failure.
struct InstallModeTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        app = fs::path(dir.filePath("designer").toStdString());
        fs::create_directories(app);
        // The designer's own file in the folder (a link would lead it to the build's folder): a hard
        // link where the folders share a file system, else a copy.
        std::error_code linked;
        fs::create_hard_link(PELLDRIN_DESIGNER_EXE, app / "Pelldrin.exe", linked);
        if (linked)
            fs::copy_file(PELLDRIN_DESIGNER_EXE, app / "Pelldrin.exe");
    }
    int Run(QString* errors = nullptr)
    {
        QProcess designer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        designer.setProcessEnvironment(env);
        designer.start(QString::fromStdString((app / "Pelldrin.exe").string()), {"-x", "PrepareprepareprePARE5316"});
        EXPECT_TRUE(designer.waitForFinished(60000));
        if (errors)
            *errors = designer.readAllStandardError();
        return designer.exitStatus() == QProcess::NormalExit ? designer.exitCode() : -1;
    }
    QTemporaryDir dir;
    fs::path app;
};

TEST_F(InstallModeTest, PacksTheFolderItRunsFromAndEnds)
{
    const struct {
        std::string path;
        std::string bytes;
        bool packed;
    } files[] = {
        {"Option/Pages/Main Page/001", kPage, true},
        {"Option/Pages/Splash Screen/001", kObject, false},
        {"Option/Objects/Buttons/Label001", kObject, true},
        {"CDROM/AutoRunSrc/autorun.bin", kPage, true},
        {"CDROM/AutoRunSrc/MainPage", kObject, true},
        {"CDROM/AutoRunSrc/autorun.pro", kObject, false},
        {"Sample - MediaPlayer/AutoRunSrc/autorun.bin", kPage, true},
        {"Sample - MediaPlayer/AutoRunSrc/MainPage", "", false},
        {"Sample - MediaPlayer/readme.txt", kObject, false},
    };
    for (const auto& f : files)
        Put(app / f.path, f.bytes);

    ASSERT_EQ(Run(), 0);
    std::map<std::string, std::string> after;
    for (const auto& f : files) {
        after[f.path] = Read(app / f.path);
        if (f.packed)
            EXPECT_EQ(PythonInflate(app / f.path), f.bytes) << f.path;
        else
            EXPECT_EQ(after[f.path], f.bytes) << f.path;
    }

    ASSERT_EQ(Run(), 0);
    for (const auto& f : files)
        EXPECT_EQ(Read(app / f.path), after[f.path]) << f.path;
}

TEST_F(InstallModeTest, AFileItCouldNotConvertIsNamedAndTheProgramFails)
{
    Put(app / "Option/Objects/Buttons/Label001", kObject);
    Put(dir.filePath("outside").toStdString(), kObject);
    fs::create_symlink(dir.filePath("outside").toStdString(), app / "Option/Objects/Buttons/Label002");
    QString errors;
    EXPECT_EQ(Run(&errors), 1);
    EXPECT_TRUE(errors.contains("Label002")) << errors.toStdString();
    EXPECT_EQ(PythonInflate(app / "Option/Objects/Buttons/Label001"), kObject);
    EXPECT_EQ(Read(dir.filePath("outside").toStdString()), kObject);
}

TEST_F(InstallModeTest, AFolderReachedThroughALinkIsNamedAndNothingBehindItIsRewritten)
{
    // "CDROM", a sample's "AutoRunSrc" and the page library each a link to a folder outside that
    // holds text files the rules would pack.
    const fs::path outside = fs::path(dir.filePath("outside").toStdString());
    const struct {
        const char* Linked;     // under the designer's folder
        const char* FileBehind; // under the link's target
        std::string Bytes;
    } cases[] = {
        {"CDROM", "AutoRunSrc/autorun.bin", kPage},
        {"Sample - Slide Show/AutoRunSrc", "MainPage", kObject},
        {"Option/Pages", "Main Page/001", kPage},
    };
    Put(app / "Option/Objects/Buttons/Label001", kObject);
    for (const auto& c : cases) {
        const fs::path target = outside / c.Linked;
        Put(target / c.FileBehind, c.Bytes);
        fs::create_directories((app / c.Linked).parent_path());
        fs::create_directory_symlink(target, app / c.Linked);
    }
    QString errors;
    EXPECT_EQ(Run(&errors), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Linked);
        EXPECT_EQ(Read(outside / c.Linked / c.FileBehind), c.Bytes) << "rewritten through the link";
        EXPECT_TRUE(errors.contains(QString::fromUtf8(fs::path(c.Linked).filename().c_str()))) << errors.toStdString();
    }
    EXPECT_EQ(PythonInflate(app / "Option/Objects/Buttons/Label001"), kObject) << "the library's own files still packed";
}

}  // namespace
