// The memo and the rich text: stored form of a new and a changed object, values whose creation
// value differs from the class library's default, the document kept as RTF, the hidden parent of
// an object without a page, the mouse notifications the player hooks, and screenshots.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/RtfWriter.h"
#include "objects/ComponentClasses.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "tests/support/TestApp.h"

namespace {

class MemoRichTextTest : public ::testing::Test {
protected:
    // Prepares the suite once, in this order: the test application, then the component classes,
    // then their registration, which lets TextToComponent below build objects from a class name.
    static void SetUpTestSuite()
    {
        TestApp();
        InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }
};

// Reads one object from stored text and returns it as a C. When the object read is not a C, it is
// deleted and an empty pointer comes back, so ASSERT_TRUE on the result catches a wrong class
// without leaking it.
template <class C>
std::unique_ptr<C> Read(const AnsiString& text)
{
    TComponent* read = TextToComponent(text);
    auto* typed = dynamic_cast<C*>(read);
    if (!typed)
        delete read;
    return std::unique_ptr<C>(typed);
}

// Joins the blocks in the order given. For example, {{"object TMMemo"}, kBase} gives the object
// line followed by the seven base lines.
std::vector<AnsiString> ConcatBlocks(std::initializer_list<std::vector<AnsiString>> parts)
{
    std::vector<AnsiString> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Together, kBase, kSounds and kFlagsAndClick are the whole expected block after the object line,
// each line indented by two spaces. The creation values include Visible = False and ReadOnly =
// True, so a new object is hidden and read-only.
const std::vector<AnsiString> kBase = {"  Left = 0", "  Top = 0", "  Width = 185", "  Height = 89",
                                       "  ReadOnly = True", "  TabOrder = 0", "  Visible = False"};
const std::vector<AnsiString> kSounds = {
    "  Sound = False",     "  SoundType = 'None'",     "  SoundOut = False", "  SoundOutType = 'None'",
    "  SoundDown = False", "  SoundDownType = 'None'", "  SoundUp = False",  "  SoundUpType = 'None'"};
const std::vector<AnsiString> kFlagsAndClick = {"  DSound = False", "  DDesign = False", "  DColor = clBlack",
                                                "  ClickAction = 'None'", "  Close = False", "end"};

// Shared RTF sample with one font and a colour table whose first entry is red. Its first paragraph
// is centred, with a red run and a bold run, and its second paragraph is indented. The tests
// expect it to read back as two lines.
const AnsiString kRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "\\qc\\f0\\fs28\\cf1 Red \\cf0\\b bold\\b0  caf\\'e9\\par\\pard\\li720 second\\par}";

// Finds the Qt editor the object holds as a child widget, or null when there is none.
QTextEdit* EditorOf(QWidget& w) { return w.findChild<QTextEdit*>(); }

// ---------------------------------------------------------------- stored form

TEST_F(MemoRichTextTest, NewObjectsWriteTheirCreationValuesAndReadBackTheSame)
{
    struct KindCase {
        const char* Name;
        std::function<TComponent*()> Create;
        std::vector<AnsiString> Expected;
    };
    // The two kinds expect the same block apart from the class name on the object line.
    const std::vector<KindCase> cases = {
        {"TMMemo", [] { return new TMMemo(nullptr); }, ConcatBlocks({{"object TMMemo"}, kBase, kSounds, kFlagsAndClick})},
        {"TMRichTextBox", [] { return new TMRichTextBox(nullptr); },
         ConcatBlocks({{"object TMRichTextBox"}, kBase, kSounds, kFlagsAndClick})},
    };
    // Each case checks three things: the written text matches line by line, reading it creates the
    // same class, and writing the read object again gives identical text.
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.Name);
        std::unique_ptr<TComponent> object(k.Create());
        const AnsiString text = ComponentToText(*object);
        EXPECT_EQ(BlockLines(text), k.Expected);
        std::unique_ptr<TComponent> read(TextToComponent(text));
        EXPECT_EQ(read->ClassName(), k.Name);
        EXPECT_EQ(ComponentToText(*read), text);
    }
}

