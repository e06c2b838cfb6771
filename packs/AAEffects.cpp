/*
 * Builds the property tables through which the class library reads and writes the anti-aliased
 * text pack's settings holders, from shadow, gradient and texture up to the hover look and the
 * multi-line text parameters. Each table is made once, on first call, on top of TPersistent's.
 * Nested holders appear as object properties pointing at the holder's own members. Every holder's
 * Assign goes through AssignSame, which uses that holder's copy assignment, and the holders that
 * have a picture copy it there through TPicture::Assign.
 */
#include "packs/AAEffects.h"

#include "classlib/PropBuilders.h"
#include "classlib/StdLabel.h"

// Enum names, in the same order as the matching texts in ValueConverters.cpp, where a text's
// position is its code.
const std::vector<AnsiString> kBackGroundModeNames = {"bmTiled", "bmStretched", "bmCenter", "bmNormal"};
const std::vector<AnsiString> kTextureModeNames = {"tmTiled", "tmStretched", "tmCenter", "tmNormal"};
const std::vector<AnsiString> kQualityNames = {"aqHigh", "aqNormal", "aqLow", "aqNone"};
const std::vector<AnsiString> kGradualStyleNames = {"gsLeftToRight", "gsRightToLeft", "gsTopToBottom",
                                                    "gsBottomToTop", "gsCenterToLR",  "gsCenterToTB"};
const std::vector<AnsiString> kLabelEffectNames = {"leOnlyALine", "leUntilNextLabel"};

namespace {

// Copies a holder of the same class; any other source raises the class library's conversion error.
template <class C>
void AssignSame(C& target, const TPersistent& source)
{
    // A source of class C, or of a class derived from it, is copied; a TAAScrollTextParam given to
    // a TAATextParam copies only the base's fields, and assigning a holder to itself does nothing.
    if (const auto* same = dynamic_cast<const C*>(&source)) {
        if (same != &target)
            target = *same;
        return;
    }
    // The qualified call skips the virtual Assign, which would come straight back here and
    // recurse.
    target.TPersistent::Assign(source);
}

template <class C>
TPropInfo PictureProp(const AnsiString& name, TPicture C::*field)
{
    // The accessor hands out the holder's own TPicture, not a copy.
    return props::Object<C>(name, "TPicture", [field](C& c) { return &(c.*field); });
}

template <class C>
void AddBackground(TPropTable& t, TColor C::*backColor, TPicture C::*backGround, TAABackGroundMode C::*mode)
{
    // Shared by the label effect, the hover look and the text parameters, so all three publish
    // these names with clBtnFace and bmCenter as defaults. The lambdas keep the member pointers by
    // value because they outlive this call.
    t.Add(props::Color<C>("BackColor", [=](const C& c) { return c.*backColor; }, [=](C& c, TColor v) { c.*backColor = v; },
                          clBtnFace));
    t.Add(PictureProp<C>("BackGround", backGround));
    t.Add(props::Enum<C>("BackGroundMode", "TAABackGroundMode", kBackGroundModeNames,
                         [=](const C& c) { return c.*mode; },
                         [=](C& c, int v) { c.*mode = static_cast<TAABackGroundMode>(v); }, bmCenter));
}

}  // namespace

// ---------------------------------------------------------------- shadow, gradient, texture

void TAAShadow::Assign(const TPersistent& source) { AssignSame(*this, source); }

const TPropTable& TAAShadow::StaticProps()
{
    static const TPropTable table = [] {
        // A value equal to its declared default is left out of the stored block and read back as
        // the constructor's value, so each default here must equal what TAAShadow's constructor
        // sets.
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Bool<TAAShadow>("Enabled", PROP_FIELD(TAAShadow, Enabled)));  // always written, see the header
        t.Add(props::Color<TAAShadow>("Color", PROP_FIELD(TAAShadow, Color), clBlack));
        t.Add(props::Int<TAAShadow>("OffsetX", PROP_FIELD(TAAShadow, OffsetX), 2));
        t.Add(props::Int<TAAShadow>("OffsetY", PROP_FIELD(TAAShadow, OffsetY), 2));
        t.Add(props::Int<TAAShadow>("Blur", PROP_FIELD(TAAShadow, Blur), 50));
        t.Add(props::Int<TAAShadow>("Alpha", PROP_FIELD(TAAShadow, Alpha), 70));
        return t;
    }();
    return table;
}

void TAAGradual::Assign(const TPersistent& source) { AssignSame(*this, source); }

const TPropTable& TAAGradual::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        // Unlike TAAShadow's Enabled, the gradient's Enabled declares false as its default, so a
        // disabled gradient leaves this property out of the stored block.
        t.Add(props::Bool<TAAGradual>("Enabled", PROP_FIELD(TAAGradual, Enabled), false));
        t.Add(props::Enum<TAAGradual>("Style", "TGradualStyle", kGradualStyleNames, PROP_FIELD(TAAGradual, Style),
                                      gsLeftToRight));
        t.Add(props::Color<TAAGradual>("StartColor", PROP_FIELD(TAAGradual, StartColor), clWhite));
        t.Add(props::Color<TAAGradual>("EndColor", PROP_FIELD(TAAGradual, EndColor), clBlack));
        return t;
    }();
    return table;
}

