#pragma once
// The pictures of the template library: a page or object fitted into a thumbnail box on white, the
// saved icon (the thumbnail with a one-pixel frame in the button-face colour) and the icon files,
// Windows bitmaps of exactly the box's size.
#include <QImage>
#include <QRect>
#include <optional>

#include "classlib/Strings.h"

// The boxes: 128 x 128 for page templates, 64 x 48 for object templates.
inline constexpr QSize kPageIconSize{128, 128};
inline constexpr QSize kObjectIconSize{64, 48};

// Where a picture of that size lands in the box: unchanged when it fits, else scaled to the box's
// width or height keeping its proportions; centred. Rounding is to the nearest, halves to even.
QRect ThumbnailRect(QSize picture, QSize box);
// The box filled white with the picture stretched onto ThumbnailRect. A null picture gives white.
QImage MakeThumbnail(const QImage& picture, QSize box);
// The thumbnail drawn at (0, 0) on a box-sized bitmap with a one-pixel frame round it.
QImage FramedTemplateIcon(const QImage& thumbnail, QSize box);

// Writes the icon as a Windows bitmap file, replacing the file (a link at the path is replaced).
void SaveTemplateIcon(const AnsiString& path, const QImage& icon);
// The icon file's picture when it is a readable Windows bitmap of exactly `size`; nullopt for a
// missing file, another size (checked in the header before anything is decoded), or unreadable data.
std::optional<QImage> LoadTemplateIcon(const AnsiString& path, QSize size);
