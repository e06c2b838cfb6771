/*
 * Builds a multi-line text control over an inner QTextEdit that fills the memo and takes its
 * focus. Each property setter stores the value in a field and pushes it onto the editor or its
 * document, so the getters never read back from Qt. Lines are read from and written to the
 * document's paragraphs, converted through the code page or as host paths depending on
 * showsHostPaths_, and TMemoStrings sends the form's "Lines.Strings" through those same calls. A
 * MouseRelay filter on the editor's viewport turns Qt mouse events into the memo's mouse and click
 * reports. The property entries at the end assemble the published table that the memo and the rich
 * edit share.
 */
#include "classlib/StdMemo.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "classlib/Application.h"
#include "classlib/Input.h"
#include "classlib/MouseReport.h"
#include "classlib/TextColor.h"
#include "classlib/PropBuilders.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"

namespace {

const std::vector<AnsiString> kMemoBorderStyleNames = {"bsNone", "bsSingle"};
// Names in the order of TScrollStyle's values, with ssNone first.
const std::vector<AnsiString> kScrollStyleNames = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
const std::vector<AnsiString> kAlignmentNamesOfMemo = {"taLeftJustify", "taRightJustify", "taCenter"};

// Room between the border and the text, as the class library's edit controls leave it.
constexpr int kTextMargin = 2;

}  // namespace

// Lets the editor's viewport handle each mouse event first and then reports it to the memo in the
// memo's coordinates. A left press and release inside the memo is a click, reported before the release.
class TCustomMemo::MouseRelay : public QObject, private TMouseSink {
public:
    // The relay is the memo's QObject child, so Qt deletes it with the memo. The filter sits on
    // the viewport because that is the widget where a QTextEdit receives its mouse events.
    MouseRelay(TCustomMemo& memo, QWidget* viewport) : QObject(&memo), memo_(memo)
    {
        viewport->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Only the four mouse event types are taken; every other event goes on to the viewport
        // untouched.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        // The viewport handles the event first, so the caret and selection move as usual.
        // Returning true afterwards keeps Qt from delivering the same event a second time.
        watched->event(event);
        event->accept();
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // The position is mapped from the viewport into the memo's coordinates, so the reported
        // point counts the frame around the text.
        ReportMouseEvent(mouse, static_cast<QWidget*>(watched)->mapTo(&memo_, mouse.position().toPoint()), *this, &memo_);
        return true;
    }

private:
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override { memo_.MouseDown(b, s, x, y); }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override { memo_.MouseUp(b, s, x, y); }
    void MouseMove(TShiftState s, int x, int y) override { memo_.MouseMove(s, x, y); }
    void DblClick() override { memo_.DblClick(); }
    // Once a left press sets it, it stays set until the next left release; presses of other
    // buttons leave it as it is.
    void Pressed(TMouseButton button, const QPoint&) override { pressed_ = pressed_ || button == mbLeft; }
    void Released(TMouseButton button, const QPoint& p) override
    {
        // A left release outside the memo's rectangle ends the press without a click, so pressing,
        // dragging out and letting go does not click.
        const bool click = button == mbLeft && pressed_ && memo_.rect().contains(p);
        if (button == mbLeft)
            pressed_ = false;
        if (click)
            memo_.Click();
    }

    TCustomMemo& memo_;
    bool pressed_ = false;
};

const TPropTable& TMemoStrings::StaticProps()
{
    // Built once. The TStrings "Strings" entry is copied with its name, kind and flags, and only
    // its getter and setter are replaced so that they go through the memo.
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        TPropInfo strings = *TStrings::StaticProps().Find("Strings");
        strings.Get = [](const TPersistent& o) {
            return TextValue::StringList(props::Self<TMemoStrings>(o).Memo().Lines().Lines);
        };
        strings.Set = [](TPersistent& o, const TextValue& v) {
            TStrings lines;
            // A scratch list is parsed with TStrings' own setter, so a bad value is rejected in
            // the same way before the memo's text changes.
            TStrings::StaticProps().Find("Strings")->Set(lines, v);
            props::Self<TMemoStrings>(o).Memo().SetLines(lines);
        };
        t.Add(strings);
        return t;
    }();
    return table;
}

