/*
 * Implements the list box and the combo box over a QListWidget and a QComboBox. EntryDelegate
 * sends the painting of every Qt row to TCustomListControl::PaintItem, which prepares a TCanvas
 * and passes it to DrawItem or to the default text drawing. TListMouseRelay filters the Qt
 * widget's mouse and key events: it forwards each one to the widget first and then reports it to
 * the control. The entry texts live in items_, and every change to them ends in EntriesChanged,
 * which refills the Qt widget with its signals blocked. The combo box keeps Text and the chosen
 * entry in step in both directions: followingSelection_ stops a text taken from the selection from
 * choosing an entry again, and a stored ItemIndex waits in pendingIndex_ until Loaded.
 */
#include "classlib/StdLists.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <algorithm>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Canvas.h"
#include "classlib/DropDownRows.h"
#include "classlib/Input.h"
#include "classlib/MouseReport.h"
#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"
#include "platform/CodePage.h"
#include "platform/CodePageLetters.h"

namespace {

// Each name sits at its enum's ordinal, so the order must match TListBoxStyle (and, below,
// TComboBoxStyle and TBorderStyle).
const std::vector<AnsiString> kListBoxStyleNames = {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable",
                                                    "lbVirtual", "lbVirtualOwnerDraw"};
const std::vector<AnsiString> kComboBoxStyleNames = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                     "csOwnerDrawVariable"};
const std::vector<AnsiString> kListBorderStyleNames = {"bsNone", "bsSingle"};

// Frame of a combo box above and below its face, as the class library sizes it.
constexpr int kComboFrame = 3;
// The standard entry and face height add this to the font's height.
constexpr int kStandardEntryPadding = 2;

// Starts from the widget's own palette and overrides only the listed roles. The entry area takes
// the control's colour, the bevel roles take the 3D system colours and the selection roles take
// the highlight colours.
QPalette ListPalette(const QPalette& base, TColor color)
{
    QPalette pal = base;
    pal.setColor(QPalette::Base, ToQColor(color));
    pal.setColor(QPalette::Window, ToQColor(color));
    pal.setColor(QPalette::Button, ToQColor(clBtnFace));
    pal.setColor(QPalette::Light, ToQColor(clBtnHighlight));
    pal.setColor(QPalette::Midlight, ToQColor(cl3DLight));
    pal.setColor(QPalette::Dark, ToQColor(clBtnShadow));
    pal.setColor(QPalette::Mid, ToQColor(clBtnShadow));
    pal.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
    pal.setColor(QPalette::Highlight, ToQColor(clHighlight));
    pal.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    return pal;
}

// Paints every entry of a Qt view through the control.
class EntryDelegate : public QStyledItemDelegate {
public:
    // extra_ is ORed into the state of every row this delegate paints, on top of the bits read
    // from Qt's option.
    EntryDelegate(TCustomListControl& control, QObject* parent, TOwnerDrawState extra = 0)
        : QStyledItemDelegate(parent), control_(control), extra_(extra)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Maps Qt's row state to owner-draw bits. For example, a selected row with focus gets
        // OwnerDrawBit(odSelected) | OwnerDrawBit(odFocused) = 1 | 16 = 17.
        TOwnerDrawState state = extra_;
        if (option.state & QStyle::State_Selected)
            state |= OwnerDrawBit(odSelected);
        if (option.state & QStyle::State_HasFocus)
            state |= OwnerDrawBit(odFocused);
        if (!(option.state & QStyle::State_Enabled))
            state |= OwnerDrawBit(odDisabled);
        // The painter is saved and restored around the control's drawing, so whatever that drawing
        // changes on it does not carry into the next row.
        painter->save();
        CallGuarded([&] { control_.PaintItem(*painter, index.row(), option.rect, state); });
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row gets the control's EntryHeight whatever its content; the width comes from the
        // view's option.
        return QSize(option.rect.width(), control_.EntryHeight());
    }

private:
    TCustomListControl& control_;
    TOwnerDrawState extra_;
};

}  // namespace

