// The RTF reader and writer: each feature read from hand-written RTF, written and read back to the
// same formatting, documents made in Qt, plain-text fallback, hostile input, and documents that
// LibreOffice writes and reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <string>
#include <vector>

#include "classlib/Rtf.h"
#include "classlib/RtfReader.h"
#include "classlib/RtfWriter.h"
#include "tests/support/TestApp.h"

namespace {

// One line per paragraph: its RTF values, then each run as [text|face size colour styles].
std::vector<std::string> Dump(const QTextDocument& doc)
{
    std::vector<std::string> lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const rtf::Paragraph p = rtf::ParagraphOf(b);
        std::string s = "P";
        // The entries follow the values of rtf::Align in order, and the first is empty, so a
        // paragraph at the default alignment adds nothing after "P", as the "\ql" case expects.
        static const char* kAlign[] = {"", " qc", " qr", " qj"};
        s += kAlign[static_cast<int>(p.Alignment)];
        // Appends " name=value" only for a nonzero value, so a paragraph with no indents or
        // spacing dumps as a bare "P"; for example, FirstIndent -360 adds " fi=-360".
        auto num = [&](const char* n, int v) {
            if (v)
                s += std::string(" ") + n + "=" + std::to_string(v);
        };
        num("fi", p.FirstIndent);
        num("li", p.LeftIndent);
        num("ri", p.RightIndent);
        num("sb", p.SpaceBefore);
        num("sa", p.SpaceAfter);
        if (p.Bullet)
            s += " bullet";
        // Only the first run of a paragraph gets a leading space, so later runs follow the
        // previous "]" directly, as in "P [a|Arial 12][b|Arial 12]".
        bool first = true;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            // A run with no font family dumps "-" in place of a face, which is how plain-text
            // input and documents without a font table show in the expectations.
            s += (first ? " [" : "[") + it.fragment().text().toStdString() + "|" +
                 (families.isEmpty() ? std::string("-") : families.first().toStdString());
            // The size and colour are written only when the format carries them, so text with no
            // explicit size or colour shows neither. QString::number prints 10.0 as "10".
            if (f.hasProperty(QTextFormat::FontPointSize))
                s += " " + QString::number(f.fontPointSize()).toStdString();
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                s += " " + f.foreground().color().name().toStdString();
            // Any weight from DemiBold up counts as bold, so the test does not depend on the exact
            // weight the reader or writer picks.
            if (f.fontWeight() >= QFont::DemiBold)
                s += " b";
            if (f.fontItalic())
                s += " i";
            if (f.fontUnderline())
                s += " u";
            if (f.fontStrikeOut())
                s += " s";
            s += "]";
            first = false;
        }
        lines.push_back(s);
    }
    return lines;
}

// Each call loads into a fresh document, so no formatting carries over from an earlier case.
std::vector<std::string> Read(const std::string& rtf)
{
    QTextDocument doc;
    LoadRichText(doc, rtf);
    return Dump(doc);
}

// Passed to SaveRichText as the font for runs that have no font of their own; the Qt-made document
// test expects its face and size to be written for such runs.
TFont DefaultFont()
{
    TFont f;  // "MS Sans Serif", 8 points
    return f;
}

// \deff0 in Doc makes f0 the default, which is why runs without \f dump as Arial. f2 is the face
// that the bullet cases name with \f2 and \pnf2.
const std::string kFonts = R"({\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}{\f2\fnil\fcharset2 Symbol;}})";
// The colour table starts with an empty entry, so \cf0 means automatic and adds no colour, while
// \cf1 and \cf2 give the red and green that the colour case expects.
const std::string kColors = R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;})";
// Every document built here ends in its single closing "}", which the prefix test in
// HostileInputIsBounded strips before joining documents.
std::string Doc(const std::string& body) { return "{\\rtf1\\ansi\\deff0" + kFonts + kColors + "\r\n" + body + "}"; }

// A case holds the name shown by SCOPED_TRACE, the RTF input, and the lines that Dump must
// produce.
struct Case {
    const char* Name;
    std::string Rtf;
    std::vector<std::string> Expected;
};

