/*
 * Tests the project file end to end. Pages and settings put into a fake designer state are turned
 * into project text and deflated, the result is checked against Python's own zlib, and then it is
 * read back. The helpers build a known project with its exact expected text, compare every stored
 * page field, and wrap raw key lines into page blocks so that hand-made files can be tested.
 * ReadProject reads in a fixed order: inflate, then the application block, then the page blocks,
 * with each page appended to the state as soon as its block is read. The later tests hold the
 * reader to its bounds: caption length, page count, file size, inflated size and memory.
 */
#include "project/ProjectFile.h"
#include "tests/support/Compressed.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "MemoryLimit.h"
#include "classlib/CaptionLimit.h"
#include "ProjectTestSupport.h"
#include "project/Compress.h"
#include "tests/support/Python.h"

namespace fs = std::filesystem;

namespace {

// Runs a Python script (zlib is Python's own, independent of ours); returns what it writes.
std::string Python(const char* script, const QStringList& args = {}, const std::string& input = {})
{
    QProcess python;
    // The script goes after -c, so any extra arguments reach it as sys.argv[1:].
    python.start(PythonProgram(), QStringList{"-c", script} + args);
    python.write(input.data(), qint64(input.size()));
    // Closing the write channel gives the script end of file on stdin. Without it, the script's
    // read of stdin would wait until the 30-second timeout.
    python.closeWriteChannel();
    // A timeout or a failed exit is recorded as a test failure, but whatever output there is still
    // gets returned.
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Output is taken as raw bytes, so compressed data with NULs or CR bytes survives in the
    // std::string.
    return python.readAllStandardOutput().toStdString();
}

std::string PythonInflate(const std::string& compressed)
{
    // The script writes through sys.stdout.buffer, so no newline translation or text encoding
    // touches the inflated bytes.
    return Python("import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))", {}, compressed);
}

std::string PythonDeflate(const std::string& text)
{
    // Python compresses at its default level, not the writer's level 1. Only the content of these
    // streams can be compared, never their bytes.
    return Python("import sys, zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read()))", {}, text);
}

std::unique_ptr<A_CForm> MainPage()
{
    // Every field is set away from its default, so a field that is lost, swapped or mis-parsed on
    // the way through the file shows up in ExpectSamePage.
    auto p = std::make_unique<A_CForm>();
    p->PageName = "Main Page";
    p->TabName = "MainPage";
    p->Caption = "Welcome";
    p->Width = 628;
    p->Height = 418;
    p->BackImageStyle = "Stretch";
    p->BorderStyle = "SingleMinimizeIcon";
    p->Staytime = 3;
    p->ClickContinue = true;
    p->BackColor = clBtnFace;
    // 0x123456 is no named colour. KnownProjectText expects it as $00123456, while named colours
    // such as clBtnFace keep their names.
    p->GradualColor = TColor(0x123456);
    p->GradualStyle = "None";
    p->TransparentColor = true;
    p->TransparentColorValue = clFuchsia;
    p->StartAction = "Open File";
    p->Files = "\\docs\\readme.txt";
    p->Parameter = "mode=fast";
    p->Closeb = "True";
    // HintC holds an int, so the named colour is stored as its number and written as -16777192,
    // not as a name.
    p->HintC = static_cast<int>(clInfoBk);
    p->HintP = 500;
    p->Selected = true;
    p->Shadow = true;
    p->ShadowColor = clBlack;
    p->ShadowXoff = 10;
    // A negative offset is kept: it is written as ShadowYoff = -4.
    p->ShadowYoff = -4;
    p->ShadowAlpha = 40;
    p->FadeIn = true;
    p->FadeInDelay = 20;
    p->FadeInStep = 5;
    p->FadeOut = false;
    p->FadeOutDelay = 30;
    p->FadeOutStep = 10;
    p->PageShape = "ShapeImageStretch";
    p->CursorFile = "\\cursors\\hand.cur";
    p->CursorHint = "Click me";
    p->CursorShowHint = true;
    // These three lines cover a value with a space, a plain one and one with quotes. In the
    // expected text the first and third are wrapped in double quotes, with inner quotes doubled
    // ("Say ""hi"""), and the plain one stays bare.
    p->ObjectLoadFile.Lines = {"Image1=\\pics\\a b.jpg", "Memo1=\\t.txt", "Say \"hi\""};
    return p;
}

// The settings holder and two pages of a known project.
void FillKnownProject(FakeDesignerState& state)
{
    // The holder's properties go through setters, while the version fields are set directly. Both
    // kinds must reach the application block.
    TCustomHintLabel& s = state.ProjectSettings();
    s.SetCaption("Menu & More");
    s.SetEnabled(false);
    s.SetHintDirection(hdDownLeft);
    s.SetHintColor(clWhite);
    s.SetHintPauseTime(900);
    s.FileDescription = "Demo menu";
    s.CompanyName = "Pelldrin Ltd";
    s.LegalCopyright = "(c) 2026";
    state.Pages.push_back(MainPage());
    // The second page sets only a few fields. Its block in KnownProjectText therefore shows the
    // written form of the record's other defaults, such as Width = 0, BorderStyle = Single and
    // PageShape = Normal.
    auto sub = std::make_unique<A_CForm>();
    sub->PageName = "More";
    sub->TabName = "SubPage0";
    sub->StartAction = "None";
    sub->Closeb = "False";
    state.Pages.push_back(std::move(sub));
}

std::string KnownProjectText(int labelWidth, int labelHeight)
{
    // Each line ends in CRLF. The application block uses object-text form with strings in
    // apostrophes and closes with an empty line and its end marker. Page blocks hold one " Key =
    // value" line per key in table order, with values unquoted. The label size is passed in
    // because it comes from the holder.
    return "\xAA\xBB\x44\r\n"
           "object TCustomHintLabel\r\n"
           "  Left = 0\r\n"
           "  Top = 0\r\n"
           "  Width = " + std::to_string(labelWidth) + "\r\n"
           "  Height = " + std::to_string(labelHeight) + "\r\n"
           "  Caption = 'Menu & More'\r\n"
           "  Enabled = False\r\n"
           "  HintDirection = hdDownLeft\r\n"
           "  HintColor = clWhite\r\n"
           "  HintFont.Charset = DEFAULT_CHARSET\r\n"
           "  HintFont.Color = clBlue\r\n"
           "  HintFont.Height = -16\r\n"
           "  HintFont.Name = 'MS   Sans   Serif'\r\n"
           "  HintFont.Style = [fsBold, fsItalic]\r\n"
           "  HintPauseTime = 900\r\n"
           "  FileDescription = 'Demo menu'\r\n"
           "  CompanyName = 'Pelldrin Ltd'\r\n"
           "  LegalCopyright = '(c) 2026'\r\n"
           "end\r\n"
           "\r\n"
           "\x44\xBB\xAA\r\n"
           "\xAA\x55\r\n"
           " PageName = Main Page\r\n"
           " TabName = MainPage\r\n"
           " Caption = Welcome\r\n"
           " Width = 628\r\n"
           " Height = 418\r\n"
           " BackImageStyle = Stretch\r\n"
           " BorderStyle = SingleMinimizeIcon\r\n"
           " Staytime = 3\r\n"
           " ClickContinue = True\r\n"
           " BackColor = clBtnFace\r\n"
           " GradualColor = $00123456\r\n"
           " GradualStyle = None\r\n"
           " TransparentColor = True\r\n"
           " TransparentColorValue = clFuchsia\r\n"
           " StartAction = Open File\r\n"
           " Files = \\docs\\readme.txt\r\n"
           " Parameter = mode=fast\r\n"
           " Closeb = True\r\n"
           " HintC = -16777192\r\n"
           " HintP = 500\r\n"
           " Selected = True\r\n"
           " Shadow = True\r\n"
           " ShadowColor = clBlack\r\n"
           " ShadowXoff = 10\r\n"
           " ShadowYoff = -4\r\n"
           " ShadowAlpha = 40\r\n"
           " FadeIn = True\r\n"
           " FadeInDelay = 20\r\n"
           " FadeInStep = 5\r\n"
           " FadeOut = False\r\n"
           " FadeOutDelay = 30\r\n"
           " FadeOutStep = 10\r\n"
           " PageShape = ShapeImageStretch\r\n"
           " CursorFile = \\cursors\\hand.cur\r\n"
           " CursorHint = Click me\r\n"
           " CursorShowHint = True\r\n"
           " ObjectLoadFile = \"Image1=\\pics\\a b.jpg\",Memo1=\\t.txt,\"Say \"\"hi\"\"\"\r\n"
           "\x55\xAA\r\n"
           "\xAA\x55\r\n"
           " PageName = More\r\n"
           " TabName = SubPage0\r\n"
           " Caption = \r\n"
           " Width = 0\r\n"
           " Height = 0\r\n"
           " BackImageStyle = \r\n"
           " BorderStyle = Single\r\n"
           " Staytime = 0\r\n"
           " ClickContinue = False\r\n"
           " BackColor = clBlack\r\n"
           " GradualColor = clBlack\r\n"
           " GradualStyle = \r\n"
           " TransparentColor = False\r\n"
           " TransparentColorValue = clBlack\r\n"
           " StartAction = None\r\n"
           " Files = \r\n"
           " Parameter = \r\n"
           " Closeb = False\r\n"
           " HintC = 0\r\n"
           " HintP = 0\r\n"
           " Selected = False\r\n"
           " Shadow = False\r\n"
           " ShadowColor = clBlack\r\n"
           " ShadowXoff = 0\r\n"
           " ShadowYoff = 0\r\n"
           " ShadowAlpha = 0\r\n"
           " FadeIn = False\r\n"
           " FadeInDelay = 0\r\n"
           " FadeInStep = 0\r\n"
           " FadeOut = False\r\n"
           " FadeOutDelay = 0\r\n"
           " FadeOutStep = 0\r\n"
           " PageShape = Normal\r\n"
           " CursorFile = \r\n"
           " CursorHint = \r\n"
           " CursorShowHint = False\r\n"
           " ObjectLoadFile = \r\n"
           "\x55\xAA\r\n";
}

// Every stored field of two records.
void ExpectSamePage(const A_CForm& a, const A_CForm& b)
{
    // Each field is compared on its own so that a failure names the field. The ObjectLoadFile
    // lines are compared as a whole list.
    EXPECT_EQ(a.PageName, b.PageName);
    EXPECT_EQ(a.TabName, b.TabName);
    EXPECT_EQ(a.Caption, b.Caption);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.BackImageStyle, b.BackImageStyle);
    EXPECT_EQ(a.BorderStyle, b.BorderStyle);
    EXPECT_EQ(a.Staytime, b.Staytime);
    EXPECT_EQ(a.ClickContinue, b.ClickContinue);
    EXPECT_EQ(a.BackColor, b.BackColor);
    EXPECT_EQ(a.GradualColor, b.GradualColor);
    EXPECT_EQ(a.GradualStyle, b.GradualStyle);
    EXPECT_EQ(a.TransparentColor, b.TransparentColor);
    EXPECT_EQ(a.TransparentColorValue, b.TransparentColorValue);
    EXPECT_EQ(a.StartAction, b.StartAction);
    EXPECT_EQ(a.Files, b.Files);
    EXPECT_EQ(a.Parameter, b.Parameter);
    EXPECT_EQ(a.Closeb, b.Closeb);
    EXPECT_EQ(a.HintC, b.HintC);
    EXPECT_EQ(a.HintP, b.HintP);
    EXPECT_EQ(a.Selected, b.Selected);
    EXPECT_EQ(a.Shadow, b.Shadow);
    EXPECT_EQ(a.ShadowColor, b.ShadowColor);
    EXPECT_EQ(a.ShadowXoff, b.ShadowXoff);
    EXPECT_EQ(a.ShadowYoff, b.ShadowYoff);
    EXPECT_EQ(a.ShadowAlpha, b.ShadowAlpha);
    EXPECT_EQ(a.FadeIn, b.FadeIn);
    EXPECT_EQ(a.FadeInDelay, b.FadeInDelay);
    EXPECT_EQ(a.FadeInStep, b.FadeInStep);
    EXPECT_EQ(a.FadeOut, b.FadeOut);
    EXPECT_EQ(a.FadeOutDelay, b.FadeOutDelay);
    EXPECT_EQ(a.FadeOutStep, b.FadeOutStep);
    EXPECT_EQ(a.PageShape, b.PageShape);
    EXPECT_EQ(a.CursorFile, b.CursorFile);
    EXPECT_EQ(a.CursorHint, b.CursorHint);
    EXPECT_EQ(a.CursorShowHint, b.CursorShowHint);
    EXPECT_EQ(a.ObjectLoadFile.Lines, b.ObjectLoadFile.Lines);
}

