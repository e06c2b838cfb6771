#pragma once
// The table of the 171 styles: each picks an effect family and its parameters.
#include "packs/TransitionCanvas.h"

// Draws the frame of `style`, 1 to 171, at progress p strictly between 0 and 1.
void DrawStyle(TFrameCanvas& c, int style, float p);
