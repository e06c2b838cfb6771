#include "classlib/Font.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"
#include "platform/CodePage.h"
#include "platform/FontCoverage.h"

namespace {

constexpr int kDefaultPixelSize = 11;   // what Height 0 ("the default height") draws with
constexpr int kMaxPixelSize = 2048;     // heights come from files; keep drawing within reason
constexpr double kPixelsPerInch = 96.0;

// Stored face names of the Windows fonts the pages use, and what stands in for each when the face
// itself is not installed: first a family with the same advance widths (the Liberation fonts,
// which the setup script installs), so that a page keeps its line breaks and text widths; else
// the kind of font that fontconfig chooses, drawn as heavy and as narrow as the face where the face
// is a heavy one. Symbol faces stay symbols: the symbol face fontconfig offers for them is taken,
// and where it offers a text face (it knows no stand-in for Wingdings or Webdings), the installed
// face that it names for the face's kind ("Dingbats").
struct Substitute {
    const char* Face;
    const char* MetricFamily;  // null: no metric-compatible family is known
    const char* Generic;       // null: a symbol face
    QFont::StyleHint Hint;
    int Weight = 0;            // the stand-in's weight whatever the styles (0: as the styles say)
    int Stretch = 0;           // the stand-in's width (0: its own)
    const char* SymbolKind = nullptr;  // a symbol face: what fontconfig calls faces of its kind
};
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", nullptr, "sans-serif", QFont::SansSerif},
    {"Tahoma", nullptr, "sans-serif", QFont::SansSerif},
    {"Arial", "Liberation Sans", "sans-serif", QFont::SansSerif},
    {"Verdana", nullptr, "sans-serif", QFont::SansSerif},
    {"Courier New", "Liberation Mono", "monospace", QFont::TypeWriter},
    {"Times New Roman", "Liberation Serif", "serif", QFont::Serif},
    {"Impact", nullptr, "sans-serif", QFont::SansSerif, QFont::Black, QFont::Condensed},
    {"Arial Black", nullptr, "sans-serif", QFont::SansSerif, QFont::Black},
    {"Symbol", nullptr, nullptr, QFont::AnyStyle, 0, 0, "Symbol"},
    {"Wingdings", nullptr, nullptr, QFont::AnyStyle, 0, 0, "Dingbats"},
    {"Webdings", nullptr, nullptr, QFont::AnyStyle, 0, 0, "Dingbats"},
};

const Substitute* FindTableEntry(const AnsiString& faceName)
{
    for (const auto& s : kSubstitutes)
        if (SameText(faceName, s.Face))
            return &s;
    return nullptr;
}

// A family name as the toolkit lists it may carry its foundry in brackets ("D050000L [UKWN]") where
// several foundries install a family of that name; the family is the name before the bracket.
QString WithoutFoundry(QString family)
{
    if (const qsizetype bracket = family.indexOf(QLatin1String(" [")); bracket > 0)
        family.truncate(bracket);
    return family;
}