// Reads project file bytes as the folder or the single-executable reader does.
void ReadProject(FakeDesignerState& state, const std::string& compressed, TPageDefaults defaults = TPageDefaults::Folder,
                 const AnsiString& fileName = "C:\\Menu\\AutoRunSrc\\autorun.bin")
{
    TBytesReader stored(compressed);
    // The file name goes only into error messages. The tests below check that inflate, conversion
    // and limit errors all contain it.
    const TProjectText text = InflateProjectText(stored, fileName);
    // When no application block of the expected class is found, nothing is applied and the
    // settings keep their old values. AnEmptyFileIsAProjectWithoutPagesAndKeepsTheSettings relies
    // on this.
    if (const auto read = ReadApplicationBlock(text))
        ApplyProjectSettings(*read, state.ProjectSettings(), state.CustomHint());
    // Pages are appended from the callback as each block is read. When a later block throws, the
    // pages before it are already in the state, and several tests below check exactly that count.
    ReadPageBlocks(text, defaults, [&](TPageSettings&& page) { state.Pages.push_back(std::make_unique<A_CForm>(std::move(page))); });
}

std::string PageBlock(const std::vector<std::string>& keyLines)
{
    // The key lines are passed through untouched, so tests can give malformed, repeated or unknown
    // keys between the start and end markers.
    std::string text = "\xAA\x55\r\n";
    for (const auto& line : keyLines)
        text += line + "\r\n";
    return text + "\x55\xAA\r\n";
}

