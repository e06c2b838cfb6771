/*
 * Gives TBitmap, a TGraphic kept as BMP file bytes, its ways in and out. Bytes come from a program
 * resource, a stream or another graphic. ParseHeader checks a BMP header and takes the size from
 * it before Decode hands the bytes to the platform decoder, and Encode writes an image back as BMP
 * bytes. Draw paints opaque bitmaps through the base class. A transparent bitmap is painted
 * through a mask keyed on its bottom-left pixel, built once and then kept, either in the decoded
 * picture shared by bitmaps of equal bytes or in the bitmap itself.
 */
#include <QBuffer>
#include <QPainter>
#include <cstdlib>

#include "platform/ByteOrder.h"
#include "classlib/DecodedPictures.h"
#include "platform/ImageDecode.h"
#include "classlib/Graphics.h"
#include "classlib/Streams.h"
#include "platform/ProgramBitmaps.h"

using platform::byte_order::LE16;
using platform::byte_order::LE32;
using platform::byte_order::SLE32;

namespace {
// The values of the compression field in a BMP info header.
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
// The BMP file header comes first and takes 14 bytes, so the info header starts at offset 14 and
// its size field is read there.
constexpr size_t kFileHeaderSize = 14;
}  // namespace

const TPropTable& TBitmap::StaticProps()
{
    static const TPropTable table(&TGraphic::StaticProps());
    return table;
}

void TBitmap::LoadFromResourceName(const AnsiString& name)
{
    // An empty result counts as no resource, so an empty resource also raises EResNotFound.
    const std::string bytes = platform::ProgramBitmap(name);
    if (bytes.empty())
        throw EResNotFound(Format("Resource %s not found", {name}));
    TMemoryStream stream(bytes);
    LoadFromStream(stream);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
    auto copy = std::make_unique<TBitmap>();
    copy->CopyBytesFrom(*this);
    return copy;
}

// Another bitmap, or anything that is not a graphic, goes to the base class. Any other graphic is
// painted at its own size onto white, so its transparent parts come out white. An empty or
// zero-sized source leaves the bitmap empty.
void TBitmap::Assign(const TPersistent& source)
{
    const auto* graphic = dynamic_cast<const TGraphic*>(&source);
    if (!graphic || dynamic_cast<const TBitmap*>(graphic)) {
        TGraphic::Assign(source);
        return;
    }
    if (graphic->Empty() || graphic->Width() <= 0 || graphic->Height() <= 0) {
        ReadData("");
        return;
    }
    QImage image(graphic->Width(), graphic->Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    graphic->Draw(painter, image.rect());
    painter.end();
    SetImage(image);
}

void TBitmap::SetImage(const QImage& image)
{
    if (image.isNull()) {
        ReadData("");
        return;
    }
    // Stored as RGB32, so any alpha in the image is dropped.
    SetMadeImage(image.convertToFormat(QImage::Format_RGB32));
}

AnsiString TBitmap::Encode(const QImage& image) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An image Qt cannot write as BMP gives empty bytes.
    if (!image.save(&buffer, "BMP"))
        return {};
    return AnsiString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool TBitmap::IsSignature(std::string_view bytes) const { return bytes.size() >= 2 && bytes.substr(0, 2) == "BM"; }

void TBitmap::ParseHeader(std::string_view file)
{
    // 26 bytes is the file header plus the 12-byte OS/2 info header, the shortest one read here.
    // The OS/2 header keeps 16-bit fields: width at 18, height at 20, planes at 22, bit count at
    // 24.
    if (file.size() < kFileHeaderSize + 12)
        Invalid();
    const uint32_t offBits = LE32(file, 10);
    const uint32_t headerSize = LE32(file, 14);
    int64_t width = 0, height = 0;
    uint32_t bitCount = 0, compression = BI_RGB;
    if (headerSize == 12) {  // the old OS/2 form
        width = LE16(file, 18);
        height = LE16(file, 20);
        bitCount = LE16(file, 24);
    } else if ((headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) &&
               file.size() >= kFileHeaderSize + headerSize) {
        width = SLE32(file, 18);
        height = SLE32(file, 22);
        bitCount = LE16(file, 28);
        compression = LE32(file, 30);
    } else {
        Invalid();
    }
    // A negative height means rows stored top-down. Run-length data is accepted only bottom-up.
    const bool topDown = height < 0;
    height = std::llabs(height);
    CheckDimensions(width, height, InvalidMessage());
    const bool formatOk = (compression == BI_RGB && (bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                                                     bitCount == 24 || bitCount == 32)) ||
                          (compression == BI_RLE8 && bitCount == 8 && !topDown) ||
                          (compression == BI_RLE4 && bitCount == 4 && !topDown) ||
                          (compression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32));
    // The pixel data must start after both headers and inside the file.
    if (!formatOk || offBits < kFileHeaderSize + headerSize || offBits > file.size())
        Invalid();
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        // Rows are padded to whole 32-bit words. For example, a width of 10 at 24 bits gives (240
        // + 31) / 32 * 4 = 32 bytes a row, so 5 rows need 160 bytes after offBits. Run-length data
        // has no fixed size and is not measured.
        const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
        if (stride * uint64_t(height) > file.size() - offBits)
            Invalid();  // cut short
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
}

QImage TBitmap::Decode(std::string_view file) const
{
    return platform::DecodeImage(file, "BMP");
}

QRgb TBitmap::TransparentColor() const
{
    // The bottom-left pixel gives the transparent colour, and 0 stands for it when there is no
    // image.
    QImage image = Image();
    return image.isNull() ? 0 : image.pixel(0, image.height() - 1);
}

void TBitmap::Draw(QPainter& painter, const QRect& rect) const
{
    if (Empty())
        return;
    if (!Transparent()) {
        TGraphic::Draw(painter, rect);
        return;
    }
    QImage image = Image();
    // Bitmaps of equal bytes share their masked image as they share the decoded one.
    const TDecodedPicture* shared = SharedPicture();
    QImage& masked = shared ? shared->Masked : masked_;
    // A mask is built only while the cached one is null, so later draws reuse it. Pixels whose
    // colour, alpha aside, equals the bottom-left pixel become fully transparent.
    if (masked.isNull()) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & RGB_MASK) == key)
                    line[x] = 0;
        }
        masked = image;
    }
    // The mask is stretched over the whole target rectangle.
    painter.drawImage(QRectF(rect), masked, QRectF(masked.rect()));
}
