// Feeds arbitrary bytes to the RTF reader, writes what it read and reads that again: anything but a
// document is a fault, and so is a second write that differs from the first (the writer's output
// must read back to the same formatting).
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "classlib/RtfReader.h"
#include "classlib/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "rtf_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    const TFont font;
    QTextDocument doc;
    LoadRichText(doc, std::string_view(reinterpret_cast<const char*>(data), size));
    const AnsiString first = SaveRichText(doc, font);
    QTextDocument again;
    LoadRichText(again, first);
    if (SaveRichText(again, font) != first)
        std::abort();
    return 0;
}
