// Prints the object text form's write and read rates for 10,000 object blocks.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "classlib/ComponentText.h"
#include "classlib/PropBuilders.h"

namespace {

// A component with ten stored fields of int, bool, color and string kinds, so each block exercises
// every property kind below.
class TBenchObject : public TComponent {
    DECLARE_PERSISTENT(TBenchObject, TComponent)
public:
    explicit TBenchObject(TComponent* owner) : TComponent(owner) {}
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Flag = false;
    TColor Paint = clBlack;
    AnsiString Caption, SoundType, ClickAction, Files;
};

}  // namespace

const TPropTable& TBenchObject::StaticProps()
{
    // The table is built once, on the first call, and chained to TComponent's table.
    static const TPropTable t = [] {
        using C = TBenchObject;
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::Int<C>("Left", PROP_FIELD(C, Left)));
        t.Add(props::Int<C>("Top", PROP_FIELD(C, Top)));
        t.Add(props::Int<C>("Width", PROP_FIELD(C, Width)));
        t.Add(props::Int<C>("Height", PROP_FIELD(C, Height)));
        t.Add(props::Bool<C>("Flag", PROP_FIELD(C, Flag)));
        t.Add(props::Color<C>("Paint", PROP_FIELD(C, Paint)));
        t.Add(props::Str<C>("Caption", PROP_FIELD(C, Caption)));
        t.Add(props::Str<C>("SoundType", PROP_FIELD(C, SoundType)));
        t.Add(props::Str<C>("ClickAction", PROP_FIELD(C, ClickAction)));
        t.Add(props::Str<C>("Files", PROP_FIELD(C, Files)));
        return t;
    }();
    return t;
}

int main()
{
    using Clock = std::chrono::steady_clock;
    // The class is registered before any text is read back.
    RegisterClass(ComponentClassOf<TBenchObject>());
    constexpr int kBlocks = 10000;
    std::vector<std::unique_ptr<TBenchObject>> objects;
    for (int i = 0; i < kBlocks; ++i) {
        auto o = std::make_unique<TBenchObject>(nullptr);
        o->SetName("Object" + std::to_string(i));
        o->Left = i;
        o->Top = i * 2;
        o->Width = 100;
        o->Height = 20;
        // i % 2 converts to a bool, so odd objects have Flag true.
        o->Flag = i % 2;
        // With i at most 9999, the product is at most 9,769,023, so it fits in an int.
        o->Paint = TColor(i * 977);
        // Each caption differs in length and carries single quotes.
        o->Caption = "Caption number " + std::to_string(i) + " with 'quotes' and some length to it";
        o->SoundType = "Sound3";
        o->ClickAction = "Open File/Run Program";
        // The C++ escapes yield single backslashes, for example \docs\readme7.txt.
        o->Files = "\\docs\\readme" + std::to_string(i) + ".txt";
        objects.push_back(std::move(o));
    }
    // The objects are built before t0, so only the conversions are timed.
    auto t0 = Clock::now();
    std::vector<AnsiString> texts;
    // Total text size, which gives the MB figures. The texts are kept so the read phase parses
    // exactly what was written.
    size_t bytes = 0;
    for (const auto& o : objects) {
        texts.push_back(ComponentToText(*o));
        bytes += texts.back().size();
    }
    auto t1 = Clock::now();
    size_t read = 0;
    for (const auto& text : texts) {
        std::unique_ptr<TComponent> c(TextToComponent(text));
        // A null result is not counted, so failed reads show as a figure below kBlocks.
        read += c != nullptr;
    }
    auto t2 = Clock::now();
    // duration<double> gives seconds as a fraction.
    double writeSec = std::chrono::duration<double>(t1 - t0).count();
    double readSec = std::chrono::duration<double>(t2 - t1).count();
    std::printf("text form: %d blocks, %.1f MB of text\n", kBlocks, bytes / 1e6);
    // Rates are kBlocks over seconds, with MB as 1e6 bytes. For example, 10,000 blocks in 0.5 s
    // prints 20000 blocks/s.
    std::printf("  write: %.3f s  %.0f blocks/s  %.1f MB/s\n", writeSec, kBlocks / writeSec, bytes / 1e6 / writeSec);
    std::printf("  read:  %.3f s  %.0f blocks/s  %.1f MB/s (%zu read)\n", readSec, kBlocks / readSec, bytes / 1e6 / readSec, read);
    return 0;
}