TEST(ProjectFile, TheKeysInTheirWrittenOrder)
{
    const std::vector<std::string> expected = {
        "PageName", "TabName", "Caption", "Width", "Height", "BackImageStyle", "BorderStyle", "Staytime",
        "ClickContinue", "BackColor", "GradualColor", "GradualStyle", "TransparentColor", "TransparentColorValue",
        "StartAction", "Files", "Parameter", "Closeb", "HintC", "HintP", "Selected", "Shadow", "ShadowColor",
        "ShadowXoff", "ShadowYoff", "ShadowAlpha", "FadeIn", "FadeInDelay", "FadeInStep", "FadeOut", "FadeOutDelay",
        "FadeOutStep", "PageShape", "CursorFile", "CursorHint", "CursorShowHint", "ObjectLoadFile"};
    std::vector<std::string> names;
    // The table's order is the order in which keys are written, so this pins the file layout.
    for (const TPageKey& key : kPageKeyTable)
        names.emplace_back(key.Name);
    EXPECT_EQ(names, expected);
}

TEST(ProjectFile, AKnownProjectIsWrittenByteForByte)
{
    FakeDesignerState state;
    FillKnownProject(state);
    const std::string compressed = CompressedProjectText(state);
    // ASSERT rather than EXPECT, because substr on a shorter string would go out of range.
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(compressed.substr(0, 2), "\x78\x01");  // zlib level 1
    const std::string expected =
        KnownProjectText(state.ProjectSettings().Width(), state.ProjectSettings().Height());
    // Inflating with Python's zlib rather than our own makes a shared fault in our deflate and
    // inflate show here.
    EXPECT_EQ(PythonInflate(compressed), expected);
    EXPECT_EQ(ProjectText(state.ProjectSettings(), state.Pages), expected);
}

