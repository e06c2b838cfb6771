/*
 * Loads a QTextDocument from RTF bytes, or from plain ANSI text when the bytes do not start like
 * RTF. LoadRichText clears the document with undo off and hands RTF input to Reader, which walks
 * the input one character at a time. Braces push and pop a Group that holds the destination, the
 * character state and the paragraph state, and control words either change that state or start a
 * destination. Plain bytes collect until a formatting change, a group boundary or a paragraph end
 * flushes them as one run in the group's character format. The font and colour tables fill lookups
 * that later runs use by number, and each \par applies the group's paragraph state to the current
 * block.
 */
#include "classlib/RtfReader.h"

#include <QColor>
#include <QTextCursor>
#include <QTextList>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "classlib/Font.h"
#include "classlib/Rtf.h"
#include "platform/CodePage.h"

namespace {

// Bounds on what a document may declare; past them entries are ignored.
constexpr size_t kMaxFonts = 4096;
constexpr size_t kMaxColors = 4096;
constexpr size_t kMaxFontNameBytes = 255;
// A control word keeps only its first 32 letters, so a longer word matches no known name.
constexpr int kMaxWordLetters = 32;
constexpr int kMaxIndentTwips = 31680;  // 22 inches
// Sizes are in half points: the default of 24 is 12 point, and the bounds allow 1 to 1638 points.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxSkipCount = 16;

// Destinations without "\*" that hold no text of the document.
const std::set<std::string, std::less<>> kSkippedDestinations = {
    "stylesheet", "info",     "pict",     "header",   "headerl",  "headerr",           "headerf",
    "footer",     "footerl",  "footerr",  "footerf",  "footnote", "fldinst",           "object",
    "listtable",  "listoverridetable",    "rsidtbl",  "xmlnstbl", "nonshppict",        "themedata",
    "colorschememapping",     "latentstyles",         "datastore", "template",          "annotation",
    "atnid",      "atnauthor", "revtbl",  "filetbl",  "shp",      "shpinst",           "sp",
    "bkmkstart",  "bkmkend",  "txe",      "xe",       "tc",       "generator",         "pgdsctbl",
};

// Paragraph-number texts that stand for a bullet.
bool IsBulletText(const QString& text)
{
    static const QString kBullets = QStringLiteral(u"\u2022\u00B7\u25CF\u25CB\u25E6\u25AA\u25A0\u25A1\u2013-o\u00A7\uF0B7\uF0A7\uF06F\uF0D8\uF0FC");
    const QString t = text.trimmed();
    // Only a single character after trimming counts, so a bullet followed by a tab qualifies and
    // "1." does not.
    return t.size() == 1 && kBullets.contains(t[0]);
}

// Text goes into the document, ListText into the list-number buffer, Pn only watches for
// \pnlvlblt, and Skip drops everything until its group ends.
enum class Dest { Text, FontTable, ColorTable, ListText, Pn, Skip };

struct CharState {
    int Font = -1;  // -1: the default font
    int HalfPoints = kDefaultHalfPoints;
    int Color = 0;  // index into the colour table; 0 is the automatic colour
    bool Bold = false, Italic = false, Underline = false, Strike = false;
};

// Each new group starts as a copy of its parent, so any formatting set inside braces ends when
// they close.
struct Group {
    Dest Destination = Dest::Text;
    CharState Char;
    rtf::Paragraph Para;
    int SkipPerUnicode = 1;  // \ucN
    bool BulletFound = false;  // a \pn group saw \pnlvlblt
};

class Reader {
public:
    Reader(std::string_view in, QTextDocument& doc) : in_(in), cursor_(&doc) {}

    void Run()
    {
        // The base group holds the defaults; the document's "{\rtf" opens the second stack entry.
        stack_.push_back(Group{});
        // Reading stops at the end of the input or once the document's outer group closes and sets
        // done_.
        while (pos_ < in_.size() && !done_)
            Step();
        if (!done_)
            Finish();  // a truncated document shows what was read
    }

private:
    Group& Top() { return stack_.back(); }

