// The pack's settings holders: their stored form (names, identifiers, declared defaults), reading
// back, value checks on outside input and separate copies.
#include <gtest/gtest.h>

#include <QImage>

#include "classlib/PropBuilders.h"
#include "packs/AAEffects.h"

namespace {

// Writes the holder's stored properties with WriteProperties and formats each one as "Name =
// value" through WriteTextValue, keeping the order WriteProperties gives; the expected vectors
// below depend on that order and on which properties are left out.
std::vector<std::string> StoredLines(const TPersistent& holder)
{
    std::vector<TextProperty> props;
    WriteProperties(holder, props);
    std::vector<std::string> lines;
    for (const auto& p : props) {
        AnsiString value;
        // The indent level sets the line breaks and leading spaces of multi-line values, as the
        // Lines.Strings expectation below shows.
        WriteTextValue(value, p.Value, 2);
        lines.push_back(p.Name + " = " + value);
    }
    return lines;
}

// Round-trips settings by writing the source's properties and reading each one into the holder. A
// property the source left out keeps whatever value the holder already has.
void ReadLines(TPersistent& holder, const TPersistent& source)
{
    std::vector<TextProperty> props;
    WriteProperties(source, props);
    for (const auto& p : props)
        ReadProperty(holder, p);
}

// Returns a new picture of a 2 x 2 image filled with one colour, and the caller owns it; the
// bitmap given to SetGraphic is a local that is destroyed on return.
TPicture* SolidPicture(QRgb colour)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    TBitmap bitmap;
    bitmap.SetImage(image);
    auto* picture = new TPicture;
    picture->SetGraphic(&bitmap);
    return picture;
}

// Fresh holders write only the shadow's Enabled switch, so every other setting is left out at its
// starting value. The scroll text parameters also write all five font properties.
TEST(AAEffects, FreshHoldersWriteOnlyTheShadowSwitch)
{
    const std::vector<std::string> shadowOnly = {"FontEffect.Shadow.Enabled = False"};
    EXPECT_EQ(StoredLines(TAAEffect()), shadowOnly);
    EXPECT_EQ(StoredLines(TAAHotLink()), shadowOnly);
    EXPECT_EQ(StoredLines(TAATextParam()), shadowOnly);
    EXPECT_EQ(StoredLines(TAAScrollTextParam()),
              (std::vector<std::string>{"FontEffect.Shadow.Enabled = False", "Font.Charset = DEFAULT_CHARSET",
                                        "Font.Color = clWindowText", "Font.Height = -11",
                                        "Font.Name = 'MS Sans Serif'", "Font.Style = []"}));
}

TEST(AAEffects, EverySettingIsStoredUnderItsNameAndReadBack)
{
    TAAEffect effect;
    effect.Alignment = taCenter;
    effect.Layout = tlBottom;
    effect.Transparent = true;
    effect.Quality = aqNone;
    effect.BackColor = clRed;
    effect.BackGroundMode = bmTiled;
    TAAFontEffect& fx = effect.FontEffect;
    fx.Alpha = 50;
    fx.Blur = 10;
    fx.Angle = 45;
    fx.Noise = 30;
    fx.Spray = 5;
    fx.Outline = true;
    fx.HorzMirror = true;
    fx.VertMirror = true;
    fx.Shadow = {};
    fx.Shadow.Enabled = true;
    fx.Shadow.Color = clGray;
    fx.Shadow.OffsetX = -3;
    fx.Shadow.OffsetY = 4;
    fx.Shadow.Blur = 0;
    fx.Shadow.Alpha = 100;
    fx.Gradual.Enabled = true;
    fx.Gradual.Style = gsCenterToTB;
    fx.Gradual.StartColor = clYellow;
    fx.Gradual.EndColor = clNavy;
    fx.Texture.Enabled = true;
    fx.Texture.Mode = tmNormal;

    // The expected order is the order the holder writes in, not the order the fields were set
    // above; Shadow.Blur = 0 is written as well.
    const std::vector<std::string> expected = {
        "Alignment = taCenter", "Layout = tlBottom", "Transparent = True", "Quality = aqNone", "BackColor = clRed",
        "BackGroundMode = bmTiled", "FontEffect.Alpha = 50", "FontEffect.Blur = 10", "FontEffect.Angle = 45",
        "FontEffect.Noise = 30", "FontEffect.Spray = 5", "FontEffect.Outline = True", "FontEffect.HorzMirror = True",
        "FontEffect.VertMirror = True", "FontEffect.Shadow.Enabled = True", "FontEffect.Shadow.Color = clGray",
        "FontEffect.Shadow.OffsetX = -3", "FontEffect.Shadow.OffsetY = 4", "FontEffect.Shadow.Blur = 0",
        "FontEffect.Shadow.Alpha = 100", "FontEffect.Gradual.Enabled = True", "FontEffect.Gradual.Style = gsCenterToTB",
        "FontEffect.Gradual.StartColor = clYellow", "FontEffect.Gradual.EndColor = clNavy",
        "FontEffect.Texture.Enabled = True", "FontEffect.Texture.Mode = tmNormal"};
    EXPECT_EQ(StoredLines(effect), expected);

    // Reading the lines into a fresh holder and writing them again must give the same lines, which
    // checks that every name and identifier converts both ways.
    TAAEffect read;
    ReadLines(read, effect);
    EXPECT_EQ(StoredLines(read), expected);
}

