// Write and read time of a 100-page project file beside the raw zlib cost of the same bytes:
// writing builds the project text and compresses it; reading inflates it, reads the application
// block and builds the page records. Figures are microseconds per file, best of five runs.
#include <zlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "classlib/Application.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "project/Compress.h"
#include "project/ProjectFile.h"

namespace {

constexpr int kPages = 100;
constexpr int kRounds = 200;

// Each contender runs kRounds times once per turn, so a busy moment of the machine meets them all;
// the best of five turns is kept for each.
std::vector<double> BestMicrosecondsInTurns(const std::vector<std::function<void()>>& contenders)
{
    std::vector<double> best(contenders.size(), 1e300);
    for (int run = 0; run < 5; ++run)
        for (size_t c = 0; c < contenders.size(); ++c) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kRounds; ++i)
                contenders[c]();
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            best[c] = std::min(best[c], took.count() / kRounds);
        }
    return best;
}

TPageList Pages()
{
    TPageList pages;
    for (int i = 0; i < kPages; ++i) {
        auto p = std::make_unique<A_CForm>();
        p->PageName = "Page " + std::to_string(i);
        p->TabName = i == 0 ? "MainPage" : "SubPage" + std::to_string(i - 1);
        p->Caption = "Menu page " + std::to_string(i);
        p->Width = 628;
        p->Height = 418;
        p->BackImageStyle = "Stretch";
        p->GradualStyle = "None";
        p->BackColor = clBtnFace;
        p->GradualColor = TColor(0x123456 + i);
        p->StartAction = "None";
        p->Closeb = "False";
        p->Shadow = true;
        p->ShadowXoff = p->ShadowYoff = 10;
        p->ShadowAlpha = 40;
        p->CursorHint = "Click an entry";
        p->ObjectLoadFile.Lines = {"Image1=\\pictures\\page" + std::to_string(i) + ".jpg", "Memo1=\\texts\\readme.txt"};
        pages.push_back(std::move(p));
    }
    return pages;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);

    TCustomHintLabel settings(nullptr);
    settings.SetCaption("Benchmark menu");
    TCustomhint hintStyle(nullptr);
    const TPageList pages = Pages();

    const std::string text = ProjectText(settings, pages);
    std::string compressed;
    {
        TMemoryStream in(text), out;
        CompressStream(in, out, 1);
        compressed = out.Bytes();
    }
    TBytesReader whole(compressed);
    const TProjectText inflated = InflateProjectText(whole, "autorun.bin");

    const std::vector<double> best = BestMicrosecondsInTurns({
        // write: build the project text and compress it
        [&] {
            TMemoryStream in(ProjectText(settings, pages)), out;
            CompressStream(in, out, 1);
        },
        // read: inflate, the settings holder, the page records
        [&] {
            TBytesReader stored(compressed);
            const TProjectText text = InflateProjectText(stored, "autorun.bin");
            if (const auto read = ReadApplicationBlock(text))
                ApplyProjectSettings(*read, settings, hintStyle);
            TPageList pages;
            ReadPageBlocks(text, TPageDefaults::Folder, [&](TPageSettings&& page) {
                pages.push_back(std::make_unique<A_CForm>(std::move(page)));
            });
        },
        // the read in its parts: the text alone, the page records from it, the settings holder from it
        [&] {
            TBytesReader stored(compressed);
            InflateProjectText(stored, "autorun.bin");
        },
        [&] {
            TPageList read;
            ReadPageBlocks(inflated, TPageDefaults::Folder, [&](TPageSettings&& page) {
                read.push_back(std::make_unique<A_CForm>(std::move(page)));
            });
        },
        [&] { ReadApplicationBlock(inflated); },
        // the baselines: zlib alone on the same bytes
        [&] {
            uLongf size = compressBound(uLong(text.size()));
            std::string out(size, '\0');
            compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 1);
        },
        [&] {
            uLongf size = uLongf(text.size());
            std::string out(size, '\0');
            uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                       uLong(compressed.size()));
        },
    });
    const double write = best[0], read = best[1], inflateOnly = best[2], pageBlocks = best[3],
                 applicationBlock = best[4], rawDeflate = best[5], rawInflate = best[6];

    std::printf("project file of %d pages: %zu bytes of text, %zu compressed\n", kPages, text.size(), compressed.size());
    std::printf("write  %9.1f us   (raw zlib deflate %8.1f us)\n", write, rawDeflate);
    std::printf("read   %9.1f us   (raw zlib inflate %8.1f us)\n", read, rawInflate);
    std::printf("  of which: inflating %.1f us, %d page records %.1f us, settings holder %.1f us\n", inflateOnly, kPages,
                pageBlocks, applicationBlock);
    return 0;
}