TEST(ProjectFile, AProjectWithoutPagesIsTheApplicationBlockAlone)
{
    FakeDesignerState state;
    // A fresh state writes only the holder's size and hint font, plus its fixed Left and Top.
    // Unset caption and pause times do not appear, and there are no page blocks at all.
    EXPECT_EQ(PythonInflate(CompressedProjectText(state)),
              "\xAA\xBB\x44\r\n"
              "object TCustomHintLabel\r\n"
              "  Left = 0\r\n"
              "  Top = 0\r\n"
              "  Width = 65\r\n"
              "  Height = 17\r\n"
              "  HintFont.Charset = DEFAULT_CHARSET\r\n"
              "  HintFont.Color = clBlue\r\n"
              "  HintFont.Height = -16\r\n"
              "  HintFont.Name = 'MS   Sans   Serif'\r\n"
              "  HintFont.Style = [fsBold, fsItalic]\r\n"
              "end\r\n"
              "\r\n"
              "\x44\xBB\xAA\r\n");
}

TEST(ProjectFile, AWrittenProjectReadsBackToTheSameSettingsAndRecords)
{
    FakeDesignerState written;
    FillKnownProject(written);
    // A shadow colour and a font that differ from the holder's defaults, so the read values cannot
    // come from defaults by chance.
    written.ProjectSettings().SetHintShadowColor(TColor(0x010203));
    TFont font = written.ProjectSettings().HintFont();
    font.Name = "Tahoma";
    // Style 0 clears the bold and italic the default font has.
    font.Style = 0;
    written.ProjectSettings().SetHintFont(font);

    FakeDesignerState read;
    ReadProject(read, CompressedProjectText(written));

    const TCustomHintLabel& a = written.ProjectSettings();
    const TCustomHintLabel& b = read.ProjectSettings();
    EXPECT_EQ(b.Caption(), "Menu & More");
    EXPECT_FALSE(b.Enabled());
    EXPECT_EQ(b.HintDirection(), hdDownLeft);
    EXPECT_EQ(b.HintColor(), clWhite);
    // The border colour was not changed, so it is compared with the writer's own value rather than
    // a literal.
    EXPECT_EQ(b.HintBorderColor(), a.HintBorderColor());
    EXPECT_EQ(b.HintShadowColor(), TColor(0x010203));
    EXPECT_TRUE(b.HintFont() == font);
    EXPECT_EQ(b.HintPauseTime(), 900);
    // These pause times were never set on the written holder, so they read back as 1000 and 100
    // because of the values the file and reader carry.
    EXPECT_EQ(b.HintHidePauseTime(), 1000);
    EXPECT_EQ(b.HintShortPauseTime(), 100);
    EXPECT_EQ(b.FileDescription, "Demo menu");
    EXPECT_EQ(b.CompanyName, "Pelldrin Ltd");
    EXPECT_EQ(b.LegalCopyright, "(c) 2026");
    // The designer's own balloon style takes the project's balloon settings.
    const TCustomhint& hint = read.CustomHint();
    EXPECT_EQ(hint.HintDirection(), hdDownLeft);
    EXPECT_EQ(hint.HintColor(), clWhite);
    EXPECT_EQ(hint.HintShadowColor(), TColor(0x010203));
    EXPECT_TRUE(hint.HintFont() == font);
    EXPECT_EQ(hint.HintPauseTime(), 900);

    // ASSERT first, because the indexing below would go out of range if a page were missing.
    ASSERT_EQ(read.Pages.size(), 2u);
    ExpectSamePage(*read.Pages[0], *written.Pages[0]);
    ExpectSamePage(*read.Pages[1], *written.Pages[1]);
}

