// Publishing from the built designer under a virtual X server, with an emulated CD-R as the only
// writer: the project folder is stored in its backslash form, the publish dialog and the CD writer
// are driven by keys and mouse only, and what happened is read from the drive's journal, the disc
// image (isoinfo) and the screen.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "classlib/Font.h"
#include "platform/CodePage.h"

#include "tests/designer/e2e/CdWriterKit.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"
#include "tests/support/Python.h"

namespace publish_e2e {
namespace {

using namespace cd_writer_kit;
using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);
const QColor kPageRgb(255, 255, 0);

// Where the CD writer's controls lie in its client area.
const QPoint kVolumeLabel(150, 74);
const QRect kMemoScrollBar(8 + 632 - 19, 120 + 4, 15, 200 - 40);
const QPoint kMemoInside(200, 180);

QImage Grab(QPoint origin, const QRect& area) { return ScreenShot().copy(area.translated(origin)); }

// Starts the designer on a one-page project where no writer is found (`empty` holds neither a
// drive file nor the burner's options), publishes the project and answers the error box: the CD
// writer stays open. False, with the failure added, when a step did not come.
bool OpenTheWriterWithoutADrive(TProgramRun& run, const QTemporaryDir& empty)
{
    WriteOnePageProject(run.App, run.Project, kPageColor, ButtonEntry("Go", QRect(40, 48, 80, 24), "Welcome"));
    const QString drive = empty.filePath("no-such-drive.ini");
    if (!StartOnDrive(run, kPageRgb.rgb(), drive, empty.path())) {
        ADD_FAILURE() << "the page never showed";
        return false;
    }
    return PublishToTheWriter(run, drive);
}

}  // namespace

TEST(PublishEndToEnd, BurnEjectAndTheLogThroughTheRealPublishDialog)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (QStandardPaths::findExecutable("isoinfo").isEmpty())
        GTEST_SKIP() << "isoinfo is not installed (scripts/setup.sh installs it)";
    TestApp();
    RunInnerTests("PublishOnScreen.*", 2);
}

// Publishing a project to a designer that finds no writer: after the error box, only Save Image
// ISO is offered, and the buttons that are not look it.
TEST(PublishOnScreen, WithoutAWriter)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PublishEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    QTemporaryDir empty;
    ASSERT_TRUE(OpenTheWriterWithoutADrive(run, empty));
    const std::optional<QPoint> at = WindowAt("CDWriter", 5000);
    ASSERT_TRUE(at);
    // The ink of a button's text: an enabled button's is black, a disabled one's grey. The dialog
    // is read once its buttons are drawn: Save Image ISO shows its caption.
    const QImage shot = ScreenWhen(
        [&](const QImage& s) { return InkIn(s, QRect(116, 370, 100, 25).translated(*at)) > 20; }, 15000);
    const int writeCd = InkIn(shot, QRect(8, 370, 100, 25).translated(*at));
    const int eject = InkIn(shot, QRect(224, 370, 100, 25).translated(*at));
    const int saveImage = InkIn(shot, QRect(116, 370, 100, 25).translated(*at));
    EXPECT_GT(saveImage, 20) << "Save Image ISO does not look enabled";
    EXPECT_LT(writeCd, saveImage / 4) << "Write CD does not look disabled";
    EXPECT_LT(eject, saveImage / 4) << "Eject does not look disabled";
}

