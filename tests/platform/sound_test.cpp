#include "platform/Sound.h"
#include "tests/support/BuiltMultimediaModule.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QFile>


using namespace platform;

namespace {

TEST(Sound, ResourceNamesCompareUpperCased)
{
    struct Case {
        std::string name;
        QString path;
    } cases[] = {
        {"SOUND1", ":/sounds/SOUND1.wav"},
        {"Sound7", ":/sounds/SOUND7.wav"},
        {"sound19", ":/sounds/SOUND19.wav"},
        {"SOUND20", ""},
        {"SOUND0", ""},
        {"NONE", ""},
        {"", ""},
        {"../sounds/SOUND1", ""},
        {"SOUND1.wav", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundResourcePath(c.name), c.path) << c.name;
}

QByteArray Resource(int n)
{
    QFile file(SoundResourcePath("SOUND" + std::to_string(n)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each of the 19 resources is a PCM WAVE file holding about 0.15 s of sound.
TEST(Sound, EveryResourceIsAPcmWave)
{
    for (int n = 1; n <= 19; ++n) {
        const std::optional<WaveData> wave = ParseWave(Resource(n));
        ASSERT_TRUE(wave) << n;
        EXPECT_EQ(wave->Channels, 1);
        EXPECT_EQ(wave->BitsPerSample, 16);
        const double seconds = double(wave->Pcm.size()) / (wave->SampleRate * 2);
        EXPECT_NEAR(seconds, 0.15, 0.01) << n;
    }
}

TEST(Sound, DamagedWavesAreRefused)
{
    const QByteArray good = Resource(1);
    ASSERT_TRUE(ParseWave(good));
    auto patched = [&](qsizetype at, QByteArray bytes) {
        QByteArray copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const QByteArray cases[] = {
        QByteArray(),
        good.left(11),
        good.left(40),                                  // the data chunk is cut off
        good.left(good.size() - 1),                     // one sample byte missing
        patched(0, "RIFX"),
        patched(20, QByteArray("\x02\x00", 2)),         // not PCM
        patched(22, QByteArray("\x00\x00", 2)),         // no channels
        patched(34, QByteArray("\x18\x00", 2)),         // 24 bits per sample
        patched(16, QByteArray("\xFF\xFF\xFF\xFF", 4)), // fmt chunk longer than the file
        patched(12, "junk"),                            // no fmt chunk before the data
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(ParseWave(bytes)) << bytes.left(48).toHex().toStdString();
}

// CTest runs each test in a process of its own, so this also checks that a program ending right
// after a sound request ends rather than hanging. The sound goes through the multimedia module.
TEST(Sound, PlayingWithoutASoundDeviceIsSilent)
{
    TestApp();
#ifdef PELLDRIN_MULTIMEDIA_MODULE
    ScopedBuiltMultimediaModule module;
#endif
    ISoundService& sound = Sound();
    sound.PlayResource("sound2");
    sound.PlayResource("Sound3");  // replaces the one playing
    sound.Stop();
    sound.Stop();
    sound.PlayResource("no such sound");  // the default beep
#ifdef PELLDRIN_MULTIMEDIA_MODULE
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains(platform::kMultimediaModuleFile));
#endif
}

TEST(Sound, ATestReplacesTheServiceForAScope)
{
    auto fake = std::make_unique<RecordingSound>();
    RecordingSound* recorded = fake.get();
    {
        ScopedSound scope(std::move(fake));
        Sound().PlayResource("Sound4");
        Sound().Stop();
        Sound().Beep();
        EXPECT_EQ(recorded->Calls, (std::vector<std::string>{"play Sound4", "stop", "beep"}));
    }
    EXPECT_EQ(dynamic_cast<RecordingSound*>(&Sound()), nullptr);
}

}  // namespace
