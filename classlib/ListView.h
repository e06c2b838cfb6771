#pragma once
// TListView in its large-icon style: items with a caption, an optional picture of the list view's
// large image list and a pointer of the caller's; one or more selected. Read-only lists refuse
// caption editing; an editable list renames an item in place and asks OnEdited first, whenever the
// user confirms a caption, changed or not.
// With OnStartDrag set the list drags automatically: pressing on an item and moving the mouse
// starts a drag of the data the handler gives. The list itself accepts no drop.
#include <functional>
#include <vector>

#include "classlib/BorderStyle.h"
#include "classlib/Controls.h"

class QListWidget;
class QListWidgetItem;
class QMimeData;
class TImageList;
class TPopupMenu;

struct TListItem {
    AnsiString Caption;
    int ImageIndex = -1;  // -1: no picture
    void* Data = nullptr;
};

class TListView : public TWinControl {
    DECLARE_PERSISTENT(TListView, TWinControl)
public:
    explicit TListView(TComponent* owner);  // 250 x 150
    ~TListView() override;

    void SetLargeImages(TImageList* images);
    TImageList* LargeImages() const { return images_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // bsNone or bsSingle (the default): the sunken frame round the list.
    void SetBorderStyle(TFormBorderStyle style);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    int Count() const;
    TListItem Item(int index) const;
    // Appends an item; returns its index.
    int Add(const TListItem& item);
    void Delete(int index);
    void Clear();
    void SetCaptionOf(int index, const AnsiString& caption);
    // Painting stops between the two; the list is shown once at the end.
    void BeginUpdate();
    void EndUpdate();

    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // The selected items' indexes, lowest first.
    std::vector<int> SelectedIndexes() const;
    // Starts editing the item's caption in place (nothing on a read-only list).
    void EditCaption(int index);

    TNotifyEvent OnDblClick;
    // A caption edited in place: the handler may change the text; false keeps the old caption.
    std::function<bool(int index, AnsiString& text)> OnEdited;
    // The data of an automatic drag of the selected items (owned by the drag); null starts none.
    std::function<QMimeData*()> OnStartDrag;

    QListWidget* ListWidget() const { return list_; }

protected:
    void ApplyBounds() override;
    QWidget* FocusWidget() override;

private:
    class CaptionDelegate;
    void ItemEdited(QListWidgetItem* item);
    QListWidgetItem* At(int index) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QListWidget* list_;
    TImageList* images_ = nullptr;
    bool readOnly_ = false;
    bool applying_ = false;
    bool editAnswered_ = false;  // set when the current commit reached ItemEdited
    TPopupMenu* popupMenu_ = nullptr;
    QPoint pressedAt_;
    bool pressedOnItem_ = false;
    std::vector<AnsiString> captions_;  // the captions as the program set them
};
