#include "classlib/Font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"
#include "platform/CodePage.h"

namespace {

constexpr int kDefaultPixelSize = 11;   // what Height 0 ("the default height") draws with
constexpr int kMaxPixelSize = 2048;     // heights come from files; keep drawing within reason
constexpr double kPixelsPerInch = 96.0;

// Stored face names of the Windows fonts the pages use, and the kind of installed font that
// stands in for each when the face itself is not installed.
struct Substitute {
    const char* Face;
    const char* Generic;
    QFont::StyleHint Hint;
};
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "sans-serif", QFont::SansSerif},
    {"Tahoma", "sans-serif", QFont::SansSerif},
    {"Arial", "sans-serif", QFont::SansSerif},
    {"Verdana", "sans-serif", QFont::SansSerif},
    {"Courier New", "monospace", QFont::TypeWriter},
    {"Times New Roman", "serif", QFont::Serif},
};

// The installed family that fontconfig chooses for a generic name.
QString ResolveGeneric(const char* generic, QFont::StyleHint hint)
{
    QFont probe{QString::fromLatin1(generic)};
    probe.setStyleHint(hint);
    return QFontInfo(probe).family();
}

QString FindSubstitute(const AnsiString& faceName)
{
    const QString face = platform::AnsiToQString(faceName);
    for (const QString& family : QFontDatabase::families())
        if (family.compare(face, Qt::CaseInsensitive) == 0)
            return family;
    for (const auto& s : kSubstitutes)
        if (SameText(faceName, s.Face))
            return ResolveGeneric(s.Generic, s.Hint);
    if (faceName.empty())
        return ResolveGeneric("sans-serif", QFont::SansSerif);
    return face;  // Qt's own fallback picks a family for unknown names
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

void TFont::SetSize(int points) { Height = -static_cast<int>(std::nearbyint(points * kPixelsPerInch / 72.0)); }

QFont TFont::ToQFont() const
{
    QFont font(SubstituteFontFamily(Name));
    if (Pitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setBold(HasStyle(fsBold));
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
    // Fonts are resolved on the user-interface thread only; the installed set does not change while
    // the program runs.
    static std::map<AnsiString, QString> cache;
    auto it = cache.find(faceName);
    if (it == cache.end())
        it = cache.emplace(faceName, FindSubstitute(faceName)).first;
    return it->second;
}
