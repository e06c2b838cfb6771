// The CD writer's words after a write that fails half way, from the built designer under a virtual
// X server, bare and under icewm, driven by keys only, with an emulated CD-R whose third write the
// drive refuses. The failure's Error box says that the disc now holds an unfinished track; the next
// Write CD's refusal names the failed write, its progress bar starts empty, and the status line
// under its box shows that refusal alone, as many whole words as fit. The writer opened again by Publish CD starts as it did the first time: its progress bar
// empty, its status line blank, its log new and of text only. The boxes' words are copied from the
// boxes, the log from its box, as a user copies them; the status line and the progress bar are
// read from the screen's pixels.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "tests/designer/e2e/CdWriterKit.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/TestApp.h"
#include "tests/support/TimeScale.h"
#include "tests/support/WindowManager.h"

namespace burn_words_e2e {
namespace {

using namespace cd_writer_kit;
using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF8000);
const QColor kPageRgb(0, 128, 255);
// In the CD writer's own area: a point of its log box, and the inside of its progress bar.
const QPoint kLogInside(200, 180);
const QRect kProgressInside(92, 330, 546, 14);

const QString kOutcome = "WRITE/BURNCD PROCESS DONE WITH ERROR: WRITER ERROR [MEDIUM ERROR (WRITE ERROR)]";
const QString kLeft = "THE DISC NOW HOLDS AN UNFINISHED TRACK [54 SECTORS WRITTEN FROM SECTOR 0]: THE WRITE ENDED "
                      "BEFORE IT CLOSED THE TRACK, AND THE DISC TAKES NO NEW SESSION. USE ANOTHER DISC.";
const QString kRefusal = "THE DISC HOLDS AN UNFINISHED TRACK [54 SECTORS WRITTEN FROM SECTOR 0]: THE WRITE THAT FAILED "
                         "WITH \"WRITER ERROR [MEDIUM ERROR (WRITE ERROR)]\" ENDED BEFORE IT CLOSED THE TRACK, AND THE "
                         "DISC TAKES NO NEW SESSION. USE ANOTHER DISC.";

// The words of the message box `box` in one line: the box wraps its text where it likes.
QString Words(const QString& box) { return CopiedMessageBoxText(box).simplified(); }

// The writer's progress bar inside its frame, as the screen shows it.
QImage ProgressBar(const QString& writer)
{
    return ScreenShot().copy(kProgressInside.translated(ClientRect(writer).topLeft()));
}

// How many pixels of two pictures of one size differ clearly.
int Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > 32 || std::abs(qGreen(p) - qGreen(q)) > 32 ||
                 std::abs(qBlue(p) - qBlue(q)) > 32;
        }
    return n;
}

// The text's first words, one, two, and so on, each followed by "..." as a line too short for
// the whole text shows them.
QStringList WordsWithMore(const QString& text)
{
    QStringList shortened;
    for (qsizetype end = text.indexOf(' '); end > 0; end = text.indexOf(' ', end + 1))
        shortened << text.left(end) + "...";
    return shortened;
}

// Whether the text, drawn in the status line's face, fits inside its panel's frame.
bool FitsTheStatusLine(const QString& writer, const QString& text)
{
    const QRect client = ClientRect(writer);
    // The panel spans the window less its frame's 2 pixels, the text 5 pixels less.
    return QFontMetrics(TFont().ToQFont()).horizontalAdvance(text) <= client.width() - 7;
}

// The log box's text as the user would copy it: a click into it, select all, copy.
QString ShownLog(const QString& writer)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    ClickAt(ClientRect(writer).topLeft() + kLogInside);
    Keys({"ctrl+a", "ctrl+c"});
    QString text;
    QElapsedTimer clock;
    clock.start();
    while (text.isEmpty() && clock.elapsed() < 10000) {
        QThread::msleep(100);
        QCoreApplication::processEvents();
        text = clipboard.text();
    }
    return text;
}

// Answers the box `box` with Return; false when it stays.
bool Answer(const QString& box)
{
    return ActUntilGone("Error", [&] { PressReturnIn(box); });
}

// A write failing at the drive's third write, the next Write CD, then the writer closed and opened
// again by Publish CD.
void FailedWriteAndTheWriterAgain()
{
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, ButtonEntry("Go", QRect(40, 48, 80, 24), "Welcome"));
    EmulatedWriter writer(0, "2A@3=3/0C/00\n");
    QTemporaryDir options;  // no burner options: every default holds
    ASSERT_TRUE(StartOnDrive(run, kPageRgb.rgb(), writer.DriveFile(), options.path()))
        << "the page never showed: " << run.Designer.readAll().toStdString();
    ASSERT_TRUE(PublishToTheWriter(run, writer.DriveFile()));
    const QString window = WindowId("CDWriter", 5000);
    ASSERT_FALSE(window.isEmpty());
    const QImage emptyBar = ProgressBar(window);

    // The write: its box names the error, then what the disc now holds.
    Keys({"alt+w"});
    ASSERT_TRUE(Focus(kBurnQuestion)) << "no burn question: " << Windows();
    Keys({"Return"});
    const QString failure = MessageBoxWindow("Error", 60000);
    ASSERT_FALSE(failure.isEmpty()) << "no box for the failed write: " << Windows();
    const QString failed = Words(failure);
    const qsizetype error = failed.indexOf("WRITE/BURNCD PROCESS DONE WITH ERROR WRITER ERROR [MEDIUM ERROR (WRITE ERROR)]");
    EXPECT_GE(error, 0) << failed.toStdString();
    EXPECT_GT(failed.indexOf(kLeft), error) << failed.toStdString();
    ASSERT_TRUE(Answer(failure)) << Windows();
    EXPECT_EQ(writer.Count("5B"), 0) << "a session was closed";
    // The bar shows the sectors written once the window has repainted after the box. The image of
    // an instrumented build carries a player many times larger, of which the two writes fill less
    // than a pixel of the bar.
