#include "classlib/StdControls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Input.h"
#include "classlib/MouseReport.h"
#include "classlib/PropBuilders.h"
#include "platform/CodePage.h"
#include "platform/CodePageLetters.h"
#include "platform/ShownPath.h"

namespace {

const std::vector<AnsiString> kBorderStyleNames = {"bsNone", "bsSingle"};
const std::vector<AnsiString> kCharCaseNames = {"ecNormal", "ecUpperCase", "ecLowerCase"};
const std::vector<AnsiString> kCheckBoxStateNames = {"cbUnchecked", "cbChecked", "cbGrayed"};
const std::vector<AnsiString> kLeftRightNames = {"taLeftJustify", "taRightJustify"};

// What the Qt edit holds when the class library's limit is 0 (none).
constexpr int kUnlimitedLength = 32767;

// The classic colours for the parts the Qt style draws (faces, bevels, the white of boxes), so a
// control looks the same on every machine; text colours follow the control's font.
QPalette ClassicPalette()
{
    QPalette pal;
    pal.setColor(QPalette::Button, ToQColor(clBtnFace));
    pal.setColor(QPalette::Light, ToQColor(clBtnHighlight));
    pal.setColor(QPalette::Midlight, ToQColor(cl3DLight));
    pal.setColor(QPalette::Mid, ToQColor(clBtnShadow));
    pal.setColor(QPalette::Dark, ToQColor(clBtnShadow));
    pal.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
    pal.setColor(QPalette::Base, ToQColor(clWindow));
    pal.setColor(QPalette::Highlight, ToQColor(clHighlight));
    pal.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    return pal;
}

// A check box's or radio button's mark is drawn in the text role and its face in the base role:
// the mark stays the dark window text on the white face whatever colour the caption has (the
// caption is drawn in the window-text role, which follows the control's font), as the class
// library's boxes look, so a light caption on a dark page never hides a tick.
QPalette IndicatorPalette()
{
    QPalette pal = ClassicPalette();
    pal.setBrush(QPalette::Active, QPalette::Text, ToQColor(clWindowText));
    pal.setBrush(QPalette::Inactive, QPalette::Text, ToQColor(clWindowText));
    pal.setBrush(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    return pal;
}

// The control's side of a mouse message that its Qt widget has handled.
struct MouseReports {
    std::function<void(TMouseButton, TShiftState, int, int)> Down;
    std::function<void(TMouseButton, TShiftState, int, int)> Up;
    std::function<void(TShiftState, int, int)> Move;
    std::function<void()> DblClick;
};

// Lets the Qt widget handle each mouse event first and then reports it to the control. The event
// stays with the Qt widget: it never travels on to the control as a second message.
class MouseRelay : public QObject, private TMouseSink {
public:
    MouseRelay(QWidget* widget, QObject* control, MouseReports reports) : QObject(control), reports_(std::move(reports))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        QPointer<QObject> control(parent());
        watched->event(event);  // may run Click, which may free the control
        event->accept();
        if (control) {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            ReportMouseEvent(mouse, mouse.position().toPoint(), *this, control);
        }
        return true;
    }

private:
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override { reports_.Down(b, s, x, y); }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override { reports_.Up(b, s, x, y); }
    void MouseMove(TShiftState s, int x, int y) override { reports_.Move(s, x, y); }
    void DblClick() override { reports_.DblClick(); }

    MouseReports reports_;
};

// The text broken into lines at word ends so that each line fits the width.
QString WrapAtWords(const QString& text, const QFont& font, int width)
{
    if (width <= 0)
        return text;
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

// Upper or lower case, character by character, within the code page: a character whose other case
// the code page cannot hold stays as it is.
AnsiString ConvertCase(const AnsiString& text, TEditCharCase charCase)
{
    if (charCase == ecNormal)
        return text;
    AnsiString out;
    out.reserve(text.size());
    for (char c : text) {
        const QString s = platform::AnsiToQString(AnsiString(1, c));
        const AnsiString back = platform::QStringToAnsi(charCase == ecUpperCase ? s.toUpper() : s.toLower());
        out += back.size() == 1 && (back[0] != '?' || c == '?') ? back[0] : c;
    }
    return out;
}

// The class library's check box and radio button take a click anywhere in their bounds, beside the
// caption too; Qt's take it on the indicator and the caption's text only.
template <class QtButton>
class WholeBoundsButton : public QtButton {
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

TPropInfo PasswordCharProp()
{
    TPropInfo p;
    p.Name = "PasswordChar";
    p.Kind = TPropKind::Char;
    p.TypeName = "Char";
    p.Get = [](const TPersistent& o) { return TextValue::String(AnsiString(1, props::Self<TEdit>(o).PasswordChar())); };
    p.Set = [](TPersistent& o, const TextValue& v) {
        const AnsiString& s = props::AsString(v);
        if (s.size() != 1)
            props::InvalidValue();
        props::Self<TEdit>(o).SetPasswordChar(s[0]);
    };
    p.Default = TextValue::String(AnsiString(1, '\0'));
    return p;
}

}  // namespace

// ================================================================ TButtonControl

TButtonControl::TButtonControl(TComponent* owner, QAbstractButton* button) : TWinControl(owner), button_(button)
{
    button_->setParent(this);
    button_->setPalette(ClassicPalette());
    button_->setGeometry(QWidget::rect());
    new MouseRelay(button_, this,
                   {[this](TMouseButton b, TShiftState s, int x, int y) { MouseDown(b, s, x, y); },
                    [this](TMouseButton b, TShiftState s, int x, int y) { MouseUp(b, s, x, y); },
                    [this](TShiftState s, int x, int y) { MouseMove(s, x, y); }, [this] { DblClick(); }});
    QObject::connect(button_, &QAbstractButton::clicked, this, [this] { CallGuarded([&] { ButtonClicked(); }); });
}

TButtonControl::~TButtonControl() { delete button_; }

const TPropTable& TButtonControl::StaticProps() { return TWinControl::StaticProps(); }

void TButtonControl::SetWordWrap(bool value)
{
    wordWrap_ = value;
    ApplyCaption();
}

void TButtonControl::ApplyCaption()
{
    const QString caption = platform::AnsiToQString(Caption());
    button_->setText(wordWrap_ ? WrapAtWords(caption, button_->font(), CaptionWidth()) : caption);
}

QSize TButtonControl::FittingSize() const { return button_->sizeHint(); }

QWidget* TButtonControl::FocusWidget() { return button_; }

void TButtonControl::ApplyBounds()
{
    TWinControl::ApplyBounds();
    button_->setGeometry(QWidget::rect());
    if (wordWrap_)
        ApplyCaption();
}

void TButtonControl::FontChanged()
{
    TWinControl::FontChanged();
    if (wordWrap_)
        ApplyCaption();
}

TPropInfo TButtonControl::PropWordWrap()
{
    return props::Bool<TButtonControl>("WordWrap", PROP_ACCESS(TButtonControl, WordWrap), false);
}

// ================================================================ TButton

TButton::TButton(TComponent* owner) : TButtonControl(owner, new QPushButton)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

// The class library's published properties, in its order.
const TPropTable& TButton::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TButtonControl::StaticProps());
        t.Add(PropAnchors());
        t.Add(PropCaption());
        t.Add(PropConstraints());
        t.Add(props::Bool<TButton>("Default", PROP_ACCESS(TButton, Default), false));
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropVisible());
        t.Add(PropWordWrap());
        return t;
    }();
    return table;
}