// Lets the Qt widget handle each mouse event first and then reports it to the control in the
// control's coordinates. For a list box, a left press on an entry followed by its release is a
// click, reported before the release; a key that moves the selection is one too.
class TListMouseRelay : public QObject, private TMouseSink {
public:
    // The relay is the control's QObject child, so it lives as long as the control. A list box
    // passes its viewport for the mouse and the list itself for keys. A combo box passes no key
    // list, so it only relays mouse events, and none of its presses counts as being on an entry.
    TListMouseRelay(TCustomListControl& control, QWidget* mouseWidget, QListWidget* keyList)
        : QObject(&control), control_(control), keyList_(keyList)
    {
        mouseWidget->installEventFilter(this);
        if (keyList)
            keyList->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Forward sends the event again while the filter is still installed; returning false here
        // lets that second delivery through to the widget.
        if (forwarding_)
            return false;
        const QEvent::Type type = event->type();
        if (keyList_ && watched == keyList_ && type == QEvent::KeyPress)
            return Key(*static_cast<QKeyEvent*>(event));
        // Any event other than a key press on the list or a mouse event passes through unchanged.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        if (watched == keyList_)
            return false;  // the list's own mouse events come from its viewport
        auto* widget = static_cast<QWidget*>(watched);
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // Measured before the widget handles the event. itemAt takes viewport coordinates, which
        // is what the mouse widget of a list box supplies.
        const bool onEntry = keyList_ && keyList_->itemAt(mouse.position().toPoint()) != nullptr;
        // If handling the event destroyed the widget, nothing is reported, but the event still
        // counts as handled.
        QPointer<QObject> alive(widget);
        Forward(widget, event);
        event->accept();
        if (alive) {
            // Read by Pressed while ReportMouseEvent runs, so it must be set before the report.
            pressOnEntry_ = onEntry;
            ReportMouseEvent(mouse, widget->mapTo(&control_, mouse.position().toPoint()), *this, &control_);
        }
        // The widget has already had the event through Forward; returning true keeps Qt from
        // delivering it a second time.
        return true;
    }

private:
    // A key counts as a click only when it moves the current row to a real entry. For example,
    // Down on row 2 going to row 3 clicks, while Down on the last row, which leaves the row
    // unchanged, does not. The alive check skips the click if handling the key destroyed the
    // control.
    bool Key(QKeyEvent& event)
    {
        const int before = keyList_->currentRow();
        QPointer<QObject> alive(&control_);
        Forward(keyList_, &event);
        if (alive && keyList_->currentRow() != before && keyList_->currentRow() >= 0)
            CallGuarded([&] { control_.UserClick(); });
        return true;
    }

    // The event goes to the widget through every other filter (a scroll area handles its
    // viewport's events in one), while this relay lets it pass.
    void Forward(QObject* receiver, QEvent* event)
    {
        // Set only for the length of the send, so only the re-entrant delivery of this very event
        // bypasses the filter.
        forwarding_ = true;
        QCoreApplication::sendEvent(receiver, event);
        forwarding_ = false;
    }

    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override { control_.MouseDown(b, s, x, y); }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override { control_.MouseUp(b, s, x, y); }
    void MouseMove(TShiftState s, int x, int y) override { control_.MouseMove(s, x, y); }
    void DblClick() override { control_.DblClick(); }
    // Pressed records whether the left press began on an entry, and Released clicks only in that
    // case and then clears the flag. A press on empty space that is released over an entry is
    // therefore no click.
    void Pressed(TMouseButton button, const QPoint&) override
    {
        if (button == mbLeft)
            pressedOnEntry_ = pressOnEntry_;
    }
    void Released(TMouseButton button, const QPoint&) override
    {
        if (button == mbLeft && pressedOnEntry_) {
            pressedOnEntry_ = false;
            control_.UserClick();
        }
    }

    TCustomListControl& control_;
    QListWidget* keyList_;
    bool pressOnEntry_ = false;    // the event being reported is over an entry
    bool pressedOnEntry_ = false;  // the left button went down over an entry
    bool forwarding_ = false;
};

