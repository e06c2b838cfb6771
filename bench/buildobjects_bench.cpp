// Building page objects from their text, as opening a page does: 1,200 objects of six kinds
// (labels, buttons, entry boxes, check boxes, memos, anti-aliased labels) written by the object
// writer, then read back one block at a time onto a page form. Prints microseconds per object
// (min, median and max of turns) for reading alone and for reading and placing on the form.
#include <cstdio>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/ProjectBench.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"

namespace {

constexpr int kObjects = 1200;
constexpr int kTurns = 9;

}  // namespace

int main(int argc, char** argv)
{
    bench::StorageApp app(argc, argv);

    std::vector<AnsiString> blocks;
    {
        TForm source(nullptr);
        for (int i = 0; i < kObjects; ++i) {
            TControl* object = bench::NewObjectOfSixKinds(i, &source);
            object->SetName("Object" + std::to_string(i));
            object->SetCaption("Entry " + std::to_string(i));
            object->SetBounds(10 + i % 300, 20 + i % 400, 120, 24);
            object->SetParent(&source);
            blocks.push_back(ComponentToText(*object));
        }
    }

    auto readOnly = [&] {
        for (const AnsiString& block : blocks)
            delete TextToComponent(block);
    };
    auto readAndPlace = [&] {
        TForm page(nullptr);
        page.SetBounds(0, 0, 800, 600);
        for (const AnsiString& block : blocks) {
            auto* object = dynamic_cast<TControl*>(TextToComponent(block));
            page.InsertComponent(object);
            object->SetParent(&page);
            object->SetVisible(true);
        }
    };
    const std::vector<bench::Spread> spreads = bench::MillisecondsInTurns(kTurns, {{readOnly}, {readAndPlace}});
    std::printf("%d objects of six kinds built from their text; %d turns; microseconds per object\n", kObjects, kTurns);
    const char* names[] = {"read from text", "read and placed on a page form"};
    const double perObject = 1000.0 / kObjects;  // milliseconds of a turn to microseconds per object
    for (size_t c = 0; c < spreads.size(); ++c) {
        const bench::Spread& s = spreads[c];
        std::printf("  %-32s min %7.1f  median %7.1f  max %7.1f us\n", names[c], s.Min * perObject,
                    s.Median * perObject, s.Max * perObject);
    }
    return 0;
}
