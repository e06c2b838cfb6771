/*
 * The dialog edits a rich text object's lines. The constructor builds the tool bar, the side
 * buttons, the ruler and the editor, and wires each control and shortcut to a command method.
 * Execute copies the object's lines into the editor through a memory stream, runs the dialog
 * modally and reports whether OK closed it; StoreInto then writes the edited RTF back. The text
 * edit's caret, selection and modification signals drive EditorSelectionChange and
 * ShowModifiedState, which mirror the current formatting into the controls. While that mirroring
 * runs, SyncingToolBar is set, so handlers that test it return early instead of reformatting the
 * text.
 */
#include "designer/RichTextBoxForm.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

#include "classlib/Application.h"
#include "classlib/ColorBox.h"
#include "classlib/Input.h"
#include "classlib/Panel.h"
#include "classlib/RtfReader.h"
#include "classlib/RtfWriter.h"
#include "classlib/StatusBar.h"
#include "classlib/StdLists.h"
#include "classlib/StdRichEdit.h"
#include "classlib/Streams.h"
#include "classlib/SysUtils.h"
#include "classlib/ToolBar.h"
#include "classlib/UpDown.h"
#include "designer/RichTextRules.h"
#include "designer/ToolGlyphs.h"
#include "objects/MyRichTextBox.h"
#include "platform/CodePage.h"
#include "platform/Files.h"

namespace {

// Each filter is a series of description and pattern pairs separated by bars; opening offers RTF
// and TXT together as the first choice, while saving has no combined entry.
constexpr const char* kOpenFilter = "All Text Files (*.RTF;*.TXT)|*.RTF;*.TXT|Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT";
constexpr const char* kSaveFilter = "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT";

}  // namespace

const TPropTable& TRichTextBoxForm::StaticProps() { return TDialogForm::StaticProps(); }