// The installed family of this name, in its installed spelling; empty when there is none.
QString InstalledFamily(const QString& name)
{
    for (const QString& listed : QFontDatabase::families())
        if (QString family = WithoutFoundry(listed); family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    return {};
}

bool IsFixedPitch(const QString& family) { return QFontInfo(QFont(family)).fixedPitch(); }

// The family the toolkit draws with for a name: fontconfig's choice.
QString DrawnFamily(const QFont& font) { return WithoutFoundry(QFontInfo(font).family()); }

bool DrawsText(const QString& family) { return platform::FontFamilyDrawsText(family.toStdString()); }

// The installed family that fontconfig chooses for a generic name. A typewriter face must keep
// every character the same width: when fontconfig's choice is not fixed-pitch (some "monospace"
// families are not, as Qt measures them), the first installed fixed-pitch family serves. A choice
// that draws no text (a symbol face) gives way to the first text family of the kind.
QString ResolveGeneric(const char* generic, QFont::StyleHint hint)
{
    QFont probe{QString::fromLatin1(generic)};
    probe.setStyleHint(hint);
    const QString chosen = DrawnFamily(probe);
    if ((hint != QFont::TypeWriter || IsFixedPitch(chosen)) && DrawsText(chosen))
        return chosen;
    for (const QString& listed : QFontDatabase::families())
        if (const QString family = WithoutFoundry(listed);
            (hint != QFont::TypeWriter || IsFixedPitch(family)) && DrawsText(family))
            return family;
    return chosen;
}

// A symbol face is drawn in fontconfig's choice for it when that draws symbols, else in fontconfig's
// choice for its kind when that does; when neither does, nothing better is installed than the
// face's own choice.
QString ResolveSymbolFace(const QString& face, const char* kind)
{
    const QString chosen = DrawnFamily(QFont(face));
    if (!DrawsText(chosen))
        return chosen;
    const QString ofKind = DrawnFamily(QFont(QString::fromLatin1(kind)));
    return DrawsText(ofKind) ? chosen : ofKind;
}

// What draws a stored face name: the family, and for a heavy face drawn by a stand-in the weight
// and width that keep its look.
struct StandIn {
    QString Family;
    int Weight = 0;
    int Stretch = 0;
};

// A face that is not installed and not in the table is drawn in fontconfig's choice for it unless
// that choice is a symbol face, which would turn the text into pictures: then in the sans-serif
// text face.
StandIn FindSubstitute(const AnsiString& faceName)
{
    const QString face = platform::AnsiToQString(faceName);
    if (QString installed = InstalledFamily(face); !installed.isEmpty())
        return {installed};
    if (faceName.empty())
        return {ResolveGeneric("sans-serif", QFont::SansSerif)};
    if (const Substitute* s = FindTableEntry(faceName)) {
        if (s->SymbolKind)
            return {ResolveSymbolFace(face, s->SymbolKind)};
        if (s->MetricFamily)
            if (QString metric = InstalledFamily(QString::fromLatin1(s->MetricFamily)); !metric.isEmpty())
                return {metric, s->Weight, s->Stretch};
        return {ResolveGeneric(s->Generic, s->Hint), s->Weight, s->Stretch};
    }
    const QString chosen = DrawnFamily(QFont(face));
    return {DrawsText(chosen) ? chosen : ResolveGeneric("sans-serif", QFont::SansSerif)};
}

const StandIn& SubstituteFor(const AnsiString& faceName)
{
    // Fonts are resolved on the user-interface thread only; the installed set does not change while
    // the program runs.
    static std::map<AnsiString, StandIn> cache;
    auto it = cache.find(faceName);
    if (it == cache.end())
        it = cache.emplace(faceName, FindSubstitute(faceName)).first;
    return it->second;
}

TextValue CharsetValue(int charset)
{
    if (auto name = CharsetToIdent(charset))
        return TextValue::Ident(*name);
    return TextValue::Integer(charset);
}

int AsCharset(const TextValue& v)
{
    if (v.kind == TextValue::Kind::Ident)
        if (auto c = IdentToCharset(v.Text))
            return *c;
    if (v.kind == TextValue::Kind::Integer && v.Int >= 0 && v.Int <= 255)
        return static_cast<int>(v.Int);
    props::InvalidValue();
}

}  // namespace

TFont::TFont() : Name("MS Sans Serif") {}

