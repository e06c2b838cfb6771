#include <QBuffer>
#include <QMovie>
#include <QSignalBlocker>

#include "platform/ByteOrder.h"
#include "classlib/Graphics.h"

using platform::byte_order::LE16;

// The frames are decoded by QMovie from a buffer over a copy of the file bytes, one at a time.
struct TGIFImage::Player {
    explicit Player(std::string_view file) : Bytes(file.data(), static_cast<qsizetype>(file.size())), Buffer(&Bytes)
    {
        Buffer.open(QIODevice::ReadOnly);
        Movie.setFormat("gif");
        Movie.setDevice(&Buffer);
    }
    QByteArray Bytes;
    QBuffer Buffer;
    QMovie Movie;
};

const TPropTable& TGIFImage::StaticProps()
{
    static const TPropTable table(&TGraphic::StaticProps());
    return table;
}

TGIFImage::TGIFImage() = default;
TGIFImage::~TGIFImage() = default;

std::unique_ptr<TGraphic> TGIFImage::Clone() const
{
    auto copy = std::make_unique<TGIFImage>();
    copy->Animate = Animate;
    copy->CopyBytesFrom(*this);
    return copy;
}

bool TGIFImage::IsSignature(std::string_view bytes) const
{
    return bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
}

void TGIFImage::ParseHeader(std::string_view file)
{
    // Walk the blocks: every image and extension must be whole. A file may end without its
    // trailer after a whole block, as some writers leave it.
    constexpr size_t kScreenEnd = 13;
    if (file.size() < kScreenEnd)
        Invalid();
    CheckDimensions(LE16(file, 6), LE16(file, 8), InvalidMessage());
    size_t at = kScreenEnd;
    auto colorTable = [&](uint8_t flags) {
        if (flags & 0x80)
            at += 3u << ((flags & 7) + 1);
    };
    auto subBlocks = [&] {
        while (true) {
            if (at >= file.size())
                Invalid();
            const size_t length = uint8_t(file[at++]);
            if (length == 0)
                return;
            at += length;
        }
    };
    colorTable(uint8_t(file[10]));
    int frames = 0;
    while (at < file.size()) {
        const uint8_t block = uint8_t(file[at++]);
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            ++at;  // the label
            subBlocks();
        } else if (block == 0x2C) {
            if (file.size() - at < 10)
                Invalid();
            CheckDimensions(LE16(file, at + 4), LE16(file, at + 6), InvalidMessage());
            colorTable(uint8_t(file[at + 8]));
            at += 9 + 1;  // the descriptor, then the code size
            subBlocks();
            ++frames;
        } else {
            Invalid();
        }
    }
    if (frames == 0 || at > file.size())
        Invalid();
    width_ = static_cast<int>(LE16(file, 6));
    height_ = static_cast<int>(LE16(file, 8));
    frames_ = frames;
}

void TGIFImage::BytesChanged() { player_.reset(); }

TGIFImage::Player& TGIFImage::Movie() const
{
    if (!player_) {
        platform::AllowImagesWithinBound();
        player_ = std::make_unique<Player>(File());
        QObject::connect(&player_->Movie, &QMovie::frameChanged, &player_->Movie, [this](int) { Changed(); });
    }
    return *player_;
}

QImage TGIFImage::Image() const
{
    if (Empty())
        return QImage();
    QMovie& movie = Movie().Movie;
    if (movie.currentFrameNumber() < 0) {
        const QSignalBlocker quiet(&movie);  // the first frame is no change
        movie.jumpToFrame(0);
    }
    QImage frame = movie.currentImage();
    if (frame.isNull())
        Invalid();
    return frame;
}

void TGIFImage::StartAnimation()
{
    if (Empty() || !Animate || frames_ < 2)
        return;
    // A fresh movie starts at its first frame; one that has shown a frame would start at the next.
    player_.reset();
    Movie().Movie.start();
}

void TGIFImage::StopAnimation()
{
    if (player_)
        player_->Movie.setPaused(true);
}

bool TGIFImage::Animating() const { return player_ && player_->Movie.state() == QMovie::Running; }
