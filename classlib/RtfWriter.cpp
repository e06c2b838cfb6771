/*
 * Turns a QTextDocument into an RTF string. SaveRichText makes a Writer, whose Run first checks
 * whether any block is in a list, then writes every block into a body while FontIndex and
 * ColorIndex collect the faces and colours the runs use. Only after that are the font and colour
 * tables put in front of the body, so the tables hold what the body refers to. ParagraphOf reduces
 * a block to paragraph settings, RunOf reduces a fragment's character format to a RunFormat, and
 * Escape turns text into RTF bytes.
 */
#include "classlib/RtfWriter.h"

#include <QTextBlock>
#include <QTextList>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Rtf.h"
#include "platform/CodePage.h"

namespace rtf {

// Alignment is tested in the order centre, justify, right; anything else keeps the Paragraph
// default. A list block reuses the indents stored in the two bullet properties when both are set.
// Otherwise the left indent adds the block's and its list's indent levels at the document's indent
// width, so a 10 px margin with one 40 px level gives PixelsToTwips(50).
Paragraph ParagraphOf(const QTextBlock& block)
{
    Paragraph p;
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        p.Alignment = Align::Center;
    else if (a & Qt::AlignJustify)
        p.Alignment = Align::Justify;
    else if (a & Qt::AlignRight)
        p.Alignment = Align::Right;
    const QTextList* list = block.textList();
    p.Bullet = list != nullptr;
    if (p.Bullet && f.hasProperty(kBulletFirstIndentProperty) && f.hasProperty(kBulletLeftIndentProperty)) {
        p.FirstIndent = f.intProperty(kBulletFirstIndentProperty);
        p.LeftIndent = f.intProperty(kBulletLeftIndentProperty);
    } else {
        double indentWidth = block.document() ? block.document()->indentWidth() : 40.0;
        int levels = f.indent() + (list ? list->format().indent() : 0);
        p.LeftIndent = PixelsToTwips(f.leftMargin() + levels * indentWidth);
        p.FirstIndent = PixelsToTwips(f.textIndent());
    }
    p.RightIndent = PixelsToTwips(f.rightMargin());
    p.SpaceBefore = PixelsToTwips(f.topMargin());
    p.SpaceAfter = PixelsToTwips(f.bottomMargin());
    return p;
}

}  // namespace rtf

namespace {

// Bounds of the written \fs value, in half points.
constexpr int kMinWrittenHalfPoints = 2;
constexpr int kMaxWrittenHalfPoints = 3276;

// The character formatting of one RTF run. Font and Color are indices into the writer's tables,
// and Color 0 leaves the colour automatic. Equality decides whether a new run group is written.
struct RunFormat {
    int Font = 0;
    int HalfPoints = 16;
    int Color = 0;  // 0: automatic
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    bool operator==(const RunFormat&) const = default;
};

class Writer {
public:
    // The default face is registered first so it gets index 0, which the header's \deff0 names.
    // The default size is clamped like every run size.
    Writer(const QTextDocument& doc, const TFont& defaultFont) : doc_(doc)
    {
        defaultFace_ = platform::AnsiToQString(defaultFont.Name);
        defaultHalfPoints_ = std::clamp(defaultFont.Size() * 2, kMinWrittenHalfPoints, kMaxWrittenHalfPoints);
        FontIndex(defaultFace_);
    }