// A value holding a line break could start a line of its own in the file, such as a page block's
// end marker; it is written on its one line and reads back as written. Values that merely look
// like the coded form, and plain values, keep their old, written-as-they-stand form.
TEST(ProjectFile, LineBreaksInValuesStayOnTheirLineAndReadBackAsWritten)
{
    const struct {
        const char* What;
        AnsiString Value;
        // The values marked true include any CR or LF, and any text whose form could be taken for
        // the coded one, such as '#65'.
        bool Coded;  // not written as it stands
    } cases[] = {
        {"a forged block end", "a\r\n" + kPageBlockEnd + "\r\n" + kPageBlockStart + "\r\n[", true},
        {"a forged key line", "x\n TabName = Evil", true},
        {"a lone CR", "a\rb", true},
        {"a line break at the end", "tail\r\n", true},
        {"apostrophes and a line break", "it's\r\n'quoted'", true},
        {"a text that looks coded", "'a'#13#10'b'", true},
        {"a bare code", "#65", true},
        {"a caption in apostrophes", "'Hello'", false},
        {"a hash in a caption", "Track #1", false},
        {"a plain text", "Welcome", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        FakeDesignerState written;
        FillKnownProject(written);
        // The value is put in every kind of text field: the holder's caption, a page caption, the
        // cursor hint and one ObjectLoadFile line.
        written.ProjectSettings().SetCaption(c.Value);
        written.Pages[0]->Caption = c.Value;
        written.Pages[0]->CursorHint = c.Value;
        written.Pages[0]->ObjectLoadFile.Lines = {"Memo1=" + c.Value, "Image1=b"};
        const AnsiString text = ProjectText(written.ProjectSettings(), written.PageList());
        // The value adds no line: the text has as many line breaks as with a plain value.
        FakeDesignerState plain;
        // The same project with a one-character value is the baseline for the line-break counts
        // below.
        FillKnownProject(plain);
        plain.ProjectSettings().SetCaption("x");
        plain.Pages[0]->Caption = plain.Pages[0]->CursorHint = "x";
        plain.Pages[0]->ObjectLoadFile.Lines = {"Memo1=x", "Image1=b"};
        const AnsiString plainText = ProjectText(plain.ProjectSettings(), plain.PageList());
        // Both LF and CR are counted, so a lone CR cannot slip through as a line break that the LF
        // count misses.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(plainText.begin(), plainText.end(), '\n'));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), std::count(plainText.begin(), plainText.end(), '\r'));
        // A plain value such as Welcome must appear as " Caption = Welcome\r\n", while a coded one
        // such as "#65" must not appear in that bare form.
        EXPECT_EQ(text.find(" Caption = " + c.Value + "\r\n") != AnsiString::npos, !c.Coded);

        FakeDesignerState read;
        ReadProject(read, CompressedProjectText(written));
        EXPECT_EQ(read.ProjectSettings().Caption(), c.Value);
        ASSERT_EQ(read.Pages.size(), written.Pages.size());
        EXPECT_EQ(read.Pages[0]->Caption, c.Value);
        EXPECT_EQ(read.Pages[0]->CursorHint, c.Value);
        EXPECT_EQ(read.Pages[0]->ObjectLoadFile.Lines, written.Pages[0]->ObjectLoadFile.Lines);
        // The second page is untouched in both states and must read back unchanged, which shows
        // the coded value did not spill into the next block.
        ExpectSamePage(*read.Pages[1], *written.Pages[1]);
    }
}

TEST(ProjectFile, AHandMadeFileReadsAsTheFormatSays)
{
    // Stray text outside the blocks is skipped, and an LF-only line is accepted in the application
    // block. Page lines cover padding, a key without a leading space, a lowercase key that is not
    // matched, a repeated key, a line without "=", an empty value and an unknown key. The last
    // block never closes and yields no page.
    const std::string text =
        "stray text before the blocks\r\n"
        "\xAA\xBB\x44\r\n"
        "object TCustomHintLabel\r\n"
        "  Caption = 'First'\n"
        "  OnClick = Label1Click\r\n"
        "  HintPauseTime = 750\r\n"
        "end\r\n"
        "\x44\xBB\xAA\r\n"
        "\xAA\xBB\x44\r\n"
        "object TCustomHintLabel\r\n"
        "  Caption = 'Second'\r\n"
        "end\r\n"
        "\x44\xBB\xAA\r\n" +
        PageBlock({" PageName =   Main  ", " TabName = MainPage", " Caption =   Hello world   ", " Width = 640",
                   "Parameter=a=b=c", " pagename = ignored", " FadeIn = true", " Shadow = True", " HintC = 255",
                   " ShadowColor = $00FF0000", " BackColor = clRed", " GradualColor = 65280",
                   " ObjectLoadFile =  \"Image 1=\\a b.jpg\",Memo1=\\m.txt  ", " Width = 800", "no equals sign here",
                   " CursorHint =", " Unknown = 5"}) +
        "stray text between the blocks\r\n" +
        PageBlock({" TabName = SubPage1", " StartAction = Open File", " Files = \\x.exe", " Closeb = True"}) +
        "\xAA\x55\r\n TabName = NeverClosed\r\n";
    FakeDesignerState state;
    // PythonDeflate is used because this text was never written by our writer.
    ReadProject(state, PythonDeflate(text));

    EXPECT_EQ(state.ProjectSettings().Caption(), "First");  // only the first application block
    EXPECT_EQ(state.ProjectSettings().HintPauseTime(), 750);
    ASSERT_EQ(state.Pages.size(), 2u);
    const A_CForm& main = *state.Pages[0];
    // The spaces around the value are trimmed: "   Main  " becomes "Main".
    EXPECT_EQ(main.PageName, "Main");
    EXPECT_EQ(main.Caption, "Hello world");
    EXPECT_EQ(main.Width, 800);  // the later line wins
    EXPECT_EQ(main.Parameter, "");  // no StartAction: the start action is reset
    EXPECT_EQ(main.StartAction, "None");
    EXPECT_EQ(main.Closeb, "False");
    EXPECT_FALSE(main.FadeIn);  // "true" is not "True"
    EXPECT_TRUE(main.Shadow);
    // A bare decimal number is taken as a colour value: 255 stays 255.
    EXPECT_EQ(main.HintC, 255);
    // In $00BBGGRR form, $00FF0000 has its high byte set, which is blue. Likewise 65280, which is
    // 0x00FF00, reads as clLime.
    EXPECT_EQ(main.ShadowColor, clBlue);
    EXPECT_EQ(main.BackColor, clRed);
    EXPECT_EQ(main.GradualColor, clLime);
    // Spaces outside the list are trimmed, while the spaces inside a quoted item are kept.
    EXPECT_EQ(main.ObjectLoadFile.Lines, (std::vector<AnsiString>{"Image 1=\\a b.jpg", "Memo1=\\m.txt"}));
    EXPECT_EQ(main.CursorHint, "");
    // The folder reader's defaults for keys the block lacks.
    EXPECT_EQ(main.ShadowXoff, 10);
    EXPECT_EQ(main.ShadowYoff, 10);
    EXPECT_EQ(main.ShadowAlpha, 40);
    EXPECT_EQ(main.PageShape, "Normal");
    EXPECT_EQ(main.BorderStyle, "Single");

    // The second block follows stray text and is still read as page 2. The unclosed block after it
    // adds no page, since the size was asserted as 2.
    const A_CForm& sub = *state.Pages[1];
    EXPECT_EQ(sub.StartAction, "Open File");
    EXPECT_EQ(sub.Files, "\\x.exe");
    EXPECT_EQ(sub.Closeb, "True");

    // A Parameter holding equals signs survives when a StartAction is there.
    FakeDesignerState withAction;
    // With a StartAction present, everything after the first "=" is the Parameter value. SingleExe
    // also changes the defaults for missing keys.
    ReadProject(withAction, PythonDeflate(PageBlock({" TabName = MainPage", " StartAction = Run", "Parameter=a=b=c"})),
                TPageDefaults::SingleExe);
    ASSERT_EQ(withAction.Pages.size(), 1u);
    EXPECT_EQ(withAction.Pages[0]->Parameter, "a=b=c");
    // The single-executable reader gives no shadow by default.
    EXPECT_FALSE(withAction.Pages[0]->Shadow);
    EXPECT_EQ(withAction.Pages[0]->ShadowAlpha, 0);
}

TEST(ProjectFile, AnEmptyFileIsAProjectWithoutPagesAndKeepsTheSettings)
{
    FakeDesignerState state;
    state.ProjectSettings().SetCaption("Unchanged");
    // Zero stored bytes inflate to an empty text without error: no application block and no pages.
    ReadProject(state, "");
    EXPECT_EQ(state.ProjectSettings().Caption(), "Unchanged");
    EXPECT_TRUE(state.Pages.empty());

    // An application block of another class changes nothing either.
    ReadProject(state, PythonDeflate("\xAA\xBB\x44\r\nobject Form1: TForm\r\nend\r\n\x44\xBB\xAA\r\n"));
    EXPECT_EQ(state.ProjectSettings().Caption(), "Unchanged");
}

TEST(ProjectFile, APageNamedOutsideItsFolderIsRefusedNamingTheFile)
{
    // Each name either leaves the folder (with .. or a drive colon) or is not a plain word: a
    // space, a leading digit, a dot, an empty name or a control byte.
    for (const char* tabName : {"..\\..\\evil", "../evil", "Sub Page", "C:x", "1Page", "a.b", "", "Ma\x01in"}) {
        SCOPED_TRACE(tabName);
        FakeDesignerState state;
        const std::string text = PageBlock({" TabName = MainPage"}) + PageBlock({std::string(" TabName = ") + tabName});
        try {
            ReadProject(state, Compressed(text), TPageDefaults::Folder, "D:\\cd\\AutoRunSrc\\autorun.bin");
            ADD_FAILURE() << "accepted";
        } catch (const EProjectFileError& e) {
            // The message shows the file name with forward slashes: "D:\cd\AutoRunSrc\autorun.bin"
            // becomes "D:/cd/AutoRunSrc/autorun.bin".
            EXPECT_NE(e.Message.find("D:/cd/AutoRunSrc/autorun.bin"), std::string::npos) << e.Message;
            // Pages are counted from 1, so the second block is "page 2".
            EXPECT_NE(e.Message.find("page 2"), std::string::npos) << e.Message;
        }
        // The pages before it were read; the refused one is not there.
        ASSERT_EQ(state.Pages.size(), 1u);
        EXPECT_EQ(state.Pages[0]->TabName, "MainPage");
    }
}

// A page text is held to the length of a caption (a 16 MB page caption once ended the player, its
// window's title being more than the window server takes): one byte more is refused naming the
// key, the page and the file, and the pages before it stay read.
TEST(ProjectFile, APageTextBeyondTheCaptionLimitIsRefusedNamingThePageAndFile)
{
    for (const char* key : {"PageName", "Caption", "CursorHint", "Files", "Parameter"}) {
        // The limit itself must be accepted, and one byte more must be refused.
        for (const size_t size : {kMaxCaptionSize, kMaxCaptionSize + 1}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(size));
            FakeDesignerState state;
            const std::string text = PageBlock({" TabName = MainPage"}) +
                                     PageBlock({" TabName = SubPage1", " StartAction = Run", " " + std::string(key) + " = " + std::string(size, 'x')});
            try {
                ReadProject(state, Compressed(text), TPageDefaults::Folder, "x.bin");
                // Inside the try, reaching this line with an oversized value means it was
                // accepted, and the ASSERT fails.
                ASSERT_LE(size, kMaxCaptionSize) << "accepted";
                ASSERT_EQ(state.Pages.size(), 2u);
                // PageKeyText reads the field back through the key table entry, so the stored
                // value must keep all size bytes.
                EXPECT_EQ(PageKeyText(*state.Pages[1], *FindPageKey(key)).size(), size);
            } catch (const ECaptionTooLarge& e) {
                EXPECT_GT(size, kMaxCaptionSize);
                // The message names the key, the size and the limit, then the page number and the
                // file in quotes.
                EXPECT_EQ(e.Message, std::string("The ") + key + " of " + std::to_string(size) +
                                         " bytes is longer than a caption may be (" + std::to_string(kMaxCaptionSize) +
                                         " bytes) (page 2 in \"x.bin\")");
                EXPECT_EQ(state.Pages.size(), 1u);
            }
        }
    }
}

