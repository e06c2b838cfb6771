#pragma once
// The sound service: the programs' own WAVE resources "SOUND1" .. "SOUND19", played asynchronously,
// and the message beep. A new sound stops the one playing. No sound device means silence.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/ServiceSlot.h"

namespace platform {

class ISoundService {
public:
    virtual ~ISoundService() = default;
    // The name is compared upper-cased; a name that is no resource gives the default beep.
    virtual void PlayResource(const std::string& name) = 0;
    virtual void Stop() = 0;
    virtual void Beep() = 0;
};

ISoundService& Sound();
// Installs a replacement and returns the previous service; nullptr brings back the Qt service.
std::unique_ptr<ISoundService> SetSound(std::unique_ptr<ISoundService> sound);
using ScopedSound = ScopedService<ISoundService, &SetSound>;

// The Qt resource path of a sound ("sound3" -> ":/sounds/SOUND3.wav"); empty when there is none.
QString SoundResourcePath(const std::string& name);

// The fake: records calls ("play SOUND3" with the name as given, "stop", "beep") and plays nothing.
class RecordingSound : public ISoundService {
public:
    std::vector<std::string> Calls;
    void PlayResource(const std::string& name) override { Calls.push_back("play " + name); }
    void Stop() override { Calls.push_back("stop"); }
    void Beep() override { Calls.push_back("beep"); }
};

}  // namespace platform
