#pragma once
#include <set>
#include <string>

#include "platform/ProcessList.h"

namespace platform {

// The fake: the names in Running are running.
class FakeProcessList : public IProcessList {
public:
    std::set<std::string> Running;
    bool IsRunning(const std::string& exeName) override { return Running.count(exeName) != 0; }
};

}  // namespace platform