void TButton::SetDefault(bool value)
{
    default_ = value;
    static_cast<QPushButton*>(Button())->setDefault(value);
}

int TButton::CaptionWidth() const
{
    return Button()->width() - 2 * Button()->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, Button());
}

// ================================================================ TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner, new WholeBoundsButton<QCheckBox>)
{
    Button()->setPalette(IndicatorPalette());
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

const TPropTable& TCheckBox::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TButtonControl::StaticProps());
        t.Add(props::Enum<TCheckBox>("Alignment", "TLeftRight", kLeftRightNames, PROP_ACCESS(TCheckBox, Alignment),
                                     taRightJustify));
        t.Add(PropAnchors());
        t.Add(PropCaption());
        t.Add(props::Bool<TCheckBox>("Checked", PROP_ACCESS(TCheckBox, Checked), false));
        t.Add(PropColor());
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(PropParentColor());
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(props::Enum<TCheckBox>("State", "TCheckBoxState", kCheckBoxStateNames, PROP_ACCESS(TCheckBox, State),
                                     cbUnchecked));
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropVisible());
        t.Add(PropWordWrap());
        return t;
    }();
    return table;
}

void TCheckBox::SetState(TCheckBoxState state)
{
    state_ = state;
    auto* box = static_cast<QCheckBox*>(Button());
    box->setTristate(state == cbGrayed);
    box->setCheckState(state == cbChecked ? Qt::Checked : state == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TCheckBox::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Button()->setLayoutDirection(value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

int TCheckBox::CaptionWidth() const
{
    const QStyle* style = Button()->style();
    return Button()->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Button()) -
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, Button());
}

void TCheckBox::ButtonClicked()
{
    // A click moves a grayed box on to checked, as the class library's toggle does.
    const Qt::CheckState qtState = static_cast<QCheckBox*>(Button())->checkState();
    SetState(qtState == Qt::Checked ? cbChecked : qtState == Qt::PartiallyChecked ? cbGrayed : cbUnchecked);
    Click();
}

// ================================================================ TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner, new WholeBoundsButton<QRadioButton>)
{
    Button()->setPalette(IndicatorPalette());
    Button()->setAutoExclusive(false);  // the group is the control's parent, kept by SetChecked
    SetBounds(0, 0, 113, 17);
    SetTabStop(false);
}

const TPropTable& TRadioButton::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TButtonControl::StaticProps());
        t.Add(props::Enum<TRadioButton>("Alignment", "TLeftRight", kLeftRightNames, PROP_ACCESS(TRadioButton, Alignment),
                                        taRightJustify));
        t.Add(PropAnchors());
        t.Add(PropCaption());
        t.Add(props::Bool<TRadioButton>("Checked", PROP_ACCESS(TRadioButton, Checked), false));
        t.Add(PropColor());
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(PropParentColor());
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        t.Add(PropTabStop());
        t.Add(PropVisible());
        t.Add(PropWordWrap());
        return t;
    }();
    return table;
}

