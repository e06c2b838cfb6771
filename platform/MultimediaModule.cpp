/*
 * Looks up functions in the multimedia module and remembers each answer in one shared state, nulls
 * included, so each symbol is resolved once until SetMultimediaModulePath replaces the whole
 * state.
 */
#include "platform/MultimediaModule.h"

#include <map>

#include "platform/Files.h"
#include "platform/Modules.h"

namespace platform {

namespace {

struct ModuleState {
    std::string Path;                     // empty: beside the program
    std::map<std::string, void*> Found;  // by symbol, misses too, so a missing module is looked for once
    std::string Problem;
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

}  // namespace

void* MultimediaFunction(const char* symbol)
{
    ModuleState& state = State();
    if (auto found = state.Found.find(symbol); found != state.Found.end())
        return found->second;
    const std::string path = !state.Path.empty() ? state.Path : ExecutableFolder() + "/" + kMultimediaModuleFile;
    void* function = ModuleFunction(path, symbol, nullptr);
    state.Found.emplace(symbol, function);
    return function;
}

void SetMultimediaModulePath(const std::string& path)
{
    // Replacing the whole state also drops every remembered lookup and the problem text, so the
    // next call opens the module at the new path.
    State() = ModuleState{path, {}, {}};
}

void SetMultimediaModuleProblem(const std::string& why) { State().Problem = why; }

const std::string& MultimediaModuleProblem() { return State().Problem; }

}  // namespace platform
