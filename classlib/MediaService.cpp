#include "classlib/MediaService.h"

#include <QtGlobal>

namespace {

class QtMediaService : public IMediaService {
public:
    std::unique_ptr<IMediaBackend> CreateBackend() override { return CreateQtMediaBackend(); }
};

std::unique_ptr<IMediaService>& slot()
{
    static std::unique_ptr<IMediaService> service;
    return service;
}

}  // namespace

IMediaService& MediaService()
{
    if (!slot())
        slot() = std::make_unique<QtMediaService>();
    return *slot();
}

std::unique_ptr<IMediaService> SetMediaService(std::unique_ptr<IMediaService> service)
{
    std::unique_ptr<IMediaService> previous = std::move(slot());
    slot() = std::move(service);
    return previous;
}

void ChooseMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}
