// The multimedia module: the programs' media back end and sound output on Qt Multimedia, in a
// shared library that they open the first time something is played (platform/MultimediaModule.h).
// It links Qt alone: the interfaces it implements are header-only.
//
// Pictures of a video arrive through a video sink and are drawn by a plain widget on the display,
// so they show on every platform plugin (a video widget paints nothing into a grab under the
// offscreen plugin). Sound goes to an audio output only when the machine lists an audio device:
// the FFmpeg back end crashes in its audio thread when an output is attached without one, so
// without a device video plays muted and sound is silent.
//
// A medium is handed to the back end as an open file, never by its name: Qt 6.4's FFmpeg back end
// turns a local file's name into Latin-1 before opening it, so a clip in a folder or under a name
// beyond ASCII ("app Menü 日本", "Einführung.mp4") would not be found although it is there. The
// file is opened by the host's bytes of its path, not through Qt text, which cannot name a file
// whose name is no UTF-8 (a disc mounted with a Latin-1 character set: "Men\xFC/Film \xFC.mp4").
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "classlib/MediaService.h"
#include "platform/Sound.h"

namespace {

// Draws the latest picture of the video stretched over itself, black before the first one.
class VideoView : public QWidget {
public:
    explicit VideoView(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks reach the display beneath
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void SetFrame(QImage frame)
    {
        frame_ = std::move(frame);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (frame_.isNull())
            painter.fillRect(rect(), Qt::black);
        else
            painter.drawImage(rect(), frame_);
    }

private:
    QImage frame_;
};

// The regular file at the path, open for reading; null when there is none or it cannot be read.
// A FIFO is opened without waiting for a writer, and then refused.
std::unique_ptr<QFile> OpenRegularFile(const std::string& hostPath)
{
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat status;
    auto file = std::make_unique<QFile>();
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

class QtMediaBackend : public IMediaBackend {
public:
    QtMediaBackend()
    {
        player_.setVideoSink(&sink_);
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            audio_ = std::make_unique<QAudioOutput>();
            player_.setAudioOutput(audio_.get());
        }
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_, [this](const QVideoFrame& frame) {
            if (view_)
                view_->SetFrame(frame.toImage());
        });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                Notify();
        });
    }

    ~QtMediaBackend() override
    {
        Close();
        delete view_.data();
    }

    bool Open(const std::string& hostPath) override
    {
        Close();
        auto file = OpenRegularFile(hostPath);
        if (!file)
            return false;
        file_ = std::move(file);
        // The address only tells the back end the kind of file by its name: its bytes, encoded.
        const QByteArray address = QByteArray::fromStdString(hostPath).toPercentEncoding("/");
        player_.setSourceDevice(file_.get(), QUrl::fromEncoded("file://" + address));
        // FFmpeg opens the medium inside setSourceDevice, so its verdict is known here.
        if (player_.error() != QMediaPlayer::NoError || player_.mediaStatus() == QMediaPlayer::InvalidMedia) {
            Close();
            return false;
        }
        open_ = true;
        stopped_ = true;
        return true;
    }

    void Close() override
    {
        open_ = false;
        player_.stop();
        player_.setSource(QUrl());  // lets go of the file before it is closed
        file_.reset();
        if (view_)
            view_->SetFrame(QImage());
    }

    void Play() override
    {
        if (!open_)
            return;
        stopped_ = false;
        player_.play();
    }

    void PauseToggle() override
    {
        if (!open_ || stopped_)
            return;
        if (player_.playbackState() == QMediaPlayer::PlayingState)
            player_.pause();
        else if (player_.playbackState() == QMediaPlayer::PausedState)
            player_.play();
    }

    void Stop() override
    {
        if (!open_)
            return;
        if (player_.playbackState() == QMediaPlayer::PlayingState)
            player_.pause();  // Qt's stop would also go back to the start
        stopped_ = true;
    }

    void Rewind() override
    {
        Stop();
        player_.setPosition(0);
    }

    int64_t Position() const override { return open_ ? player_.position() : 0; }
    void SetPosition(int64_t ms) override
    {
        if (open_)
            player_.setPosition(std::max<int64_t>(0, ms));
    }
    int64_t Length() const override { return open_ ? player_.duration() : 0; }

    TMPModes Mode() const override
    {
        if (!open_)
            return mpNotReady;
        switch (player_.playbackState()) {
        case QMediaPlayer::PlayingState: return mpPlaying;
        case QMediaPlayer::PausedState: return stopped_ ? mpStopped : mpPaused;
        case QMediaPlayer::StoppedState: break;
        }
        return mpStopped;
    }

    void SetDisplay(QWidget* widget, const QRect& rect) override
    {
        if (!widget) {
            delete view_.data();
            return;
        }
        if (!view_ || view_->parentWidget() != widget) {
            delete view_.data();
            view_ = new VideoView(widget);
        }
        view_->setGeometry(rect);
        view_->show();
    }

    void SetOnNotify(std::function<void()> handler) override { onNotify_ = std::move(handler); }

private:
    void Notify()
    {
        if (onNotify_)
            onNotify_();
    }

    QMediaPlayer player_;
    std::unique_ptr<QFile> file_;  // the medium open in the player
    QVideoSink sink_;
    std::unique_ptr<QAudioOutput> audio_;
    QPointer<VideoView> view_;  // owned by the display widget, which may go first
    std::function<void()> onNotify_;
    bool open_ = false;
    bool stopped_ = true;  // halted by Stop or Rewind, or not yet played
};

QAudioFormat AudioFormat(const platform::WaveData& wave)
{
    QAudioFormat format;
    format.setChannelCount(wave.Channels);
    format.setSampleRate(wave.SampleRate);
    format.setSampleFormat(wave.BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

// Plays through one audio sink, made on first use and owned by the application so that it goes
// away before the audio back end does.
class SinkSoundOutput : public platform::ISoundOutput {
public:
    void Play(const platform::WaveData& wave) override
    {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        const QAudioFormat format = AudioFormat(wave);
        if (device.isNull() || !device.isFormatSupported(format))
            return;  // no sound device: silence
        if (!sink_ || sink_->format() != format) {
            delete sink_;
            sink_ = new QAudioSink(device, format, QCoreApplication::instance());
        }
        if (!buffer_)
            buffer_ = new QBuffer(QCoreApplication::instance());
        buffer_->close();
        buffer_->setData(wave.Pcm);
        buffer_->open(QIODevice::ReadOnly);
        sink_->start(buffer_);
    }

    void Stop() override
    {
        if (sink_)
            sink_->stop();
    }

private:
    QPointer<QAudioSink> sink_;
    QPointer<QBuffer> buffer_;
};

}  // namespace

// The entries of the module. The caller owns what they make; nothing is thrown across the boundary.
extern "C" Q_DECL_EXPORT IMediaBackend* PelldrinMakeMediaBackend()
{
    return new QtMediaBackend;
}

extern "C" Q_DECL_EXPORT platform::ISoundOutput* PelldrinMakeSoundOutput()
{
    return new SinkSoundOutput;
}
