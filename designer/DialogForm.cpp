/*
 * Supplies the base of the designer's dialogs and three helpers they use. The constructor sets up
 * a hidden, desktop-centred form that previews keys, and the Add helpers create controls owned by
 * the form and placed through Place. Because keys are previewed, KeyDown sees Enter and Esc before
 * the focused control and turns them into clicks of the default or cancel button through
 * ClickButton. DoClose runs only after the base close allows it: it always collects the letters
 * lost on the form's fields, and warns about them only when a modal dialog closes with OK.
 */
#include "designer/DialogForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "classlib/CodePageNotice.h"
#include "classlib/Graphics.h"
#include "classlib/Input.h"
#include "classlib/StdImage.h"

// The dialog stores no properties beyond the form's own.
const TPropTable& TDialogForm::StaticProps() { return TForm::StaticProps(); }

TDialogForm::TDialogForm(TComponent* owner, const AnsiString& name, const AnsiString& caption, int clientWidth,
                         int clientHeight, TFormBorderStyle border)
    : TForm(owner)
{
    SetName(name);
    SetCaption(caption);
    SetBorderStyle(border);
    SetPosition(poDesktopCenter);
    SetColor(clBtnFace);
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    SetVisible(false);
    // Without key preview a focused control would take Enter and Esc, and KeyDown would never see
    // them.
    SetKeyPreview(true);
}

void TDialogForm::SetDefaultButton(TButton* button)
{
    // The old button loses its default mark, so at most one button carries it; a null button just
    // clears it.
    if (defaultButton_)
        defaultButton_->SetDefault(false);
    defaultButton_ = button;
    if (button)
        button->SetDefault(true);
}

TButton* TDialogForm::AddButton(const AnsiString& name, const AnsiString& caption, int left, int top, int width,
                                int height, TWinControl* parent)
{
    auto* button = Place(new TButton(this), name, left, top, width, height, parent);
    button->SetCaption(caption);
    return button;
}

TLabel* TDialogForm::AddLabel(const AnsiString& name, const AnsiString& caption, int left, int top,
                              TWinControl* parent)
{
    auto* label = new TLabel(this);
    label->SetName(name);
    label->SetCaption(caption);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetParent(parent ? parent : this);
    return label;
}

TEdit* TDialogForm::AddEdit(const AnsiString& name, int left, int top, int width, TWinControl* parent)
{
    auto* edit = Place(new TEdit(this), name, left, top, width, 21, parent);
    edit->SetText("");
    return edit;
}

TCheckBox* TDialogForm::AddCheckBox(const AnsiString& name, const AnsiString& caption, int left, int top, int width,
                                    TWinControl* parent)
{
    auto* box = Place(new TCheckBox(this), name, left, top, width, 17, parent);
    box->SetCaption(caption);
    return box;
}

void TDialogForm::KeyDown(uint16_t& key, TShiftState shift)
{
    // A multi-line editor keeps Enter for its own new line, as a memo that wants returns does.
    const bool editorTakesEnter = qobject_cast<QTextEdit*>(QApplication::focusWidget()) ||
                                  qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) ||
                                  (QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() &&
                                   qobject_cast<QTextEdit*>(QApplication::focusWidget()->parentWidget()));
    // Enter maps to the default button unless a multi-line editor has focus, Esc maps to the
    // cancel button, and any other key maps to none.
    TButton* button = key == VK_RETURN ? (editorTakesEnter ? nullptr : defaultButton_)
                      : key == VK_ESCAPE ? cancelButton_
                                         : nullptr;
    // A disabled or hidden button leaves the key unchanged for the base handler.
    if (button && button->Enabled() && button->Visible()) {
        // Zeroing the key uses it up, so no other handler acts on it.
        key = 0;
        ClickButton(*button);
        return;
    }
    TForm::KeyDown(key, shift);
}

void TDialogForm::DoClose(TCloseAction& action)
{
    TForm::DoClose(action);
    // caNone means the close was refused, so the lost letters stay collected for the close that
    // does happen.
    if (action == caNone)
        return;
    const QString lost = TakeLettersLostOn(*this);
    if (Modal() && ModalResult() == mrOk)
        SayLettersTheCodePageLoses(lost);
}

void ClickButton(TButton& button)
{
    // A button with no inner Qt button is not clicked at all.
    if (auto* qt = button.findChild<QAbstractButton*>())
        qt->click();
}

void FocusOn(TWinControl& control)
{
    // The order is the focus proxy, then the first inner widget that accepts focus, then the
    // control itself.
    QWidget* target = &control;
    if (QWidget* proxy = control.focusProxy())
        target = proxy;
    else if (auto* inner = control.findChild<QWidget*>(); inner && inner->focusPolicy() != Qt::NoFocus)
        target = inner;
    target->setFocus(Qt::OtherFocusReason);
}

void ShowApplicationIconIn(TImage& image, int size)
{
    const QPixmap icon = QApplication::windowIcon().pixmap(size, size);
    // With no application icon, the picture control is left as it was.
    if (icon.isNull())
        return;
    // A PNG picture keeps the icon's transparent ground, which a bitmap would fill with black.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.toImage().save(&buffer, "PNG");
    TPNGObject graphic;
    graphic.ReadData(AnsiString(png.constData(), static_cast<size_t>(png.size())));
    image.Picture().SetGraphic(&graphic);
}
