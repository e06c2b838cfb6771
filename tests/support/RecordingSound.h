#pragma once
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace platform {

// The fake: records calls ("play SOUND3" with the name as given, "stop", "beep") and plays nothing.
class RecordingSound : public ISoundService {
public:
    std::vector<std::string> Calls;
    void PlayResource(const std::string& name) override { Calls.push_back("play " + name); }
    void Stop() override { Calls.push_back("stop"); }
    void Beep() override { Calls.push_back("beep"); }
};

}  // namespace platform