TAATexture& TAATexture::operator=(const TAATexture& other)
{
    Enabled = other.Enabled;
    // Copies the picture's content through Assign rather than assigning the TPicture object.
    Picture.Assign(other.Picture);
    Mode = other.Mode;
    return *this;
}

void TAATexture::Assign(const TPersistent& source) { AssignSame(*this, source); }

const TPropTable& TAATexture::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Bool<TAATexture>("Enabled", PROP_FIELD(TAATexture, Enabled), false));
        t.Add(PictureProp<TAATexture>("Picture", &TAATexture::Picture));
        t.Add(props::Enum<TAATexture>("Mode", "TTextureMode", kTextureModeNames, PROP_FIELD(TAATexture, Mode), tmTiled));
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------- font effect

void TAAFontEffect::Assign(const TPersistent& source) { AssignSame(*this, source); }

const TPropTable& TAAFontEffect::StaticProps()
{
    static const TPropTable table = [] {
        using F = TAAFontEffect;
        TPropTable t(&TPersistent::StaticProps());
        // Alpha, at 100, is the only non-zero numeric default among the font effect's own values.
        t.Add(props::Int<F>("Alpha", PROP_FIELD(F, Alpha), 100));
        t.Add(props::Int<F>("Blur", PROP_FIELD(F, Blur), 0));
        t.Add(props::Int<F>("Angle", PROP_FIELD(F, Angle), 0));
        t.Add(props::Int<F>("Noise", PROP_FIELD(F, Noise), 0));
        t.Add(props::Int<F>("Spray", PROP_FIELD(F, Spray), 0));
        t.Add(props::Bool<F>("Outline", PROP_FIELD(F, Outline), false));
        t.Add(props::Bool<F>("HorzMirror", PROP_FIELD(F, HorzMirror), false));
        t.Add(props::Bool<F>("VertMirror", PROP_FIELD(F, VertMirror), false));
        // Nested holders are published by address with their class names, each member being handed
        // out in place.
        t.Add(props::Object<F>("Shadow", "TAAShadow", [](F& f) { return &f.Shadow; }));
        t.Add(props::Object<F>("Gradual", "TAAGradual", [](F& f) { return &f.Gradual; }));
        t.Add(props::Object<F>("Texture", "TAATexture", [](F& f) { return &f.Texture; }));
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------- label effect

TAAEffect& TAAEffect::operator=(const TAAEffect& other)
{
    Alignment = other.Alignment;
    Layout = other.Layout;
    Transparent = other.Transparent;
    Quality = other.Quality;
    BackColor = other.BackColor;
    // BackGround takes the other picture through Assign; FontEffect, next, is copied through
    // TAAFontEffect's assignment.
    BackGround.Assign(other.BackGround);
    BackGroundMode = other.BackGroundMode;
    FontEffect = other.FontEffect;
    return *this;
}

void TAAEffect::Assign(const TPersistent& source) { AssignSame(*this, source); }

const TPropTable& TAAEffect::StaticProps()
{
    static const TPropTable table = [] {
        using E = TAAEffect;
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Enum<E>("Alignment", "TAlignment", kAlignmentNames, PROP_FIELD(E, Alignment), taLeftJustify));
        t.Add(props::Enum<E>("Layout", "TTextLayout", kTextLayoutNames, PROP_FIELD(E, Layout), tlTop));
        t.Add(props::Bool<E>("Transparent", PROP_FIELD(E, Transparent), false));
        // aqNormal is code 1, matching "aqNormal" in kQualityNames.
        t.Add(props::Enum<E>("Quality", "TAAQuality", kQualityNames, PROP_FIELD(E, Quality), aqNormal));
        AddBackground<E>(t, &E::BackColor, &E::BackGround, &E::BackGroundMode);
        t.Add(props::Object<E>("FontEffect", "TAAFontEffect", [](E& e) { return &e.FontEffect; }));
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------- hover look

TAAHotLink& TAAHotLink::operator=(const TAAHotLink& other)
{
    Color = other.Color;
    BackColor = other.BackColor;
    BackGround.Assign(other.BackGround);
    BackGroundMode = other.BackGroundMode;
    Transparent = other.Transparent;
    UnderLine = other.UnderLine;
    Fade = other.Fade;
    FadeDelay = other.FadeDelay;
    FontEffect = other.FontEffect;
    URL = other.URL;
    return *this;
}

void TAAHotLink::Assign(const TPersistent& source) { AssignSame(*this, source); }

const TPropTable& TAAHotLink::StaticProps()
{
    static const TPropTable table = [] {
        using H = TAAHotLink;
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Color<H>("Color", PROP_FIELD(H, Color), clBlue));
        AddBackground<H>(t, &H::BackColor, &H::BackGround, &H::BackGroundMode);
        t.Add(props::Bool<H>("Transparent", PROP_FIELD(H, Transparent), false));
        // UnderLine and Fade default to true here, so for these two only a false value is written.
        t.Add(props::Bool<H>("UnderLine", PROP_FIELD(H, UnderLine), true));
        t.Add(props::Bool<H>("Fade", PROP_FIELD(H, Fade), true));
        // An unsigned 32-bit number; anything outside that range is not a delay.
        t.Add(props::Int<H>(
            "FadeDelay", [](const H& h) { return static_cast<int64_t>(h.FadeDelay); },
            [](H& h, int64_t v) {
                if (v < 0 || v > int64_t(UINT32_MAX))
                    props::InvalidValue();
                h.FadeDelay = static_cast<uint32_t>(v);
            },
            300, "Cardinal"));
        t.Add(props::Object<H>("FontEffect", "TAAFontEffect", [](H& h) { return &h.FontEffect; }));
        t.Add(props::Str<H>("URL", PROP_FIELD(H, URL)));
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------- multi-line texts

TAATextParam& TAATextParam::operator=(const TAATextParam& other)
{
    Lines = other.Lines;
    WordWrap = other.WordWrap;
    RowPitch = other.RowPitch;
    Alignment = other.Alignment;
    Transparent = other.Transparent;
    Quality = other.Quality;
    FontEffect = other.FontEffect;
    LabelEffect = other.LabelEffect;
    BackColor = other.BackColor;
    BackGround.Assign(other.BackGround);
    BackGroundMode = other.BackGroundMode;
    return *this;
}

void TAATextParam::Assign(const TPersistent& source) { AssignSame(*this, source); }

// Returns the table by value, so TAATextParam and TAAScrollTextParam each keep their own copy; the
// scroll table therefore repeats these properties itself and still names TPersistent's table as
// its base.
TPropTable TAATextParam::BaseTable()
{
    using P = TAATextParam;
    TPropTable t(&TPersistent::StaticProps());
    t.Add(props::Object<P>("Lines", "TStrings", [](P& p) { return &p.Lines; }));
    t.Add(props::Bool<P>("WordWrap", PROP_FIELD(P, WordWrap), false));
    // RowPitch defaults to 20, so a pitch of 20 is left out of the stored block.
    t.Add(props::Int<P>("RowPitch", PROP_FIELD(P, RowPitch), 20));
    t.Add(props::Enum<P>("Alignment", "TAlignment", kAlignmentNames, PROP_FIELD(P, Alignment), taLeftJustify));
    t.Add(props::Bool<P>("Transparent", PROP_FIELD(P, Transparent), false));
    t.Add(props::Enum<P>("Quality", "TAAQuality", kQualityNames, PROP_FIELD(P, Quality), aqNormal));
    t.Add(props::Object<P>("FontEffect", "TAAFontEffect", [](P& p) { return &p.FontEffect; }));
    t.Add(props::Enum<P>("LabelEffect", "TLabelEffect", kLabelEffectNames, PROP_FIELD(P, LabelEffect), leOnlyALine));
    AddBackground<P>(t, &P::BackColor, &P::BackGround, &P::BackGroundMode);
    return t;
}

const TPropTable& TAATextParam::StaticProps()
{
    // Built once from BaseTable, on first call.
    static const TPropTable table = BaseTable();
    return table;
}

TAAScrollTextParam& TAAScrollTextParam::operator=(const TAAScrollTextParam& other)
{
    // The base fields, picture included, are copied first through TAATextParam's assignment, then
    // the scroll fields.
    TAATextParam::operator=(other);
    Font = other.Font;
    Fade = other.Fade;
    FadeHeight = other.FadeHeight;
    HeadSpace = other.HeadSpace;
    TailSpace = other.TailSpace;
    return *this;
}

void TAAScrollTextParam::Assign(const TPersistent& source) { AssignSame(*this, source); }

const TPropTable& TAAScrollTextParam::StaticProps()
{
    static const TPropTable table = [] {
        using S = TAAScrollTextParam;
        // Starts from a fresh copy of the text parameters' properties and adds the scroll fields.
        // Fade, defaulting to true, and FadeHeight, defaulting to 10, are the only non-zero
        // defaults added.
        TPropTable t = BaseTable();
        // Font is handed out in place, like the other object properties.
        t.Add(props::Object<S>("Font", "TFont", [](S& s) { return &s.Font; }));
        t.Add(props::Bool<S>("Fade", PROP_FIELD(S, Fade), true));
        t.Add(props::Int<S>("FadeHeight", PROP_FIELD(S, FadeHeight), 10));
        t.Add(props::Int<S>("HeadSpace", PROP_FIELD(S, HeadSpace), 0));
        t.Add(props::Int<S>("TailSpace", PROP_FIELD(S, TailSpace), 0));
        return t;
    }();
    return table;
}
