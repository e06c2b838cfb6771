#pragma once
// Reads rich text (RTF) into a QTextDocument: fonts, colours, sizes, bold, italic, underline,
// strike-out, alignment, indents, paragraph spacing, bullets, line breaks, tabs, \'hh bytes through
// the ANSI code page and \uN characters. Groups the reader does not know are skipped.
//
// RTF comes from files and stored objects, so it is outside input: the reader never raises, keeps
// nesting, table sizes and numbers within fixed bounds, and reads each byte once. Content nested
// deeper than kMaxRtfDepth is left out; a truncated document shows what was read.
#include <QTextDocument>
#include <string_view>

constexpr int kMaxRtfDepth = 100;

// True when the bytes start as an RTF document does ("{\rtf").
bool IsRtf(std::string_view bytes);

// Replaces the document's content. RTF is read with its formatting; anything else is shown as
// plain ANSI text, one paragraph per line.
void LoadRichText(QTextDocument& document, std::string_view bytes);
