#include "classlib/Font.h"

#include <gtest/gtest.h>

#include <climits>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

#include "classlib/ComponentText.h"
#include "classlib/PropBuilders.h"
#include "platform/FontCoverage.h"
#include "tests/support/TestApp.h"
#include "tests/support/WordInk.h"

namespace {

class TFontHolder : public TComponent {
    DECLARE_PERSISTENT(TFontHolder, TComponent)
public:
    using TComponent::TComponent;
    TFont Font;
};

const TPropTable& TFontHolder::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::Object<TFontHolder>("Font", "TFont", [](TFontHolder& h) { return &h.Font; }));
        return t;
    }();
    return table;
}

class FontText : public ::testing::Test {
protected:
    void SetUp() override { RegisterClass(ComponentClassOf<TFontHolder>()); }
    void TearDown() override { UnRegisterClass("TFontHolder"); }

    static AnsiString Block(const AnsiString& props) { return "object F1: TFontHolder\r\n" + props + "end\r\n"; }

    static std::unique_ptr<TFontHolder> Read(const AnsiString& text)
    {
        return std::unique_ptr<TFontHolder>(static_cast<TFontHolder*>(TextToComponent(text)));
    }
};

TEST_F(FontText, WritesTheClassLibraryLinesAndReadsThemBack)
{
    struct Case {
        const char* what;
        std::function<void(TFont&)> change;
        AnsiString lines;
    };
    const Case cases[] = {
        {"default font", [](TFont&) {},
         "  Font.Charset = DEFAULT_CHARSET\r\n  Font.Color = clWindowText\r\n  Font.Height = -11\r\n"
         "  Font.Name = 'MS Sans Serif'\r\n  Font.Style = []\r\n"},
        {"every style, fixed pitch, named charset and colour",
         [](TFont& f) {
             f.Style = 15;
             f.Pitch = fpFixed;
             f.Charset = 204;
             f.Color = clRed;
             f.Name = "Courier New";
             f.SetSize(12);
         },
         "  Font.Charset = RUSSIAN_CHARSET\r\n  Font.Color = clRed\r\n  Font.Height = -16\r\n"
         "  Font.Name = 'Courier New'\r\n  Font.Pitch = fpFixed\r\n"
         "  Font.Style = [fsBold, fsItalic, fsUnderline, fsStrikeOut]\r\n"},
        {"unnamed charset and colour are numbers",
         [](TFont& f) {
             f.Charset = 3;
             f.Color = TColor(0x123456);
             f.Name = "Verdana";
             f.Height = 20;
             f.Style = 1u << fsUnderline;
             f.Pitch = fpVariable;
         },
         "  Font.Charset = 3\r\n  Font.Color = 1193046\r\n  Font.Height = 20\r\n  Font.Name = 'Verdana'\r\n"
         "  Font.Pitch = fpVariable\r\n"
         "  Font.Style = [fsUnderline]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFontHolder holder(nullptr);
        holder.SetName("F1");
        c.change(holder.Font);
        const AnsiString text = ComponentToText(holder);
        EXPECT_EQ(text, Block(c.lines));
        auto back = Read(text);
        EXPECT_TRUE(back->Font == holder.Font);
        EXPECT_EQ(ComponentToText(*back), text);
    }
}

TEST_F(FontText, SizeIsReadButNeverWritten)
{
    auto holder = Read(Block("  Font.Size = 12\r\n"));
    EXPECT_EQ(holder->Font.Height, -16);
    EXPECT_EQ(holder->Font.Size(), 12);
    const AnsiString text = ComponentToText(*holder);
    EXPECT_NE(text.find("Font.Height = -16"), AnsiString::npos);
    EXPECT_EQ(text.find("Font.Size"), AnsiString::npos);
}

TEST_F(FontText, RejectsValuesOfTheWrongKind)
{
    const char* lines[] = {
        "  Font.Charset = 256\r\n", "  Font.Charset = NO_CHARSET\r\n", "  Font.Pitch = fpWide\r\n",
        "  Font.Style = [fsBold, fsShadow]\r\n", "  Font.Height = 'big'\r\n", "  Font.Color = clNoSuchColour\r\n",
        "  Font.Name = Arial\r\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        try {
            Read(Block(line));
            ADD_FAILURE() << "accepted";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message, "Invalid property value");
        }
    }
}

