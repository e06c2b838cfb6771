#pragma once
// The multimedia module: sounds and media played on Qt Multimedia, in a shared library of its own
// beside the programs. Qt Multimedia brings a sound server's client, audio codecs and Qt Network
// with it, which a menu costs at its start in time and memory even when it plays nothing; the
// module is opened the first time something is played. Without it nothing plays: sounds are
// silent and media do not open, as on a machine without a sound device or codecs.
#include <string>

namespace platform {

constexpr char kMultimediaModuleFile[] = "libpelldrin_multimedia.so";

// The C function `symbol` of the module; null when the module is missing, does not load or lacks
// the function.
void* MultimediaFunction(const char* symbol);

// Where the module is looked for from now on; empty: beside the program, as the build puts it and
// as a built menu carries it. For tests.
void SetMultimediaModulePath(const std::string& path);

// Why the module cannot be loaded on this machine, for the user; empty while nothing is known
// against it. Set by a program that carries the module and found no place to load it from.
void SetMultimediaModuleProblem(const std::string& why);
const std::string& MultimediaModuleProblem();

}  // namespace platform
