#pragma once
// Decoding a picture whose format is known. Qt's usual calls (QImage::fromData and the like) ask
// every installed image plugin whether it reads the format when the format is built into Qt (BMP,
// PNG), which loads all of them, and a menu pays for that at its start; the reader here asks only
// the one that reads the format.
#include <QImage>
#include <cstdint>
#include <string_view>

namespace platform {

// The most pixels a picture may have.
constexpr int64_t kMaxImagePixels = int64_t(64) << 20;

// Qt's image readers refuse, by a limit of their own (128 MB), pictures that the bound above
// allows. This raises that limit to the bound's largest picture in the widest format Qt decodes
// into (8 bytes a pixel), once; every decoding here calls it first.
void AllowImagesWithinBound();

// The picture in `bytes`, read as `format` ("BMP", "PNG", "ICO", ...) and as nothing else; a null
// image when it is not a readable picture of that format. Pictures of 16 bits a channel come
// back at 8, as they are drawn.
QImage DecodeImage(std::string_view bytes, const char* format);

// The first picture decoded has the reader scan the image plugin folder for the plugins' formats,
// about a millisecond; this has it done (on a read-ahead thread, once the application object
// exists) and loads no plugin.
void ReadImagePluginList();

}  // namespace platform
