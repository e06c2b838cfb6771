// Burns FOLDER with the CD writer dialog (offscreen) onto the emulated drive that PELLDRIN_MMC_EMU
// names, as a user would: Write CD, the question answered yes. Prints the dialog's log, takes
// Ctrl-C as the Abort button, and exits 0 only when the write reported no error. Then it times
// xorriso writing the same folder onto a copy of the disc image as it was before our burn, and
// prints both times and our peak resident memory.
//   PELLDRIN_MMC_EMU=drive.ini burn_bench FOLDER
// It also prints cpu_percent: the processor time of the burn over its wall time.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "burner/CDWriterForm.h"
#include "classlib/Dialogs.h"
#include "classlib/StdControls.h"
#include "platform/scsi/EmulatedDriveFile.h"

namespace {

std::atomic<bool> interrupted{false};
void OnInterrupt(int) { interrupted = true; }

// Every question of the dialog is answered yes.
class AnswerYes : public IMessageService {
public:
    int MessageBox(const AnsiString& text, const AnsiString& caption, int) override
    {
        std::printf("? %s: %s -> yes\n", caption.c_str(), text.c_str());
        return IDYES;
    }
    int MessageDlg(const AnsiString&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
};

double CpuSeconds()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakRssMib()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: PELLDRIN_MMC_EMU=drive.ini %s FOLDER\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const char* driveFile = std::getenv("PELLDRIN_MMC_EMU");
    platform::scsi::DriveFile drive;
    std::string reason;
    if (!driveFile || !platform::scsi::ReadDriveFile(driveFile, drive, reason)) {
        std::fprintf(stderr, "PELLDRIN_MMC_EMU must name a drive file. %s\n", reason.c_str());
        return 2;
    }
    // The disc as it is before our burn, for xorriso's turn.
    const QString copy = QString::fromStdString(drive.Image) + ".xorriso-copy";
    QFile::remove(copy);
    if (QFile::exists(QString::fromStdString(drive.Image)))
        QFile::copy(QString::fromStdString(drive.Image), copy);
    SetMessageService(std::make_unique<AnswerYes>());
    std::signal(SIGINT, OnInterrupt);

    TCDWriterForm form(nullptr);
    AnsiString error = "NO WRITE STARTED";
    bool done = false;
    const auto dialogDone = form.CD.OnWriteCd;
    form.CD.OnWriteCd = [&](TMyCDB* sender, const AnsiString& e) {
        dialogDone(sender, e);
        error = e;
        done = true;
        app.quit();
    };
    QTimer abortWatch;
    QObject::connect(&abortWatch, &QTimer::timeout, [&] {
        if (interrupted.exchange(false)) {
            std::printf("interrupted: Abort\n");
            form.Button8Click();
        }
    });
    abortWatch.start(100);
    QElapsedTimer clock;
    form.Edit2->SetText(argv[1]);
    form.Show();  // reads the drives and the options as the dialog does when shown
    clock.start();
    const double cpuBefore = CpuSeconds();
    QTimer::singleShot(0, [&] {
        form.Button1Click();
        if (!form.CD.Writing())
            app.quit();  // nothing to burn or not confirmed
    });
    app.exec();
    const double ours = clock.elapsed() / 1000.0;
    std::printf("%s", form.LogText().c_str());
    std::printf("ours_seconds %.3f\n", ours);
    // With a Delay in the drive file this shows how little the program works while it waits.
    std::printf("cpu_percent %.1f\n", ours > 0 ? (CpuSeconds() - cpuBefore) / ours * 100 : 0.0);
    std::printf("peak_rss_mib %.1f\n", PeakRssMib());
    if (!QStandardPaths::findExecutable("xorriso").isEmpty()) {
        QElapsedTimer theirs;
        theirs.start();
        QProcess xorriso;
        xorriso.start("xorriso", {"-dev", "stdio:" + copy, "-map", QString::fromLocal8Bit(argv[1]), "/", "-commit"});
        xorriso.waitForFinished(-1);
        std::printf("xorriso_seconds %.3f (exit %d)\n", theirs.elapsed() / 1000.0, xorriso.exitCode());
        if (theirs.elapsed() > 0)
            std::printf("ratio %.2f\n", ours / (theirs.elapsed() / 1000.0));
    }
    QFile::remove(copy);
    return done && error.empty() ? 0 : 1;
}
