// Builds FOLDER into an ISO image as Save Image ISO does (the writer options file included) and
// compares the time with genisoimage (-quiet -J) and xorriso (-as mkisofs -J) on the same folder.
//   iso_bench FOLDER OUT.iso [RUNS]
// The tools take turns: one warming run each, then RUNS turns (default 5), each writing a fresh file;
// the figures are median seconds. Our image is left at OUT.iso; the engine's log lines of the first
// run go to stderr. Exits non-zero when our write fails.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "burner/ImageFilling.h"
#include "burner/MyCDB.h"

namespace {

struct Outcome {
    double Seconds = 0;
    AnsiString Error;
};

Outcome RunOurs(const AnsiString& folder, const AnsiString& out, bool log)
{
    QFile::remove(QString::fromStdString(out));
    QElapsedTimer clock;
    clock.start();
    TMyCDB cdb;
    ApplyBurnerOptions(cdb, ReadBurnerOptions(BurnerOptionsFile(), cdb));
    if (log)
        cdb.OnShowMessage = [](TMySCSIDevice*, const AnsiString& m, uint8_t) { std::fprintf(stderr, "%s\n", m.c_str()); };
    UseCreateFileRules(cdb);
    cdb.ResetImage(600000, 20000);
    AddFolderToImage(cdb, folder);
    Outcome outcome;
    if (cdb.FileCount() == 0 && cdb.DirCount() == 1) {
        outcome.Error = "--- NOTHING TO BURN, ABORTING ...";
        return outcome;
    }
    QEventLoop loop;
    cdb.OnWriteCd = [&](TMyCDB*, const AnsiString& error) {
        outcome.Error = error;
        loop.quit();
    };
    cdb.SaveIsoFile(out);
    loop.exec();
    outcome.Seconds = clock.nsecsElapsed() / 1e9;
    return outcome;
}

// A peer tool's time, or a negative number when it is not installed or fails.
double RunPeer(const QString& program, QStringList args, const QString& out)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1;
    QFile::remove(out);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintFigure(const char* name, double seconds)
{
    if (seconds < 0)
        std::printf("%-12s n/a\n", name);
    else
        std::printf("%-12s %.3f\n", name, seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: iso_bench FOLDER OUT.iso [RUNS]\n");
        return 2;
    }
    const AnsiString folder = argv[1], out = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const QString peerOut = QString::fromStdString(out) + ".peer.iso";
    const QString hostFolder = QString::fromStdString(folder);

    // The three builders take turns in every run, so a change in the machine's load meets them all.
    std::vector<double> ours, geniso, xorr;
    for (int i = 0; i <= runs; ++i) {
        const Outcome o = RunOurs(folder, out, i == 0);
        if (!o.Error.empty()) {
            std::fprintf(stderr, "%s\n", o.Error.c_str());
            return 1;
        }
        const double g = RunPeer("genisoimage", {"-quiet", "-J", "-o", peerOut, hostFolder}, peerOut);
        const double x = RunPeer("xorriso", {"-as", "mkisofs", "-J", "-o", peerOut, hostFolder}, peerOut);
        if (i == 0)
            continue;  // the first run only warms the caches
        ours.push_back(o.Seconds);
        if (g >= 0)
            geniso.push_back(g);
        if (x >= 0)
            xorr.push_back(x);
    }
    QFile::remove(peerOut);

    const double oursMedian = Median(ours), genMedian = Median(geniso);
    PrintFigure("ours", oursMedian);
    PrintFigure("genisoimage", genMedian);
    PrintFigure("xorriso", Median(xorr));
    if (genMedian > 0)
        std::printf("%-12s %.2f\n", "ratio", oursMedian / genMedian);
    else
        std::printf("%-12s n/a\n", "ratio");
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-12s %.1f\n", "peak_rss_mib", usage.ru_maxrss / 1024.0);
    return 0;
}
