#pragma once
// The texts of the enumerated settings that the designer shows and reads back: each pair maps a
// stored code to its text and a text back to its code. Texts are compared exactly, letter case
// included; a text that names no code gives the pair's fallback code, and a code that has no text
// gives the empty text. The codes are those of the stored enumerations, so a caller casts them.
#include "classlib/Strings.h"

// Class library: alignment, vertical text layout, edit character case, control border style,
// scroll bars.
AnsiString AlignmentToText(int code);
int TextToAlignment(const AnsiString& text);
AnsiString TextLayoutToText(int code);
int TextToTextLayout(const AnsiString& text);
AnsiString CharCaseToText(int code);
int TextToCharCase(const AnsiString& text);
AnsiString BorderStyleToText(int code);
int TextToObjectBorderStyle(const AnsiString& text);
AnsiString ScrollBarsToText(int code);
int TextToScrollBars(const AnsiString& text);

// The image button's glyph layout and button style.
AnsiString ImageLayoutToText(int code);
int TextToImageLayout(const AnsiString& text);
AnsiString ButtonStyleToText(int code);
int TextToButtonStyle(const AnsiString& text);

// The anti-aliased text pack's background mode, quality, gradient style and texture mode.
AnsiString BackGroundModeToText(int code);
int TextToBackGroundMode(const AnsiString& text);
AnsiString QualityToText(int code);
int TextToQuality(const AnsiString& text);
AnsiString TextGradualStyleToText(int code);
int TextToTextGradualStyle(const AnsiString& text);
AnsiString TextureModeToText(int code);
int TextToTextureMode(const AnsiString& text);

// The shape object's shape, style and fill style.
AnsiString BevelShapeToText(int code);
int TextToBevelShape(const AnsiString& text);
AnsiString BevelStyleToText(int code);
int TextToBevelStyle(const AnsiString& text);
AnsiString FillStyleToText(int code);
int TextToFillStyle(const AnsiString& text);

// The slide show's background picture mode; there is no way back to a text.
int TextToSlideBackImageStyle(const AnsiString& text);