// Moves the shared behaviour properties away from the values in kSounds and kFlagsAndClick, so the
// round-trip tests below show they are stored and restored.
void ChangeCommon(TObjectBehaviour& o)
{
    o.SoundType = "Sound5";
    o.SoundDownType = "Sound6";
    o.SoundUp = true;
    o.CommentText = "Tip";
    o.CommentViewer = "Label1";
    o.GraphicCommentViewer = "Image1";
    o.DSound = true;
    o.DDesign = true;
    o.DColor = clNavy;
    o.ClickAction = "Open File";
    o.Files = "\\read me.txt";
    o.Parameter = "-q";
    o.StartDirectory = "\\";
    o.Close = true;
    o.CursorFile = "\\hand.cur";
    o.CommentName = "Notes";
    o.PageName = "Main";
    // ObjectLoadFile entries take the form name=path; this one ties the CommentName set above to a
    // file.
    o.ObjectLoadFile.Add("Notes=\\notes.txt");
}

TEST_F(MemoRichTextTest, ChangedMemoSurvivesWriteAndRead)
{
    TMMemo memo(nullptr);
    ChangeCommon(memo);
    TStrings lines;
    lines.Lines = {"First line", "", "caf\xE9 \x80"};
    memo.SetLines(lines);
    // TextBack takes the lines' Text(), which ends each line with CRLF, including the last, as the
    // check on TextBack below spells out.
    memo.TextBack = lines.Text();
    memo.SetAlignment(taCenter);
    memo.SetScrollBars(ssBoth);
    memo.SetWordWrap(false);
    memo.SetBorderStyle(bsNone);
    memo.SetColor(clYellow);
    TFont font;
    font.Name = "Arial";
    font.SetSize(12);
    font.Color = clRed;
    memo.SetFont(font);
    memo.SetVisible(true);
    memo.SetReadOnly(false);
    memo.SetHint("Notes");
    memo.SetShowHint(true);

    const AnsiString text = ComponentToText(memo);
    auto back = Read<TMMemo>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(ComponentToText(*back), text);
    EXPECT_EQ(back->Lines().Lines, lines.Lines);
    EXPECT_EQ(back->TextBack, "First line\r\n\r\ncaf\xE9 \x80\r\n");
    EXPECT_EQ(back->Alignment(), taCenter);
    EXPECT_EQ(back->ScrollBars(), ssBoth);
    EXPECT_FALSE(back->WordWrap());
    EXPECT_EQ(back->BorderStyle(), bsNone);
    EXPECT_EQ(back->Color(), clYellow);
    EXPECT_EQ(back->Font().Name, "Arial");
    EXPECT_EQ(back->Font().Color, clRed);
    // Shown and editable come back as stored, though the object is made hidden and read-only.
    EXPECT_TRUE(back->Visible());
    EXPECT_FALSE(back->ReadOnly());
    EXPECT_EQ(back->CommentName, "Notes");
    EXPECT_EQ(back->ObjectLoadFile.Lines, std::vector<AnsiString>{"Notes=\\notes.txt"});
    EXPECT_NE(text.find("  Visible = True\r\n"), AnsiString::npos);
    EXPECT_NE(text.find("  ReadOnly = False\r\n"), AnsiString::npos);

    // The Qt editor shows what the properties say.
    QTextEdit* editor = EditorOf(*back);
    ASSERT_NE(editor, nullptr);
    // The stored lines keep their bytes, as the Lines check above shows, while the editor holds
    // them converted to Unicode with LF between paragraphs.
    EXPECT_EQ(editor->toPlainText(), QString::fromUtf8("First line\n\ncaf\xC3\xA9 \xE2\x82\xAC\n"));
    // WordWrap false gives NoWrap, and ssBoth gives both scroll bars always on.
    EXPECT_EQ(editor->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(editor->isReadOnly());
}

TEST_F(MemoRichTextTest, ChangedRichTextSurvivesWriteAndRead)
{
    TMRichTextBox rich(nullptr);
    ChangeCommon(rich);
    rich.SetDataString(kRtf);
    rich.SetScrollBars(ssVertical);
    rich.SetVisible(true);

    const AnsiString text = ComponentToText(rich);
    // Lines.Strings is written before DataString, so on reading, the RTF is applied after the
    // plain lines and replaces them.
    EXPECT_LT(text.find("Lines.Strings"), text.find("DataString"));
    auto back = Read<TMRichTextBox>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(ComponentToText(*back), text);
    EXPECT_EQ(back->DataString(), kRtf);
    EXPECT_EQ(back->Lines().Lines, (std::vector<AnsiString>{"Red bold caf\xE9", "second"}));
    // Comparing both documents saved as RTF checks the formatting and not only the plain text.
    EXPECT_EQ(SaveRichText(back->Document(), back->Font()), SaveRichText(rich.Document(), rich.Font()));
    const QTextBlock first = back->Document().begin();
    // The mask keeps only the horizontal alignment bits, so a vertical flag on the block cannot
    // fail the check.
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The first fragment of the first block is the run the sample colours with its first
    // colour-table entry.
    EXPECT_EQ(first.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(back->Visible());
    EXPECT_EQ(back->ScrollBars(), ssVertical);
}

// Files that leave the properties out read back with the creation values.
TEST_F(MemoRichTextTest, BlocksWithoutVisibleAndReadOnlyGiveTheCreationValues)
{
    // A block holding only Left has no Visible or ReadOnly line, so both kinds keep their hidden,
    // read-only creation state, and the Qt editor follows ReadOnly.
    for (const char* kind : {"TMMemo", "TMRichTextBox"}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<TComponent> read(TextToComponent(AnsiString("object M: ") + kind + "\r\n  Left = 5\r\nend\r\n"));
        auto* memo = dynamic_cast<TCustomMemo*>(read.get());
        ASSERT_NE(memo, nullptr);
        EXPECT_FALSE(memo->Visible());
        EXPECT_TRUE(memo->ReadOnly());
        EXPECT_TRUE(EditorOf(*memo)->isReadOnly());
    }
}

// ---------------------------------------------------------------- the document

TEST_F(MemoRichTextTest, DataStringReplacesStoredLinesOnlyWhenNotEmpty)
{
    struct DataCase {
        const char* Name;
        AnsiString DataLine;  // empty: no DataString in the block
        std::vector<AnsiString> Lines;
    };
    // The cases cover no DataString, valid RTF, plain text and RTF cut off before its closing
    // braces; only the second replaces the lines with formatted content.
    const std::vector<DataCase> cases = {
        {"no DataString keeps the lines", "", {"plain one", "plain two"}},
        {"RTF replaces them", "  DataString = '{\\rtf1 formatted\\par}'\r\n", {"formatted"}},
        {"text that is not RTF shows as it is", "  DataString = 'just text'\r\n", {"just text"}},
        {"damaged RTF shows what it holds", "  DataString = '{\\rtf1{\\b half'\r\n", {"half"}},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each block stores the two plain lines first, and the DataString line, when present,
        // follows them as it does in written files.
        const AnsiString block = "object R: TMRichTextBox\r\n  Lines.Strings = (\r\n    'plain one'\r\n    'plain two')\r\n" +
                                 c.DataLine + "end\r\n";
        auto rich = Read<TMRichTextBox>(block);
        ASSERT_TRUE(rich);
        EXPECT_EQ(rich->Lines().Lines, c.Lines);
    }
}

TEST_F(MemoRichTextTest, LinesAreTheParagraphs)
{
    // The cases are no lines, one line, an empty line between two others, only empty lines, and
    // non-ASCII bytes. Each must come back unchanged from both kinds, so empty paragraphs are
    // neither dropped nor merged.
    const std::vector<std::vector<AnsiString>> cases = {
        {}, {"a"}, {"a", "", "b"}, {"", ""}, {"caf\xE9", "\xA0 nbsp"},
    };
    for (const auto& lines : cases) {
        SCOPED_TRACE(testing::PrintToString(lines));
        TMMemo memo(nullptr);
        TStrings s;
        s.Lines = lines;
        memo.SetLines(s);
        EXPECT_EQ(memo.Lines().Lines, lines);
        TMRichTextBox rich(nullptr);
        rich.SetLines(s);
        EXPECT_EQ(rich.Lines().Lines, lines);
    }
}

// The designer's editor and the player's loading go through the stream operations.
TEST_F(MemoRichTextTest, RichLinesStreamAsRtf)
{
    TMRichTextBox source(nullptr);
    source.SetDataString(kRtf);
    TMemoryStream stream;
    source.SaveLinesToStream(stream);
    // SaveLinesToStream writes the document as RTF, which the first five bytes show; the position
    // is then reset to 0 so loading starts at the first byte.
    ASSERT_EQ(stream.Bytes().substr(0, 5), "{\\rtf");
    stream.SetPosition(0);
    TMRichTextBox target(nullptr);
    target.LoadLinesFromStream(stream);
    EXPECT_EQ(target.Lines().Lines, source.Lines().Lines);
    // Saving the loaded document reproduces the streamed bytes exactly, so load and save agree on
    // this sample.
    EXPECT_EQ(SaveRichText(target.Document(), target.Font()), stream.Bytes());
}

// ---------------------------------------------------------------- parent

TEST_F(MemoRichTextTest, ObjectWithoutPageSitsHiddenOnItsOwnFormUntilPlaced)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 300, 200);
    // The page is shown so that an object placed on it can become visible.
    page.Show();
    for (const char* kind : {"TMMemo", "TMRichTextBox"}) {
        SCOPED_TRACE(kind);
        // Read from a block that says Visible: it has a parent, but nothing shows it.
        std::unique_ptr<TComponent> read(
            TextToComponent(AnsiString("object M: ") + kind + "\r\n  Visible = True\r\nend\r\n"));
        auto* memo = dynamic_cast<TCustomMemo*>(read.get());
        ASSERT_NE(memo, nullptr);
        // Read without an owning page, the object still gets a parent, a hidden holder form, so
        // isVisible stays false although Visible is true.
        ASSERT_NE(memo->Parent(), nullptr);
        EXPECT_FALSE(memo->isVisible());
        // A QPointer turns null when its widget is destroyed, which lets the checks below tell
        // whether a holder form was freed.
        QPointer<QWidget> holder(memo->Parent());
        QPointer<QWidget> second;
        {
            // The inner scope ends this object's life, so its holder form must be gone once the
            // scope closes.
            std::unique_ptr<TComponent> other(TextToComponent(AnsiString("object N: ") + kind + "\r\nend\r\n"));
            second = dynamic_cast<TCustomMemo*>(other.get())->Parent();
            EXPECT_NE(second, holder);  // each object has a form of its own
        }
        EXPECT_TRUE(second.isNull());  // freed with its object

        memo->SetParent(&page);  // placed on a page: the hidden form goes
        EXPECT_TRUE(holder.isNull());
        EXPECT_TRUE(memo->isVisible());
        // Destroying the object takes it off the page, leaving no controls before the next kind in
        // the loop.
        read.reset();
        EXPECT_EQ(page.ControlCount(), 0);
    }

    // Made by a page: the page is its parent from the start.
    TMMemo* onPage = new TMMemo(&page);
    EXPECT_EQ(onPage->Parent(), &page);
    EXPECT_FALSE(onPage->isVisible());
    onPage->SetVisible(true);
    EXPECT_TRUE(onPage->isVisible());
}