TEST(PublishOnScreen, BurnEjectAndTheLog)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PublishEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, ButtonEntry("Go", QRect(40, 48, 80, 24), "Welcome"));
    // The project folder as the system writes paths, with backslashes.
    QString stored = run.Project;
    stored.replace('/', '\\');
    QString settings = QString::fromStdString(platform::ReadFileBytes((run.App + "/Pelldrin.ini").toStdString()));
    settings.replace("DefaultPath=" + run.Project, "DefaultPath=" + stored);
    platform::WriteFileBytes((run.App + "/Pelldrin.ini").toStdString(), settings.toStdString());
    EmulatedWriter writer;
    QTemporaryDir options;  // the burner's own options: none, so every default holds
    ASSERT_TRUE(StartOnDrive(run, kPageRgb.rgb(), writer.DriveFile(), options.path()))
        << "the page never showed: " << run.Designer.readAll().toStdString();
    ASSERT_TRUE(PublishToTheWriter(run, writer.DriveFile()));
    const std::optional<QPoint> at = WindowAt("CDWriter", 5000);
    ASSERT_TRUE(at);

    // Esc and the close box on the burn question are no answer: the question stays and nothing
    // is written; only No closes it.
    Keys({"alt+w"});
    ASSERT_TRUE(Focus(kBurnQuestion)) << "no burn question; the folder was not found? " << Windows();
    Keys({"Escape"});
    PressCloseBox(WindowId(kBurnQuestion, 0));
    EXPECT_FALSE(WaitFor([&] { return WindowId(kBurnQuestion, 0).isEmpty(); }, 1500)) << "Esc or the close box answered";
    Keys({"Tab", "space"});  // No
    ASSERT_TRUE(WaitFor([&] { return WindowId(kBurnQuestion, 0).isEmpty(); }, 10000)) << Windows();
    EXPECT_EQ(writer.CommandsSince(0, {"2A"}), QStringList()) << "a refused burn wrote";
    ASSERT_TRUE(Focus("CDWriter"));

    // A label of our own, then Write CD answered with Enter on the default button, Yes.
    ClickAt(*at + kVolumeLabel);
    Keys({"ctrl+a"});
    Xdo({"type", "--delay", "20", "PUBLISHED ONE"});
    Keys({"alt+w"});
    ASSERT_TRUE(Focus(kBurnQuestion)) << "no burn question; the folder was not found?";
    Keys({"Return"});
    QString label;
    EXPECT_TRUE(WaitFor([&] { return (label = PrimaryVolumeId(writer.Image())) == "PUBLISHED ONE"; }, 60000))
        << "volume id: " << label.toStdString();
    ASSERT_TRUE(WaitFor([&] { return !writer.CommandsSince(0, {"5B"}).isEmpty(); }, 60000)) << "the session was not closed";

    // Eject, then Write CD again: the job ends at its failed step with an error box, and nothing
    // of the write sequence reaches the drive after the eject.
    ASSERT_TRUE(Focus("CDWriter"));
    const int beforeEject = int(writer.Journal().size());
    Keys({"alt+e"});
    ASSERT_TRUE(WaitFor([&] { return !writer.CommandsSince(beforeEject, {"1B0000000200"}).isEmpty(); }, 20000))
        << "no eject";
    const int ejected = int(writer.Journal().size());
    Keys({"alt+w"});
    ASSERT_TRUE(Focus(kBurnQuestion));
    Keys({"Return"});
    ASSERT_TRUE(Focus("Error")) << "the failed job showed no error box";
    EXPECT_EQ(writer.CommandsSince(ejected, {"1B", "2A", "35", "53", "54", "5B"}), QStringList());
    Keys({"Return"});
    ASSERT_TRUE(Focus("CDWriter"));

    // The log shows its newest lines: its scroll bar stands where the end of the log puts it, not
    // where its start does.
    QThread::msleep(300);
    const QImage shown = Grab(*at, kMemoScrollBar);
    const QPoint memo = *at + kMemoInside;
    Xdo({"mousemove", "--sync", QString::number(memo.x()), QString::number(memo.y())});
    Xdo({"click", "--repeat", "40", "--delay", "20", "4"});  // the wheel, up to the log's start
    QThread::msleep(300);
    const QImage top = Grab(*at, kMemoScrollBar);
    Xdo({"click", "--repeat", "40", "--delay", "20", "5"});  // and down to its end
    QThread::msleep(300);
    const QImage bottom = Grab(*at, kMemoScrollBar);
    EXPECT_NE(shown, top) << "the log does not scroll, or stands at its start";
    EXPECT_EQ(shown, bottom) << "the log's last line is out of view";
}

// A project in a folder named beyond ASCII, with a label in the burner's options: the write folder
// shows the name as the host writes it (its text is as wide as that name drawn, not as the wider
// misread one), the label field starts with the option's label, and the disc gets that label.
TEST(PublishBeyondAsciiEndToEnd, TheFolderTheLabelOptionAndTheBurn)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (QStandardPaths::findExecutable("isoinfo").isEmpty())
        GTEST_SKIP() << "isoinfo is not installed (scripts/setup.sh installs it)";
    TestApp();
    RunInnerTests("PublishBeyondAsciiOnScreen.*", 1);
}

