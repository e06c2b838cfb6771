// TJPEGImage over libjpeg. libjpeg reports fatal errors through a callback that must not return;
// ours jumps back with longjmp to the function that started the work. Those functions keep only
// plain data in their own frame, so the jump skips no C++ destructor, and they turn the error into
// an exception after libjpeg has been released.
#include <QPainter>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "classlib/Graphics.h"

namespace {

constexpr int kMaxScans = 500;  // progressive files with more scans only burn time

// Base must stay the first member: libjpeg hands callbacks only the jpeg_error_mgr pointer, which
// is cast back to reach Jump and the fields after it.
struct ErrorManager {
    jpeg_error_mgr Base;
    jmp_buf Jump;
    int Code;
    bool TooManyScans;
};

extern "C" void ExitOnError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    // Kept for Raise's "JPEG error #n" message, since libjpeg's state is destroyed after the jump.
    err->Code = info->err->msg_code;
    std::longjmp(err->Jump, 1);
}

extern "C" void IgnoreMessage(j_common_ptr, int) {}
extern "C" void IgnoreOutput(j_common_ptr) {}

// A decompressor past kMaxScans scans jumps out with TooManyScans set and Code still 0, so Raise
// reports an invalid image rather than a numbered error.
extern "C" void CheckProgress(j_common_ptr info)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (info->is_decompressor && d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(info->err);
        err->TooManyScans = true;
        std::longjmp(err->Jump, 1);
    }
}

void InitErrors(ErrorManager& err)
{
    // Fills in the standard handlers first, then replaces those that would print or end the
    // process.
    jpeg_std_error(&err.Base);
    err.Base.error_exit = ExitOnError;
    err.Base.emit_message = IgnoreMessage;  // warnings (a cut-short scan fills grey) are not errors
    err.Base.output_message = IgnoreOutput;
    err.Code = 0;
    err.TooManyScans = false;
}

[[noreturn]] void Raise(const ErrorManager& err)
{
    if (err.TooManyScans)
        throw EInvalidGraphic("JPEG image is not valid");
    throw EInvalidGraphic(Format("JPEG error #%d", {std::to_string(err.Code)}));
}

// Lives in the caller's frame so that it outlives the setjmp in RunDecoder; Info.err points into
// Err.
struct Decoder {
    jpeg_decompress_struct Info;
    ErrorManager Err;
    jpeg_progress_mgr Progress;
};

// Reads the header, and with `image` set the whole picture into it. Returns false on a libjpeg
// error (details in d.Err); the image size check happens between header and pixels.
bool RunDecoder(Decoder& d, const unsigned char* data, unsigned long size, QImage* image, int* width, int* height)
{
    InitErrors(d.Err);
    d.Info.err = &d.Err.Base;
    // Nonzero when ExitOnError or CheckProgress jumped back. libjpeg is released here, and the
    // caller raises from d.Err.
    if (setjmp(d.Err.Jump)) {
        jpeg_destroy_decompress(&d.Info);
        return false;
    }
    jpeg_create_decompress(&d.Info);
    d.Progress.progress_monitor = CheckProgress;
    d.Info.progress = &d.Progress;
    jpeg_mem_src(&d.Info, data, size);
    jpeg_read_header(&d.Info, TRUE);
    *width = static_cast<int>(d.Info.image_width);
    *height = static_cast<int>(d.Info.image_height);
    // Without an image asked for, or with a size above the limits, decoding stops after the
    // header. Width and height are still set, so ParseHeader's CheckDimensions sees them, while
    // Decode gets a null image.
    if (!image || d.Info.image_width > unsigned(kMaxGraphicDimension) || d.Info.image_height > unsigned(kMaxGraphicDimension) ||
        int64_t(d.Info.image_width) * d.Info.image_height > kMaxGraphicPixels) {
        jpeg_destroy_decompress(&d.Info);
        return true;
    }
    // YCCK is also output as CMYK. Everything else becomes BGRX, whose bytes match Format_RGB32 on
    // little-endian machines.
    const bool cmyk = d.Info.jpeg_color_space == JCS_CMYK || d.Info.jpeg_color_space == JCS_YCCK;
    d.Info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&d.Info);
    const unsigned w = d.Info.output_width, h = d.Info.output_height;
    *image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    // A failed allocation, or an output size that differs from the header's, gives a null image
    // instead of decoding.
    if (image->isNull() || w != d.Info.image_width || h != d.Info.image_height) {
        *image = QImage();
        jpeg_destroy_decompress(&d.Info);
        return true;
    }
    // Adobe writes CMYK inverted; the marker tells.
    const bool inverted = d.Info.saw_Adobe_marker;
    // Decodes one row at a time straight into the image, at 4 bytes per pixel for both output
    // spaces.
    while (d.Info.output_scanline < h) {
        JSAMPROW row = image->scanLine(static_cast<int>(d.Info.output_scanline));
        jpeg_read_scanlines(&d.Info, &row, 1);
        if (cmyk) {
            // Four bytes per pixel in place: C, M, Y, K become B, G, R, opaque.
            for (unsigned x = 0; x < w; ++x) {
                unsigned char* p = row + 4 * x;
                unsigned c = p[0], m = p[1], y = p[2], k = p[3];
                if (!inverted) {
                    c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
                }
                // For example, plain C=0, M=255, Y=0, K=0 is first inverted to 255, 0, 255, 255,
                // which gives B=255, G=0, R=255: magenta.
                p[0] = static_cast<unsigned char>(y * k / 255);
                p[1] = static_cast<unsigned char>(m * k / 255);
                p[2] = static_cast<unsigned char>(c * k / 255);
                p[3] = 255;
            }
        }
    }
    jpeg_finish_decompress(&d.Info);
    jpeg_destroy_decompress(&d.Info);
    return true;
}

