// The rich text editor: an object's formatted text through the editor and back, formatting of the
// selection or of the text typed next, the ruler and the status bar, saving (always RTF, read by
// LibreOffice), opening, and a dropped file over modified text.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "classlib/Panel.h"
#include "classlib/RtfReader.h"
#include "classlib/StatusBar.h"
#include "classlib/Streams.h"
#include "classlib/ToolBar.h"
#include "designer/RichTextBoxForm.h"
#include "designer/RichTextRules.h"
#include "objects/MyRichTextBox.h"
#include "platform/Files.h"
#include "tests/designer/DialogTestKit.h"

namespace {

class RichTextEditorTest : public DialogTest {
protected:
    RichTextEditorTest() { object = std::make_unique<TMRichTextBox>(nullptr); }
    void LoadObject(const std::string& rtf)
    {
        TMemoryStream stream(rtf);
        object->LoadLinesFromStream(stream);
    }
    // The character format at a position of the document.
    static QTextCharFormat FormatAt(const QTextDocument& doc, int position)
    {
        QTextCursor c(const_cast<QTextDocument*>(&doc));
        c.setPosition(position + 1);
        return c.charFormat();
    }
    void Select(int from, int to)
    {
        QTextCursor c = form.TextEdit().textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        form.TextEdit().setTextCursor(c);
    }

