#pragma once
// The rows of a multi-line text as the engine draws them. A line that starts with an alignment
// label ("<Left>", "<Center>" or "<Right>", any letter case) is drawn without the label and aligned
// as it says: that line only (leOnlyALine) or every line until the next label (leUntilNextLabel).
// With a wrap width, lines are broken between words, and words wider than the width between
// characters.
#include <QFont>
#include <vector>

#include "classlib/Strings.h"
#include "packs/AARender.h"

std::vector<TAALine> LayoutTextLines(const TStrings& lines, const QFont& font, int wrapWidth, TAlignment alignment,
                                     TLabelEffect labelEffect);

// Pixels between rows for a row pitch in percent of the font's height.
int RowGapOf(const QFont& font, int rowPitch);