// ---------------------------------------------------------------- player hooks

void SendViewportMouse(QWidget* w, QEvent::Type type, QPoint pos)
{
    // A release carries no held button, while a press holds the left button; the global position
    // is mapped from the same local point so the two agree.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(MemoRichTextTest, MouseNotificationsReachTheCallbacks)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 300, 200);
    // The page owns both objects and frees them with itself.
    auto* memo = new TMMemo(&page);
    auto* rich = new TMRichTextBox(&page);
    for (TCustomMemo* m : std::initializer_list<TCustomMemo*>{memo, rich}) {
        SCOPED_TRACE(m->ClassName());
        m->SetBounds(10, 20, 100, 60);
        std::vector<std::string> calls;
        // The enter, leave and click callbacks record a '?' form when the sender is not the object
        // itself, so a wrong sender shows up in the recorded list.
        m->OnMouseEnter = [&](TComponent* s) { calls.push_back(s == m ? "enter" : "enter?"); };
        m->OnMouseLeave = [&](TComponent* s) { calls.push_back(s == m ? "leave" : "leave?"); };
        m->OnClick = [&](TComponent* s) { calls.push_back(s == m ? "click" : "click?"); };
        m->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int x, int y) {
            calls.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        };
        m->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { calls.push_back("up"); };
        // Enter and leave go to the object, but press and release go to the editor's viewport,
        // where Qt delivers real mouse input; the object has to pass those on to its callbacks.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(m, &enter);
        QWidget* viewport = EditorOf(*m)->viewport();
        const QPoint inViewport(10, 10);
        SendViewportMouse(viewport, QEvent::MouseButtonPress, inViewport);
        SendViewportMouse(viewport, QEvent::MouseButtonRelease, inViewport);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m, &leave);
        // The down position is expected in the object's own coordinates. For example, the viewport
        // point (10,10) is mapped through the editor's frame to the object to give the expected x
        // and y.
        const QPoint p = viewport->mapTo(m, inViewport);
        // Click is expected between down and up, and leave last.
        EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down " + std::to_string(p.x()) + "," + std::to_string(p.y()),
                                                   "click", "up", "leave"}));
    }
}

