#include "platform/Modules.h"

#include <dlfcn.h>

namespace platform {

// Opened by the path's own bytes: Qt's library loader takes the path as Qt text, which cannot name
// a folder whose name is no UTF-8 (a menu on a disc mounted with a Latin-1 character set).
void* ModuleFunction(const std::string& path, const char* symbol, std::string* why)
{
    auto failed = [why] {
        if (why) {
            const char* error = ::dlerror();
            *why = error ? error : "unknown error";
        }
        return nullptr;
    };
    // Never closed: a module stays loaded until the program ends.
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module)
        return failed();
    ::dlerror();
    void* function = ::dlsym(module, symbol);
    return function ? function : failed();
}

}  // namespace platform