    AnsiString Run()
    {
        std::string body;
        // This first pass only finds out whether any block is in a list, so the Symbol font has an
        // index before WriteBlock writes bullets that name it.
        bool bullets = false;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
            bullets = bullets || b.textList();
        if (bullets)
            symbolFont_ = FontIndex(QStringLiteral("Symbol"));
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
            WriteBlock(b, body);

        // The tables are written after the body because writing the body is what fills fonts_ and
        // colors_. The colour table opens with an empty entry, which is why colour indices start
        // at 1.
        std::string out = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + std::to_string(i) + "\\fnil";
            if (static_cast<int>(i) == symbolFont_)
                out += "\\fcharset2";
            out += ' ' + Escape(FontName(fonts_[i])) + ";}";
        }
        out += "}";
        if (!colors_.empty()) {
            out += "{\\colortbl ;";
            for (const QColor& c : colors_)
                out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
                       std::to_string(c.blue()) + ";";
            out += "}";
        }
        out += "\r\n" + body + "}";
        return out;
    }

private:
    void WriteBlock(const QTextBlock& block, std::string& out)
    {
        const rtf::Paragraph p = rtf::ParagraphOf(block);
        out += "\\pard";
        if (p.Bullet) {
            const std::string f = std::to_string(symbolFont_);
            out += "{\\pntext\\f" + f + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + f + "\\pnindent0{\\pntxtb\\'B7}}";
        }
        switch (p.Alignment) {
        case rtf::Align::Left: break;
        case rtf::Align::Center: out += "\\qc"; break;
        case rtf::Align::Right: out += "\\qr"; break;
        case rtf::Align::Justify: out += "\\qj"; break;
        }
        Number(out, "\\fi", p.FirstIndent);
        Number(out, "\\li", p.LeftIndent);
        Number(out, "\\ri", p.RightIndent);
        Number(out, "\\sb", p.SpaceBefore);
        Number(out, "\\sa", p.SpaceAfter);
        // Fragments that differ only in what RTF does not carry are one run.
        std::optional<RunFormat> last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const std::string text = frag.isValid() ? Escape(frag.text()) : std::string();
            if (text.empty())
                continue;
            const RunFormat run = RunOf(frag.charFormat());
            // A run group is written before the first non-empty fragment, and again whenever the
            // RunFormat differs from the previous one.
            if (!last || !(*last == run))
                WriteRun(run, out);
            out += text;
            last = run;
        }
        if (!last)  // an empty paragraph keeps the size of its mark
            WriteRun(RunOf(block.charFormat()), out);
        out += "\\par\r\n";
    }

    static void Number(std::string& out, const char* word, int value)
    {
        if (value != 0)
            out += word + std::to_string(value);
    }

    // The face comes from the first listed family, else the family property, else the default
    // face. Size prefers points, then pixels at 1.5 half points each, then the default: 10.5 pt
    // gives 21 and 16 px gives 24. A colour is taken only from a visible foreground brush.
    RunFormat RunOf(const QTextCharFormat& f)
    {
        RunFormat r;
        QString face;
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            face = families.first();
        else if (f.hasProperty(QTextFormat::FontFamily))
            face = f.property(QTextFormat::FontFamily).toString();
        r.Font = FontIndex(face.isEmpty() ? defaultFace_ : face);
        if (f.hasProperty(QTextFormat::FontPointSize))
            r.HalfPoints = static_cast<int>(std::lround(f.fontPointSize() * 2));
        else if (f.hasProperty(QTextFormat::FontPixelSize))
            r.HalfPoints = static_cast<int>(std::lround(f.intProperty(QTextFormat::FontPixelSize) * 1.5));
        else
            r.HalfPoints = defaultHalfPoints_;
        r.HalfPoints = std::clamp(r.HalfPoints, kMinWrittenHalfPoints, kMaxWrittenHalfPoints);
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            r.Color = ColorIndex(f.foreground().color());
        r.Bold = f.fontWeight() >= QFont::DemiBold;
        r.Italic = f.fontItalic();
        r.Underline = f.fontUnderline();
        r.Strike = f.fontStrikeOut();
        return r;
    }

    // \plain clears the previous run's formatting first, so each group lists every property it has
    // and none carries over. The trailing space ends the last control word before the text.
    static void WriteRun(const RunFormat& r, std::string& out)
    {
        out += "\\plain\\f" + std::to_string(r.Font) + "\\fs" + std::to_string(r.HalfPoints);
        if (r.Color > 0)
            out += "\\cf" + std::to_string(r.Color);
        if (r.Bold)
            out += "\\b";
        if (r.Italic)
            out += "\\i";
        if (r.Underline)
            out += "\\ul";
        if (r.Strike)
            out += "\\strike";
        out += ' ';
    }

    // Each face is kept once, and its position is its \f number in the font table.
    int FontIndex(const QString& face)
    {
        auto it = std::find(fonts_.begin(), fonts_.end(), face);
        if (it != fonts_.end())
            return static_cast<int>(it - fonts_.begin());
        fonts_.push_back(face);
        return static_cast<int>(fonts_.size() - 1);
    }

    // Alpha is dropped, so colours that differ only in transparency share one entry. The returned
    // index is the vector position plus one because of the table's empty first entry.
    int ColorIndex(const QColor& color)
    {
        const QColor rgb = QColor(color.red(), color.green(), color.blue());
        auto it = std::find(colors_.begin(), colors_.end(), rgb);
        if (it != colors_.end())
            return static_cast<int>(it - colors_.begin()) + 1;
        colors_.push_back(rgb);
        return static_cast<int>(colors_.size());
    }

    // A font table entry ends at ";" and holds no control characters.
    static QString FontName(const QString& face)
    {
        QString name;
        for (const QChar c : face)
            if (c.unicode() >= 0x20 && c != u';')
                name += c;
        return name;
    }

    // Text in RTF: ASCII as it is, other characters of the code page as \'hh, the rest as \uN
    // with "?" for readers that do not know \u.
    static std::string Escape(const QString& text)
    {
        static const char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (const QChar qc : text) {
            const char16_t u = qc.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += static_cast<char>(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u == QChar::LineSeparator || u == '\n' || u == '\v') {
                out += "\\line ";
            } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
                continue;
            } else if (u < 0x7F) {
                out += static_cast<char>(u);
            } else {
                std::string ansi;
                if (!qc.isSurrogate()) {
                    ansi = platform::QStringToAnsi(QString(qc));
                    if (platform::AnsiToQString(ansi) != QString(qc))
                        ansi.clear();
                }
                if (ansi.empty()) {
                    out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
                    continue;
                }
                for (const char c : ansi) {
                    out += "\\'";
                    out += kHex[static_cast<unsigned char>(c) >> 4];
                    out += kHex[static_cast<unsigned char>(c) & 15];
                }
            }
        }
        return out;
    }

    const QTextDocument& doc_;
    QString defaultFace_;
    int defaultHalfPoints_ = 16;
    int symbolFont_ = -1;
    std::vector<QString> fonts_;
    std::vector<QColor> colors_;
};

}  // namespace

AnsiString SaveRichText(const QTextDocument& document, const TFont& defaultFont)
{
    return Writer(document, defaultFont).Run();
}