TRichTextBoxForm::TRichTextBoxForm(TComponent* owner)
    : TDialogForm(owner, "RichTextBoxForm", "RichText Editor", 660, 441, bsSizeable)
{
    SetWidth(668);
    SetHeight(468);
    setAcceptDrops(true);

    StatusBar = TDialogForm::Place(new TStatusBar(this), "StatusBar", 0, 0, 668, 19);
    // Panel 0 holds the caret position text and panel 1 the modified state; every command that
    // clears, loads or saves the text blanks panel 1.
    StatusBar->AddPanel(120);
    StatusBar->AddPanel(60);
    StatusBar->AddPanel(50);
    StatusBar->SetAlign(alBottom);

    StandardToolBar = TDialogForm::Place(new TToolBar(this), "StandardToolBar", 0, 0, 668, 29);
    StandardToolBar->SetFlat(true);
    StandardToolBar->SetShowHint(true);
    // Each button shows its picture, the main tool bars' where the command is the same. A command's
    // button carries the command's caption and hint, so its tool tip is the command's hint.
    auto button = [this](const char* name, const char* caption, const char* hint,
                         TToolButtonStyle style = tbsButton, const char* glyph = nullptr) {
        auto* b = new TToolButton(this);
        b->SetName(name);
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetStyle(style);
        if (style != tbsSeparator && style != tbsDivider) {
            // Without an explicit glyph name the button's own name is looked up; a null picture
            // leaves the glyph unset.
            const QImage picture = designer::ToolGlyph(glyph ? glyph : name);
            if (!picture.isNull())
                b->Glyph().SetImage(picture);
        }
        b->SetParent(StandardToolBar);
        return b;
    };
    button("FileNewButton", "&New", "Create a new file", tbsButton, "ToolButton_New")->OnClick = [this](TComponent*) { FileNewCmdExecute(); };
    button("FileOpenButton", "&Open...", "Open an existing file", tbsButton, "ToolButton_Open")->OnClick = [this](TComponent*) {
        FileOpenCmdExecute();
    };
    button("FileSaveAsButton", "Save &As...", "Save current file under a new name", tbsButton, "ToolButton_Save")->OnClick =
        [this](TComponent*) { FileSaveAsCmdExecute(); };
    button("ToolButton1", "", "", tbsSeparator);
    button("CutButton", "Cu&t", "Delete selected item")->OnClick = [this](TComponent*) { TextEdit().cut(); };
    button("CopyButton", "&Copy", "Copy selected item to clipboard", tbsButton, "ToolButton_Copy")->OnClick = [this](TComponent*) {
        TextEdit().copy();
    };
    button("PasteButton", "&Paste", "Paste contents of clipboard", tbsButton, "ToolButton_Paste")->OnClick = [this](TComponent*) {
        TextEdit().paste();
    };
    button("UndoButton", "&Undo", "Undo the last action")->OnClick = [this](TComponent*) { EditUndoCmdExecute(); };
    button("ToolButton2", "", "", tbsSeparator);
    FontName = TDialogForm::Place(new TComboBox(this), "FontName", 0, 0, 115, 21, StandardToolBar);
    FontName->SetStyle(csDropDownList);
    FontName->SetDropDownCount(10);
    FontName->SetHint("Font Name|Select font name");
    // The families are sorted case-insensitively and converted to ANSI; EditorSelectionChange
    // later finds the caret's font by exact string match against this list.
    TStrings fonts;
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    for (const QString& family : families)
        fonts.Add(platform::QStringToAnsi(family));
    FontName->SetItems(fonts);
    FontName->OnClick = [this](TComponent*) { FontNameChange(); };
    button("ToolButton3", "", "", tbsSeparator);
    FontSize = AddEdit("FontSize", 0, 0, 26, StandardToolBar);
    FontSize->SetHint("Font Size|Select font size");
    FontSize->OnChange = [this](TComponent*) { FontSizeChange(); };
    UpDown1 = TDialogForm::Place(new TUpDown(this), "UpDown1", 0, 0, 15, 21, StandardToolBar);
    // The up-down steps the associated size box between 0 and 100; FontSizeChange ignores a size
    // of 0, so reaching the minimum changes nothing.
    UpDown1->SetMin(0);
    UpDown1->SetMax(100);
    UpDown1->SetAssociate(FontSize);
    button("ToolButton4", "", "", tbsSeparator);
    ColorBox = TDialogForm::Place(new TColorBox(this), "ColorBox", 0, 0, 109, 22, StandardToolBar);
    ColorBox->OnChange = [this](TComponent*) { ColorBoxChange(); };
    button("ToolButton5", "", "", tbsSeparator);
    BoldButton = button("BoldButton", "B", "Bold", tbsCheck);
    ItalicButton = button("ItalicButton", "I", "Italic", tbsCheck);
    UnderlineButton = button("UnderlineButton", "U", "Underline", tbsCheck);
    // AllowAllUp lets each check button be released again, and the click hands the button itself
    // to StyleButtonClick, which reads its Down state.
    for (TToolButton* b : {BoldButton, ItalicButton, UnderlineButton}) {
        b->SetAllowAllUp(true);
        b->OnClick = [this, b](TComponent*) { StyleButtonClick(*b); };
    }
    button("ToolButton6", "", "", tbsDivider);
    LeftAlign = button("LeftAlign", "L", "Align Left", tbsCheck);
    CenterAlign = button("CenterAlign", "C", "Center", tbsCheck);
    RightAlign = button("RightAlign", "R", "Align Right", tbsCheck);
    // The tags follow AlignClick's mapping, 0 left, 1 right and anything else centre, so Center
    // carries 2; Grouped makes the three buttons exclusive.
    const std::pair<TToolButton*, int> aligns[] = {{LeftAlign, 0}, {CenterAlign, 2}, {RightAlign, 1}};
    for (const auto& [b, tag] : aligns) {
        b->SetGrouped(true);
        b->OnClick = [this, tag = tag](TComponent*) { AlignClick(tag); };
    }
    // Left is down at the start; EditorSelectionChange resets all three buttons from the caret's
    // paragraph once text is loaded.
    LeftAlign->SetDown(true);
    button("ToolButton7", "", "", tbsDivider);
    BulletsButton = button("BulletsButton", "*", "Bullets|Enter bullet mode", tbsCheck);
    BulletsButton->SetAllowAllUp(true);
    BulletsButton->OnClick = [this](TComponent*) { BulletsButtonClick(); };
    StandardToolBar->ArrangeButtons();

    auto* column = TDialogForm::Place(new TPanel(this), "Panel1", 0, 0, 101, 100);
    column->SetCaption("");
    column->SetBevelOuter(bvNone);
    column->SetAlign(alRight);
    Button1 = AddButton("Button1", "&OK", 13, 8, 75, 25, column);
    Button1->OnClick = [this](TComponent*) {
        // Only OK sets Accepted, so Cancel, Alt+X or closing the window makes Execute return
        // false.
        Accepted = true;
        CloseWith(mrOk);
    };
    Button2 = AddButton("Button2", "&Cancel", 13, 40, 75, 25, column);
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    Button3 = AddButton("Button3", "C&lear", 13, 88, 75, 25, column);
    // Clear runs the same command as New, so it empties the text without offering to save it.
    Button3->OnClick = [this](TComponent*) { FileNewCmdExecute(); };
    Button4 = AddButton("Button4", "Op&en...", 13, 120, 75, 25, column);
    Button4->OnClick = [this](TComponent*) { FileOpenCmdExecute(); };
    Button5 = AddButton("Button5", "&Saver As...", 13, 152, 75, 25, column);
    Button5->OnClick = [this](TComponent*) { FileSaveAsCmdExecute(); };
    SetDefaultButton(Button1);
    SetCancelButton(Button2);

    Ruler = TDialogForm::Place(new TPanel(this), "Ruler", 0, 0, 559, 28);
    Ruler->SetAlign(alTop);
    // The ruler's ticks are its caption: a hundred tab-and-bar pairs, left-justified.
    AnsiString ticks;
    for (int i = 0; i < 100; ++i)
        ticks += "\t|";
    Ruler->SetCaption(ticks);
    Ruler->SetAlignment(taLeftJustify);
    // These starting lefts only hold until EditorSelectionChange moves the three markers to the
    // values RulerMarkers computes.
    FirstInd = AddLabel("FirstInd", "v", 2, 0, Ruler);
    LeftInd = AddLabel("LeftInd", "^", 2, 14, Ruler);
    RightInd = AddLabel("RightInd", "^", 540, 14, Ruler);

    Editor = TDialogForm::Place(new TRichEdit(this), "Editor", 0, 0, 559, 380);
    Editor->SetAlign(alClient);
    Editor->SetScrollBars(ssBoth);
    Editor->SetReadOnly(false);
    QTextEdit& edit = TextEdit();
    SetEditorMargins();
    // Moving the caret and changing the selection both resync the tool bar; a change of the
    // modified flag updates only the status panel.
    QObject::connect(&edit, &QTextEdit::cursorPositionChanged, this, [this] { CallGuarded([this] { EditorSelectionChange(); }); });
    QObject::connect(&edit, &QTextEdit::selectionChanged, this, [this] { CallGuarded([this] { EditorSelectionChange(); }); });
    QObject::connect(edit.document(), &QTextDocument::modificationChanged, this,
                     [this] { CallGuarded([this] { ShowModifiedState(); }); });

    // The commands' shortcuts while the dialog is active.
    auto shortcut = [this](const char* keys, std::function<void()> run) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, this, [run] { CallGuarded(run); });
        addAction(action);
    };
    shortcut("Ctrl+N", [this] { FileNewCmdExecute(); });
    shortcut("Ctrl+O", [this] { FileOpenCmdExecute(); });
    // Ctrl+S goes through FileSaveCmdExecute, which always asks for a file name.
    shortcut("Ctrl+S", [this] { FileSaveCmdExecute(); });
    // Alt+X leaves Accepted false, like the Cancel button.
    shortcut("Alt+X", [this] { CloseWith(mrCancel); });

    TFont font;
    // A default class library font becomes the current font, so text typed into an empty editor
    // uses it.
    TextEdit().setCurrentFont(font.ToQFont());
    OnShow = [this](TComponent*) {
        // The status panels are filled and the editor focused each time the dialog is shown.
        ShowCaretPosition();
        ShowModifiedState();
        FocusOn(*Editor);
    };
}