struct Encoder {
    jpeg_compress_struct Info;
    ErrorManager Err;
};

// jpeg_mem_dest allocates *out, and the caller releases it with std::free, also after an error.
bool RunEncoder(Encoder& e, const QImage& rgb, int quality, unsigned char** out, unsigned long* outSize)
{
    InitErrors(e.Err);
    e.Info.err = &e.Err.Base;
    if (setjmp(e.Err.Jump)) {
        jpeg_destroy_compress(&e.Info);
        return false;
    }
    jpeg_create_compress(&e.Info);
    jpeg_mem_dest(&e.Info, out, outSize);
    e.Info.image_width = static_cast<JDIMENSION>(rgb.width());
    e.Info.image_height = static_cast<JDIMENSION>(rgb.height());
    // Three components, matching the Format_RGB888 rows that the loop passes as they are.
    e.Info.input_components = 3;
    e.Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.Info);
    jpeg_set_quality(&e.Info, quality, TRUE);
    jpeg_start_compress(&e.Info, TRUE);
    while (e.Info.next_scanline < e.Info.image_height) {
        // JSAMPROW is a non-const pointer, while constScanLine gives a const one.
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(e.Info.next_scanline)));
        jpeg_write_scanlines(&e.Info, &row, 1);
    }
    jpeg_finish_compress(&e.Info);
    jpeg_destroy_compress(&e.Info);
    return true;
}

}  // namespace

const TPropTable& TJPEGImage::StaticProps()
{
    static const TPropTable table(&TGraphic::StaticProps());
    return table;
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto copy = std::make_unique<TJPEGImage>();
    copy->CompressionQuality = CompressionQuality;
    copy->CopyBytesFrom(*this);
    return copy;
}

void TJPEGImage::Assign(const TPersistent& source)
{
    const auto* graphic = dynamic_cast<const TGraphic*>(&source);
    // Non-graphics and other JPEGs go to TGraphic::Assign. Any other graphic is drawn and encoded
    // anew.
    if (!graphic || dynamic_cast<const TJPEGImage*>(graphic)) {
        TGraphic::Assign(source);
        return;
    }
    if (graphic->Empty() || graphic->Width() <= 0 || graphic->Height() <= 0) {
        ReadData("");
        return;
    }
    QImage image(graphic->Width(), graphic->Height(), QImage::Format_RGB32);
    // The background is white, because JPEG keeps no alpha and transparent parts come out white.
    image.fill(Qt::white);
    QPainter painter(&image);
    graphic->Draw(painter, image.rect());
    painter.end();
    SetImage(image);
}

void TJPEGImage::SetImage(const QImage& image)
{
    if (image.isNull()) {
        ReadData("");
        return;
    }
    CheckDimensions(image.width(), image.height(), InvalidMessage());
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Encoder encoder{};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // The quality is clamped to libjpeg's range, so 0 becomes 1 and 150 becomes 100.
    const bool ok = RunEncoder(encoder, rgb, std::clamp(CompressionQuality, 1, 100), &out, &outSize);
    // The bytes are copied out before the buffer is freed. Raise comes after the free, so an error
    // does not leave the buffer behind.
    AnsiString bytes = ok && out ? AnsiString(reinterpret_cast<const char*>(out), outSize) : AnsiString();
    std::free(out);
    if (!ok)
        Raise(encoder.Err);
    SetFileBytes(bytes);
}

bool TJPEGImage::IsSignature(std::string_view bytes) const
{
    // The start-of-image marker FF D8, followed by the FF of the next marker.
    return bytes.size() >= 3 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8 && uint8_t(bytes[2]) == 0xFF;
}

void TJPEGImage::ParseHeader(std::string_view file)
{
    Decoder decoder{};
    int width = 0, height = 0;
    // Reads the header only; passing no image keeps libjpeg from decoding pixels.
    if (!RunDecoder(decoder, reinterpret_cast<const unsigned char*>(file.data()), file.size(), nullptr, &width, &height))
        Raise(decoder.Err);
    CheckDimensions(width, height, InvalidMessage());
    width_ = width;
    height_ = height;
}

QImage TJPEGImage::Decode(std::string_view file) const
{
    Decoder decoder{};
    QImage image;
    int width = 0, height = 0;
    if (!RunDecoder(decoder, reinterpret_cast<const unsigned char*>(file.data()), file.size(), &image, &width, &height))
        Raise(decoder.Err);
    return image;
}