// ---------------------------------------------------------------- looks

int CountDark(const QImage& image, const QRect& area)
{
    // Counts pixels whose red, green and blue are all below 100, using only the part of the area
    // inside the image. An area wholly outside the image gives 0.
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
        {
            const QColor c(image.pixel(x, y));
            n += c.red() < 100 && c.green() < 100 && c.blue() < 100;
        }
    return n;
}

int CountRed(const QImage& image, const QRect& area)
{
    // Counts pixels with red above 180 and green and blue below 90. For example, (255,0,0) counts,
    // while (200,100,0) does not.
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(image.pixel(x, y));
            n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return n;
}

TEST_F(MemoRichTextTest, ScreenshotOfMemoTextShowsItsAlignmentAndColour)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 240, 100);
    auto* memo = new TMMemo(&page);
    memo->SetBounds(0, 0, 200, 60);
    memo->SetVisible(true);
    memo->SetColor(clYellow);
    TStrings lines;
    lines.Lines = {"Hello"};
    memo->SetLines(lines);

    QImage left = Shot(*memo, "memo_left");
    // Point (100,45) lies inside the border and below the single text line, so it shows the
    // background colour.
    EXPECT_EQ(Pixel(left, 100, 45), 0xFFFF00u);  // the memo's colour inside the border
    // Left-aligned, the word darkens the strip at x 3 to 82 and leaves the strip at x 110 to 194
    // blank; right alignment swaps the two counts.
    EXPECT_GT(CountDark(left, QRect(3, 3, 80, 25)), 20);
    EXPECT_EQ(CountDark(left, QRect(110, 3, 85, 25)), 0);

    memo->SetAlignment(taRightJustify);
    QImage right = Shot(*memo, "memo_right");
    EXPECT_EQ(CountDark(right, QRect(3, 3, 80, 25)), 0);
    EXPECT_GT(CountDark(right, QRect(110, 3, 85, 25)), 20);
}

