#pragma once
// Solid brushes shared by the palettes of every control drawn in one colour.
#include <QBrush>
#include <QColor>

// The solid brush of `color`, the same brush for every palette that asks for that colour. A
// control's palette then makes no brush of its own: a page of thousands of controls neither makes
// nor frees one per control. Qt copies a brush before changing it, so a shared one never changes
// under another palette. User-interface thread only, as palettes are.
QBrush SharedSolidBrush(const QColor& color);
