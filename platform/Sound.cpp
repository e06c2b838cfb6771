/*
 * Plays the programs' WAVE resources: a sound name becomes a resource path, the file there is read
 * and parsed once and its samples are cached by path, and they are played through an output taken
 * from the multimedia module the first time one is needed. Sound() and SetSound() reach one shared
 * service held in a function-local slot. ParseWave walks the RIFF chunks in order and takes the
 * data chunk only after a valid fmt chunk.
 */
#include "platform/Sound.h"

#include <QApplication>
#include <QFile>
#include <QtEndian>
#include <cctype>
#include <map>

#include "platform/MultimediaModule.h"

// The resource file lives in a static library: its registration must be pulled in by name.
static void loadSoundResources()
{
    // A function-local static is initialised once and thread-safely, so calls from both the
    // constructor and SoundResourcePath register the resources only once.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(sounds);
        return true;
    }();
    (void)loaded;
}

namespace platform {
namespace {

using MakeSoundOutput = ISoundOutput* (*)();

// Reads and checks each sample once; plays through the multimedia module's output, which is made
// when the first sound plays.
class QtSoundService : public ISoundService {
public:
    QtSoundService() { loadSoundResources(); }

    void PlayResource(const std::string& name) override
    {
        // An empty path covers both a malformed name and one with no resource behind it, and
        // either gives the beep; a file that exists but does not parse plays nothing at all.
        const QString path = SoundResourcePath(name);
        if (path.isEmpty()) {
            Beep();
            return;
        }
        const WaveData* wave = load(path);
        // The sample is loaded before the output is sought, so a file that does not parse returns
        // before the module is asked for anything.
        if (!wave || !QCoreApplication::instance() || !output())
            return;
        output_->Play(*wave);
    }

    void Stop() override
    {
        if (output_)
            output_->Stop();
    }

    void Beep() override { QApplication::beep(); }

private:
    const WaveData* load(const QString& path)
    {
        auto found = samples_.find(path);
        if (found == samples_.end()) {
            QFile file(path);
            std::optional<WaveData> wave;
            if (file.open(QIODevice::ReadOnly))
                wave = ParseWave(file.readAll());
            // A file that cannot be opened or parsed is cached as nullopt too, so each path is
            // read at most once, whether it parsed or not.
            found = samples_.emplace(path, std::move(wave)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    // Null without the module: silence.
    ISoundOutput* output()
    {
        // If the module lacks the function, output_ stays null and the lookup is tried again at
        // the next play.
        if (!output_)
            if (auto make = reinterpret_cast<MakeSoundOutput>(MultimediaFunction("PelldrinMakeSoundOutput")))
                output_.reset(make());
        return output_.get();
    }

    std::map<QString, std::optional<WaveData>> samples_;
    std::unique_ptr<ISoundOutput> output_;
};

ServiceSlot<ISoundService, QtSoundService>& soundSlot()
{
    static ServiceSlot<ISoundService, QtSoundService> sound;
    return sound;
}

}  // namespace

ISoundService& Sound()
{
    return soundSlot().Get();
}

std::unique_ptr<ISoundService> SetSound(std::unique_ptr<ISoundService> sound)
{
    return soundSlot().Set(std::move(sound));
}

QString SoundResourcePath(const std::string& name)
{
    loadSoundResources();
    if (name.empty())
        return {};
    // Upper-casing makes "sound3" and "Sound3" both ":/sounds/SOUND3.wav"; a name such as "../x"
    // or "a.b" stops at its first other character.
    std::string upper;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_')
            return {};  // resource names are plain words; nothing else can name a file here
        upper += static_cast<char>(std::toupper(c));
    }
    const QString path = QStringLiteral(":/sounds/") + QString::fromLatin1(upper) + QStringLiteral(".wav");
    return QFile::exists(path) ? path : QString();
}

std::optional<WaveData> ParseWave(const QByteArray& file)
{
    const auto* d = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype size = file.size();
    if (size < 12 || file.left(4) != "RIFF" || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WaveData> format;
    // The first 12 bytes are the RIFF header; each chunk after it is a 4-byte id and a 4-byte
    // length, then its body.
    for (qsizetype at = 12; at + 8 <= size;) {
        const QByteArray id = file.mid(at, 4);
        const quint32 length = qFromLittleEndian<quint32>(d + at + 4);
        const qsizetype body = at + 8;
        // The comparison is done in 64 bits so a length near 4 GiB cannot wrap; size - body is
        // never negative because the loop keeps at + 8 <= size.
        if (length > static_cast<quint64>(size - body))
            return std::nullopt;  // a chunk running past the end
        if (id == "fmt ") {
            if (length < 16 || qFromLittleEndian<quint16>(d + body) != 1)
                return std::nullopt;  // only uncompressed PCM
            WaveData wave;
            wave.Channels = qFromLittleEndian<quint16>(d + body + 2);
            wave.SampleRate = static_cast<int>(qFromLittleEndian<quint32>(d + body + 4));
            // Offsets in the fmt body: 0 is the format tag, 2 the channels, 4 the sample rate, 14
            // the bits per sample; bytes 8 to 13 are not read.
            wave.BitsPerSample = qFromLittleEndian<quint16>(d + body + 14);
            if (wave.Channels < 1 || wave.Channels > 2 || wave.SampleRate < 1000 || wave.SampleRate > 192000 ||
                (wave.BitsPerSample != 8 && wave.BitsPerSample != 16))
                return std::nullopt;
            format = wave;
        } else if (id == "data") {
            // A data chunk before any fmt chunk fails the parse instead of being skipped; a later
            // fmt chunk replaces an earlier one.
            if (!format)
                return std::nullopt;
            format->Pcm = file.mid(body, static_cast<qsizetype>(length));
            return format;
        }
        // A chunk at 12 with length 17 puts the next one at 12 + 8 + 17 + 1 = 38.
        at = body + static_cast<qsizetype>(length) + (length & 1);  // chunks are padded to even sizes
    }
    // Reached when the chunks end with no data chunk, or when fewer than 8 bytes are left for a
    // chunk header.
    return std::nullopt;
}

}  // namespace platform