// ================================================================ TListControlStrings

const TPropTable& TListControlStrings::StaticProps()
{
    // Built once. It copies TStrings' Strings entry and redirects its accessors to the control.
    // Reading returns the control's entries. Writing parses into a temporary TStrings through
    // TStrings' own setter and hands the result to SetItems, so sorting and the widget refill both
    // apply.
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        TPropInfo strings = *TStrings::StaticProps().Find("Strings");
        strings.Get = [](const TPersistent& o) {
            return TextValue::StringList(props::Self<TListControlStrings>(o).Control().Items().Lines);
        };
        strings.Set = [](TPersistent& o, const TextValue& v) {
            TStrings lines;
            TStrings::StaticProps().Find("Strings")->Set(lines, v);
            props::Self<TListControlStrings>(o).Control().SetItems(lines);
        };
        t.Add(strings);
        return t;
    }();
    return table;
}

// ================================================================ TCustomListControl

TCustomListControl::TCustomListControl(TComponent* owner) : TWinControl(owner) {}

// The list control publishes nothing of its own; the derived classes add their properties in their
// own tables.
const TPropTable& TCustomListControl::StaticProps() { return TWinControl::StaticProps(); }

// stable_sort keeps entries that compare equal in their given order. For example, "b", "B", "a"
// becomes "a", "b", "B". EntriesChanged then refills the widget, which in both derived classes
// leaves no entry selected.
void TCustomListControl::SetItems(const TStrings& items)
{
    items_.Lines = items.Lines;
    // Sorted entries compare as text in the code page, letter case ignored.
    if (sorted_)
        std::stable_sort(items_.Lines.begin(), items_.Lines.end(),
                         [](const AnsiString& a, const AnsiString& b) { return AnsiCompareText(a, b) < 0; });
    EntriesChanged();
}

// Turning Sorted off keeps the present order; turning it on sorts the present entries once through
// SetItems.
void TCustomListControl::SetSorted(bool value)
{
    if (value == sorted_)
        return;
    sorted_ = value;
    if (sorted_)
        SetItems(TStrings(items_));
}

void TCustomListControl::SetItemHeight(int value)
{
    // A value below 1 or an unchanged value leaves the height and the widget untouched.
    if (value < 1 || value == itemHeight_)
        return;
    itemHeight_ = value;
    EntriesChanged();
}

// In the standard styles the height follows the font: a font 13 pixels high gives entries 15
// pixels high.
int TCustomListControl::EntryHeight() const
{
    if (OwnerDrawn())
        return itemHeight_;
    return QFontMetrics(Font().ToQFont()).height() + kStandardEntryPadding;
}

// Returns 0 for an out-of-range index. For example, a text 50 pixels wide needs 54.
int TCustomListControl::EntryWidth(int index) const
{
    if (OwnerDrawn() || index < 0 || index >= items_.Count())
        return 0;
    // The default drawing starts 2 pixels into the entry; as much room stays after the text.
    return QFontMetrics(Font().ToQFont()).horizontalAdvance(platform::AnsiToQString(items_[index])) + 4;
}

// Disabled takes precedence over selected, so a disabled selected entry is grey text on the
// control's colour (on the button face for the combo box's face) rather than highlighted.
void TCustomListControl::PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state)
{
    TCanvas canvas(painter);
    canvas.Font = Font();
    canvas.Brush = TBrush{Color(), bsSolid};
    if (state & OwnerDrawBit(odDisabled)) {
        // Disabled, the entries are grey whatever the font's colour, and a drop-down list's face
        // lies on the button face, as a disabled edit's text does.
        canvas.Font.Color = clGrayText;
        if (state & OwnerDrawBit(odComboBoxEdit))
            canvas.Brush.Color = clBtnFace;
    } else if (state & OwnerDrawBit(odSelected)) {
        canvas.Brush.Color = clHighlight;
        canvas.Font.Color = clHighlightText;
    }
    if (OwnerDrawn())
        DrawItem(canvas, index, rect, state);
    else
        DrawDefaultItem(canvas, index, rect);
}

