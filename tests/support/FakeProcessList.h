#pragma once
#include <vector>

#include "platform/ProcessList.h"

namespace platform {

// The fake: the processes in Running are the ones that run.
class FakeProcessList : public IProcessList {
public:
    std::vector<ProcessEntry> Running;
    std::vector<ProcessEntry> Processes() override { return Running; }
};

}  // namespace platform