TEST(ProjectFile, BadDataGivesTheConversionOrStreamErrorNamingTheFile)
{
    const struct {
        const char* What;
        std::string Bytes;
        const char* Message;
    } cases[] = {
        {"integer", Compressed(PageBlock({" TabName = MainPage", " Width = wide"})),
         "'wide' is not a valid integer value (page 1 in \"x.bin\")"},
        {"colour", Compressed(PageBlock({" TabName = MainPage", " BackColor = clNoSuchColour"})),
         "'clNoSuchColour' is not a valid integer value (page 1 in \"x.bin\")"},
        {"damaged stream", "\x78\x01garbage", "data error in \"x.bin\""},
        {"stream cut short", Compressed(PageBlock({" TabName = MainPage"})).substr(0, 12), "buffer error in \"x.bin\""},
        {"unreadable application block",
         Compressed("\xAA\xBB\x44\r\nobject TCustomHintLabel\r\n  NoSuchProperty = 1\r\nend\r\n\x44\xBB\xAA\r\n"),
         "Property NoSuchProperty does not exist in \"x.bin\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        FakeDesignerState state;
        try {
            ReadProject(state, c.Bytes, TPageDefaults::Folder, "x.bin");
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.Message);
        }
    }
}

TEST(ProjectFile, AProjectTextBeyondTheBoundIsRefused)
{
    // A small stream that inflates to more than the largest project text a reader takes.
    const std::string bomb =
        Python("import sys, zlib; sys.stdout.buffer.write(zlib.compress(b'\\0' * (65 << 20), 9))");
    // This proves the stream is small, so any refusal comes from the inflated size and not the
    // stored one.
    ASSERT_LT(bomb.size(), 200000u);
    TBytesReader stored(bomb);
    EXPECT_THROW(InflateProjectText(stored, "bomb.bin"), EStreamError);
}