// The first QTextEdit child of the rich edit is dereferenced without a check, so the rich edit
// must contain one.
QTextEdit& TRichTextBoxForm::TextEdit() const { return *Editor->findChild<QTextEdit*>(); }

// SaveRichText serializes the document, using the editor's font as the default font.
AnsiString TRichTextBoxForm::RichLines() const { return SaveRichText(Editor->Document(), Editor->Font()); }

bool TRichTextBoxForm::Execute(const TMRichTextBox& object)
{
    Accepted = false;
    TMemoryStream stream;
    object.SaveLinesToStream(stream);
    // The stream must be rewound after the object writes into it, or the editor would read from
    // its end.
    stream.Seek(0, TStream::soBeginning);
    Editor->LoadLinesFromStream(stream);
    SetEditorMargins();
    // Clearing the flag keeps the freshly loaded text from counting as a change, and
    // EditorSelectionChange then syncs the controls to it.
    Editor->Document().setModified(false);
    EditorSelectionChange();
    ShowModal();
    return Accepted;
}

void TRichTextBoxForm::StoreInto(TMRichTextBox& object) const
{
    // DataString is the document that page switches, saves and builds write; setting it also
    // loads the object's lines, so both hold the edited text.
    object.SetDataString(RichLines());
}

void TRichTextBoxForm::SetEditorMargins()
{
    // The margins live on the document's root frame, so Execute, New and LoadTextFile set them
    // again after replacing the text.
    QTextFrame* root = Editor->Document().rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setLeftMargin(6);
    format.setRightMargin(6);
    root->setFrameFormat(format);
}

