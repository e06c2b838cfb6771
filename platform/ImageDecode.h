#pragma once
// Decoding a picture whose format is known. Qt's usual calls (QImage::fromData and the like) ask
// every installed image plugin whether it reads the format when the format is built into Qt (BMP,
// PNG), which loads all of them, and a menu pays for that at its start; the reader here asks only
// the one that reads the format.
#include <QImage>
#include <string_view>

namespace platform {

// The picture in `bytes`, read as `format` ("BMP", "PNG", "ICO", ...) and as nothing else; a null
// image when it is not a readable picture of that format.
QImage DecodeImage(std::string_view bytes, const char* format);

// The first picture decoded has the reader scan the image plugin folder for the plugins' formats,
// about a millisecond; this has it done (on a read-ahead thread, once the application object
// exists) and loads no plugin.
void ReadImagePluginList();

}  // namespace platform