// OnDrawItem is used only when it is set and the style is owner-drawn; otherwise the default
// drawing runs, so an owner-drawn style without a handler still shows its texts.
void TCustomListControl::DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState state)
{
    if (OnDrawItem && OwnerDrawn())
        OnDrawItem(canvas, index, rect, state);
    else
        DrawDefaultItem(canvas, index, rect);
}

void TCustomListControl::DrawDefaultItem(TCanvas& canvas, int index, const QRect& rect)
{
    // The rectangle is filled with the canvas brush first. An index outside the entries gets only
    // the fill.
    canvas.FillRect(rect);
    if (index >= 0 && index < items_.Count())
        canvas.TextOut(rect.left() + 2, rect.top(), items_[index]);
}

void TCustomListControl::UserClick() { Click(); }

TPropInfo TCustomListControl::PropItemHeight()
{
    return props::Int<TCustomListControl>("ItemHeight", PROP_ACCESS(TCustomListControl, ItemHeight));
}

TPropInfo TCustomListControl::PropItems()
{
    // Items is published as the itemsProperty_ sub-object, whose Strings property reads and writes
    // this control's entries.
    return props::Object<TCustomListControl>("Items", "TStrings",
                                             [](TCustomListControl& c) { return &c.itemsProperty_; });
}

TPropInfo TCustomListControl::PropSorted()
{
    return props::Bool<TCustomListControl>("Sorted", PROP_ACCESS(TCustomListControl, Sorted), false);
}

// ================================================================ TListBox

class TListBox::Delegate : public EntryDelegate {
    using EntryDelegate::EntryDelegate;
};

TListBox::TListBox(TComponent* owner) : TCustomListControl(owner), list_(new QListWidget(this))
{
    // Uniform sizes match the delegate, which gives every row the same height.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    list_->setLineWidth(2);
    // The delegate is a child of the list, so it is deleted with it.
    list_->setItemDelegate(new Delegate(*this, list_));
    new TListMouseRelay(*this, list_->viewport(), list_);
    SetColor(clWindow);
    // TControl's constructor applied the rest; the list is empty, so nothing needs laying out.
    ApplyListColor();
    list_->setFont(Font().ToQFont());
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
}

TListBox::~TListBox() { delete list_; }

// The list box's published properties in the class library's order.
const TPropTable& TListBox::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TCustomListControl::StaticProps());
        t.Add(props::Enum<TListBox>("Style", "TListBoxStyle", kListBoxStyleNames, PROP_ACCESS(TListBox, Style),
                                    lbStandard));
        t.Add(PropAlign());
        t.Add(PropAnchors());
        t.Add(props::Enum<TListBox>("BorderStyle", "TBorderStyle", kListBorderStyleNames,
                                    PROP_ACCESS(TListBox, BorderStyle), bsSingle));
        t.Add(PropColor());
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(PropItemHeight());
        t.Add(PropItems());
        t.Add(PropParentColor(false));
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropSorted());
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

TPropInfo TListBox::PropItemIndex() { return props::Int<TListBox>("ItemIndex", PROP_ACCESS(TListBox, ItemIndex)); }

// No unchanged-value check: every call refills the list, which drops the selection.
void TListBox::SetStyle(TListBoxStyle value)
{
    style_ = value;
    EntriesChanged();
}

void TListBox::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    list_->setFrameStyle(value == bsNone ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
}

// A current row alone is no selection: after clearSelection, a row that is still current reports
// -1.
int TListBox::ItemIndex() const
{
    const int row = list_->currentRow();
    return row >= 0 && list_->item(row)->isSelected() ? row : -1;
}

void TListBox::SetItemIndex(int index)
{
    // Any index outside 0..count-1, such as -1 or count, clears both the current row and the
    // selection.
    if (index < 0 || index >= list_->count()) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(index);
}