void TRichTextBoxForm::FileNewCmdExecute()
{
    TextEdit().clear();
    SetEditorMargins();
    // The emptied editor counts as unmodified.
    Editor->Document().setModified(false);
    StatusBar->SetPanelText(1, "");
}

void TRichTextBoxForm::FileOpenCmdExecute()
{
    FileDialogOptions options;
    options.Filter = kOpenFilter;
    options.InitialDir = platform::ExecutableFolder();
    // The file is loaded only when the dialog is confirmed; the editor is made writable again in
    // either case.
    if (DialogService().OpenFile(options))
        LoadTextFile(options.FileName);
    Editor->SetReadOnly(false);
}

void TRichTextBoxForm::LoadTextFile(const AnsiString& fileName)
{
    std::string bytes;
    try {
        // A failed read is reported and returns before the document is touched.
        bytes = platform::ReadFileBytes(fileName);
    } catch (const std::exception& e) {
        Application_HandleException(e);  // the editor keeps its text
        return;
    }
    LoadRichText(Editor->Document(), bytes);
    SetEditorMargins();
    FocusOn(*Editor);
    // The loaded text counts as unmodified, and the controls are resynced to the new caret
    // position.
    Editor->Document().setModified(false);
    StatusBar->SetPanelText(1, "");
    EditorSelectionChange();
}

bool TRichTextBoxForm::FileSaveCmdExecute()
{
    // The document is always "Untitled": Save asks for a name.
    return FileSaveAsCmdExecute();
}

bool TRichTextBoxForm::FileSaveAsCmdExecute()
{
    FileDialogOptions options;
    options.Filter = kSaveFilter;
    options.InitialDir = platform::ExecutableFolder();
    if (!DialogService().SaveFile(options))
        return false;
    // An existing file is overwritten only on Yes; No and Cancel both return false with nothing
    // written.
    if (platform::FileExists(options.FileName) &&
        MessageService().MessageDlg("OK to overwrite " + options.FileName, mtConfirmation,
                                    MsgDlgButtons({mbYes, mbNo, mbCancel})) != mrYes)
        return false;
    try {
        platform::WriteFileBytes(options.FileName, RichLines());
    } catch (const std::exception& e) {
        // A failed write is reported and returns false while the modified flag stays set, so the
        // text still counts as changed.
        Application_HandleException(e);
        return false;
    }
    Editor->Document().setModified(false);
    StatusBar->SetPanelText(1, "");
    return true;
}

