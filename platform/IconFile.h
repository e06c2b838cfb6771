#pragma once
// Windows icon files (.ico) and the icon resources made from them. An icon file is a 6-byte header
// (0, type 1, image count), one 16-byte directory entry per image (width, height, colours,
// reserved, planes, bits per pixel, image size, image offset) and the images, each a DIB without
// its file header or a PNG. An icon resource (RT_ICON) is one such image; an icon group
// (RT_GROUP_ICON) is the header with 14-byte entries naming the icon resources by id.
//
// Icon files are outside input: counts, offsets and sizes are checked against the file.
#include <QIcon>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct IconFileImage {
    int Width = 0;   // the directory's width byte; 0 stands for 256
    int Height = 0;
    int Colors = 0;
    int Planes = 0;
    int BitCount = 0;
    std::string Data;  // the image's bytes
};

// The first `maxEntries` images the header counts (fewer when it counts fewer). Nothing when the
// file is shorter than its header or than the directory of those entries, or when one of those
// entries' images lies outside the file.
std::optional<std::vector<IconFileImage>> ReadIconFile(const std::string& bytes, int maxEntries);

// The icon group of images stored as icon resources with ids firstId, firstId + 1, ...
std::string BuildIconGroup(const std::vector<IconFileImage>& images, uint16_t firstId);

// Where the parts of an icon image's device-independent bitmap lie: header, palette, colour rows
// (bottom up), mask rows.
struct IconDibLayout {
    bool OwnDecoder = false;  // uncompressed 1, 4, 8, 24 or 32 bits; other forms are left to Qt's icon reader
    uint32_t HeaderSize = 0;
    uint32_t Colors = 0;
    uint64_t XorAt = 0, XorStride = 0, AndAt = 0, AndStride = 0;
};

// The layout of a DIB of `width` x `height` (the picture's height, half the header's) and
// `bitCount` bits; nothing when its parts do not fit in its bytes.
std::optional<IconDibLayout> IconDibLayoutOf(std::string_view image, int width, int height, int bitCount);

// A DIB of a layout the own decoder reads, as ARGB: its alpha values when a 32-bit image has any,
// else opaque pixels where the mask is clear (a mask cut short clears nothing).
QImage DecodeIconDib(std::string_view image, const IconDibLayout& layout, int width, int height, int bitCount);

// An icon resource's size as its own header gives it (a PNG's, or a DIB's with its height halved);
// an empty size when it is neither.
QSize IconResourceSize(std::string_view data);

// An icon resource's picture: a PNG, or a DIB as icon files hold them. A null image when it is
// neither.
QImage IconResourceImage(const std::string& data);

// The window icon an executable carries: the icon resources of language 0 (the images a build
// wrote into a copy of the player), else its own ones of any language. As a window uses an icon,
// only the images of at most kWindowIconSize pixels count: the larger ones serve views of files,
// never a title bar, task bar or window switcher. A null icon when it has none or cannot be read.
constexpr int kWindowIconSize = 64;
QIcon ExeWindowIcon(const std::string& exePath);

}  // namespace platform
