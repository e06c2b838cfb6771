#pragma once
// The class library's list box and combo box over a QListWidget and a QComboBox. Every entry is
// painted by the control itself: the canvas gets the control's font and colour (the highlight
// colours for the selected entry) and DrawItem paints the entry; owner-drawn styles let a derived
// class replace DrawItem, the others draw the entry's text. The closed combo box shows its
// selected entry through the same DrawItem.
//
// The Qt widget handles a mouse message first and the control reports it afterwards (OnMouseDown,
// OnMouseMove, OnMouseUp, OnDblClick). A list box reports a click when the user selects an entry
// with the mouse or the keyboard; a combo box when the user picks an entry from its list. The
// editable combo box styles (csDropDown, csSimple) also take typed text, which is its Text whether
// or not an entry carries it; OnChange reports every change the user makes to the text.
#include <QRect>
#include <functional>
#include <cstdint>

#include "classlib/Controls.h"
#include "classlib/StdControls.h"
#include "classlib/Strings.h"

class QComboBox;
class QListWidget;
class QPainter;
class TCanvas;
class TCustomListControl;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

enum TOwnerDrawStateItem {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
using TOwnerDrawState = uint32_t;  // bit n = TOwnerDrawStateItem n
constexpr TOwnerDrawState OwnerDrawBit(TOwnerDrawStateItem s) { return 1u << s; }

// The entries as the text form sees them: "Items.Strings" is read from and written to the
// control, so this list's own lines are never used.
class TListControlStrings : public TStrings {
    DECLARE_PERSISTENT(TListControlStrings, TStrings)
public:
    explicit TListControlStrings(TCustomListControl& control) : control_(control) {}
    TCustomListControl& Control() const { return control_; }

private:
    TCustomListControl& control_;
};

// What the list box and the combo box share: the entry texts, sorting, the entry height and the
// painting of one entry.
class TCustomListControl : public TWinControl {
    DECLARE_PERSISTENT(TCustomListControl, TWinControl)
public:
    const TStrings& Items() const { return items_; }
    // Replaces the entries (sorted when Sorted) and clears the selection.
    void SetItems(const TStrings& items);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    // The height of every entry of the owner-drawn styles; values below 1 are ignored.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);

    // The selected entry, -1 for none. Setting an index outside the entries selects none.
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;

    // Paints entry `index` into `rect` as the class library does before it calls DrawItem: the
    // canvas gets the control's font and a brush of its colour, or the highlight colours when
    // the entry is selected.
    void PaintItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state);
    // The height the Qt views give one entry.
    int EntryHeight() const;
    // The width entry `index` needs to show whole: its text beside the default drawing's margins;
    // 0 in the owner-drawn styles, whose drawing only the owner knows.
    int EntryWidth(int index) const;

    // The owner's drawing of an entry in the owner-drawn styles; without it the entry's text is drawn.
    std::function<void(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState state)> OnDrawItem;

    static TPropInfo PropItemHeight();  // always written
    static TPropInfo PropItems();
    static TPropInfo PropSorted();

protected:
    explicit TCustomListControl(TComponent* owner);
    // Owner-drawn styles paint through DrawItem; the others through the class library's default.
    virtual bool OwnerDrawn() const = 0;
    // The entry's text at (left + 2, top) on a filled rectangle.
    virtual void DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState state);
    // The entries or their height changed: the Qt widget shows them anew.
    virtual void EntriesChanged() = 0;
    void DrawDefaultItem(TCanvas& canvas, int index, const QRect& rect);
    // Reports a click, as the class library does after the user changed the selection.
    void UserClick();
    // The relays call the protected mouse dispatch methods of TControl through these.
    friend class TListMouseRelay;

private:
    TStrings items_;
    TListControlStrings itemsProperty_{*this};
    bool sorted_ = false;
    int itemHeight_ = 16;
};

class TListBox : public TCustomListControl {
    DECLARE_PERSISTENT(TListBox, TCustomListControl)
public:
    explicit TListBox(TComponent* owner);  // 121 x 97, window colour, tab stop
    ~TListBox() override;  // the Qt list goes first, so none of its signals reach a half-destroyed control

    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    int ItemIndex() const override;
    void SetItemIndex(int index) override;

    QListWidget* ListWidget() const { return list_; }

    static TPropInfo PropItemIndex();  // always written

protected:
    bool OwnerDrawn() const override;
    void EntriesChanged() override;
    QWidget* FocusWidget() override;
    void ApplyBounds() override;
    void ColorChanged() override;
    void FontChanged() override;

private:
    class Delegate;
    void ApplyListColor();  // the inner list's part of ColorChanged
    QListWidget* list_;
    TListBoxStyle style_ = lbStandard;
    TBorderStyle borderStyle_ = bsSingle;
};

class TComboBox : public TCustomListControl {
    DECLARE_PERSISTENT(TComboBox, TCustomListControl)
public:
    explicit TComboBox(TComponent* owner);  // 145 wide; the height follows the entry height
    ~TComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value);
    // The styles whose box takes typed text.
    bool Editable() const { return style_ == csDropDown || style_ == csSimple; }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value);

    int ItemIndex() const override;
    // While the object is read, the index waits for the entries, which are stored after it.
    void SetItemIndex(int index) override;
    // Text (published, written when not empty) is the text of the chosen entry, as the box
    // shows it.

    QComboBox* ComboWidget() const { return combo_; }
    // The letters typed since the last call that the code page has no place for, each once, in the
    // order they were typed; Text holds "?" for each. Asking forgets them.
    QString TakeLettersLost();
    // Raised just before the list drops down, so the owner can fill it anew.
    std::function<void(TComponent* sender)> OnDropDown;
    // Raised when the user has changed the text: by typing, or by picking an entry.
    TNotifyEvent OnChange;
    // The height the class library gives a combo box: its face, 3 pixels of frame above and below.
    int FixedHeight() const;

protected:
    bool OwnerDrawn() const override;
    void EntriesChanged() override;
    QWidget* FocusWidget() override;
    void ApplyBounds() override;
    void ColorChanged() override;
    void FontChanged() override;
    void Loaded() override;
    // Text names the chosen entry: a text that an entry carries chooses that entry.
    void TextChanged() override;

private:
    class Face;
    class Delegate;
    void ApplyComboColor();  // the inner box's part of ColorChanged
    // Text follows the chosen entry (empty for none).
    void TextFromSelection();
    // The box takes typed text exactly in the editable styles.
    void ApplyEditable();
    // The editable box shows Text.
    void ShowTextInEdit();
    void UserTyped(const QString& text);

    QComboBox* combo_;
    QString lettersLost_;
    bool followingSelection_ = false;
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    int pendingIndex_ = -1;
    bool fixingHeight_ = false;
};
