#pragma once
// Writes a QTextDocument as rich text (RTF) that RtfReader.h reads back to the same formatting:
// font and colour tables, per run the font, size, colour, bold, italic, underline and strike-out,
// per paragraph the alignment, indents, spacing and bullet. Characters outside the ANSI code page
// are written as \uN.
#include <QTextDocument>

#include "classlib/Font.h"

// Runs without a font of their own are written in defaultFont's face and size.
AnsiString SaveRichText(const QTextDocument& document, const TFont& defaultFont);
