#include "designer/CDIconImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace designer {

namespace {

// Every size the icon file holds, so the tool bar takes the one that fits it.
QIcon IconOfFile(const AnsiString& bytes)
{
    // Wraps the bytes in a read-only in-memory buffer so QImageReader can read them as an ico
    // file; each image it holds becomes one pixmap of the icon.
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // Stops at the first image the reader cannot seek to. Bytes that do not decode give an
        // empty icon, which paints nothing.
        if (!reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

TCDIconImage::TCDIconImage(TComponent* owner, const AnsiString& standInBytes)
    : TImage(owner), standIn_(IconOfFile(standInBytes))
{
}

void TCDIconImage::Paint(QPainter& canvas)
{
    const TGraphic* graphic = Picture().Graphic();
    if (graphic && !graphic->Empty()) {
        TImage::Paint(canvas);
        return;
    }
    standIn_.paint(&canvas, QRect(0, 0, Width(), Height()), Qt::AlignCenter);
}

}  // namespace designer