TEST(PublishBeyondAsciiOnScreen, FromAFolderNamedBeyondAsciiWithALabelOption)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PublishBeyondAsciiEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/app Menü 日本");
    ASSERT_TRUE(QDir().mkpath(run.Project));
    WriteOnePageProject(run.App, run.Project, kPageColor, ButtonEntry("Go", QRect(40, 48, 80, 24), "Welcome"));
    EmulatedWriter writer;
    QTemporaryDir options;
    platform::WriteFileBytes((options.path() + "/Pelldrin.ini").toStdString(), "[Options]\r\nVolumeLable=FROM OPTIONS\r\n");
    ASSERT_TRUE(StartOnDrive(run, kPageRgb.rgb(), writer.DriveFile(), options.path()))
        << "the page never showed: " << run.Designer.readAll().toStdString();
    ASSERT_TRUE(PublishToTheWriter(run, writer.DriveFile()));
    const std::optional<QPoint> at = WindowAt("CDWriter", 5000);
    ASSERT_TRUE(at);

    // The write folder's text ends where the folder's own name, drawn in the dialog's font, ends.
    const QRect field = QRect(90 + 2, 92 + 3, 550 - 4, 21 - 6).translated(*at);
    const QImage shot = ScreenWhen([&](const QImage& s) { return InkIn(s, field) > 20; }, 15000);
    int right = -1;
    for (int x = field.left(); x <= field.right(); ++x)
        for (int y = field.top(); y <= field.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 96)
                right = x;
    ASSERT_GE(right, 0) << "the write folder shows nothing";
    const QFontMetrics metrics(TFont().ToQFont());
    const int shown = metrics.horizontalAdvance(run.Project);
    const int misread = metrics.horizontalAdvance(platform::AnsiToQString(run.Project.toUtf8().toStdString()));
    const int drawn = right - field.left();
    EXPECT_LT(std::abs(drawn - shown), std::abs(drawn - misread))
        << "ink ends at " << drawn << ", the name is " << shown << " wide, misread " << misread;

    Keys({"alt+w"});
    ASSERT_TRUE(Focus(kBurnQuestion)) << "no burn question; the folder was not found? " << Windows();
    Keys({"Return"});
    QString label;
    EXPECT_TRUE(WaitFor([&] { return (label = PrimaryVolumeId(writer.Image())) == "FROM OPTIONS"; }, 60000))
        << "volume id: " << label.toStdString();
    ASSERT_TRUE(WaitFor([&] { return !writer.CommandsSince(0, {"5B"}).isEmpty(); }, 60000)) << "the session was not closed";
}

// Save Image ISO offers a folder beside the project's, so an image given only a name lands outside
// the folder it is made of; one asked for inside that folder is written only after a warning.
TEST(PublishImageEndToEnd, TheImageIsOfferedBesideTheProjectAndInsideItOnlyAfterAWarning)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (QStandardPaths::findExecutable("isoinfo").isEmpty())
        GTEST_SKIP() << "isoinfo is not installed (scripts/setup.sh installs it)";
    TestApp();
    RunInnerTests("PublishImageOnScreen.*", 1);
}

TEST(PublishImageOnScreen, TheImageIsOfferedBesideTheProjectAndInsideItOnlyAfterAWarning)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PublishImageEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    QTemporaryDir empty;
    ASSERT_TRUE(OpenTheWriterWithoutADrive(run, empty));
    const QString beside = QFileInfo(run.Project).path();
    const QString title = "Please Input ISO File Name";

    // A name alone: the image goes where the dialog offered, beside the project's folder.
    Keys({"alt+i"});
    ASSERT_FALSE(WindowId(title, 15000).isEmpty()) << "no file dialog: " << Windows();
    ASSERT_TRUE(AnswerFileDialog(title, "acme.iso")) << Windows();
    ASSERT_TRUE(WaitFor([&] { return ImageComplete(beside + "/acme.iso"); }, 60000))
        << "no image beside the project; in the project: " << QDir(run.Project).entryList().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(run.Project + "/acme.iso"));

    // Inside the project's folder: a warning, whose default answer writes nothing.
    ASSERT_TRUE(Focus("CDWriter"));
    Keys({"alt+i"});
    ASSERT_FALSE(WindowId(title, 15000).isEmpty()) << "no file dialog: " << Windows();
    ASSERT_TRUE(AnswerFileDialog(title, run.Project + "/inside.iso")) << Windows();
    ASSERT_FALSE(WindowId("Warning", 15000).isEmpty()) << "no warning for an image inside the project: " << Windows();
    ASSERT_TRUE(PressUntilGone("Warning", "Return")) << Windows();

    // A last image beside the project: once it is whole, the refused one would have been written.
    ASSERT_TRUE(Focus("CDWriter"));
    Keys({"alt+i"});
    ASSERT_FALSE(WindowId(title, 15000).isEmpty()) << "no file dialog: " << Windows();
    ASSERT_TRUE(AnswerFileDialog(title, beside + "/after.iso")) << Windows();
    ASSERT_TRUE(WaitFor([&] { return ImageComplete(beside + "/after.iso"); }, 60000)) << Windows();
    EXPECT_FALSE(QFile::exists(run.Project + "/inside.iso")) << "the warning's default wrote the image inside";
}