TCustomMemo::TCustomMemo(TComponent* owner) : TWinControl(owner), editor_(new QTextEdit(this))
{
    // Plain text only: pasted formatted text arrives as its bare characters. TRichEdit turns this
    // back on.
    editor_->setAcceptRichText(false);
    editor_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    editor_->setLineWidth(2);
    editor_->document()->setDocumentMargin(kTextMargin);
    // Both bars start off, which matches the ssNone default held in scrollBars_.
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The relay needs no field because the memo owns it as its parent.
    new MouseRelay(*this, editor_->viewport());
    SetColor(clWindow);
    // TControl's constructor applied the memo's own colour and font; the editor takes its part,
    // in one palette.
    ApplyEditorLooks(true, true);
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
}

TCustomMemo::~TCustomMemo() { delete editor_; }

QTextDocument& TCustomMemo::Document() const { return *editor_->document(); }

TStrings TCustomMemo::Lines() const
{
    TStrings lines;
    // A QTextBlock's length counts its closing separator, so a length of 1 is an empty paragraph.
    // For example, "a\nb\n" gives the blocks "a", "b" and "", and yields two lines. An empty
    // document has one empty block and yields no lines.
    for (QTextBlock b = Document().begin(); b.isValid(); b = b.next()) {
        if (!b.next().isValid() && b.length() <= 1)
            break;  // the empty paragraph after the last line end
        // Line breaks inside one paragraph (Qt's LineSeparator) split it into separate lines.
        for (const QString& line : b.text().split(QChar::LineSeparator))
            lines.Add(showsHostPaths_ ? platform::HostText(line) : platform::QStringToAnsi(line));
    }
    return lines;
}

void TCustomMemo::SetLines(const TStrings& lines)
{
    QString text;
    for (const AnsiString& line : lines.Lines)
        text += (showsHostPaths_ ? platform::ShownText(line) : platform::AnsiToQString(line)) + QLatin1Char('\n');
    editor_->setPlainText(text);
}

void TCustomMemo::AddLine(const AnsiString& line)
{
    QTextCursor cursor(&Document());
    // Moving to End lands in the empty paragraph left by the last '\n'. The new line fills that
    // paragraph and its own '\n' opens the next one, which keeps the shape that SetLines produces.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText((showsHostPaths_ ? platform::ShownText(line) : platform::AnsiToQString(line)) + QLatin1Char('\n'));
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
    // After the caret is made visible, the vertical bar is put at its maximum so the view rests at
    // the bottom of the text.
    editor_->verticalScrollBar()->setValue(editor_->verticalScrollBar()->maximum());
}