TEST_F(MemoRichTextTest, ScreenshotOfRichTextShowsBoldAndColour)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 400, 200);
    // Each shot uses a fresh box on the same page, deleted right after its screenshot, so earlier
    // boxes never cover later ones. Every body gets the same font, colour table and size in front
    // of it, so only the body's own codes differ.
    auto shoot = [&](const AnsiString& body, const char* name) {
        auto* rich = new TMRichTextBox(&page);
        rich->SetBounds(0, 0, 300, 50);
        rich->SetVisible(true);
        rich->SetDataString("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs32 " + body + "\\par}");
        QImage shot = Shot(*rich, name);
        delete rich;
        return shot;
    };
    // The text area lies inside the border at x 3 to 292 and y 3 to 46.
    const QRect text(3, 3, 290, 44);
    const QImage plain = shoot("WWWWWW", "richtext_plain");
    const QImage bold = shoot("\\b WWWWWW", "richtext_bold");
    const QImage red = shoot("\\cf1 WWWWWW", "richtext_red");
    EXPECT_GT(CountDark(plain, text), 50);
    // Bold must add more than a quarter to the dark count. For example, 200 plain dark pixels need
    // more than 250 bold ones.
    EXPECT_GT(CountDark(bold, text), CountDark(plain, text) * 5 / 4);
    EXPECT_EQ(CountRed(plain, text), 0);
    EXPECT_GT(CountRed(red, text), 50);
    // Red text adds no dark pixels, so the colour replaces the default text colour instead of
    // mixing with it.
    EXPECT_EQ(CountDark(red, text), 0);

    // A bullet paragraph indented by half an inch (48 pixels): the bullet stands left of the text.
    const QImage bullet = shoot("{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt}\\fi-360\\li720 WWW", "richtext_bullet");
    // The three strips are x 3 to 22, blank before the bullet; x 23 to 50, holding the bullet's
    // few dark pixels; and x 52 to 111, holding most of the text.
    EXPECT_EQ(CountDark(bullet, QRect(3, 3, 20, 44)), 0);
    EXPECT_GT(CountDark(bullet, QRect(23, 3, 28, 44)), 4);
    EXPECT_GT(CountDark(bullet, QRect(52, 3, 60, 44)), 50);
}

}  // namespace
