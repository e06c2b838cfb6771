// Feeds arbitrary text to the object-block reader with every registered object class available:
// anything but a clean exception is a fault.
#include <cstddef>
#include <cstdint>


#include "classlib/ComponentText.h"
#include "tests/support/TestApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestAppWithObjects();  // controls need an application; it lives for the whole run
    try {
        std::unique_ptr<TComponent> c(TextToComponent(AnsiString(reinterpret_cast<const char*>(data), size)));
        if (c)
            ComponentToText(*c);
    } catch (const Exception&) {
    }
    return 0;
}