void TCustomMemo::SetAlignment(TAlignment value)
{
    alignment_ = value;
    QTextOption option = Document().defaultTextOption();
    // The default text option applies to every paragraph. Any value other than taCenter or
    // taRightJustify shows the text left-aligned.
    option.setAlignment(value == taCenter ? Qt::AlignHCenter : value == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
    Document().setDefaultTextOption(option);
}

void TCustomMemo::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    // Any style other than bsNone gets the same sunken panel that the constructor sets.
    editor_->setFrameStyle(value == bsNone ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
}

void TCustomMemo::SetReadOnly(bool value)
{
    readOnly_ = value;
    editor_->setReadOnly(value);
}

void TCustomMemo::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    // Each bar is either always shown or always hidden; ssBoth, for example, turns both on.
    const bool horizontal = value == ssHorizontal || value == ssBoth;
    const bool vertical = value == ssVertical || value == ssBoth;
    editor_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TCustomMemo::SetWordWrap(bool value)
{
    wordWrap_ = value;
    // True wraps at the editor's width. False keeps each paragraph on one line, which needs the
    // horizontal bar to reach the end of a long line.
    editor_->setLineWrapMode(value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

// Focus goes to the inner editor so that keystrokes reach the text.
QWidget* TCustomMemo::FocusWidget() { return editor_; }

void TCustomMemo::ApplyBounds()
{
    // The base class resizes the memo first, so rect() below already has the new size.
    TWinControl::ApplyBounds();
    editor_->setGeometry(QWidget::rect());
}

void TCustomMemo::ColorChanged()
{
    // The base class applies the colour to the memo itself; only the colour part then goes to the
    // editor, and the editor's font is left alone.
    TWinControl::ColorChanged();
    ApplyEditorLooks(true, false);
}

void TCustomMemo::FontChanged()
{
    // The base class applies the font to the memo itself; only the font part then goes to the
    // editor, and the background shades are left alone.
    TWinControl::FontChanged();
    ApplyEditorLooks(false, true);
}

void TCustomMemo::ApplyEditorLooks(bool color, bool font)
{
    // Starts from the editor's current palette, so any role not set here keeps its value.
    QPalette pal = editor_->palette();
    if (color) {
        // Base is the text area's background. The four shades that follow are used to draw the
        // sunken frame.
        pal.setColor(QPalette::Base, ToQColor(Color()));
        pal.setColor(QPalette::Light, ToQColor(clBtnHighlight));
        pal.setColor(QPalette::Midlight, ToQColor(cl3DLight));
        pal.setColor(QPalette::Dark, ToQColor(clBtnShadow));
        pal.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
    }
    if (font)
        SetTextColor(pal, ToQColor(Font().Color));
    editor_->setPalette(pal);
    // The font itself goes to the editor separately, since the palette carries only its colour.
    if (font)
        editor_->setFont(Font().ToQFont());
}

TPropInfo TCustomMemo::PropAlignment()
{
    // Each entry's default matches the field's initial value in the header.
    return props::Enum<TCustomMemo>("Alignment", "TAlignment", kAlignmentNamesOfMemo,
                                    PROP_ACCESS(TCustomMemo, Alignment), taLeftJustify);
}

TPropInfo TCustomMemo::PropBorderStyle()
{
    return props::Enum<TCustomMemo>("BorderStyle", "TBorderStyle", kMemoBorderStyleNames,
                                    PROP_ACCESS(TCustomMemo, BorderStyle), bsSingle);
}

TPropInfo TCustomMemo::PropLines()
{
    // The entry points to lines_, whose Strings entry reads and writes the memo's document, so a
    // loaded form sets the text through SetLines.
    return props::Object<TCustomMemo>("Lines", "TStrings", [](TCustomMemo& c) { return &c.lines_; });
}

TPropInfo TCustomMemo::PropReadOnly()
{
    return props::Bool<TCustomMemo>("ReadOnly", PROP_ACCESS(TCustomMemo, ReadOnly), false);
}

TPropInfo TCustomMemo::PropScrollBars()
{
    return props::Enum<TCustomMemo>("ScrollBars", "TScrollStyle", kScrollStyleNames,
                                    PROP_ACCESS(TCustomMemo, ScrollBars), ssNone);
}

TPropInfo TCustomMemo::PropWordWrap()
{
    return props::Bool<TCustomMemo>("WordWrap", PROP_ACCESS(TCustomMemo, WordWrap), true);
}

// TCustomMemo publishes nothing of its own; its table is TWinControl's, and the published tables
// are built on top of it.
const TPropTable& TCustomMemo::StaticProps() { return TWinControl::StaticProps(); }

const TPropTable& TMemo::StaticProps()
{
    // Built once, on first use.
    static const TPropTable table = PublishedMemoProps();
    return table;
}

TPropTable TCustomMemo::PublishedMemoProps(const std::optional<TPropInfo>& borderWidth)
{
    TPropTable t(&TCustomMemo::StaticProps());
    t.Add(PropAlign());
    t.Add(PropAlignment());
    t.Add(PropAnchors());
    t.Add(PropBorderStyle());
    // Only the rich edit passes this entry, and it lands right after BorderStyle to keep the
    // published order.
    if (borderWidth)
        t.Add(*borderWidth);
    t.Add(PropColor());
    t.Add(PropConstraints());
    t.Add(PropEnabled());
    t.Add(PropFont());
    t.Add(PropLines());
    t.Add(PropParentColor(false));
    t.Add(PropParentFont());
    t.Add(PropParentShowHint());
    t.Add(PropReadOnly());
    t.Add(PropScrollBars());
    t.Add(PropShowHint());
    t.Add(PropTabOrder());
    t.Add(PropTabStop(true));
    t.Add(PropVisible());
    t.Add(PropWordWrap());
    return t;
}
