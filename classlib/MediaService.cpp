/*
 * Serves IMediaService from a single slot that is created on first use and whose default type
 * makes Qt media back ends; SetMediaService passes a replacement to that slot.
 */
#include "classlib/MediaService.h"

#include <QtGlobal>

namespace {

class QtMediaService : public IMediaService {
public:
    std::unique_ptr<IMediaBackend> CreateBackend() override { return CreateQtMediaBackend(); }
};

platform::ServiceSlot<IMediaService, QtMediaService>& MediaSlot()
{
    static platform::ServiceSlot<IMediaService, QtMediaService> service;
    return service;
}

}  // namespace

IMediaService& MediaService()
{
    return MediaSlot().Get();
}

std::unique_ptr<IMediaService> SetMediaService(std::unique_ptr<IMediaService> service)
{
    return MediaSlot().Set(std::move(service));
}

void ChooseMediaBackend()
{
    // Chooses ffmpeg only when QT_MEDIA_BACKEND is unset or empty, so a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}