std::vector<Case> Features()
{
    // Each case is read directly, written and read back, and joined into one long document, so a
    // new case must also survive the writer with the same dump. \fs counts half points: \fs20
    // dumps as 10, and with no \fs the expected size is 12.
    return {
        {"font_and_size", Doc(R"(\f0\fs20 Hello \f1\fs32 World\par)"),
         {"P [Hello |Arial 10][World|Times New Roman 16]"}},
        {"default_size_is_12_points", Doc(R"(Plain\par)"), {"P [Plain|Arial 12]"}},
        {"colours_and_automatic", Doc(R"(\cf1 red \cf2 green \cf0 auto\par)"),
         {"P [red |Arial 12 #ff0000][green |Arial 12 #008000][auto|Arial 12]"}},
        {"bold_italic_underline_strike", Doc(R"(\b B\b0 \i I\i0 \ul U\ulnone \strike S\strike0  n\par)"),
         {"P [B|Arial 12 b][I|Arial 12 i][U|Arial 12 u][S|Arial 12 s][ n|Arial 12]"}},
        {"plain_resets_characters", Doc(R"(\f1\fs40\cf1\b\i\ul x\plain y\par)"),
         {"P [x|Times New Roman 20 #ff0000 b i u][y|Arial 12]"}},
        {"groups_restore_formatting", Doc(R"({\b bold {\i both}} none\par)"),
         {"P [bold |Arial 12 b][both|Arial 12 b i][ none|Arial 12]"}},
        {"underline_colour_is_not_underline_off", Doc(R"(\ul\ulc0 u\par)"), {"P [u|Arial 12 u]"}},
        {"alignment_and_pard", Doc(R"(\ql l\par\qc c\par\qr r\par\qj j\par\pard n\par)"),
         {"P [l|Arial 12]", "P qc [c|Arial 12]", "P qr [r|Arial 12]", "P qj [j|Arial 12]", "P [n|Arial 12]"}},
        {"indents_and_spacing", Doc(R"(\fi-360\li720\ri240\sb120\sa60 x\par\pard y\par)"),
         {"P fi=-360 li=720 ri=240 sb=120 sa=60 [x|Arial 12]", "P [y|Arial 12]"}},
        {"paragraph_values_at_its_end_count", Doc(R"(x\qc\par)"), {"P qc [x|Arial 12]"}},
        {"bullets_as_richedit_writes_them",
         Doc(R"(\pard{\pntext\f2\'B7\tab}{\*\pn\pnlvlblt\pnf2\pnindent0{\pntxtb\'B7}}\fi-720\li720 one\par)"
             R"({\pntext\f2\'B7\tab}two\par\pard after\par)"),
         {"P fi=-720 li=720 bullet [one|Arial 12]", "P fi=-720 li=720 bullet [two|Arial 12]", "P [after|Arial 12]"}},
        {"bullets_as_list_text", Doc(R"(\pard{\listtext\pard\plain \u8226\'95\tab}\ilvl0\ls1 \li709\fi-283 item\par)"),
         {"P fi=-283 li=709 bullet [item|Arial 12]"}},
        {"numbered_paragraph_text_is_shown", Doc(R"(\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}first\par)"),
         {"P [1.\tfirst|Arial 12]"}},
        {"bullet_word_is_a_character", Doc(R"(\bullet  dot\par)"), {"P [\xE2\x80\xA2 dot|Arial 12]"}},
        {"line_and_tab", Doc(R"(a\line b\tab c\par)"), {"P [a\xE2\x80\xA8" "b\tc|Arial 12]"}},
        {"hex_bytes_through_code_page", Doc(R"(caf\'e9 \'80\par)"), {"P [caf\xC3\xA9 \xE2\x82\xAC|Arial 12]"}},
        {"unicode_with_skip", Doc(R"(\u8364?\uc2\u1046 xx\uc0\u1046 \uc1\u-3913?\par)"),
         {"P [\xE2\x82\xAC\xD0\x96\xD0\x96\xEF\x82\xB7|Arial 12]"}},
        {"unicode_surrogate_pair", Doc(R"(\u-10179?\u-8704?\par)"), {"P [\xF0\x9F\x98\x80|Arial 12]"}},
        {"escaped_symbols", Doc(R"(\{x\} a\\b\~c\emdash\par)"), {"P [{x} a\\b\xC2\xA0" "c\xE2\x80\x94|Arial 12]"}},
        {"unknown_groups_skipped",
         Doc(R"({\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator G;}{\*\unknown secret {deep}}shown)"
             R"({\*\fldinst HYPERLINK "x"}\par)"),
         {"P [shown|Arial 12]"}},
        {"field_result_shown", Doc(R"({\field{\*\fldinst {HYPERLINK "u"}}{\fldrslt {\ul link}}}\par)"),
         {"P [link|Arial 12 u]"}},
        {"binary_data_skipped", Doc("{\\pict\\bin6 }}{{\\x}after\\par"), {"P [after|Arial 12]"}},
        {"closing_par_leaves_no_empty_paragraph", Doc(R"(a\par b\par)"), {"P [a|Arial 12]", "P [b|Arial 12]"}},
        {"empty_paragraphs_kept", Doc(R"(a\par\par)"), {"P [a|Arial 12]", "P"}},
        {"last_paragraph_without_par", Doc(R"(\qr a)"), {"P qr [a|Arial 12]"}},
        {"font_table_without_inner_groups", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Courier New;}\\f1 x\\par}",
         {"P [x|Courier New 12]"}},
        {"hex_in_font_name", "{\\rtf1{\\fonttbl{\\f0 Caf\\'e9;}}x\\par}", {"P [x|Caf\xC3\xA9 12]"}},
        {"text_after_document_ignored", Doc(R"(in\par)") + "out", {"P [in|Arial 12]"}},
    };
}

class RtfTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

TEST_F(RtfTest, EachFeatureReads)
{
    for (const Case& c : Features()) {
        // Names the case in any failure, since every case runs inside one test.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(c.Rtf), c.Expected);
    }
}

// What the writer writes reads back to the same formatting, and writing that again gives the
// same bytes.
TEST_F(RtfTest, EachFeatureSurvivesWriteAndRead)
{
    for (const Case& c : Features()) {
        SCOPED_TRACE(c.Name);
        QTextDocument first;
        LoadRichText(first, c.Rtf);
        // The writer works from the loaded document, not from the hand-written RTF, so the bytes
        // it writes may differ from c.Rtf.
        const AnsiString written = SaveRichText(first, DefaultFont());
        ASSERT_TRUE(IsRtf(written));
        QTextDocument second;
        LoadRichText(second, written);
        // Printing the written RTF on a mismatch shows which control words were lost or changed.
        EXPECT_EQ(Dump(second), Dump(first)) << written;
        // A second write of the document read back must give the same bytes, so writing is stable
        // after one pass.
        EXPECT_EQ(SaveRichText(second, DefaultFont()), written);
    }
}

TEST_F(RtfTest, NonRtfShowsAsPlainText)
{
    struct PlainCase {
        std::string In;
        std::vector<std::string> Expected;
    };
    // Text that does not begin with the RTF header, including one with a leading space or a
    // truncated "{\rt", is shown as plain text split into paragraphs at line ends, with no face
    // and no size. An empty input leaves the single empty block that every QTextDocument has.
    const std::vector<PlainCase> cases = {
        {"Hello\r\nWorld", {"P [Hello|-]", "P [World|-]"}},
        {" {\\rtf1 not at the start", {"P [ {\\rtf1 not at the start|-]"}},
        {"{\\rt", {"P [{\\rt|-]"}},
        {"caf\xE9", {"P [caf\xC3\xA9|-]"}},
        {"", {"P"}},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(Read(c.In), c.Expected);
    }
}