    QTemporaryDir dir;
    std::unique_ptr<TMRichTextBox> object;
    TRichTextBoxForm form{nullptr};
};

TEST(RichTextRules, RulerMarkersAndCaretText)
{
    struct Case {
        const char* name;
        rtf::Paragraph paragraph;
        TRulerMarkers markers;
    } cases[] = {
        {"plain", {}, {2, 2, 400 - 8 - 6}},
        {"\\li720", {rtf::Align::Left, 0, 720, 0}, {50, 50, 386}},
        {"\\fi720", {rtf::Align::Left, 720, 0, 0}, {50, 2, 386}},
        {"\\li1440\\fi-720", {rtf::Align::Left, -720, 1440, 0}, {50, 98, 386}},
        {"\\ri720", {rtf::Align::Left, 0, 0, 720}, {2, 2, 400 - 56 - 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RulerMarkers(c.paragraph, 400), c.markers);
    }
    EXPECT_EQ(CaretPositionText(2, 5), "Line:   2   Col:   5");
    EXPECT_EQ(CaretPositionText(123, 1000), "Line: 123   Col: 1000");
}

TEST_F(RichTextEditorTest, AnObjectsTextGoesThroughTheEditorAndBackWithItsFormatting)
{
    EXPECT_EQ(form.Caption(), "RichText Editor");
    EXPECT_EQ(form.Width(), 668);
    EXPECT_EQ(form.Height(), 468);
    LoadObject(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\qc\f0\fs24 \b Bold\b0  plain\par\pard\li720 second line\par})");
    Script().Steps.push_back([&](QWidget& w) {
        const QTextDocument& doc = form.Editor->Document();
        EXPECT_GE(FormatAt(doc, 0).fontWeight(), QFont::Bold);
        // The ruler for the indented second paragraph.
        QTextCursor c = form.TextEdit().textCursor();
        c.setPosition(doc.findBlockByNumber(1).position() + 4);
        form.TextEdit().setTextCursor(c);
        EXPECT_EQ(form.LeftInd->Left(), 50);
        EXPECT_EQ(form.StatusBar->PanelText(0), "Line:   2   Col:   5");
        // Italic on a selection changes only the selection.
        Select(5, 10);
        form.ItalicButton->Click();
        EXPECT_TRUE(FormatAt(doc, 6).fontItalic());
        EXPECT_FALSE(FormatAt(doc, 1).fontItalic());
        EXPECT_EQ(form.StatusBar->PanelText(1), "Modified");
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute(*object));
    form.StoreInto(*object);
    const QTextDocument& stored = object->Document();
    EXPECT_EQ(stored.toPlainText(), "Bold plain\nsecond line");
    EXPECT_GE(FormatAt(stored, 0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(stored, 6).fontItalic());
    EXPECT_EQ(rtf::ParagraphOf(stored.firstBlock()).Alignment, rtf::Align::Center);
    EXPECT_EQ(rtf::ParagraphOf(stored.findBlockByNumber(1)).LeftIndent, 720);
    // The stored document (what a page switch, a save and a build write) is the edited one too.
    TMRichTextBox reread(nullptr);
    reread.SetDataString(object->DataString());
    EXPECT_EQ(reread.Document().toPlainText(), "Bold plain\nsecond line");
    EXPECT_GE(FormatAt(reread.Document(), 0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(reread.Document(), 6).fontItalic());
    const AnsiString storedDocument = object->DataString();

    // Cancel leaves the object as it is.
    Script().Steps.push_back([&](QWidget& w) {
        form.FileNewCmdExecute();
        PressButton(w, "Cancel");
    });
    EXPECT_FALSE(form.Execute(*object));
    EXPECT_EQ(object->Document().toPlainText(), "Bold plain\nsecond line");
    EXPECT_EQ(object->DataString(), storedDocument);
}

TEST_F(RichTextEditorTest, FormattingWithNothingSelectedAppliesToTheTextTypedNext)
{
    LoadObject("{\\rtf1 abc\\par}");
    Script().Steps.push_back([&](QWidget& w) {
        QTextCursor c = form.TextEdit().textCursor();
        c.setPosition(3);
        form.TextEdit().setTextCursor(c);
        form.BoldButton->Click();
        form.TextEdit().insertPlainText("XY");
        const QTextDocument& doc = form.Editor->Document();
        EXPECT_EQ(doc.toPlainText(), "abcXY");
        EXPECT_GE(FormatAt(doc, 3).fontWeight(), QFont::Bold);
        EXPECT_LT(FormatAt(doc, 1).fontWeight(), QFont::Bold);
        TypeText(*form.FontSize, "x");  // no whole number: the conversion error, the size stays
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute(*object));
    ASSERT_EQ(Messages().Prompts.size(), 1u);
}

// Enter in the size box applies the size to the selection and gives the text the keyboard again;
// the editor stays open until OK, as Enter anywhere else would close it.
TEST_F(RichTextEditorTest, EnterInTheSizeBoxAppliesTheSizeAndReturnsToTheText)
{
    LoadObject("{\\rtf1 abc\\par}");
    bool openAfterEnter = false;
    Script().Steps.push_back([&](QWidget& w) {
        Select(0, 3);
        QLineEdit* size = form.FontSize->findChild<QLineEdit*>();
        QApplication::setActiveWindow(&w);
        size->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), size);
        TypeText(*form.FontSize, "20");
        PressKey(w, Qt::Key_Return);
        QApplication::processEvents();
        openAfterEnter = form.isVisible();
        EXPECT_EQ(QApplication::focusWidget(), &form.TextEdit()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(FormatAt(form.Editor->Document(), 1).fontPointSize(), 20);
        // Enter in the text is a new line there, not OK either; OK takes the text.
        Select(3, 3);
        PressKey(w, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible()) << "Enter in the text closed the editor";
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute(*object));
    EXPECT_TRUE(openAfterEnter) << "Enter in the size box closed the editor";
    form.StoreInto(*object);
    EXPECT_NE(object->DataString().find("\\fs40"), std::string::npos) << object->DataString();
}

QString Soffice() { return QStandardPaths::findExecutable("soffice"); }

TEST_F(RichTextEditorTest, SavingWritesRichTextThatLibreOfficeReadsWhateverTheExtension)
{
    LoadObject(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Hello \b bold\b0  world\par})");
    const std::string saved = dir.filePath("note.TXT").toStdString();
    Dialogs().FileAnswers = {ScriptedDialogs::FileAnswer{saved}, ScriptedDialogs::FileAnswer{saved}};
    Messages().Answers = {mrNo};  // the second save: not over the existing file
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_TRUE(form.FileSaveAsCmdExecute());
        EXPECT_EQ(form.StatusBar->PanelText(1), "");
        EXPECT_FALSE(form.FileSaveCmdExecute());  // Ctrl+S asks for a name again; "No" keeps the file
        PressButton(w, "Cancel");
    });
    form.Execute(*object);
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Text, "OK to overwrite " + saved);
    const std::string bytes = platform::ReadFileBytes(saved);
    ASSERT_TRUE(IsRtf(bytes)) << bytes;

    if (Soffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    // LibreOffice opens the file as rich text and converts it to plain text.
    const QString rtfCopy = dir.filePath("note.rtf");
    QFile::copy(QString::fromStdString(saved), rtfCopy);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    p.setProcessEnvironment(env);
    p.start(Soffice(), {"--headless", "--norestore", "--convert-to", "txt:Text", "--outdir", dir.filePath("out"), rtfCopy});
    ASSERT_TRUE(p.waitForFinished(180000));
    QFile out(dir.filePath("out/note.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << "LibreOffice did not convert the saved file";
    EXPECT_EQ(QString::fromUtf8(out.readAll()).trimmed().remove(QChar(0xFEFF)), "Hello bold world");
}

TEST_F(RichTextEditorTest, ADroppedFileOverModifiedTextIsLoadedOnlyWhenTheTextIsSavedOrGivenUp)
{
    const std::string dropped = dir.filePath("dropped.rtf").toStdString();
    platform::WriteFileBytes(dropped, "{\\rtf1 from the file\\par}");
    const std::string second = dir.filePath("second.txt").toStdString();
    platform::WriteFileBytes(second, "plain second");
    LoadObject("{\\rtf1 mine\\par}");
    Script().Steps.push_back([&](QWidget& w) {
        form.TextEdit().insertPlainText("typed ");
        auto text = [&] { return form.Editor->Document().toPlainText(); };
        // Yes, then the save dialog cancelled: the text stays.
        Messages().Answers = {mrYes};
        form.FilesDropped({dropped, second});
        EXPECT_EQ(text(), "minetyped ");
        EXPECT_EQ(Messages().Prompts.back().Text, "Save changes to Untitled?");
        // Cancel: the text stays.
        Messages().Answers = {mrCancel};
        form.FilesDropped({dropped});
        EXPECT_EQ(text(), "minetyped ");
        // No: only the first file is loaded, and the text counts as unmodified.
        Messages().Answers = {mrNo};
        form.FilesDropped({dropped, second});
        EXPECT_EQ(text(), "from the file");
        EXPECT_EQ(form.StatusBar->PanelText(1), "");
        // A file that cannot be read shows the error and keeps the text.
        form.LoadTextFile(dir.filePath("missing.rtf").toStdString());
        EXPECT_EQ(text(), "from the file");
        // "C&lear" empties without asking, also when modified.
        form.TextEdit().insertPlainText("more ");
        const size_t asked = Messages().Prompts.size();
        PressButton(w, "Clear");
        EXPECT_EQ(text(), "");
        EXPECT_EQ(Messages().Prompts.size(), asked);
        PressButton(w, "Cancel");
    });
    form.Execute(*object);
    EXPECT_EQ(Dialogs().Requests.size(), 1u);  // the one save dialog, cancelled
}

}  // namespace

namespace {

// The formatting bar is read by its pictures: every button has one of its own and a hint naming it.
TEST_F(RichTextEditorTest, EveryToolButtonShowsItsOwnPictureAndAHint)
{
    std::vector<QImage> seen;
    int buttons = 0;
    for (QWidget* child : form.StandardToolBar->findChildren<QWidget*>()) {
        auto* button = dynamic_cast<TToolButton*>(child);
        if (!button || button->Style() == tbsSeparator || button->Style() == tbsDivider)
            continue;
        ++buttons;
        SCOPED_TRACE(button->Name());
        ASSERT_FALSE(button->Glyph().Empty());
        EXPECT_FALSE(button->Hint().empty());
        // The tool tip tells what the button does, not its name again.
        EXPECT_NE(button->toolTip().toStdString(), button->Caption());
        const QImage glyph = button->Glyph().Image();
        for (const QImage& other : seen)
            EXPECT_NE(glyph, other) << "looks like another button";
        seen.push_back(glyph);
    }
    EXPECT_EQ(buttons, 14);
    // The commands' buttons show the commands' hints.
    const std::pair<TToolButton*, const char*> commands[] = {
        {Find<TToolButton>(form, "FileNewButton"), "Create a new file"},
        {Find<TToolButton>(form, "CutButton"), "Delete selected item"},
        {Find<TToolButton>(form, "UndoButton"), "Undo the last action"},
    };
    for (const auto& [button, hint] : commands)
        EXPECT_EQ(button->toolTip().toStdString(), hint) << button->Name();
}

}  // namespace