bool TListBox::OwnerDrawn() const
{
    return style_ == lbOwnerDrawFixed || style_ == lbOwnerDrawVariable || style_ == lbVirtualOwnerDraw;
}

// Signals are blocked so that clearing and refilling emit nothing to listeners. doItemsLayout
// recomputes the uniform row height, which EntryHeight may have changed with ItemHeight or the
// style.
void TListBox::EntriesChanged()
{
    const QSignalBlocker block(list_);
    list_->clear();
    for (const AnsiString& item : Items().Lines)
        list_->addItem(platform::AnsiToQString(item));
    list_->setCurrentRow(-1);
    list_->doItemsLayout();
    list_->viewport()->update();
}

QWidget* TListBox::FocusWidget() { return list_; }

// The inner list always covers the control's whole client rectangle.
void TListBox::ApplyBounds()
{
    TCustomListControl::ApplyBounds();
    list_->setGeometry(QWidget::rect());
}

void TListBox::ColorChanged()
{
    TCustomListControl::ColorChanged();
    ApplyListColor();
    list_->viewport()->update();
}

void TListBox::ApplyListColor() { list_->setPalette(ListPalette(list_->palette(), Color())); }

// The row height follows the font in the standard styles, so the rows are laid out again.
void TListBox::FontChanged()
{
    TCustomListControl::FontChanged();
    list_->setFont(Font().ToQFont());
    list_->doItemsLayout();
    list_->viewport()->update();
}

// ================================================================ TComboBox

// The closed combo box: the style draws its frame and button, the control its selected entry.
class TComboBox::Face : public QComboBox {
public:
    Face(TComboBox& owner, QWidget* parent) : QComboBox(parent), owner_(owner) {}

    // OnDropDown runs before Qt opens the popup, so entries the owner sets there are the ones
    // shown.
    void showPopup() override
    {
        if (owner_.OnDropDown)
            CallGuarded([&] { owner_.OnDropDown(&owner_); });
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The editable box shows its text in its own edit line.
        if (isEditable())
            return QComboBox::paintEvent(event);
        // The style draws the frame and button with the text and icon cleared. PaintItem then
        // paints the chosen entry into the edit-field rectangle with odComboBoxEdit set; focus
        // shows it highlighted, and with no chosen entry the field is just filled with the
        // control's colour.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect face = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState state = OwnerDrawBit(odComboBoxEdit);
        if (hasFocus())
            state |= OwnerDrawBit(odSelected) | OwnerDrawBit(odFocused);
        if (!isEnabled())
            state |= OwnerDrawBit(odDisabled);
        const int index = currentIndex();
        CallGuarded([&] {
            if (index >= 0) {
                owner_.PaintItem(painter, index, face, state);
            } else {
                TCanvas canvas(painter);
                canvas.Brush = TBrush{owner_.Color(), bsSolid};
                canvas.FillRect(face);
            }
        });
    }

private:
    TComboBox& owner_;
};

// The open list measures its entries, so that it opens wide enough for the widest.
class TComboBox::Delegate : public EntryDelegate {
public:
    Delegate(TComboBox& box, QObject* parent) : EntryDelegate(box, parent), box_(box) {}

    // In the owner-drawn styles EntryWidth is 0, so the default width stands.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = EntryDelegate::sizeHint(option, index);
        return QSize(std::max(size.width(), box_.EntryWidth(index.row())), size.height());
    }

private:
    TComboBox& box_;
};

TComboBox::TComboBox(TComponent* owner) : TCustomListControl(owner), combo_(new Face(*this, this))
{
    // ApplyEditable runs first, so the line edit of the default editable style exists before the
    // other setup.
    ApplyEditable();
    SetDropDownRows(*combo_, dropDownCount_);
    combo_->setItemDelegate(new Delegate(*this, combo_));
    // activated comes from user choices only. Text is updated first so that the Click and OnChange
    // handlers already see the new text.
    QObject::connect(combo_, &QComboBox::activated, this, [this](int) {
        CallGuarded([this] {
            TextFromSelection();
            UserClick();
            if (OnChange)
                OnChange(this);
        });
    });
    // No key list is passed, so mouse releases never click here; clicks come from activated.
    new TListMouseRelay(*this, combo_, nullptr);
    SetColor(clWindow);
    // TControl's constructor applied the rest; the bounds below take the font's height.
    ApplyComboColor();
    combo_->setFont(Font().ToQFont());
    SetBounds(0, 0, 145, FixedHeight());
    SetTabStop(true);
}

