// Feeds arbitrary text to the object-block reader with every registered object class available:
// anything but a clean exception is a fault.
#include <cstddef>
#include <cstdint>

#include <QApplication>

#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "textform_fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // controls need an application; it lives for the whole run
        InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
        return true;
    }();
    (void)registered;
    try {
        std::unique_ptr<TComponent> c(TextToComponent(AnsiString(reinterpret_cast<const char*>(data), size)));
        if (c)
            ComponentToText(*c);
    } catch (const Exception&) {
    }
    return 0;
}