#ifndef PELLDRIN_UNDER_ASAN
    int barChange = 0;
    for (int i = 0; i < 100 && (barChange = Differing(ProgressBar(window), emptyBar)) <= 20; ++i)
        QThread::msleep(100);
    EXPECT_GT(barChange, 20) << "the progress bar does not show the sectors written";
#endif

    // The next Write CD: refused before its question, naming the failed write, with the progress
    // bar empty again and the status line under the box showing the refusal alone, as many of its
    // words as fit; the log holds it whole.
    const int writes = writer.Count("2A");
    ASSERT_TRUE(Focus("CDWriter"));
    Keys({"alt+w"});
    const QString refusalBox = MessageBoxWindow("Error", 60000);
    ASSERT_FALSE(refusalBox.isEmpty()) << "no refusal: " << Windows();
    int barLeft = 0;
    for (int i = 0; i < 100 && (barLeft = Differing(ProgressBar(window), emptyBar)) > 0; ++i)
        QThread::msleep(100);
    EXPECT_EQ(barLeft, 0) << "the progress bar still shows the failed write";
    const QStringList shortened = WordsWithMore(kRefusal);
    const TPanelReading status = WriterStatusSays(window, QStringList{kRefusal, kOutcome, kOutcome + kRefusal} + shortened);
    EXPECT_EQ(Words(refusalBox).toStdString(), kRefusal.toStdString());
    ASSERT_TRUE(shortened.contains(status.Text))
        << "the status line under the refusal: " << status.Text.toStdString() << " (ink match " << status.Match << ")";
    EXPECT_GT(status.Match, 0.9) << status.Text.toStdString();
    EXPECT_GT(status.Match, status.NextBest) << status.Text.toStdString();
    // What fits: the refusal's next word would not.
    const qsizetype shown = shortened.indexOf(status.Text);
    EXPECT_TRUE(shown + 1 == shortened.size() || !FitsTheStatusLine(window, shortened[shown + 1]))
        << "the status line shows fewer words than fit: " << status.Text.toStdString();
    EXPECT_TRUE(FitsTheStatusLine(window, status.Text)) << "the status line is cut at its edge";
    EXPECT_TRUE(VisibleWindowIds(kBurnQuestion).isEmpty()) << "the burn question came for the unfinished disc";
    ASSERT_TRUE(Answer(refusalBox)) << Windows();
    EXPECT_EQ(writer.Count("2A"), writes) << "the unfinished disc was written";
    EXPECT_TRUE(ShownLog(window).contains("--- " + kRefusal)) << "the log does not hold the refusal whole";

    // Closed, and opened again: as the first time.
    ASSERT_TRUE(Focus("CDWriter"));
    ASSERT_TRUE(ActUntilGone("CDWriter", [] { Keys({"alt+c"}); })) << "Cancel did not close the writer";
    ASSERT_TRUE(PublishToTheWriter(run, writer.DriveFile()));
    const QString again = WindowId("CDWriter", 5000);
    ASSERT_FALSE(again.isEmpty());
    AwaitStill(ClientRect(again));
    EXPECT_EQ(Differing(ProgressBar(again), emptyBar), 0) << "the progress bar shows the last write";
    const TPanelReading blank = WriterStatusSays(again, {kRefusal, kOutcome});
    EXPECT_EQ(blank.Text.toStdString(), "none") << "the status line speaks (ink match " << blank.Match << ")";
    const QString log = ShownLog(again);
    EXPECT_TRUE(log.startsWith("--- CD Builder ---\n")) << log.toStdString();
    EXPECT_FALSE(log.contains("WRITE/BURNCD")) << log.toStdString();
    // After a job laid out a disc the device list names the adapter too, from its 16-byte field.
    EXPECT_TRUE(log.contains("--- MMC EMULATION (EMU ")) << log.toStdString();
    for (const QChar c : log)
        EXPECT_TRUE(c == '\n' || (c.unicode() >= 0x20 && c.unicode() < 0x7F))
            << "character " << int(c.unicode()) << " in the log:\n" << log.toStdString();
}

}  // namespace

SCREEN_OUTER_TEST(BurnWordsEndToEnd, BurnWordsOnScreen, AFailedWriteIsNamedAndTheWriterStartsAgainEmpty)
{
    SCREEN_INNER_ONLY();
    FailedWriteAndTheWriterAgain();
}

SCREEN_OUTER_TEST(BurnWordsEndToEnd, BurnWordsOnScreen, UnderIcewmAFailedWriteIsNamedAndTheWriterStartsAgainEmpty)
{
    SCREEN_INNER_ONLY();
    UnderWindowManager(EWindowManager::IceWM, FailedWriteAndTheWriterAgain);
}

}  // namespace burn_words_e2e
