#pragma once
// The small framed patch of a colour that the colour lists show before each name.
#include <QIcon>

#include "classlib/Colors.h"

QIcon ColorSwatch(TColor color);
