#include "classlib/DecodedPictures.h"

#include <QCryptographicHash>
#include <map>
#include <mutex>

namespace {

// The pictures held by graphics now, by key. Read-ahead threads decode pictures too.
struct DecodedRegistry {
    std::mutex Lock;
    std::map<AnsiString, std::weak_ptr<const TDecodedPicture>> Held;
};

DecodedRegistry& HeldDecodedPictures()
{
    static DecodedRegistry* registry = new DecodedRegistry;  // outlives every graphic
    return *registry;
}

}  // namespace

TDecodedPicture::~TDecodedPicture()
{
    DecodedRegistry& registry = HeldDecodedPictures();
    std::lock_guard lock(registry.Lock);
    auto it = registry.Held.find(Key);
    // A picture decoded again after this one expired has taken its place.
    if (it != registry.Held.end() && it->second.expired())
        registry.Held.erase(it);
}

AnsiString DecodedPictureKey(std::string_view className, std::string_view fileBytes)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(QByteArrayView(fileBytes.data(), qsizetype(fileBytes.size())));
    return AnsiString(className) + ":" + std::to_string(fileBytes.size()) + ":" + digest.result().toHex().toStdString();
}

std::shared_ptr<const TDecodedPicture> SharedDecodedPicture(const AnsiString& key, const std::function<QImage()>& decode)
{
    DecodedRegistry& registry = HeldDecodedPictures();
    {
        std::lock_guard lock(registry.Lock);
        auto it = registry.Held.find(key);
        if (it != registry.Held.end())
            if (std::shared_ptr<const TDecodedPicture> held = it->second.lock())
                return held;
    }
    // Decoded outside the lock: two threads decoding one picture at once each get a copy, and
    // the later is shared from then on.
    QImage image = decode();
    if (image.isNull())
        return nullptr;
    auto decoded = std::make_shared<TDecodedPicture>();
    decoded->Key = key;
    decoded->Image = std::move(image);
    std::lock_guard lock(registry.Lock);
    std::weak_ptr<const TDecodedPicture>& slot = registry.Held[key];
    if (std::shared_ptr<const TDecodedPicture> held = slot.lock())
        return held;
    slot = decoded;
    return decoded;
}
