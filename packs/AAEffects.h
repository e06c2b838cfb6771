#pragma once
// The settings of the anti-aliased text pack. Each holder is a plain value published as a sub-object,
// so a label stores its settings with dotted names (Effect.FontEffect.Shadow.Enabled = True).
// Every setting's declared default is the value a new holder has, so a fresh holder writes nothing,
// with one exception: Shadow.Enabled has no declared default and is always written, because the
// page objects switch the shadow on when they are created and a shadow switched off again must
// come back off.
#include <vector>

#include "classlib/Colors.h"
#include "classlib/Component.h"
#include "classlib/ControlTypes.h"
#include "classlib/Font.h"
#include "classlib/Graphics.h"
#include "classlib/Strings.h"

// How a background or texture picture covers its area.
enum TAABackGroundMode { bmTiled, bmStretched, bmCenter, bmNormal };
enum TTextureMode { tmTiled, tmStretched, tmCenter, tmNormal };
// Smoothing: High and Normal draw the text larger and scale it down, Low smooths the edges only,
// None draws hard edges.
enum TAAQuality { aqHigh, aqNormal, aqLow, aqNone };
enum TGradualStyle { gsLeftToRight, gsRightToLeft, gsTopToBottom, gsBottomToTop, gsCenterToLR, gsCenterToTB };
// How far an alignment label ("<Left>", "<Center>", "<Right>" at the start of a text line) reaches:
// its own line only, or every line until the next label.
enum TLabelEffect { leOnlyALine, leUntilNextLabel };

extern const std::vector<AnsiString> kBackGroundModeNames;
extern const std::vector<AnsiString> kTextureModeNames;
extern const std::vector<AnsiString> kQualityNames;
extern const std::vector<AnsiString> kGradualStyleNames;
extern const std::vector<AnsiString> kLabelEffectNames;

class TAAShadow : public TPersistent {
    DECLARE_PERSISTENT(TAAShadow, TPersistent)
public:
    void Assign(const TPersistent& source) override;

    bool Enabled = false;
    TColor Color = clBlack;
    int OffsetX = 2;
    int OffsetY = 2;
    int Blur = 50;   // percent: 100 softens by a quarter of the font's height
    int Alpha = 70;  // percent opacity
};

class TAAGradual : public TPersistent {
    DECLARE_PERSISTENT(TAAGradual, TPersistent)
public:
    void Assign(const TPersistent& source) override;

    bool Enabled = false;
    TGradualStyle Style = gsLeftToRight;
    TColor StartColor = clWhite;
    TColor EndColor = clBlack;
};

class TAATexture : public TPersistent {
    DECLARE_PERSISTENT(TAATexture, TPersistent)
public:
    TAATexture() = default;
    TAATexture(const TAATexture& other) { *this = other; }
    TAATexture& operator=(const TAATexture& other);
    void Assign(const TPersistent& source) override;

    bool Enabled = false;
    TPicture Picture;
    TTextureMode Mode = tmTiled;
};

class TAAFontEffect : public TPersistent {
    DECLARE_PERSISTENT(TAAFontEffect, TPersistent)
public:
    void Assign(const TPersistent& source) override;

    int Alpha = 100;  // percent opacity of the text
    int Blur = 0;     // percent, as the shadow's
    int Angle = 0;    // degrees, counter-clockwise
    int Noise = 0;    // 0..255: largest random change of a text pixel's colour
    int Spray = 0;    // percent: 100 scatters pixels by a quarter of the font's height
    bool Outline = false;
    bool HorzMirror = false;
    bool VertMirror = false;
    TAAShadow Shadow;
    TAAGradual Gradual;
    TAATexture Texture;
};

// The look of an anti-aliased label: placement of the caption, background and font effect.
class TAAEffect : public TPersistent {
    DECLARE_PERSISTENT(TAAEffect, TPersistent)
public:
    TAAEffect() = default;
    TAAEffect(const TAAEffect& other) { *this = other; }
    TAAEffect& operator=(const TAAEffect& other);
    void Assign(const TPersistent& source) override;

    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool Transparent = false;
    TAAQuality Quality = aqNormal;
    TColor BackColor = clBtnFace;
    TPicture BackGround;
    TAABackGroundMode BackGroundMode = bmCenter;
    TAAFontEffect FontEffect;
};

// The link label's look while the pointer is over it, reached by fading when Fade is on.
class TAAHotLink : public TPersistent {
    DECLARE_PERSISTENT(TAAHotLink, TPersistent)
public:
    TAAHotLink() = default;
    TAAHotLink(const TAAHotLink& other) { *this = other; }
    TAAHotLink& operator=(const TAAHotLink& other);
    void Assign(const TPersistent& source) override;

    TColor Color = clBlue;  // the text's colour
    TColor BackColor = clBtnFace;
    TPicture BackGround;
    TAABackGroundMode BackGroundMode = bmCenter;
    bool Transparent = false;
    bool UnderLine = true;
    bool Fade = true;
    uint32_t FadeDelay = 300;  // milliseconds from the normal to the hot look
    TAAFontEffect FontEffect;
    AnsiString URL;  // kept with the label; the label never opens it itself
};

// The settings of a multi-line anti-aliased text.
class TAATextParam : public TPersistent {
    DECLARE_PERSISTENT(TAATextParam, TPersistent)
public:
    TAATextParam() = default;
    TAATextParam(const TAATextParam& other) { *this = other; }
    TAATextParam& operator=(const TAATextParam& other);
    void Assign(const TPersistent& source) override;

    TStrings Lines;
    bool WordWrap = false;
    int RowPitch = 20;  // space between rows, percent of the font's height
    TAlignment Alignment = taLeftJustify;
    bool Transparent = false;
    TAAQuality Quality = aqNormal;
    TAAFontEffect FontEffect;
    TLabelEffect LabelEffect = leOnlyALine;
    TColor BackColor = clBtnFace;
    TPicture BackGround;
    TAABackGroundMode BackGroundMode = bmCenter;

protected:
    static TPropTable BaseTable();
};

// The scrolling text's settings: the text's, its own font, fading edges and blank space before and
// after the lines.
class TAAScrollTextParam : public TAATextParam {
    DECLARE_PERSISTENT(TAAScrollTextParam, TAATextParam)
public:
    TAAScrollTextParam() = default;
    TAAScrollTextParam(const TAAScrollTextParam& other) : TAATextParam() { *this = other; }
    TAAScrollTextParam& operator=(const TAAScrollTextParam& other);
    void Assign(const TPersistent& source) override;

    TFont Font;
    bool Fade = true;     // lines fade in at the bottom edge and out at the top edge
    int FadeHeight = 10;  // pixels over which they fade
    int HeadSpace = 0;    // blank pixels scrolled in before the first line
    int TailSpace = 0;    // blank pixels scrolled out after the last line
};