TEST(AAEffects, HotLinkAndTextSettingsAreStoredUnderTheirNames)
{
    TAAHotLink hot;
    hot.Color = clRed;
    hot.BackColor = clWhite;
    hot.BackGroundMode = bmStretched;
    hot.Transparent = true;
    hot.UnderLine = false;
    hot.Fade = false;
    // The largest 32-bit unsigned value, the top of the range the rejection cases below accept for
    // FadeDelay.
    hot.FadeDelay = 4294967295u;
    hot.URL = "http://example.org/";
    EXPECT_EQ(StoredLines(hot),
              (std::vector<std::string>{"Color = clRed", "BackColor = clWhite", "BackGroundMode = bmStretched",
                                        "Transparent = True", "UnderLine = False", "Fade = False",
                                        "FadeDelay = 4294967295", "FontEffect.Shadow.Enabled = False",
                                        "URL = 'http://example.org/'"}));

    TAAScrollTextParam text;
    // Text separated by CR LF becomes two list entries, written as a parenthesised list on new
    // lines.
    text.Lines.SetText("one\r\ntwo");
    text.WordWrap = true;
    text.RowPitch = 0;
    text.LabelEffect = leUntilNextLabel;
    text.Fade = false;
    text.FadeHeight = 3;
    text.HeadSpace = 7;
    text.TailSpace = 8;
    text.Font.Height = -20;
    // The font block is written in full, as for a fresh scroll text holder, with only Height
    // changed to -20.
    const std::vector<std::string> expected = {
        "Lines.Strings = (\r\n      'one'\r\n      'two')", "WordWrap = True", "RowPitch = 0",
        "FontEffect.Shadow.Enabled = False", "LabelEffect = leUntilNextLabel", "Font.Charset = DEFAULT_CHARSET",
        "Font.Color = clWindowText", "Font.Height = -20", "Font.Name = 'MS Sans Serif'", "Font.Style = []",
        "Fade = False", "FadeHeight = 3", "HeadSpace = 7", "TailSpace = 8"};
    EXPECT_EQ(StoredLines(text), expected);
    TAAScrollTextParam read;
    ReadLines(read, text);
    EXPECT_EQ(StoredLines(read), expected);
}

TEST(AAEffects, StoredIdentifiersFollowTheInspectorCodes)
{
    // The inspector converts these settings by ordinal; the stored identifiers must keep that order.
    EXPECT_EQ(kBackGroundModeNames, (std::vector<AnsiString>{"bmTiled", "bmStretched", "bmCenter", "bmNormal"}));
    EXPECT_EQ(kTextureModeNames, (std::vector<AnsiString>{"tmTiled", "tmStretched", "tmCenter", "tmNormal"}));
    EXPECT_EQ(kQualityNames, (std::vector<AnsiString>{"aqHigh", "aqNormal", "aqLow", "aqNone"}));
    // Only the count and one member of the gradient styles are pinned here; gsCenterToTB is also
    // the value the round-trip test stores.
    EXPECT_EQ(kGradualStyleNames.size(), 6u);
    EXPECT_EQ(kGradualStyleNames[gsCenterToTB], "gsCenterToTB");
}

// Each case reads one property into a fresh link holder. FadeDelay takes 0 to 4294967295 and
// rejects 4294967296 and -1; an identifier must name a known value; a boolean will not take an
// integer; an unknown dotted name throws EPropertyError as well.
TEST(AAEffects, BadValuesFromFilesAreRejected)
{
    struct Case {
        const char* name;
        TextValue value;
        bool accepted;
    } cases[] = {
        {"FadeDelay", TextValue::Integer(0), true},
        {"FadeDelay", TextValue::Integer(4294967295LL), true},
        {"FadeDelay", TextValue::Integer(4294967296LL), false},
        {"FadeDelay", TextValue::Integer(-1), false},
        {"BackGroundMode", TextValue::Ident("bmCenter"), true},
        {"BackGroundMode", TextValue::Ident("bmSideways"), false},
        {"Transparent", TextValue::Integer(1), false},
        {"FontEffect.Gradual.Style", TextValue::Ident("gsDiagonal"), false},
        {"FontEffect.Shadow.Depth", TextValue::Integer(1), false},
    };
    for (const auto& c : cases) {
        TAAHotLink hot;
        if (c.accepted) {
            EXPECT_NO_THROW(ReadProperty(hot, {c.name, c.value, 1})) << c.name;
        } else {
            EXPECT_THROW(ReadProperty(hot, {c.name, c.value, 1}), EPropertyError) << c.name;
        }
    }
}

// The copy must keep both pictures after the original clears its own, so copying duplicates the
// pictures rather than sharing them; the red pixel shows that the texture's image came across.
TEST(AAEffects, CopiesOwnTheirPictures)
{
    std::unique_ptr<TPicture> red(SolidPicture(qRgb(255, 0, 0)));
    TAAEffect effect;
    effect.BackGround.Assign(*red);
    effect.FontEffect.Texture.Picture.Assign(*red);
    TAAEffect copy = effect;
    effect.BackGround.Clear();
    effect.FontEffect.Texture.Picture.Clear();
    ASSERT_NE(copy.BackGround.Graphic(), nullptr);
    ASSERT_NE(copy.FontEffect.Texture.Picture.Graphic(), nullptr);
    EXPECT_EQ(copy.FontEffect.Texture.Picture.Graphic()->Image().pixel(0, 0), qRgb(255, 0, 0));

    TAAHotLink hot;
    // A link holder refuses to take an effect holder's settings and raises EConvertError.
    EXPECT_THROW(hot.Assign(effect), EConvertError);
}

}  // namespace
