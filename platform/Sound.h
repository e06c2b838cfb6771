#pragma once
// The sound service: the programs' own WAVE resources "SOUND1" .. "SOUND19", played asynchronously,
// and the message beep. A new sound stops the one playing. No sound device means silence.
//
// Sounds go straight to an audio sink rather than through QSoundEffect: Qt 6.4's sample cache
// deadlocks at program exit when a sample is still loading (its destructor waits for the loader
// thread while holding the lock that thread needs), and a player that closes right after a click
// sound would hang.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>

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

// The PCM samples of a WAVE file and their format; nullopt for anything but uncompressed 8- or
// 16-bit PCM with a complete header.
struct WaveData {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    QByteArray Pcm;
};
std::optional<WaveData> ParseWave(const QByteArray& file);

// Where the sound service's samples go: the multimedia module's audio output. Playing a sample
// stops the one before; with no sound device nothing is heard.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    virtual void Play(const WaveData& wave) = 0;
    virtual void Stop() = 0;
};

}  // namespace platform