TEST(FontSize, PointsAndHeightsAtNinetySixDpi)
{
    const std::pair<int, int> pointsToHeight[] = {{8, -11}, {9, -12}, {10, -13}, {11, -15}, {12, -16}, {14, -19}, {24, -32}, {72, -96}};
    // Sizes at the ends of the range give the heights nearest to them that an int holds.
    const std::pair<int, int> extremeToHeight[] = {{INT_MIN, INT_MAX}, {INT_MAX, -INT_MAX}, {-1610612736, INT_MAX},
                                                   {1610612735, -2147483647}, {-1000, 1333}};
    for (auto [points, height] : extremeToHeight) {
        TFont f;
        f.SetSize(points);
        EXPECT_EQ(f.Height, height) << points << " pt";
    }
    for (auto [points, height] : pointsToHeight) {
        TFont f;
        f.SetSize(points);
        EXPECT_EQ(f.Height, height) << points << " pt";
        EXPECT_EQ(f.Size(), points) << height;
    }
    // Heights between whole points round to the nearest, halves to the even neighbour; a positive
    // (cell) height gives a negative size, as the class library computes it.
    const std::pair<int, int> heightToPoints[] = {{-13, 10}, {-14, 10}, {-10, 8}, {-6, 4}, {-2, 2}, {0, 0}, {16, -12}};
    for (auto [height, points] : heightToPoints) {
        TFont f;
        f.Height = height;
        EXPECT_EQ(f.Size(), points) << height;
    }
}

TEST(FontAssign, CopiesFontsAndRefusesOtherClasses)
{
    TFont a, b;
    a.Name = "Arial";
    a.Style = 1u << fsItalic;
    a.Color = clBlue;
    b.Assign(a);
    EXPECT_TRUE(a == b);
    TFontHolder holder(nullptr);
    EXPECT_THROW(b.Assign(holder), EConvertError);
}

TEST(FontQt, WindowsFacesKeepTheirTextWidthsThroughMetricCompatibleFamilies)
{
    TestApp();
    // The setup script installs these families; whatever else is installed (fontconfig may map
    // "Courier New" or "monospace" to other faces), they are chosen first.
    const std::pair<const char*, const char*> faces[] = {
        {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
    for (const auto& [face, family] : faces) {
        EXPECT_EQ(SubstituteFontFamily(face).toStdString(), family) << face;
        TFont font;
        font.Name = face;
        EXPECT_TRUE(QFontInfo(font.ToQFont()).family().startsWith(QLatin1String(family))) << face;
    }
    // Every character of the typewriter face has one width.
    TFont courier;
    courier.Name = "Courier New";
    courier.Height = -16;
    const QFontMetrics metrics(courier.ToQFont());
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
}

TEST(FontQt, MapsFacesToInstalledFamiliesAndHeightsToPixels)
{
    TestApp();
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"MS Sans Serif", "Tahoma", "Arial", "Verdana", "Courier New", "Times New Roman"}) {
        const QString family = SubstituteFontFamily(face);
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << face << " -> " << family.toStdString();
    }
    TFont courier;
    courier.Name = "Courier New";
    EXPECT_TRUE(QFontInfo(courier.ToQFont()).fixedPitch());

    TFont f;
    f.Style = (1u << fsBold) | (1u << fsStrikeOut);
    QFont q = f.ToQFont();
    EXPECT_EQ(q.pixelSize(), 11);
    EXPECT_TRUE(q.bold());
    EXPECT_FALSE(q.italic());
    EXPECT_TRUE(q.strikeOut());
    EXPECT_FALSE(q.underline());

    // A positive Height is the whole cell: ascent plus descent come out at that height.
    f.Height = 40;
    const QFontMetrics metrics(f.ToQFont());
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 40, 1);

    // Heights from files cannot ask for absurd sizes.
    f.Height = INT32_MIN;
    EXPECT_EQ(f.ToQFont().pixelSize(), 2048);
}

// Fonts made one after another each come out as their own fields say, also when a field changes
// back and forth between them, and a Qt font changed by its receiver leaves the next one as made.
TEST(FontQt, FontsMadeInTurnEachFollowTheirOwnFields)
{
    TestApp();
    const auto font = [](const char* name, int height, TFontStyles style, TFontPitch pitch) {
        TFont f;
        f.Name = name;
        f.Height = height;
        f.Style = style;
        f.Pitch = pitch;
        return f;
    };
    const TFontStyles bold = 1u << fsBold;
    const TFontStyles italicUnderlined = (1u << fsItalic) | (1u << fsUnderline);
    const TFont turns[] = {
        font("MS Sans Serif", -11, 0, fpDefault),     font("MS Sans Serif", -11, 0, fpDefault),
        font("MS Sans Serif", -12, 0, fpDefault),     font("MS Sans Serif", -11, 0, fpDefault),
        font("MS Sans Serif", -11, bold, fpDefault),  font("MS Sans Serif", -11, 0, fpDefault),
        font("MS Sans Serif", -11, 0, fpFixed),       font("Courier New", -11, 0, fpDefault),
        font("Arial", -11, italicUnderlined, fpDefault), font("MS Sans Serif", -11, 0, fpDefault),
        font("Arial", -11, 1u << fsStrikeOut, fpDefault),
    };
    for (size_t turn = 0; turn < std::size(turns); ++turn) {
        const TFont& f = turns[turn];
        SCOPED_TRACE(testing::Message() << "turn " << turn << ": " << f.Name << " " << f.Height);
        QFont made = f.ToQFont();
        EXPECT_EQ(made.family(), SubstituteFontFamily(f.Name));
        EXPECT_EQ(made.pixelSize(), -f.Height);
        EXPECT_EQ(made.bold(), f.HasStyle(fsBold));
        EXPECT_EQ(made.italic(), f.HasStyle(fsItalic));
        EXPECT_EQ(made.underline(), f.HasStyle(fsUnderline));
        EXPECT_EQ(made.strikeOut(), f.HasStyle(fsStrikeOut));
        EXPECT_EQ(made.fixedPitch(), f.Pitch == fpFixed);
        made.setPixelSize(99);  // the receiver's own change
        made.setItalic(!made.italic());
        EXPECT_EQ(f.ToQFont().pixelSize(), -f.Height);
        EXPECT_EQ(f.ToQFont().italic(), f.HasStyle(fsItalic));
    }
}

