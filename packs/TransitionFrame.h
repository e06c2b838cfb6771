#pragma once
// The frames of the picture transitions, from one pure function: the same pictures, style,
// progress, direction and seed always give the same frame, and nothing else is read.
#include <QImage>
#include <cstdint>

// Draws into `frame` the picture a transition shows at `progress`, from 0 (exactly the old
// picture) to 1 (exactly the new one); values outside 0 to 1 count as the nearer end and NaN as 0.
// `style` 1 to 171 picks the effect (see TransitionNames.h); any other number draws no effect,
// and the frame is the new picture at once. With `reverse` the effect runs the other way: it
// is played backwards from the new picture to the old one, so the first frame is still the old
// picture and the last the new one. `seed` drives the styles with random parts (shreds, speckles,
// dissolve), so a transition is the same when it is drawn again with the same seed.
//
// The frame has the new picture's size, in QImage::Format_RGB32; the old picture is taken at
// the top left of that size on black when its size differs. Pictures already in Format_RGB32 of
// one size are drawn without a conversion, and a frame image of that size and format is reused.
void DrawTransitionFrame(const QImage& oldPicture, const QImage& newPicture, int style,
                         double progress, bool reverse, uint32_t seed, QImage& frame);

// The same, as a new image.
QImage TransitionFrame(const QImage& oldPicture, const QImage& newPicture, int style,
                       double progress, bool reverse, uint32_t seed);