    void Step()
    {
        const char c = in_[pos_++];
        // While a group that is too deep is skipped, only braces are counted; escaped characters
        // and \bin data are stepped over so they cannot change the count.
        if (overflow_ > 0) {
            if (c == '{')
                ++overflow_;
            else if (c == '}')
                --overflow_;
            else if (c == '\\')
                SkipControlInOverflow();
            return;
        }
        // Any character other than a brace or a backslash ends the chance that the next word names
        // a destination, and clears a pending "\*".
        if (c != '{' && c != '\\') {
            expectDestination_ = false;
            ignorable_ = false;
        }
        switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': Control(); break;
        case '\r':
        case '\n': break;
        case '\t': Special(u'\t'); break;
        default:
            // Other control bytes show nothing.
            if (static_cast<unsigned char>(c) < 0x20)
                break;
            TextByte(c);
        }
    }

    // ---------------------------------------------------------------- groups

    void OpenGroup()
    {
        skip_ = 0;
        // The first group past kMaxRtfDepth counts as depth 1, so its own closing brace returns
        // the reader to normal parsing.
        if (stack_.size() >= static_cast<size_t>(kMaxRtfDepth)) {
            overflow_ = 1;
            return;
        }
        // Pending text is flushed before the push so that it keeps the format of the enclosing
        // group.
        FlushText();
        Group g = Top();
        // The flag is cleared so that a nested \pn group reports only the bullet it saw itself.
        g.BulletFound = false;
        stack_.push_back(g);
        ignorable_ = false;
        expectDestination_ = true;
    }

    void CloseGroup()
    {
        skip_ = 0;
        expectDestination_ = false;
        FlushText();
        if (stack_.size() <= 1)
            return;  // a stray brace before the document
        if (stack_.size() == 2) {  // the document's own group ends: what follows is not read
            Finish();
            return;
        }
        Group closed = stack_.back();
        // The group is popped first, so the handlers below work on the parent. The number text
        // lands in the parent paragraph, and a \pn bullet marks the parent.
        stack_.pop_back();
        switch (closed.Destination) {
        // A font entry can end with its group instead of ";". After "{\f1 Arial;}" the ";" has
        // already stored the entry, so the close finds fontNumber_ at -1 and stores nothing.
        case Dest::FontTable: EndFontEntry(); break;
        case Dest::ListText: EndNumberText(); break;
        case Dest::Pn:
            if (closed.BulletFound && Top().Destination == Dest::Text)
                Top().Para.Bullet = true;
            else if (closed.BulletFound && Top().Destination == Dest::Pn)
                Top().BulletFound = true;
            break;
        default: break;
        }
    }

    // ---------------------------------------------------------------- control words and symbols

    // A control word: up to kMaxWordLetters letters (more are read and dropped), an optional
    // signed number, and one space that belongs to the word.
    struct ControlWord {
        std::string Name;
        bool HasParam = false;
        int Param = 0;
    };

