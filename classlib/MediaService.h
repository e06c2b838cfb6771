#pragma once
// The media service: one back end per media player control, each playing one medium at a time.
// Positions and lengths are milliseconds. The production service runs on Qt Multimedia; a test
// puts a fake in its place for one scope.
#include <QRect>
#include <functional>
#include <memory>
#include <string>

#include "platform/ServiceSlot.h"

class QWidget;

// The class library's media modes, in its order.
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

class IMediaBackend {
public:
    virtual ~IMediaBackend() = default;
    // Opens the file (a host path), replacing the medium open before; false when it cannot be
    // played, which leaves no medium open.
    virtual bool Open(const std::string& hostPath) = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    // Pauses while playing and resumes while paused; otherwise nothing.
    virtual void PauseToggle() = 0;
    // Stops where the medium is; the position stays.
    virtual void Stop() = 0;
    // Back to the start, stopped.
    virtual void Rewind() = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t ms) = 0;
    virtual int64_t Length() const = 0;
    virtual TMPModes Mode() const = 0;
    // Where pictures of a video are drawn: a rectangle of the widget (none: nowhere).
    virtual void SetDisplay(QWidget* widget, const QRect& rect) = 0;
    // Runs when a play comes to its end or fails.
    virtual void SetOnNotify(std::function<void()> handler) = 0;
};

class IMediaService {
public:
    virtual ~IMediaService() = default;
    virtual std::unique_ptr<IMediaBackend> CreateBackend() = 0;
};

IMediaService& MediaService();
// Installs a replacement and returns the previous service; nullptr brings back the Qt service.
std::unique_ptr<IMediaService> SetMediaService(std::unique_ptr<IMediaService> service);
using ScopedMediaService = platform::ScopedService<IMediaService, &SetMediaService>;

// Both programs call this before the application object exists: Qt 6.4's default media back end on
// this platform (GStreamer) crashes at the first medium when its plugin packages are missing, so
// the FFmpeg back end is chosen unless the user named one in QT_MEDIA_BACKEND.
void ChooseMediaBackend();

// The multimedia module's back end on Qt Multimedia; without the module, one that opens nothing.
std::unique_ptr<IMediaBackend> CreateQtMediaBackend();