TEST(ProjectFile, AFileTooLargeToBeAProjectIsRefusedBeforeItIsRead)
{
    QTemporaryDir tmp;
    const std::string path = tmp.path().toStdString() + "/autorun.bin";
    WriteBytes(path, "");
    fs::resize_file(path, uintmax_t(kMaxProjectFileSize) + 1);  // sparse: nothing is stored on disc
    try {
        // The size check comes before any read, and the error names the full path.
        ReadProjectFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const EProjectFileError& e) {
        EXPECT_NE(e.Message.find(path), std::string::npos) << e.Message;
    }
    // One byte less is read, and refused for what it holds.
    fs::resize_file(path, uintmax_t(kMaxProjectFileSize));
    // At exactly the bound the file is read, and its zeros are no zlib stream, so decompression
    // fails instead.
    EXPECT_THROW(ReadProjectFile(path), EZDecompressionError);
}

// The readers walk the lines in place: 60 MB of empty lines, which once took 1.2 GB as a list of
// lines, read within a limit of a few times the text itself.
TEST(ProjectFile, ManyEmptyLinesReadWithinTheTextsOwnMemory)
{
    if (!MemoryLimitsWork())
        GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
    QTemporaryDir tmp;
    const std::string path = tmp.path().toStdString() + "/autorun.bin";
    {
        std::string text;
        // 30 << 20 is 31,457,280 CRLF pairs, about 60 MiB of text before the one page block.
        for (int i = 0; i < 30 << 20; ++i)
            text += "\r\n";
        text += PageBlock({" TabName = MainPage", " Caption = Last"});
        WriteBytes(path, Compressed(text));
    }
    TestAppWithObjects();
    // 320 << 20 is 335,544,320 bytes. The lambda returns 0 only when the single page's caption
    // reads back as "Last".
    const int result = RunUnderMemoryLimit(int64_t(320) << 20, [&] {
        const TProjectText text = ReadProjectFile(path);
        std::vector<AnsiString> captions;
        // The result is discarded: the call is here so that the application-block scan also walks
        // all the lines under the limit.
        ReadApplicationBlock(text);
        ReadPageBlocks(text, TPageDefaults::Folder, [&](TPageSettings&& page) { captions.push_back(page.Caption); });
        return captions == std::vector<AnsiString>{"Last"} ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

// A project text that fits the bound but not the memory left is reported naming the file.
TEST(ProjectFile, RunningOutOfMemoryNamesTheFile)
{
    if (!MemoryLimitsWork())
        GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
    QTemporaryDir tmp;
    const std::string path = tmp.path().toStdString() + "/autorun.bin";
    // 60 << 20 spaces fit the size bound but not the 16 MiB limit below, so allocation fails while
    // inflating.
    WriteBytes(path, Compressed(std::string(60 << 20, ' ')));
    const int result = RunUnderMemoryLimit(int64_t(16) << 20, [&] {
        try {
            ReadProjectFile(path);
            // The return codes are 1 when the read went through and 2 when the error lacks the
            // path, which keeps the failures apart.
            return 1;
        } catch (const EOutOfMemory& e) {
            return e.Message.find(path) != AnsiString::npos ? 0 : 2;
        }
    });
    EXPECT_EQ(result, 0);
}

TEST(ProjectFile, MorePagesThanAProjectHoldsAreRefusedNamingTheFile)
{
    std::string text;
    // The loop runs from 0 to kMaxProjectPages inclusive, which writes one page more than is
    // allowed.
    for (int i = 0; i <= kMaxProjectPages; ++i)
        text += PageBlock({" TabName = P" + std::to_string(i)});
    FakeDesignerState state;
    try {
        ReadProject(state, Compressed(text), TPageDefaults::Folder, "big.bin");
        ADD_FAILURE() << "accepted";
    } catch (const EProjectFileError& e) {
        // The refused page is numbered kMaxProjectPages + 1, which is 10001 here.
        EXPECT_NE(e.Message.find("page 10001 in \"big.bin\""), std::string::npos) << e.Message;
    }
    // Every page up to the limit was kept before the refusal.
    EXPECT_EQ(state.Pages.size(), size_t(kMaxProjectPages));
}

TEST(ProjectFile, TheFileRoundTripsThroughTheFileSystem)
{
    QTemporaryDir tmp;
    FakeDesignerState written;
    FillKnownProject(written);
    // The file sits under AutoRunSrc, as a project folder holds it.
    const fs::path file = fs::path(tmp.path().toStdString()) / "AutoRunSrc/autorun.bin";
    WriteBytes(file, CompressedProjectText(written));

    FakeDesignerState read;
    ReadProject(read, ReadBytes(file));
    ASSERT_EQ(read.Pages.size(), 2u);
    ExpectSamePage(*read.Pages[0], *written.Pages[0]);
    // Writing what was read gives the same compressed bytes back, so the read loses nothing the
    // writer stores.
    EXPECT_EQ(CompressedProjectText(read), ReadBytes(file));
}

}  // namespace