TComboBox::~TComboBox() { delete combo_; }

// The combo box's published properties in the class library's order; the entries come last.
const TPropTable& TComboBox::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TCustomListControl::StaticProps());
        t.Add(props::Enum<TComboBox>("Style", "TComboBoxStyle", kComboBoxStyleNames, PROP_ACCESS(TComboBox, Style),
                                     csDropDown));
        t.Add(PropAnchors());
        t.Add(PropColor());
        t.Add(PropConstraints());
        t.Add(props::Int<TComboBox>("DropDownCount", PROP_ACCESS(TComboBox, DropDownCount), 8));
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(PropItemHeight());
        t.Add(props::Int<TComboBox>("ItemIndex", PROP_ACCESS(TComboBox, ItemIndex), -1));
        t.Add(PropParentColor(false));
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropSorted());
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropText());
        t.Add(PropVisible());
        t.Add(PropItems());
        return t;
    }();
    return table;
}

// Switches the editable state, then refills the entries, which leaves no entry chosen.
void TComboBox::SetStyle(TComboBoxStyle value)
{
    style_ = value;
    ApplyEditable();
    EntriesChanged();
}

void TComboBox::ApplyEditable()
{
    // Acts only when the state changes. The textEdited connection is made on each line edit Qt
    // creates. textEdited fires on user edits only, so ShowTextInEdit's setText does not come back
    // here.
    if (Editable() != combo_->isEditable()) {
        const QSignalBlocker block(combo_);
        combo_->setEditable(Editable());
        if (QLineEdit* edit = combo_->lineEdit()) {
            // Enter keeps the typed text as the text; it never becomes an entry of the list.
            combo_->setInsertPolicy(QComboBox::NoInsert);
            combo_->setCompleter(nullptr);
            QObject::connect(edit, &QLineEdit::textEdited, this,
                             [this](const QString& text) { CallGuarded([&] { UserTyped(text); }); });
        }
    }
}

// While followingSelection_ is set TextChanged returns at once, so typing neither chooses an entry
// nor rewrites the edit line under the cursor.
void TComboBox::UserTyped(const QString& text)
{
    followingSelection_ = true;
    const AnsiString stored = platform::QStringToAnsi(text);
    // The box goes on showing what was typed, so a lost letter is found again at each key.
    if (platform::AnsiToQString(stored) != text)
        lettersLost_ = platform::CharactersOutsideCodePage(lettersLost_ + text);
    SetText(stored);
    followingSelection_ = false;
    if (OnChange)
        OnChange(this);
}

// Returns the collected letters and leaves the collection empty.
QString TComboBox::TakeLettersLost() { return std::exchange(lettersLost_, QString()); }

void TComboBox::ShowTextInEdit()
{
    QLineEdit* edit = combo_->lineEdit();
    if (!edit)
        return;
    // The text is set only when it differs, with signals blocked, so an unchanged text keeps the
    // cursor position and raises no textEdited.
    const QString text = platform::AnsiToQString(Text());
    if (edit->text() != text) {
        const QSignalBlocker block(edit);
        edit->setText(text);
    }
}

void TComboBox::SetDropDownCount(int value)
{
    dropDownCount_ = value;
    SetDropDownRows(*combo_, value);
}

int TComboBox::ItemIndex() const
{
    // While the object is being read, a pending index is reported instead of the box's.
    if (Loading() && pendingIndex_ >= 0)
        return pendingIndex_;
    return combo_->currentIndex();
}

