#pragma once
// Whether drawn text forms the letters it should: the ink of a picture, cut to its bounds and
// scaled to one size, is compared with the same words drawn in a known face. Letters drawn in
// another text face share most of their ink with them; pictures (a dingbat face) do not.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

// The pixels of `area` of the picture for which `isInk` holds, black on white, cut to their bounds
// and scaled to 200 x 50; a null image when there are none.
QImage InkPicture(const QImage& picture, QRect area, const std::function<bool(QRgb)>& isInk);
// The words drawn black in the font, with a second copy `shadow` pixels away when it is not null,
// as InkPicture gives them.
QImage WordInk(const QFont& font, const QString& words, QPoint shadow = QPoint());
// Shared ink over all ink of two such pictures: 1 for the same shapes, near 0 for unrelated ones.
double InkOverlap(const QImage& a, const QImage& b);
