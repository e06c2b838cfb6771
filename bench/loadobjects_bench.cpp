// "Load File For Objects" of 50 pictures onto 50 picture objects of a page, beside reading the
// same 50 files with QImageReader. Goal: within 1.3 times the plain reading.
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "classlib/Application.h"
#include "objects/MyImage.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/LoadFileForObjects.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A picture with some detail, so that the coders have work to do.
QImage Picture(int w, int h, int seed)
{
    // Each pixel's colour comes from its coordinates and the seed, so the 50 pictures differ; for
    // x = 10, y = 0, seed 1 the red part is (30 + 17) & 255 = 47.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed * 17) & 255, (y * 5 + x / 7) & 255, (x ^ y ^ seed) & 255));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitApplication();
    // 50 pictures of 640 x 480 make 15,360,000 pixels per format, the count the reader check below
    // expects.
    constexpr int kPictures = 50, kW = 640, kH = 480, kRuns = 5;
    QTemporaryDir dir;
    const AnsiString base = dir.path().toStdString();
    platform::ForceDirectories(base + "/pics");

    TPlayerSession session;
    session.ExeFolder = base;
    session.ExeFileName = "autorun.exe";
    TAutoRunForm window(nullptr, session);
    // Each picture object gets the comment name "PictureN", the key that the lines handed to
    // LoadFileForObjects use to pick it.
    for (int i = 0; i < kPictures; ++i) {
        auto* image = new TMImage(&window);
        image->CommentName = "Picture" + std::to_string(i);
        image->SetParent(&window);
    }

    std::printf("%d pictures of %dx%d onto %d picture objects; best of %d runs, timed in turns\n\n", kPictures, kW,
                kH, kPictures, kRuns);
    std::printf("%-6s %14s %14s %9s\n", "format", "load ms", "reader ms", "x reader");
    bool allWithin = true;
    for (const char* format : {"jpg", "png", "bmp"}) {
        TStrings lines;
        std::vector<QString> files;
        for (int i = 0; i < kPictures; ++i) {
            // The name is kept with backslashes as a page stores it; only the copy written to disk
            // goes through HostPath.
            const AnsiString name = "\\pics\\" + std::to_string(i) + "." + format;
            const QString host = QString::fromStdString(platform::HostPath(base + name));
            Picture(kW, kH, i).save(host);
            files.push_back(host);
            // A line such as "Picture3=\pics\3.jpg" pairs an object's comment name with its file.
            lines.Add("Picture" + std::to_string(i) + "=" + name);
        }
        // Both start far above any real time so that the first run's figure replaces them; each
        // run keeps the smaller, giving the best of kRuns.
        double load = 1e9, reader = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            // Within each run the reader goes first and the load second, so a change in the
            // machine's load meets both.
            auto start = Clock::now();
            int64_t pixels = 0;
            for (const QString& file : files) {
                QImageReader r(file);
                const QImage image = r.read();
                pixels += int64_t(image.width()) * image.height();
            }
            reader = std::min(reader, Milliseconds(Clock::now() - start));
            // A file that fails to read gives an empty image of 0 pixels, so the total falls short
            // and gets printed.
            if (pixels != int64_t(kPictures) * kW * kH)
                std::printf("the reader read %lld pixels\n", static_cast<long long>(pixels));

            start = Clock::now();
            LoadFileForObjects(window, lines);
            load = std::min(load, Milliseconds(Clock::now() - start));
        }
        const double ratio = load / reader;
        // One format above 1.3 (say 131 ms against 100 ms) makes the goal unmet for the whole run.
        allWithin = allWithin && ratio <= 1.3;
        std::printf("%-6s %14.1f %14.1f %9.2f\n", format, load, reader, ratio);
    }
    std::printf("\ngoal within 1.3 x the reader: %s\n", allWithin ? "met" : "NOT met");
    DoneApplication();
    return 0;
}