void TRadioButton::SetChecked(bool value)
{
    Button()->setChecked(value);
    if (value == checked_)
        return;
    checked_ = value;
    SetTabStop(value);
    if (!value || !Parent())
        return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
            sibling->SetChecked(false);
}

void TRadioButton::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Button()->setLayoutDirection(value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

int TRadioButton::CaptionWidth() const
{
    const QStyle* style = Button()->style();
    return Button()->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, Button()) -
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, Button());
}

void TRadioButton::ButtonClicked()
{
    // A click on a checked radio button leaves it checked and is no click of the class library.
    if (checked_) {
        Button()->setChecked(true);
        return;
    }
    SetChecked(true);
    Click();
}

// ================================================================ TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner), edit_(new QLineEdit(this))
{
    edit_->setMaxLength(kUnlimitedLength);
    new MouseRelay(edit_, this,
                   {[this](TMouseButton b, TShiftState s, int x, int y) { MouseDown(b, s, x, y); },
                    [this](TMouseButton b, TShiftState s, int x, int y) { MouseUp(b, s, x, y); },
                    [this](TShiftState s, int x, int y) { MouseMove(s, x, y); }, [this] { DblClick(); }});
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this] { CallGuarded([&] { TextEdited(); }); });
    SetColor(clWindow);
    ApplyEditColor();  // TControl's constructor applied the rest
    SetBounds(0, 0, 121, 25);
    SetTabStop(true);
}

TEdit::~TEdit() { delete edit_; }