// With fonts-urw-base35 installed fontconfig answers "Impact" with its dingbat face: a face the
// system lacks must still draw letters, in a text face of its kind (heavy and narrow for the heavy
// faces), while the symbol faces stay what was asked for.
TEST(FontQt, FacesTheSystemLacksDrawTextNeverSymbols)
{
    TestApp();
    const QStringList families = QFontDatabase::families();
    if (std::none_of(families.begin(), families.end(), [](const QString& f) { return f.startsWith("D050000L"); }))
        GTEST_SKIP() << "fonts-urw-base35 is not installed (scripts/setup.sh installs it)";
    struct Case {
        const char* face;
        int weight;  // 0: as the styles say
    } cases[] = {
        {"Impact", QFont::Black}, {"Arial Black", QFont::Black}, {"Tahoma", 0},
        {"Verdana", 0},           {"MS Sans Serif", 0},          {"A Face Nobody Has", 0},
    };
    for (const Case& c : cases) {
        TFont font;
        font.Name = c.face;
        font.Height = -64;
        const QFont drawn = font.ToQFont();
        const QString family = QFontInfo(drawn).family();
        EXPECT_TRUE(platform::FontFamilyDrawsText(SubstituteFontFamily(c.face).toStdString())) << c.face;
        EXPECT_FALSE(family.startsWith(QLatin1String("D050000L"))) << c.face << " -> " << family.toStdString();
        if (c.weight) {
            EXPECT_EQ(drawn.weight(), c.weight) << c.face;
        }
        // Its letters look like the same letters in the sans-serif face, not like pictures.
        QFont sans(QStringLiteral("sans-serif"));
        sans.setPixelSize(64);
        sans.setWeight(drawn.weight());
        EXPECT_GT(InkOverlap(WordInk(drawn, "Pelldrin"), WordInk(sans, "Pelldrin")), 0.5) << c.face;
    }
    // Symbol faces are kept where they are asked for: "Symbol" is the URW symbol face, and the
    // dingbat faces, for which fontconfig offers a text face, are the installed dingbat face.
    const std::pair<const char*, const char*> symbolFaces[] = {
        {"Symbol", "Standard Symbols PS"}, {"Wingdings", "D050000L"}, {"Webdings", "D050000L"}, {"wingdings", "D050000L"}};
    for (const auto& [face, family] : symbolFaces) {
        EXPECT_EQ(SubstituteFontFamily(face).toStdString(), family) << face;
        TFont font;
        font.Name = face;
        font.Height = -64;
        EXPECT_TRUE(QFontInfo(font.ToQFont()).family().startsWith(QLatin1String(family))) << face;
        QFont sans(QStringLiteral("sans-serif"));
        sans.setPixelSize(64);
        EXPECT_LT(InkOverlap(WordInk(font.ToQFont(), "Pelldrin"), WordInk(sans, "Pelldrin")), 0.5)
            << face << " draws letters";
    }
    // The dingbat face itself, asked for by its own name, is what it is.
    EXPECT_EQ(SubstituteFontFamily("D050000L").toStdString(), "D050000L");
    // The dingbat face draws pictures, which the comparison above tells from letters.
    QFont dingbats(QStringLiteral("D050000L"));
    dingbats.setPixelSize(64);
    QFont sans(QStringLiteral("sans-serif"));
    sans.setPixelSize(64);
    EXPECT_LT(InkOverlap(WordInk(dingbats, "Pelldrin"), WordInk(sans, "Pelldrin")), 0.5);
}

}  // namespace