// A document built with Qt's own calls, as an editor builds it, is written with its formatting.
TEST_F(RtfTest, DocumentMadeInQtIsWritten)
{
    QTextDocument doc;
    QTextCursor cur(&doc);
    QTextCharFormat bold;
    bold.setFontFamilies({"Arial"});
    bold.setFontPointSize(14);
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(0, 0, 255));
    // The text mixes braces, a backslash and characters outside ASCII, so the writer's escaping
    // and encoding are both exercised.
    cur.insertText("Title {1} \\ caf\xC3\xA9 \xE2\x82\xAC \xD0\x96", bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // setBlockFormat applies to the block the cursor is in, so only the title paragraph is
    // centred.
    cur.setBlockFormat(centred);
    // The new block starts with empty block and character formats, so "item" has no font of its
    // own.
    cur.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat plain;  // no font of its own: the default font is written
    cur.insertText("item", plain);
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    // createList turns the cursor's current block, the second one, into a disc list; it is read
    // back as a bullet paragraph with li=600.
    cur.createList(lf);

    const AnsiString rtf = SaveRichText(doc, DefaultFont());
    EXPECT_NE(rtf.find("Title \\{1\\} \\\\ caf\\'E9 \\'80 \\u1046?"), std::string::npos) << rtf;
    // The run without a family brings the default font into the font table as f0.
    EXPECT_NE(rtf.find("{\\f0\\fnil MS Sans Serif;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\red0\\green0\\blue255;"), std::string::npos) << rtf;
    EXPECT_EQ(Read(rtf), (std::vector<std::string>{
                             "P qc [Title {1} \\ caf\xC3\xA9 \xE2\x82\xAC \xD0\x96|Arial 14 #0000ff b]",
                             "P li=600 bullet [item|MS Sans Serif 8]",
                         }));
}

// Outside input: deep nesting, truncation, huge numbers and tables end in a document, never a
// crash or a hang.
TEST_F(RtfTest, HostileInputIsBounded)
{
    // Text inside 200000 nested groups is dropped, but the text after the groups close still
    // reads. Without a font table the run has no face, only the default size.
    const std::string deep = "{\\rtf1 a" + std::string(200000, '{') + "hidden" + std::string(200000, '}') + "b\\par}";
    EXPECT_EQ(Read(deep), (std::vector<std::string>{"P [ab|- 12]"}));

    std::string manyFonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 20000; ++i)
        manyFonts += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
    manyFonts += "}\\f19999 x\\f2 y\\par}";
    // In the same table, the font with the highest number goes unresolved while a low number still
    // resolves.
    EXPECT_EQ(Read(manyFonts), (std::vector<std::string>{"P [x|- 12][y|F2 12]"}));

    EXPECT_EQ(Read("{\\rtf1\\fs99999999999999999 \\li-99999999999 \\u99999999 ?x\\cf77777 y\\par}"),
              (std::vector<std::string>{"P li=-31680 [xy|- 1638]"}));
    // A \bin count far past the end of the input swallows the rest of the document and keeps the
    // text before it.
    EXPECT_EQ(Read("{\\rtf1 a\\bin2147483647 }}}}"), (std::vector<std::string>{"P [a|- 12]"}));
    EXPECT_EQ(Read("{\\rtf1 a\\'"), (std::vector<std::string>{"P [a|- 12]"}));
    // An escape followed by non-hex letters keeps the letters as text, and a lone trailing
    // backslash adds nothing.
    EXPECT_EQ(Read("{\\rtf1 a\\'zz b\\"), (std::vector<std::string>{"P [azz b|- 12]"}));
    // Surplus closing braces end the document, so "x" is not read and one empty paragraph remains.
    EXPECT_EQ(Read("{\\rtf1 }}}}} x"), (std::vector<std::string>{"P"}));
    // A control word of 100000 letters is skipped as one word, and the text after it still reads.
    EXPECT_EQ(Read("{\\rtf1 \\" + std::string(100000, 'a') + " x}"), (std::vector<std::string>{"P [x|- 12]"}));

    // Every prefix of a document with every feature loads.
    std::string all;
    for (const Case& c : Features())
        all += c.Rtf.substr(0, c.Rtf.size() - 1);
    all += std::string(Features().size(), '}');
    for (size_t n = 0; n <= all.size(); n += 7) {
        QTextDocument doc;
        LoadRichText(doc, all.substr(0, n));
        SaveRichText(doc, DefaultFont());
    }
}

// ------------------------------------------------------------ LibreOffice as the other program

QString Soffice() { return QStandardPaths::findExecutable("soffice"); }

