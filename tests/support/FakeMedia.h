#pragma once
// A fake media service for tests: each back end it makes plays nothing and keeps its state in a
// record the test can read and drive (move the position, bring a play to its end), also after the
// control that used it has gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/MediaService.h"
#include "platform/Files.h"

struct FakeMedia {
    std::vector<std::string> Calls;  // "open <path>", "play", "pause", "stop", "rewind", "seek <ms>", "close"
    std::string Path;                // the host path open now, empty when none
    TMPModes Mode = mpNotReady;
    int64_t Position = 0;
    int64_t Length = 0;
    QWidget* Display = nullptr;
    QRect DisplayRect;
    std::function<void()> Notify;

    // The play reaches the end of the medium: stopped there, and the notification runs.
    void Finish()
    {
        Mode = mpStopped;
        Position = Length;
        if (Notify)
            Notify();
    }
};

class FakeMediaBackend : public IMediaBackend {
public:
    FakeMediaBackend(std::shared_ptr<FakeMedia> media, std::function<bool(const std::string&)> canPlay, int64_t length)
        : media_(std::move(media)), canPlay_(std::move(canPlay)), length_(length)
    {
    }
    bool Open(const std::string& hostPath) override
    {
        media_->Calls.push_back("open " + hostPath);
        if (!canPlay_(hostPath)) {
            Close();
            return false;
        }
        media_->Path = hostPath;
        media_->Mode = mpStopped;
        media_->Position = 0;
        media_->Length = length_;
        return true;
    }
    void Close() override
    {
        media_->Path.clear();
        media_->Mode = mpNotReady;
        media_->Position = media_->Length = 0;
    }
    void Play() override
    {
        media_->Calls.push_back("play");
        if (!media_->Path.empty())
            media_->Mode = mpPlaying;
    }
    void PauseToggle() override
    {
        media_->Calls.push_back("pause");
        if (media_->Mode == mpPlaying)
            media_->Mode = mpPaused;
        else if (media_->Mode == mpPaused)
            media_->Mode = mpPlaying;
    }
    void Stop() override
    {
        media_->Calls.push_back("stop");
        if (!media_->Path.empty())
            media_->Mode = mpStopped;
    }
    void Rewind() override
    {
        media_->Calls.push_back("rewind");
        if (!media_->Path.empty()) {
            media_->Mode = mpStopped;
            media_->Position = 0;
        }
    }
    int64_t Position() const override { return media_->Position; }
    void SetPosition(int64_t ms) override
    {
        media_->Calls.push_back("seek " + std::to_string(ms));
        if (!media_->Path.empty())
            media_->Position = ms;
    }
    int64_t Length() const override { return media_->Length; }
    TMPModes Mode() const override { return media_->Mode; }
    void SetDisplay(QWidget* widget, const QRect& rect) override
    {
        media_->Display = widget;
        media_->DisplayRect = rect;
    }
    void SetOnNotify(std::function<void()> handler) override { media_->Notify = std::move(handler); }

private:
    std::shared_ptr<FakeMedia> media_;
    std::function<bool(const std::string&)> canPlay_;
    int64_t length_;
};

class FakeMediaService : public IMediaService {
public:
    // Every back end made, in order.
    std::vector<std::shared_ptr<FakeMedia>> Media;
    // Which files open, by default every existing file; back ends take it when they are made.
    std::function<bool(const std::string&)> CanPlay = [](const std::string& path) { return platform::FileExists(path); };
    int64_t LengthOfMedia = 10000;

    std::unique_ptr<IMediaBackend> CreateBackend() override
    {
        Media.push_back(std::make_shared<FakeMedia>());
        return std::make_unique<FakeMediaBackend>(Media.back(), CanPlay, LengthOfMedia);
    }
};

// Installs a fake media service for one scope.
class ScopedFakeMedia {
public:
    ScopedFakeMedia() : service_(new FakeMediaService), scope_(std::unique_ptr<IMediaService>(service_)) {}
    FakeMediaService& operator*() { return *service_; }
    FakeMediaService* operator->() { return service_; }

private:
    FakeMediaService* service_;
    ScopedMediaService scope_;
};
