// The media back end comes from the multimedia module, opened when the first medium is; without the
// module nothing can be played.
#include "classlib/MediaService.h"
#include "platform/MultimediaModule.h"

namespace {

// Every medium fails to open.
class SilentMediaBackend : public IMediaBackend {
public:
    bool Open(const std::string&) override { return false; }
    void Close() override {}
    void Play() override {}
    void PauseToggle() override {}
    void Stop() override {}
    void Rewind() override {}
    int64_t Position() const override { return 0; }
    void SetPosition(int64_t) override {}
    int64_t Length() const override { return 0; }
    TMPModes Mode() const override { return mpNotReady; }
    void SetDisplay(QWidget*, const QRect&) override {}
    void SetOnNotify(std::function<void()>) override {}
};

using MakeMediaBackend = IMediaBackend* (*)();

}  // namespace

std::unique_ptr<IMediaBackend> CreateQtMediaBackend()
{
    if (auto make = reinterpret_cast<MakeMediaBackend>(platform::MultimediaFunction("PelldrinMakeMediaBackend")))
        return std::unique_ptr<IMediaBackend>(make());
    return std::make_unique<SilentMediaBackend>();
}
