/*
 * Fits a picture into a thumbnail box, frames it as a template icon, and writes and reads icon
 * files as Windows bitmaps. MakeThumbnail places the picture where ThumbnailRect says,
 * FramedTemplateIcon draws that thumbnail onto a box-sized bitmap, and SaveTemplateIcon stores the
 * result. LoadTemplateIcon reads an icon back only when its bitmap header gives exactly the wanted
 * size and, for uncompressed data, the file holds every row.
 */
#include "project/TemplateIcon.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>

#include "classlib/Colors.h"
#include "platform/ByteOrder.h"
#include "platform/Files.h"
#include "project/TemplateFiles.h"
#include "platform/ImageDecode.h"

using namespace platform::byte_order;

namespace {

// std::nearbyint rounds in the current rounding mode, which by default is to nearest with halves
// to even, so 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// A template icon is a small bitmap; anything much larger is not one.
constexpr int64_t kMaxIconFileSize = 1 << 20;

}  // namespace

// Example: a 256 x 128 picture in a 128 x 128 box shrinks by 2 across and by 1 down, so it becomes
// 128 x 64 at (0, 32). A picture that fits, or one with a zero side, keeps its size and is only
// centred.
QRect ThumbnailRect(QSize picture, QSize box)
{
    int w = picture.width();
    int h = picture.height();
    if ((w > box.width() || h > box.height()) && w > 0 && h > 0) {
        const double ratio = double(w) / double(h);
        // Scaling by the side that overflows more makes the other side fit too.
        if (double(w) / box.width() > double(h) / box.height()) {
            w = box.width();
            h = RoundHalfEven(box.width() / ratio);
        } else {
            h = box.height();
            w = RoundHalfEven(box.height() * ratio);
        }
    }
    // An odd leftover halves onto a .5 that rounds to even: 61 wide in a 64 box gives 1.5, so left
    // 2.
    return QRect(RoundHalfEven((box.width() - w) / 2.0), RoundHalfEven((box.height() - h) / 2.0), w, h);
}

QImage MakeThumbnail(const QImage& picture, QSize box)
{
    QImage thumbnail(box, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&thumbnail);
        painter.drawImage(ThumbnailRect(picture.size(), box), picture);
    }
    return thumbnail;
}

QImage FramedTemplateIcon(const QImage& thumbnail, QSize box)
{
    QImage icon(box, QImage::Format_RGB32);
    icon.fill(ToQColor(clBtnFace));
    QPainter painter(&icon);
    painter.drawImage(0, 0, thumbnail);
    painter.setPen(ToQColor(clBtnFace));
    painter.setBrush(Qt::NoBrush);
    // The one-pixel rectangle from (0, 0) to (width - 1, height - 1) covers the outermost row and
    // column on every side, painting over the thumbnail's edge.
    painter.drawRect(0, 0, box.width() - 1, box.height() - 1);
    return icon;
}

void SaveTemplateIcon(const AnsiString& path, const QImage& icon)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    platform::ReplaceFileBytes(path, bytes.toStdString());
}

std::optional<QImage> LoadTemplateIcon(const AnsiString& path, QSize size)
{
    // The size limit is checked before anything is read; a read that fails counts as no icon.
    if (!platform::FileExists(path) || platform::FileSize(path) > kMaxIconFileSize)
        return std::nullopt;
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The size in the header is checked before the picture is decoded.
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0)
        return std::nullopt;
    // A 12-byte core header has 16-bit sizes; 40 or more has signed 32-bit ones, and a negative
    // height only marks top-down rows. Any other header leaves 0 x 0, which matches no box of
    // positive size.
    const uint32_t header = LE32(bytes, 14);
    int64_t width = 0;
    int64_t height = 0;
    if (header == 12) {
        width = LE16(bytes, 18);
        height = LE16(bytes, 20);
    } else if (header >= 40) {
        width = SLE32(bytes, 18);
        height = std::abs(int64_t(SLE32(bytes, 22)));
    }
    if (width != size.width() || height != size.height())
        return std::nullopt;
    // Uncompressed rows must all be there: a cut file is not shown half painted.
    if (header >= 40 && bytes.size() >= 34 && LE32(bytes, 30) == 0) {
        // Compression 0 at offset 30 means uncompressed. Rows pad to 4 bytes: 24 bits x 128 pixels
        // gives 384 bytes, so the pixel offset at 10 plus 384 x 128 must lie within the file.
        const int64_t bits = LE16(bytes, 28);
        const int64_t rowBytes = (bits * width + 31) / 32 * 4;
        if (int64_t(bytes.size()) < int64_t(LE32(bytes, 10)) + rowBytes * height)
            return std::nullopt;
    }
    const QImage icon = platform::DecodeImage(bytes, "BMP");
    // The size is checked again on the decoded picture, not only in the header.
    if (icon.isNull() || icon.size() != size)
        return std::nullopt;
    return icon;
}