    ControlWord ReadWord()
    {
        ControlWord w;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) {
            if (w.Name.size() < static_cast<size_t>(kMaxWordLetters))
                w.Name += in_[pos_];
            ++pos_;
        }
        bool negative = false;
        // A "-" counts as a sign only when a digit follows it; otherwise it stays in the input.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int64_t value = 0;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            w.HasParam = true;
            // Once the value reaches a billion, further digits are consumed but no longer added.
            if (value < 1000000000)
                value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        w.Param = static_cast<int>(negative ? -value : value);
        // Only one space after the word belongs to it; any further spaces are text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        return w;
    }

    void Control()
    {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        // A backslash followed by anything other than a letter is a one-character control symbol.
        if (!IsLetter(c)) {
            ++pos_;
            Symbol(c);
            return;
        }
        const ControlWord w = ReadWord();
        Word(w.Name, w.HasParam, w.Param);
    }

    void SkipControlInOverflow()
    {
        if (pos_ >= in_.size())
            return;
        if (!IsLetter(in_[pos_])) {
            ++pos_;  // an escaped brace must not count
            return;
        }
        // A \bin inside a skipped group still skips its raw bytes, so those bytes are never
        // counted as braces.
        const ControlWord w = ReadWord();
        if (w.Name == "bin")
            SkipBinary(w.Param);
    }

    void SkipBinary(int count)
    {
        // The count is limited to the input that is left, and zero or a negative count skips
        // nothing.
        if (count > 0)
            pos_ += std::min(static_cast<size_t>(count), in_.size() - pos_);
    }

    void Symbol(char c)
    {
        const bool destinationStart = expectDestination_;
        expectDestination_ = false;
        // "\*" keeps the group start open, so in "{\*\foo" the word \foo is still seen as the
        // group's first word.
        if (c == '*') {
            ignorable_ = destinationStart;
            expectDestination_ = destinationStart;
            return;
        }
        if (c == '\'') {
            // Two hex digits must follow; e.g. "\'e9" adds the byte 0xE9 for later code-page
            // conversion. If a digit is missing nothing is added and the characters are read as
            // text.
            const int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
            const int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
            if (high >= 0 && low >= 0) {
                pos_ += 2;
                TextByte(static_cast<char>(high * 16 + low));
            }
            return;
        }
        if (c == '\\' || c == '{' || c == '}') {
            TextByte(c);
            return;
        }
        if (ConsumeSkipped())
            return;
        switch (c) {
        case '~': Special(u'\u00A0'); break;
        case '_': Special(u'\u2011'); break;
        case '\r':
        // A backslash before a line end acts as \par.
        case '\n': Word("par", false, 0); break;
        default: break;  // \- optional hyphen, \| \: and unknown symbols show nothing
        }
    }

    void Word(const std::string& w, bool hasParam, int param)
    {
        const bool destinationStart = expectDestination_;
        expectDestination_ = false;
        if (destinationStart && StartsDestination(w))
            return;
        // An unknown destination marked with "\*" is skipped to the end of its group.
        if (ignorable_ && destinationStart) {
            ignorable_ = false;
            Top().Destination = Dest::Skip;
            return;
        }
        ignorable_ = false;
        if (w == "bin") {
            SkipBinary(param);
            return;
        }
        Group& g = Top();
        if (g.Destination == Dest::Skip)
            return;
        if (w == "u") {
            UnicodeUnit(param);
            return;
        }
        if (ConsumeSkipped())
            return;
        // In the font table only \f matters; words such as \fswiss or \fcharset are ignored.
        if (g.Destination == Dest::FontTable) {
            if (w == "f" && hasParam)
                fontNumber_ = param;
            return;
        }
        if (g.Destination == Dest::ColorTable) {
            // Colour components are clamped to 0 .. 255.
            const int v = std::clamp(param, 0, 255);
            if (w == "red") red_ = v, colorSet_ = true;
            else if (w == "green") green_ = v, colorSet_ = true;
            else if (w == "blue") blue_ = v, colorSet_ = true;
            return;
        }
        if (g.Destination == Dest::Pn) {
            if (w == "pnlvlblt")
                g.BulletFound = true;
            return;
        }
        FormatWord(g, w, hasParam, param);
    }

    // A control word at the start of a group that names a destination. Returns false for formatting.
    bool StartsDestination(const std::string& w)
    {
        Group& g = Top();
        // Inside a skipped group every word is swallowed, including words that would start a
        // destination.
        if (g.Destination == Dest::Skip)
            return true;
        // Inner entry groups such as "{\f0 Arial;}" inherit the table destination from their
        // parent by copy.
        if (w == "fonttbl") g.Destination = Dest::FontTable, fontName_.clear(), fontNumber_ = -1;
        else if (w == "colortbl") g.Destination = Dest::ColorTable, ResetColor();
        else if (w == "pntext" || w == "listtext") g.Destination = Dest::ListText, numberText_.clear();
        else if (w == "pn") g.Destination = Dest::Pn;
        else if (kSkippedDestinations.count(w)) g.Destination = Dest::Skip;
        else
            return false;
        ignorable_ = false;
        return true;
    }

    void FormatWord(Group& g, const std::string& w, bool hasParam, int param)
    {
        FlushText();  // the text so far keeps the formatting it was written in
        // "\b" and "\b1" turn a style on, and "\b0" turns it off.
        const bool on = !hasParam || param != 0;
        CharState& ch = g.Char;
        rtf::Paragraph& p = g.Para;
        // \sect, \page and \row end a paragraph in the same way as \par.
        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            Paragraph();
        } else if (w == "line") {
            Special(QChar::LineSeparator);
        } else if (w == "tab" || w == "cell") {
            Special(u'\t');
        } else if (w == "plain") {
            ch = CharState{};
        } else if (w == "pard") {
            p = rtf::Paragraph{};
        } else if (w == "f") {
            ch.Font = param;
        } else if (w == "fs") {
            // A \fs without a number returns to 12 point.
            ch.HalfPoints = hasParam ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints) : kDefaultHalfPoints;
        } else if (w == "cf") {
            // A negative index becomes 0, the automatic colour.
            ch.Color = std::max(param, 0);
        } else if (w == "b") {
            ch.Bold = on;
        } else if (w == "i") {
            ch.Italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "uldashd" || w == "uldashdd" ||
                   w == "ulw" || w == "ulth" || w == "ulwave" || w == "ulhwave" || w == "ululdbwave") {
            ch.Underline = on;
        } else if (w == "ulnone") {
            ch.Underline = false;
        } else if (w == "strike" || w == "striked") {
            ch.Strike = on;
        } else if (w == "ql") {
            p.Alignment = rtf::Align::Left;
        } else if (w == "qc") {
            p.Alignment = rtf::Align::Center;
        } else if (w == "qr") {
            p.Alignment = rtf::Align::Right;
        } else if (w == "qj") {
            p.Alignment = rtf::Align::Justify;
        } else if (w == "fi") {
            p.FirstIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
        } else if (w == "li") {
            p.LeftIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
        } else if (w == "ri") {
            p.RightIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
        } else if (w == "sb") {
            p.SpaceBefore = std::clamp(param, 0, kMaxIndentTwips);
        } else if (w == "sa") {
            p.SpaceAfter = std::clamp(param, 0, kMaxIndentTwips);
        } else if (w == "uc") {
            g.SkipPerUnicode = std::clamp(param, 0, kMaxSkipCount);
        } else if (w == "deff") {
            // \deff gives the font used while Font is -1, that is, before any \f or after \plain.
            defaultFont_ = param;
        } else if (w == "pnlvlblt") {
            p.Bullet = true;
        } else if (const char16_t s = SpecialCharacter(w)) {
            Special(s);
        }
    }

    static char16_t SpecialCharacter(const std::string& w)
    {
        static const std::map<std::string, char16_t, std::less<>> kChars = {
            {"emdash", u'\u2014'},    {"endash", u'\u2013'},    {"lquote", u'\u2018'}, {"rquote", u'\u2019'},
            {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"bullet", u'\u2022'}, {"emspace", u'\u2003'},
            {"enspace", u'\u2002'},   {"qmspace", u'\u2005'},
        };
        auto it = kChars.find(w);
        // 0 means an unknown word, which the caller treats as no character.
        return it == kChars.end() ? 0 : it->second;
    }

    // ---------------------------------------------------------------- text

    // After \uN the next SkipPerUnicode characters are its stand-in for older readers.
    bool ConsumeSkipped()
    {
        if (skip_ == 0)
            return false;
        --skip_;
        return true;
    }

    void TextByte(char c)
    {
        const Dest d = Top().Destination;
        if (d == Dest::Skip || d == Dest::Pn || ConsumeSkipped())
            return;
        // The font name is the bytes before ";", capped at 255.
        if (d == Dest::FontTable) {
            if (c == ';')
                EndFontEntry();
            else if (fontName_.size() < kMaxFontNameBytes)
                fontName_ += c;
            return;
        }
        if (d == Dest::ColorTable) {
            // In the colour table only ";" matters: it closes the entry built from \red, \green
            // and \blue.
            if (c == ';')
                EndColorEntry();
            return;
        }
        // ANSI bytes wait here so that multi-byte sequences are converted together.
        bytes_ += c;
    }

    void UnicodeUnit(int param)
    {
        const Dest d = Top().Destination;
        skip_ = Top().SkipPerUnicode;
        if ((d != Dest::Text && d != Dest::ListText) || param < -32768 || param > 65535)
            return;  // a value outside 16 bits names no character
        // Earlier ANSI bytes are converted first so that they stay ahead of this character.
        FlushBytes();
        text_ += QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param));
    }

    void Special(char16_t c)
    {
        if (ConsumeSkipped())
            return;
        const Dest d = Top().Destination;
        if (d != Dest::Text && d != Dest::ListText)
            return;
        FlushBytes();
        text_ += QChar(c);
    }

    void FlushBytes()
    {
        if (!bytes_.empty()) {
            text_ += platform::AnsiToQString(bytes_);
            bytes_.clear();
        }
    }

    // Puts the collected text where its destination wants it.
    void FlushText()
    {
        FlushBytes();
        if (text_.isEmpty())
            return;
        // Text collected in any other destination is discarded here.
        if (Top().Destination == Dest::ListText) {
            numberText_ += text_;
        } else if (Top().Destination == Dest::Text) {
            // Only \par ends a paragraph: line-end characters in the text break the line.
            for (QChar& c : text_)
                if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
                    c = QChar::LineSeparator;
            EnsureBlock();
            cursor_.insertText(text_, CharFormat(Top().Char));
        }
        text_.clear();
    }

    // The paragraph-number text of a list paragraph: a bullet marks the paragraph, anything else
    // (a number) is shown as text.
    void EndNumberText()
    {
        // The buffer is copied and cleared before anything else, so a return still leaves it
        // empty.
        const QString number = numberText_;
        numberText_.clear();
        if (Top().Destination != Dest::Text || number.isEmpty())
            return;
        // A number that is not a bullet is inserted as text in the parent's character format.
        if (IsBulletText(number)) {
            Top().Para.Bullet = true;
        } else {
            EnsureBlock();
            cursor_.insertText(number, CharFormat(Top().Char));
        }
    }

    // ---------------------------------------------------------------- font and colour tables

    void EndFontEntry()
    {
        // New numbers are refused once 4096 fonts exist, but an existing number may still be
        // replaced.
        if (fontNumber_ >= 0 && (fonts_.size() < kMaxFonts || fonts_.count(fontNumber_))) {
            QString name;
            // Control characters are removed from the font name.
            for (const QChar c : platform::AnsiToQString(fontName_))
                if (c.unicode() >= 0x20)
                    name += c;
            name = name.trimmed();
            if (!name.isEmpty()) {
                // The face name first, as it is written back; then the installed family that shows it.
                const QString shown = SubstituteFontFamily(platform::QStringToAnsi(name));
                fonts_[fontNumber_] = shown == name ? QStringList{name} : QStringList{name, shown};
            }
        }
        fontName_.clear();
        fontNumber_ = -1;
    }

    void ResetColor()
    {
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
    }

    void EndColorEntry()
    {
        // An entry without components, such as the empty one before the first ";", stores an
        // invalid colour, and CharFormat leaves that colour unset.
        if (colors_.size() < kMaxColors)
            colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
        ResetColor();
    }

    QTextCharFormat CharFormat(const CharState& ch) const
    {
        QTextCharFormat f;
        // Font -1 falls back to \deff; a number missing from the table leaves the family unset.
        auto font = fonts_.find(ch.Font >= 0 ? ch.Font : defaultFont_);
        if (font != fonts_.end())
            f.setFontFamilies(font->second);
        // Half points become points; e.g. \fs21 gives 10.5 pt.
        f.setFontPointSize(ch.HalfPoints / 2.0);
        // Colour 0, an index past the table and an invalid entry all keep the document's default
        // colour.
        if (ch.Color > 0 && static_cast<size_t>(ch.Color) < colors_.size() && colors_[ch.Color].isValid())
            f.setForeground(colors_[ch.Color]);
        f.setFontWeight(ch.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(ch.Italic);
        f.setFontUnderline(ch.Underline);
        f.setFontStrikeOut(ch.Strike);
        return f;
    }

    // ---------------------------------------------------------------- paragraphs

    // A \par ends the paragraph; the next one starts with the next content, so a closing \par
    // leaves no empty paragraph behind.
    void EnsureBlock()
    {
        if (blockPending_) {
            // The new block gets empty formats; EndParagraph sets its formats when the paragraph
            // ends.
            cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
            blockPending_ = false;
        }
    }

    void Paragraph()
    {
        FlushText();
        // Because of EnsureBlock, "\par\par" still yields an empty paragraph between the two.
        EnsureBlock();
        EndParagraph();
        blockPending_ = true;
    }

    void Finish()
    {
        FlushText();
        // If the last \par already ended a paragraph, no empty paragraph is added; otherwise the
        // last paragraph still gets its formats.
        if (!blockPending_)
            EndParagraph();
        done_ = true;
    }

    void EndParagraph()
    {
        // The paragraph state in force when the paragraph ends applies to the whole block.
        const rtf::Paragraph& p = Top().Para;
        QTextBlockFormat f;
        switch (p.Alignment) {
        case rtf::Align::Left: f.setAlignment(Qt::AlignLeft); break;
        case rtf::Align::Center: f.setAlignment(Qt::AlignHCenter); break;
        case rtf::Align::Right: f.setAlignment(Qt::AlignRight); break;
        case rtf::Align::Justify: f.setAlignment(Qt::AlignJustify); break;
        }
        f.setRightMargin(rtf::TwipsToPixels(p.RightIndent));
        f.setTopMargin(rtf::TwipsToPixels(p.SpaceBefore));
        f.setBottomMargin(rtf::TwipsToPixels(p.SpaceAfter));
        if (p.Bullet) {
            // The left margin is at least the bullet room; e.g. \li720 gives 48 px and \li0 gives
            // 16 px. The properties keep the twips exactly as read.
            f.setLeftMargin(std::max(rtf::TwipsToPixels(p.LeftIndent), rtf::kBulletRoomPixels));
            f.setProperty(rtf::kBulletFirstIndentProperty, p.FirstIndent);
            f.setProperty(rtf::kBulletLeftIndentProperty, p.LeftIndent);
        } else {
            f.setLeftMargin(rtf::TwipsToPixels(p.LeftIndent));
            // A negative first indent hangs the first line; e.g. \fi-360 gives -24 px.
            f.setTextIndent(rtf::TwipsToPixels(p.FirstIndent));
        }
        cursor_.setBlockFormat(f);
        // The block's own character format also covers an empty paragraph, which has no run.
        cursor_.setBlockCharFormat(CharFormat(Top().Char));
        if (!p.Bullet) {
            // A paragraph without a bullet ends the list, so the next bullet paragraph starts a
            // new one.
            list_ = nullptr;
            return;
        }
        if (list_) {
            // Bullet paragraphs that follow each other join one QTextList.
            list_->add(cursor_.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            // The list indent is 0, so the bullet sits within the block's left margin and Qt adds
            // no list indent of its own.
            lf.setIndent(0);
            list_ = cursor_.createList(lf);
        }
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string_view in_;
    size_t pos_ = 0;
    QTextCursor cursor_;
    std::vector<Group> stack_;
    int overflow_ = 0;        // depth of groups past kMaxRtfDepth being skipped
    int skip_ = 0;            // characters still to skip after \uN
    bool ignorable_ = false;  // "\*" seen at the start of the group
    bool expectDestination_ = false;
    bool done_ = false;
    bool blockPending_ = false;
    QTextList* list_ = nullptr;

    std::string bytes_;  // ANSI bytes not yet converted
    QString text_;       // text not yet placed
    QString numberText_;

    std::map<int, QStringList> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    std::string fontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
};

}  // namespace

// Only the first five bytes are compared; shorter input is never RTF.
bool IsRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

void LoadRichText(QTextDocument& document, std::string_view bytes)
{
    // Undo is off so the load leaves no undo history, and the previous setting is restored
    // afterwards.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (IsRtf(bytes)) {
        Reader(bytes, document).Run();
    } else {
        // Input that is not RTF is converted from the ANSI code page and shown as plain text.
        document.setPlainText(platform::AnsiToQString(std::string(bytes)));
    }
    document.setUndoRedoEnabled(undo);
    // A view that shows the document lays out only what it was told changed, and the reader's
    // block formats do not tell it: without this a shown rich edit draws nothing after a reload.
    document.markContentsDirty(0, document.characterCount());
}