const TPropTable& TFont::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        TPropInfo charset;
        charset.Name = "Charset";
        charset.Kind = TPropKind::Integer;
        charset.TypeName = "TFontCharset";
        charset.Get = [](const TPersistent& o) { return CharsetValue(props::Self<TFont>(o).Charset); };
        charset.Set = [](TPersistent& o, const TextValue& v) {
            props::Self<TFont>(o).Charset = static_cast<TFontCharset>(AsCharset(v));
        };
        t.Add(charset);
        t.Add(props::Color<TFont>("Color", PROP_FIELD(TFont, Color)));
        t.Add(props::Int<TFont>("Height", PROP_FIELD(TFont, Height)));
        t.Add(props::Str<TFont>("Name", PROP_FIELD(TFont, Name), "TFontName"));
        t.Add(props::Enum<TFont>("Pitch", "TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}, PROP_FIELD(TFont, Pitch),
                                 fpDefault));
        // Size is Height seen in points: readable from text, never written (Height carries it).
        t.Add(props::StoredIf<TFont>(props::Int<TFont>("Size", PROP_ACCESS(TFont, Size)), [](const TFont&) { return false; }));
        t.Add(props::SetOf<TFont>("Style", "TFontStyles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                                  PROP_FIELD(TFont, Style)));
        return t;
    }();
    return table;
}

void TFont::Assign(const TPersistent& source)
{
    if (const auto* font = dynamic_cast<const TFont*>(&source)) {
        *this = *font;
        return;
    }
    TPersistent::Assign(source);
}

bool TFont::operator==(const TFont& o) const
{
    return Name == o.Name && Height == o.Height && Charset == o.Charset && Color == o.Color && Style == o.Style &&
           Pitch == o.Pitch;
}

int TFont::Size() const { return -static_cast<int>(std::nearbyint(Height * 72.0 / kPixelsPerInch)); }

void TFont::SetSize(int points)
{
    // A stored size may be any int; its height in pixels, a third larger, is held to what an int
    // holds, on both sides, so that the sign change stays in range too.
    const double pixels = std::nearbyint(points * kPixelsPerInch / 72.0);
    constexpr double most = std::numeric_limits<int>::max();
    Height = -static_cast<int>(std::clamp(pixels, -most, most));
}

QFont TFont::ToQFont() const
{
    // Controls mostly draw in one font, the default: the font last made on the user-interface
    // thread is handed out again while the fields it depends on are the same, so that the controls
    // share its family names instead of each holding copies of them. Never freed: a font freed at
    // exit could outlive the application's font cache.
    struct Made {
        AnsiString Name;
        int Height;
        TFontStyles Style;
        TFontPitch Pitch;
        QFont Font;
    };
    static auto* const last = new std::optional<Made>;
    const QCoreApplication* app = QCoreApplication::instance();
    const bool shared = app && QThread::currentThread() == app->thread();
    if (shared && *last && (*last)->Name == Name && (*last)->Height == Height && (*last)->Style == Style &&
        (*last)->Pitch == Pitch)
        return (*last)->Font;
    QFont font = MakeQFont();
    if (shared)
        *last = Made{Name, Height, Style, Pitch, font};
    return font;
}

QFont TFont::MakeQFont() const
{
    const StandIn& drawn = SubstituteFor(Name);
    QFont font(drawn.Family);
    if (Pitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setBold(HasStyle(fsBold));
    if (drawn.Weight)
        font.setWeight(static_cast<QFont::Weight>(drawn.Weight));
    if (drawn.Stretch)
        font.setStretch(drawn.Stretch);
    font.setItalic(HasStyle(fsItalic));
    font.setUnderline(HasStyle(fsUnderline));
    font.setStrikeOut(HasStyle(fsStrikeOut));

    // A negative Height is the character height, which is what Qt's pixel size means; a positive
    // one is the cell height (ascent plus descent), scaled from the face's own proportions.
    long pixels = kDefaultPixelSize;
    if (Height < 0) {
        pixels = -static_cast<long>(Height);
    } else if (Height > 0) {
        font.setPixelSize(1000);
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        pixels = cell > 0 ? std::lround(Height * 1000.0 / cell) : Height;
    }
    font.setPixelSize(static_cast<int>(std::clamp<long>(pixels, 1, kMaxPixelSize)));
    return font;
}

QString SubstituteFontFamily(const AnsiString& faceName)
{
    return SubstituteFor(faceName).Family;
}