void TComboBox::SetItemIndex(int index)
{
    // The entries are stored after ItemIndex, so while loading the index only waits for Loaded.
    if (Loading()) {
        pendingIndex_ = index;
        return;
    }
    {
        const QSignalBlocker block(combo_);
        // An index outside the entries chooses none. Blocking signals keeps activated and OnChange
        // from firing for a programmatic choice.
        combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
    }
    combo_->update();
    TextFromSelection();
}

void TComboBox::Loaded()
{
    TCustomListControl::Loaded();
    // pendingIndex_ is cleared before SetItemIndex, so ItemIndex reads the box from then on. For
    // example, a stored index of 2 with three entries chooses the third entry and Text becomes its
    // text.
    const int index = pendingIndex_;
    pendingIndex_ = -1;
    // A stored index chooses the entry; without one, a stored text does.
    if (index >= 0)
        SetItemIndex(index);
    else
        TextChanged();
}

void TComboBox::TextChanged()
{
    if (Loading() || followingSelection_)
        return;
    // When no entry carries the text, the chosen entry is left as it was, not cleared.
    const int index = Items().IndexOf(Text());
    if (index >= 0) {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(index);
    }
    // A text no entry carries stays the editable box's text.
    ShowTextInEdit();
    combo_->update();
}

void TComboBox::TextFromSelection()
{
    const int index = combo_->currentIndex();
    // The flag keeps TextChanged from looking the text up again while SetText runs.
    followingSelection_ = true;
    SetText(index >= 0 && index < Items().Count() ? Items()[index] : AnsiString());
    followingSelection_ = false;
    ShowTextInEdit();
}

// For example, an entry height of 15 gives 15 + 2 * 3 = 21.
int TComboBox::FixedHeight() const { return EntryHeight() + 2 * kComboFrame; }

bool TComboBox::OwnerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }

void TComboBox::EntriesChanged()
{
    {
        const QSignalBlocker block(combo_);
        combo_->clear();
        // In one insertion: item by item, the list's model announces and the view lays out each.
        QStringList entries;
        entries.reserve(static_cast<qsizetype>(Items().Lines.size()));
        for (const AnsiString& item : Items().Lines)
            entries.append(platform::AnsiToQString(item));
        combo_->addItems(entries);
        combo_->setCurrentIndex(-1);
    }
    // Refilling chooses no entry but keeps Text, so the edit line still shows it. The height is
    // corrected because EntryHeight may have changed.
    ShowTextInEdit();
    if (Height() != FixedHeight())
        SetBounds(Left(), Top(), Width(), FixedHeight());
    combo_->update();
}

QWidget* TComboBox::FocusWidget() { return combo_; }

void TComboBox::ApplyBounds()
{
    // A height other than FixedHeight is replaced. The nested call made with fixingHeight_ set
    // applies the bounds it has instead of correcting again, which ends the recursion.
    if (Height() != FixedHeight() && !fixingHeight_) {
        fixingHeight_ = true;
        SetBoundsInternal(Left(), Top(), Width(), FixedHeight());
        fixingHeight_ = false;
        return;
    }
    TCustomListControl::ApplyBounds();
    combo_->setGeometry(QWidget::rect());
}

void TComboBox::ColorChanged()
{
    TCustomListControl::ColorChanged();
    ApplyComboColor();
    combo_->update();
}

void TComboBox::ApplyComboColor()
{
    // Starts from the shared list palette and overrides the disabled Base role.
    QPalette pal = ListPalette(combo_->palette(), Color());
    // A disabled box's edit line lies on the button face too.
    pal.setColor(QPalette::Disabled, QPalette::Base, ToQColor(clBtnFace));
    combo_->setPalette(pal);
}

void TComboBox::FontChanged()
{
    TCustomListControl::FontChanged();
    combo_->setFont(Font().ToQFont());
    // FixedHeight depends on the font's height in the standard styles, so the box is resized to
    // match.
    if (Height() != FixedHeight())
        SetBounds(Left(), Top(), Width(), FixedHeight());
    combo_->update();
}