// An image named into a folder that does not exist fails naming the cause, in the box and the log.
// Save Image ISO then offers that name again selected, so that the name typed replaces it, and the
// image lands where the typed name says.
TEST(ImageNameEndToEnd, AnImageInAMissingFolderNamesTheCauseAndItsNameComesBackSelected)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (QStandardPaths::findExecutable("isoinfo").isEmpty())
        GTEST_SKIP() << "isoinfo is not installed (scripts/setup.sh installs it)";
    TestApp();
    RunInnerTests("ImageNameOnScreen.*", 1);
}

TEST(ImageNameOnScreen, AnImageInAMissingFolderNamesTheCauseAndItsNameComesBackSelected)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by ImageNameEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    QTemporaryDir empty;
    ASSERT_TRUE(OpenTheWriterWithoutADrive(run, empty));
    const std::optional<QPoint> at = WindowAt("CDWriter", 5000);
    ASSERT_TRUE(at);
    const QString beside = QFileInfo(run.Project).path();
    const QString title = "Please Input ISO File Name";
    const QString missing = beside + QString::fromUtf8("/Imágenes/ciencias.iso");
    const QString typed = beside + QString::fromUtf8("/Menü 日本 física.iso");

    Keys({"alt+i"});
    ASSERT_FALSE(WindowId(title, 15000).isEmpty()) << "no file dialog: " << Windows();
    ASSERT_TRUE(AnswerFileDialog(title, missing)) << Windows();
    ASSERT_FALSE(MessageBoxWindow("Error", 60000).isEmpty()) << "no error box: " << Windows();
    ASSERT_TRUE(PressUntilGone("Error", "Return")) << Windows();
    ASSERT_TRUE(Focus("CDWriter"));
    const QString cause = "--- CAN'T CREATE FILE \"" + missing + "\" (No such file or directory)";
    QString log;
    EXPECT_TRUE(WaitFor(
        [&] {
            ClickAt(*at + kMemoInside);
            Keys({"ctrl+a", "ctrl+c"});
            log = QGuiApplication::clipboard()->text();
            return log.contains(cause);
        },
        15000))
        << "the log does not name the cause:\n" << log.toStdString();

    // The name comes back selected: copying takes it whole, and what is typed replaces it.
    Keys({"alt+i"});
    ASSERT_FALSE(WindowId(title, 15000).isEmpty()) << "no file dialog: " << Windows();
    ASSERT_TRUE(Focus(title));
    QString copied;
    EXPECT_TRUE(WaitFor(
        [&] {
            Keys({"ctrl+c"});
            copied = QGuiApplication::clipboard()->text();
            return copied.endsWith(QString::fromUtf8("Imágenes/ciencias.iso"));
        },
        10000))
        << "the name box's selection is not the name given before; the clipboard holds:\n"
        << copied.toStdString();
    TypeText(typed, 20);
    Keys({"Return"});
    ASSERT_TRUE(WaitFor([&] { return ImageComplete(typed); }, 60000))
        << "no image where the typed name says; beside the project: "
        << QDir(beside).entryList().join(' ').toStdString() << "; windows: " << Windows();
    EXPECT_FALSE(QFileInfo::exists(beside + QString::fromUtf8("/Imágenes")));
}

}  // namespace publish_e2e