void TRichTextBoxForm::EditUndoCmdExecute() { TextEdit().undo(); }

bool TRichTextBoxForm::AskSaveChanges()
{
    // Returns true when the caller may replace the text: the text was unmodified, it was saved, or
    // the user answered No; Cancel or closing the prompt gives false.
    if (!Editor->Document().isModified())
        return true;
    switch (MessageService().MessageDlg("Save changes to " + DocumentName + "?", mtConfirmation,
                                        MsgDlgButtons({mbYes, mbNo, mbCancel}))) {
    case mrYes:
        // A save that does not happen keeps the text: the dropped file is not loaded over it.
        return FileSaveCmdExecute();
    case mrNo:
        return true;
    default:
        return false;
    }
}

void TRichTextBoxForm::FilesDropped(const std::vector<AnsiString>& files)
{
    // An empty list does nothing, and only the first file is loaded.
    if (files.empty())
        return;
    if (AskSaveChanges())
        LoadTextFile(files.front());
}

void TRichTextBoxForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted here; dropEvent keeps only the local files, so a drop of
    // remote URLs reaches FilesDropped as an empty list.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TRichTextBoxForm::dropEvent(QDropEvent* event)
{
    std::vector<AnsiString> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    // The lambda captures files by reference, which holds because CallGuarded runs it before this
    // frame returns.
    CallGuarded([&] { FilesDropped(files); });
}

void TRichTextBoxForm::EditorSelectionChange()
{
    SyncingToolBar = true;
    // Reset clears SyncingToolBar in its destructor, so the flag is cleared on every exit,
    // including one by an exception.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{SyncingToolBar};
    const QTextCursor cursor = TextEdit().textCursor();
    const rtf::Paragraph paragraph = rtf::ParagraphOf(cursor.block());
    // The indent markers move to the pixel lefts that RulerMarkers derives from the caret's
    // paragraph and the ruler's client width.
    const TRulerMarkers markers = RulerMarkers(paragraph, Ruler->ClientWidth());
    FirstInd->SetLeft(markers.First);
    LeftInd->SetLeft(markers.Left);
    RightInd->SetLeft(markers.Right);
    const QTextCharFormat format = cursor.charFormat();
    BoldButton->SetDown(format.fontWeight() >= QFont::Bold);
    ItalicButton->SetDown(format.fontItalic());
    UnderlineButton->SetDown(format.fontUnderline());
    BulletsButton->SetDown(paragraph.Bullet);
    // A point size of 0 means the character format sets none, so the editor's current font gives
    // it; lround rounds 10.5 to 11.
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : TextEdit().currentFont().pointSizeF();
    FontSize->SetText(std::to_string(static_cast<int>(std::lround(points))));
    const QStringList families = format.fontFamilies().toStringList();
    const AnsiString family = platform::QStringToAnsi(families.isEmpty() ? TextEdit().currentFont().family() : families.first());
    // The first exact match is selected; a family missing from the list leaves the previous
    // selection.
    for (int i = 0; i < FontName->Items().Count(); ++i)
        if (FontName->Items()[i] == family) {
            FontName->SetItemIndex(i);
            break;
        }
    // Only an explicit foreground colour updates the box; otherwise it keeps its last selection.
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        // The first named colour that looks the same, else the colour as the box's custom entry.
        TColor colour = FromQColor(format.foreground().color());
        for (const auto& [name, named] : ColorNames())
            if (ColorToRGB(named) == colour) {
                colour = named;
                break;
            }
        ColorBox->SetSelected(colour);
    }
    // Justified paragraphs show as left, having no button of their own.
    LeftAlign->SetDown(paragraph.Alignment == rtf::Align::Left || paragraph.Alignment == rtf::Align::Justify);
    RightAlign->SetDown(paragraph.Alignment == rtf::Align::Right);
    CenterAlign->SetDown(paragraph.Alignment == rtf::Align::Center);
    ShowCaretPosition();
}

