#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "TestApp.h"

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

// Each of the 19 resources is a playable PCM WAVE file with sound data.
TEST(Sound, EveryResourceIsAPcmWave)
{
    for (int n = 1; n <= 19; ++n) {
        QFile file(SoundResourcePath("SOUND" + std::to_string(n)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << n;
        const QByteArray wav = file.readAll();
        ASSERT_GE(wav.size(), 44) << n;
        const auto* d = reinterpret_cast<const uchar*>(wav.constData());
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 4), quint32(wav.size() - 8));
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 20), 1) << "PCM";
        EXPECT_EQ(wav.mid(36, 4), "data");
        EXPECT_GT(qFromLittleEndian<quint32>(d + 40), 1000u);
    }
}

TEST(Sound, PlayingWithoutASoundDeviceIsSilent)
{
    TestApp();
    ISoundService& sound = Sound();
    sound.PlayResource("sound2");
    sound.PlayResource("Sound3");  // replaces the one playing
    sound.Stop();
    sound.Stop();
    sound.PlayResource("no such sound");  // the default beep
    SUCCEED();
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