const TPropTable& TEdit::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAnchors());
        t.Add(props::Bool<TEdit>("AutoSize", PROP_ACCESS(TEdit, AutoSize), true));
        t.Add(props::Enum<TEdit>("BorderStyle", "TBorderStyle", kBorderStyleNames, PROP_ACCESS(TEdit, BorderStyle),
                                 bsSingle));
        t.Add(props::Enum<TEdit>("CharCase", "TEditCharCase", kCharCaseNames, PROP_ACCESS(TEdit, CharCase), ecNormal));
        t.Add(PropColor());
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(props::Int<TEdit>("MaxLength", PROP_ACCESS(TEdit, MaxLength), 0));
        t.Add(PropParentColor(false));
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PasswordCharProp());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropText());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TEdit::SetAutoSize(bool value)
{
    autoSize_ = value;
    AdjustHeight();
}

void TEdit::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    edit_->setFrame(value != bsNone);
    AdjustHeight();
}

void TEdit::SetCharCase(TEditCharCase value)
{
    charCase_ = value;
    SetText(ConvertCase(Text(), value));
}

void TEdit::SetMaxLength(int value)
{
    maxLength_ = value;
    edit_->setMaxLength(value > 0 ? std::min(value, kUnlimitedLength) : kUnlimitedLength);
}

void TEdit::SetPasswordChar(char value)
{
    passwordChar_ = value;
    if (value == 0) {
        edit_->setEchoMode(QLineEdit::Normal);
        edit_->setStyleSheet(QString());
        return;
    }
    const QString shown = platform::AnsiToQString(AnsiString(1, value));
    edit_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(shown.isEmpty() ? 42 : shown[0].unicode()));
    edit_->setEchoMode(QLineEdit::Password);
}

void TEdit::SetHoldsHostPath(bool value)
{
    if (value == holdsHostPath_)
        return;
    holdsHostPath_ = value;
    edit_->setText(ShownEditText(Text()));
}

QString TEdit::ShownEditText(const AnsiString& text) const
{
    return holdsHostPath_ ? platform::ShownText(text) : platform::AnsiToQString(text);
}

QWidget* TEdit::FocusWidget() { return edit_; }

void TEdit::ApplyBounds()
{
    TWinControl::ApplyBounds();
    edit_->setGeometry(QWidget::rect());
}

void TEdit::TextChanged()
{
    const QString text = ShownEditText(Text());
    if (edit_->text() != text)
        edit_->setText(text);
    if (OnChange)
        OnChange(this);
}

void TEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    ApplyEditColor();
}

void TEdit::ApplyEditColor()
{
    QPalette pal = ClassicPalette();
    pal.setColor(QPalette::Base, ToQColor(Color()));
    edit_->setPalette(pal);
}

void TEdit::FontChanged()
{
    TWinControl::FontChanged();
    AdjustHeight();
}

void TEdit::ParentChanged() { AdjustHeight(); }

// The class library sizes an edit with a single border to the font's cell height plus the border
// and margins (8 pixels), from the moment the edit has a window on a parent.
void TEdit::AdjustHeight()
{
    if (!autoSize_ || borderStyle_ != bsSingle || !Parent() || Loading())
        return;
    SetHeight(QFontMetrics(Font().ToQFont()).height() + 8);
}

QString TEdit::TakeLettersLost() { return std::exchange(lettersLost_, QString()); }

void TEdit::TextEdited()
{
    const QString typedText = edit_->text();
    const AnsiString typed = holdsHostPath_ ? platform::HostText(typedText) : platform::QStringToAnsi(typedText);
    const AnsiString text = ConvertCase(typed, charCase_);
    const QString shown = ShownEditText(text);
    if (shown != typedText) {
        // Earlier lost letters already show as "?", so only the newly typed ones are found here.
        if (!holdsHostPath_)
            lettersLost_ = platform::CharactersOutsideCodePage(lettersLost_ + typedText);
        const int cursor = edit_->cursorPosition();
        edit_->setText(shown);
        edit_->setCursorPosition(cursor);
    }
    SetText(text);
}
