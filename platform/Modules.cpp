#include "platform/Modules.h"

#include <QLibrary>

namespace platform {

void* ModuleFunction(const std::string& path, const char* symbol, std::string* why)
{
    QLibrary library(QString::fromStdString(path));
    if (!library.load()) {
        if (why)
            *why = library.errorString().toStdString();
        return nullptr;
    }
    void* function = reinterpret_cast<void*>(library.resolve(symbol));
    if (!function && why)
        *why = library.errorString().toStdString();
    return function;
}

}  // namespace platform
