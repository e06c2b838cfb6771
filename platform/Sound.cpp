#include "platform/Sound.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <cctype>

#ifdef PELLDRIN_HAVE_MULTIMEDIA
#include <QSoundEffect>
#include <QUrl>
#endif

// The resource file lives in a static library: its registration must be pulled in by name.
static void loadSoundResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(sounds);
        return true;
    }();
    (void)loaded;
}

namespace platform {
namespace {

// Plays through one shared sound effect, created on first use and owned by the application so that
// it goes away before the audio back end does.
class QtSoundService : public ISoundService {
public:
    QtSoundService() { loadSoundResources(); }

    void PlayResource(const std::string& name) override
    {
        const QString path = SoundResourcePath(name);
        if (path.isEmpty()) {
            Beep();
            return;
        }
#ifdef PELLDRIN_HAVE_MULTIMEDIA
        QSoundEffect* effect = sharedEffect();
        if (!effect)
            return;
        effect->stop();
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
        effect->play();
#endif
    }

    void Stop() override
    {
#ifdef PELLDRIN_HAVE_MULTIMEDIA
        if (effect_)
            effect_->stop();
#endif
    }

    void Beep() override { QApplication::beep(); }

private:
#ifdef PELLDRIN_HAVE_MULTIMEDIA
    QSoundEffect* sharedEffect()
    {
        if (!effect_ && QCoreApplication::instance())
            effect_ = new QSoundEffect(QCoreApplication::instance());
        return effect_;
    }
    QPointer<QSoundEffect> effect_;
#endif
};

std::unique_ptr<ISoundService>& slot()
{
    static std::unique_ptr<ISoundService> sound;
    return sound;
}

}  // namespace

ISoundService& Sound()
{
    if (!slot())
        slot() = std::make_unique<QtSoundService>();
    return *slot();
}

std::unique_ptr<ISoundService> SetSound(std::unique_ptr<ISoundService> sound)
{
    std::unique_ptr<ISoundService> previous = std::move(slot());
    slot() = std::move(sound);
    return previous;
}

QString SoundResourcePath(const std::string& name)
{
    loadSoundResources();
    if (name.empty())
        return {};
    std::string upper;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_')
            return {};  // resource names are plain words; nothing else can name a file here
        upper += static_cast<char>(std::toupper(c));
    }
    const QString path = QStringLiteral(":/sounds/") + QString::fromLatin1(upper) + QStringLiteral(".wav");
    return QFile::exists(path) ? path : QString();
}

}  // namespace platform
