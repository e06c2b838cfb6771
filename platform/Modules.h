#pragma once
// Modules: shared libraries opened while the program runs, so that a large engine costs nothing
// until something needs it. A module stays loaded until the program ends.
#include <string>

namespace platform {

// The address of the C function `symbol` in the module at `path` (a host path), loading the
// module first. Null when the module is missing, does not load or lacks the function; `why` then
// says which.
void* ModuleFunction(const std::string& path, const char* symbol, std::string* why);

}  // namespace platform