// Converts a file in dir with LibreOffice; returns the converted file's path or an empty text.
QString Convert(const QTemporaryDir& dir, const QString& input, const QString& filter, const QString& extension)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The HOME value is handed to the child process only; the test's own environment is unchanged.
    env.insert("HOME", dir.path());  // LibreOffice's profile stays in the test folder
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(Soffice(), {"--headless", "--norestore", "--convert-to", filter, "--outdir", dir.filePath("out"), input});
    // Both a run that takes more than 180 s and a nonzero exit code return an empty path, which
    // the callers assert against.
    if (!p.waitForFinished(180000) || p.exitCode() != 0)
        return {};
    // The output is expected in out/ under the input's complete base name with the new extension;
    // any other name counts as a failed conversion.
    const QString out = dir.filePath("out/" + QFileInfo(input).completeBaseName() + "." + extension);
    return QFile::exists(out) ? out : QString();
}

std::string ReadAll(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty text, which loads as a single empty paragraph.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

TEST_F(RtfTest, DocumentWrittenByLibreOfficeReadsWithItsFormatting)
{
    // findExecutable searches PATH, so the test is skipped rather than failed on machines without
    // LibreOffice.
    if (Soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile html(dir.filePath("doc.html"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(R"(<html><body>
<p style="text-align:center"><b>Bold</b> <i>italic</i> <u>under</u> <s>strike</s></p>
<p style="text-align:right"><font color="#ff0000" face="Courier New">red</font> <span style="font-size:20pt">big</span></p>
<ul><li>first</li><li>second</li></ul>
<p style="margin-left:1in;text-indent:-0.5in">caf&eacute; &#8364; &#1046;</p>
</body></html>)");
    html.close();
    const QString rtfPath = Convert(dir, html.fileName(), "rtf:Rich Text Format", "rtf");
    ASSERT_FALSE(rtfPath.isEmpty()) << "LibreOffice did not convert the document";

    QTextDocument doc;
    LoadRichText(doc, ReadAll(rtfPath));
    std::vector<QTextBlock> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks.push_back(b);
    ASSERT_EQ(blocks.size(), 5u) << testing::PrintToString(Dump(doc));
    EXPECT_EQ(blocks[0].text(), "Bold italic under strike");
    EXPECT_EQ(blocks[1].text(), "red big");
    EXPECT_EQ(blocks[2].text(), "first");
    EXPECT_EQ(blocks[3].text(), "second");
    EXPECT_EQ(blocks[4].text(), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xD0\x96"));

    // Finds the fragment that covers a block-relative position, by subtracting the block's start
    // from each fragment's position; a position outside every fragment gets an empty format.
    auto formatAt = [](const QTextBlock& b, int pos) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().position() - b.position() <= pos &&
                pos < it.fragment().position() - b.position() + it.fragment().length())
                return it.fragment().charFormat();
        return QTextCharFormat();
    };
    EXPECT_EQ(rtf::ParagraphOf(blocks[0]).Alignment, rtf::Align::Center);
    // In "Bold italic under strike", positions 0, 5, 12 and 18 are the first letters of the four
    // words, and position 4 is the space after "Bold", which must not be italic.
    EXPECT_GE(formatAt(blocks[0], 0).fontWeight(), QFont::DemiBold);
    EXPECT_TRUE(formatAt(blocks[0], 5).fontItalic());
    EXPECT_TRUE(formatAt(blocks[0], 12).fontUnderline());
    EXPECT_TRUE(formatAt(blocks[0], 18).fontStrikeOut());
    EXPECT_FALSE(formatAt(blocks[0], 4).fontItalic());
    EXPECT_EQ(rtf::ParagraphOf(blocks[1]).Alignment, rtf::Align::Right);
    EXPECT_EQ(formatAt(blocks[1], 0).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(blocks[1], 0).fontFamilies().toStringList().value(0), "Courier New");
    // Position 4 of "red big" is the "b" of "big", the 20 pt span.
    EXPECT_EQ(formatAt(blocks[1], 4).fontPointSize(), 20);
    EXPECT_TRUE(rtf::ParagraphOf(blocks[2]).Bullet);
    EXPECT_TRUE(rtf::ParagraphOf(blocks[3]).Bullet);
    // Both items must share one QTextList, not form two separate lists.
    EXPECT_EQ(blocks[2].textList(), blocks[3].textList());
    EXPECT_FALSE(rtf::ParagraphOf(blocks[4]).Bullet);
    // At 1440 twips to the inch, the HTML margin of 1in reads as 1440 and the indent of -0.5in as
    // -720.
    EXPECT_EQ(rtf::ParagraphOf(blocks[4]).LeftIndent, 1440);
    EXPECT_EQ(rtf::ParagraphOf(blocks[4]).FirstIndent, -720);
}

// LibreOffice reads what we write: it converts our RTF into its own, which reads back to the same text
// and formatting.
TEST_F(RtfTest, LibreOfficeReadsWhatWeWrite)
{
    if (Soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTextDocument ours;
    LoadRichText(ours, Doc(R"(\qc\f1\fs32\b Title\par\pard\cf1\i red \ul under\par)"
                           R"(\pard{\pntext\f2\'B7\tab}{\*\pn\pnlvlblt\pnf2}\fi-360\li720 item\par\pard\qr caf\'e9 \u1046?\par)"));
    QFile f(dir.filePath("ours.rtf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(SaveRichText(ours, DefaultFont())));
    f.close();
    // Convert passes out/ as the output folder, so it is created before the conversion.
    QDir(dir.path()).mkdir("out");
    const QString back = Convert(dir, f.fileName(), "rtf:Rich Text Format", "rtf");
    ASSERT_FALSE(back.isEmpty()) << "LibreOffice did not convert the document";

    QTextDocument theirs;
    LoadRichText(theirs, ReadAll(back));
    QStringList texts;
    for (QTextBlock b = theirs.begin(); b.isValid(); b = b.next())
        texts << b.text();
    EXPECT_EQ(texts, (QStringList{"Title", "red under", "item", QString::fromUtf8("caf\xC3\xA9 \xD0\x96")}));
    QTextBlock b = theirs.begin();
    EXPECT_EQ(rtf::ParagraphOf(b).Alignment, rtf::Align::Center);
    EXPECT_GE(b.begin().fragment().charFormat().fontWeight(), QFont::DemiBold);
    // \fs32 counts half points, so LibreOffice's copy must come back at 16 points.
    EXPECT_EQ(b.begin().fragment().charFormat().fontPointSize(), 16);
    EXPECT_EQ(b.begin().fragment().charFormat().fontFamilies().toStringList().value(0), "Times New Roman");
    b = b.next();
    EXPECT_EQ(b.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(b.begin().fragment().charFormat().fontItalic());
    b = b.next();
    EXPECT_TRUE(rtf::ParagraphOf(b).Bullet);
    b = b.next();
    EXPECT_EQ(rtf::ParagraphOf(b).Alignment, rtf::Align::Right);
}

}  // namespace

namespace {

// Dark pixels of a widget as it paints now.
int InkOf(QWidget& widget)
{
    // grab renders the widget as it paints now, and pixels with a grey value below 96 count as
    // ink.
    const QImage image = widget.grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 96;
    return ink;
}

TEST_F(RtfTest, AShownEditorDrawsEveryDocumentLoadedIntoIt)
{
    QTextEdit editor;
    editor.resize(300, 100);
    // Each document is loaded in turn into the same shown editor, including the same text made
    // bold, so each load must be laid out and drawn again.
    editor.show();
    for (const char* rtf : {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs36 Hello world\\par}",
                            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs36\\b Hello world\\par}",
                            "{\\rtf1 Plain\\par}"}) {
        SCOPED_TRACE(rtf);
        LoadRichText(*editor.document(), rtf);
        // Processing events gives the editor the chance to lay out and paint before the layout and
        // ink are checked.
        QCoreApplication::processEvents();
        EXPECT_GT(editor.document()->firstBlock().layout()->lineCount(), 0);
        // More than 50 dark pixels means text was drawn, not just an empty editor frame.
        EXPECT_GT(InkOf(editor), 50);
    }
}

}  // namespace
