#pragma once
// TFont: the class library's font as a persistent value. Height is in pixels (negative: character
// height), Size in points, converted at a fixed 96 dpi so stored text never depends on the screen.
#include <QFont>

#include "classlib/Colors.h"
#include "classlib/Component.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = uint32_t;  // bit n = TFontStyle n
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TPersistent {
    DECLARE_PERSISTENT(TFont, TPersistent)
public:
    TFont();  // the class library's default font: "MS Sans Serif", Height -11 (8 pt), clWindowText
    TFont(const TFont& other) = default;
    TFont& operator=(const TFont& other) = default;
    void Assign(const TPersistent& source) override;
    bool operator==(const TFont& other) const;

    AnsiString Name;
    int Height = -11;
    TFontCharset Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    TFontPitch Pitch = fpDefault;

    int Size() const;           // points from Height at 96 dpi
    void SetSize(int points);   // Height = -round(points * 96 / 72)
    bool HasStyle(TFontStyle s) const { return Style & (1u << s); }

    // The Qt font for drawing: the face name mapped through the substitution table.
    QFont ToQFont() const;

private:
    QFont MakeQFont() const;
};

// Installed family for a stored face name ("MS Sans Serif" -> the installed sans family).
QString SubstituteFontFamily(const AnsiString& faceName);