void TRichTextBoxForm::ShowCaretPosition()
{
    QTextCursor cursor = TextEdit().textCursor();
    QTextCursor start(TextEdit().document());
    // The position is taken from the selection's start, so with a selection the panel shows where
    // it begins.
    start.setPosition(cursor.selectionStart());
    const int line = start.blockNumber() + 1;
    const int column = start.position() - start.block().position() + 1;
    StatusBar->SetPanelText(0, CaretPositionText(line, column));
}

void TRichTextBoxForm::ShowModifiedState()
{
    StatusBar->SetPanelText(1, Editor->Document().isModified() ? "Modified" : "");
}

void TRichTextBoxForm::MergeFormat(const QTextCharFormat& format)
{
    // With a selection it changes the selection; without, the text typed next.
    TextEdit().mergeCurrentCharFormat(format);
}

void TRichTextBoxForm::KeyDown(uint16_t& key, TShiftState shift)
{
    // isAncestorOf also holds for the size box itself, so focus on the box or on any widget inside
    // it counts; setting the key to 0 stops the default OK button.
    if (key == VK_RETURN && FontSize->isAncestorOf(QApplication::focusWidget())) {
        key = 0;
        FontSizeChange();
        TextEdit().setFocus(Qt::OtherFocusReason);
        return;
    }
    TDialogForm::KeyDown(key, shift);
}

void TRichTextBoxForm::FontNameChange()
{
    // An item index below 0 means no font is chosen, so nothing is applied.
    if (SyncingToolBar || FontName->ItemIndex() < 0)
        return;
    QTextCharFormat format;
    format.setFontFamilies({platform::AnsiToQString(FontName->Text())});
    MergeFormat(format);
}

void TRichTextBoxForm::FontSizeChange()
{
    if (SyncingToolBar)
        return;
    const int size = StrToInt(FontSize->Text());  // not a number: the conversion error, nothing changes
    // Zero and negative sizes are ignored.
    if (size <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    MergeFormat(format);
}

void TRichTextBoxForm::ColorBoxChange()
{
    QTextCharFormat format;
    format.setForeground(ToQColor(ColorBox->Selected()));
    MergeFormat(format);
}

void TRichTextBoxForm::StyleButtonClick(TToolButton& button)
{
    if (SyncingToolBar)
        return;
    QTextCharFormat format;
    // The button is identified by address; any button other than bold or italic sets underline.
    if (&button == BoldButton)
        format.setFontWeight(button.Down() ? QFont::Bold : QFont::Normal);
    else if (&button == ItalicButton)
        format.setFontItalic(button.Down());
    else
        format.setFontUnderline(button.Down());
    MergeFormat(format);
}

void TRichTextBoxForm::AlignClick(int tag)
{
    if (SyncingToolBar)
        return;
    // Tag 0 aligns left, 1 right and any other value centre.
    TextEdit().setAlignment(tag == 0 ? Qt::AlignLeft : tag == 1 ? Qt::AlignRight : Qt::AlignHCenter);
}

void TRichTextBoxForm::BulletsButtonClick()
{
    if (SyncingToolBar)
        return;
    QTextCursor cursor = TextEdit().textCursor();
    // Down turns the caret's paragraphs into a disc bulleted list; up removes the caret's block
    // from its list and sets its indent to 0, so the paragraph is not left indented.
    if (BulletsButton->Down()) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        cursor.createList(list);
    } else if (QTextList* list = cursor.currentList()) {
        list->remove(cursor.block());
        QTextBlockFormat block = cursor.blockFormat();
        block.setIndent(0);
        cursor.setBlockFormat(block);
    }
}
