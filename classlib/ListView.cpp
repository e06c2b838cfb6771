/*
 * Shows items in a QListWidget in icon mode and keeps a vector of captions, one per row, holding
 * the text the program set, so that an edit made in place can be accepted or undone. Add,
 * SetCaptionOf and SetReadOnly raise applying_ while they change items, so ItemEdited ignores the
 * itemChanged signals those changes cause. A user's edit reaches ItemEdited through itemChanged,
 * or, when the text is unchanged, through CaptionDelegate, which reads editAnswered_ to avoid a
 * second call. A filter on the viewport turns context-menu events into the popup menu, and a left
 * press followed by enough movement into a drag whose data OnStartDrag supplies.
 */
#include "classlib/ListView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "classlib/Application.h"
#include "classlib/ImageList.h"
#include "classlib/Menus.h"
#include "classlib/PropBuilders.h"
#include "platform/CodePage.h"

namespace {
// Roles after Qt::UserRole store the caller's pointer and the image index on each item, so Item
// can return them without a second container.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
}  // namespace

// Hands every finished caption edit to the list view, also one that left the text as it was: the
// model reports only changes, yet OnEdited is asked whenever the user confirms a caption.
class TListView::CaptionDelegate : public QStyledItemDelegate {
public:
    explicit CaptionDelegate(TListView& owner) : QStyledItemDelegate(owner.list_), owner_(owner) {}
    // editAnswered_ is cleared first; if the base call changed the model, itemChanged runs
    // ItemEdited synchronously and sets it again, so only an unchanged edit is passed on here.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        owner_.editAnswered_ = false;
        QStyledItemDelegate::setModelData(editor, model, index);
        if (!owner_.editAnswered_)
            CallGuarded([&] { owner_.ItemEdited(owner_.list_->item(index.row())); });
    }

private:
    TListView& owner_;
};

TListView::TListView(TComponent* owner) : TWinControl(owner), list_(new QListWidget(this))
{
    list_->setViewMode(QListView::IconMode);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setWordWrap(true);
    list_->setItemDelegate(new CaptionDelegate(*this));
    list_->setDragDropMode(QAbstractItemView::NoDragDrop);
    list_->setAcceptDrops(false);
    list_->viewport()->setAcceptDrops(false);
    list_->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Mouse and context-menu events go to the viewport, not to the QListWidget, so the filter is
    // installed on the viewport.
    list_->viewport()->installEventFilter(this);
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    QObject::connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        CallGuarded([&] {
            if (OnDblClick)
                OnDblClick(this);
        });
    });
    // itemChanged also fires for changes the program makes, including flag changes; ItemEdited
    // screens those out through applying_.
    QObject::connect(list_, &QListWidget::itemChanged, this,
                     [this](QListWidgetItem* item) { CallGuarded([&] { ItemEdited(item); }); });
}

TListView::~TListView()
{
    // The list's own destruction still sends its viewport events; by then the list is no longer a
    // list, and the filter must not ask it for its viewport.
    list_->viewport()->removeEventFilter(this);
    // Deleting the list while this object is still a TListView takes it out of the children that
    // the base destructor would delete later.
    delete list_;
}

const TPropTable& TListView::StaticProps()
{
    // Built once, on the first call, as an extension of TWinControl's table.
    static const TPropTable table = [] {
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropEnabled());
        t.Add(PropHint());
        t.Add(PropShowHint());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TListView::SetLargeImages(TImageList* images)
{
    images_ = images;
    // Only items added after this call get icons from the new list, because Add reads images_ when
    // it builds each item; a null list keeps the last icon size.
    if (images)
        list_->setIconSize(QSize(images->Width(), images->Height()));
}

void TListView::SetReadOnly(bool value)
{
    readOnly_ = value;
    // setFlags emits itemChanged for each item, so applying_ keeps ItemEdited from treating these
    // changes as edits.
    applying_ = true;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        item->setFlags(value ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
    }
    applying_ = false;
}

void TListView::SetBorderStyle(TFormBorderStyle style)
{
    list_->setFrameShape(style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

bool TListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_->viewport())
        return TWinControl::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu:
        // With no popup menu, the event goes on to the base filter.
        if (popupMenu_) {
            const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
            popupMenu_->SetPopupComponent(this);
            CallGuarded([&] { popupMenu_->Popup(at.x(), at.y()); });
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        pressedAt_ = press->position().toPoint();
        // Only a left press that lands on an item can start a drag later.
        pressedOnItem_ = press->button() == Qt::LeftButton && list_->itemAt(pressedAt_) != nullptr;
        break;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        // If startDragDistance is 10 and the press was at (5,5), a move to (9,8) has a Manhattan
        // length of 7 and starts no drag, while a move to (12,10) has a length of 12 and starts
        // one.
        if (!OnStartDrag || !pressedOnItem_ || !(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            break;
        // Cleared before the handler runs, so one press starts at most one drag.
        pressedOnItem_ = false;
        QMimeData* data = nullptr;
        CallGuarded([&] { data = OnStartDrag(); });
        if (!data)
            return true;
        auto* drag = new QDrag(list_);
        drag->setMimeData(data);
        // exec blocks until the drag ends; the QDrag takes ownership of the mime data.
        drag->exec(Qt::CopyAction);
        return true;
    }
    default: break;
    }
    return TWinControl::eventFilter(watched, event);
}

int TListView::Count() const { return list_->count(); }

QListWidgetItem* TListView::At(int index) const { return list_->item(index); }

// An out-of-range index gives a default TListItem with ImageIndex -1; the caption comes from
// captions_, which holds the text the program set, not the widget's text.
TListItem TListView::Item(int index) const
{
    QListWidgetItem* item = At(index);
    if (!item)
        return {};
    return {captions_.at(size_t(index)), item->data(kImageRole).toInt(),
            item->data(kDataRole).value<void*>()};
}

int TListView::Add(const TListItem& entry)
{
    applying_ = true;
    auto* item = new QListWidgetItem(platform::AnsiToQString(entry.Caption));
    item->setData(kDataRole, QVariant::fromValue(entry.Data));
    item->setData(kImageRole, entry.ImageIndex);
    // An index outside the image list leaves the item without an icon, but the index is still
    // stored for Item.
    if (images_ && entry.ImageIndex >= 0 && entry.ImageIndex < images_->Count())
        item->setIcon(QIcon(QPixmap::fromImage(images_->Image(entry.ImageIndex))));
    if (!readOnly_)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->addItem(item);
    captions_.push_back(entry.Caption);
    applying_ = false;
    // addItem appends at the end, so the new row is count minus one.
    return list_->count() - 1;
}

void TListView::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    delete list_->takeItem(index);
    // captions_ loses the same index, so it stays row for row with the widget.
    captions_.erase(captions_.begin() + index);
}

void TListView::Clear()
{
    list_->clear();
    captions_.clear();
}

void TListView::SetCaptionOf(int index, const AnsiString& caption)
{
    if (QListWidgetItem* item = At(index)) {
        applying_ = true;
        // The index is valid here, because At found an item for it.
        captions_.at(size_t(index)) = caption;
        item->setText(platform::AnsiToQString(caption));
        applying_ = false;
    }
}

// These calls do not nest: one EndUpdate resumes painting after any number of BeginUpdate calls.
void TListView::BeginUpdate() { list_->setUpdatesEnabled(false); }

void TListView::EndUpdate() { list_->setUpdatesEnabled(true); }

bool TListView::Selected(int index) const
{
    QListWidgetItem* item = At(index);
    return item && item->isSelected();
}

void TListView::SetSelected(int index, bool selected)
{
    if (QListWidgetItem* item = At(index))
        item->setSelected(selected);
}

std::vector<int> TListView::SelectedIndexes() const
{
    std::vector<int> indexes;
    for (int i = 0; i < Count(); ++i)
        if (Selected(i))
            indexes.push_back(i);
    return indexes;
}

void TListView::EditCaption(int index)
{
    // editItem opens an editor only on an editable item; checking readOnly_ here refuses editing
    // even when the item's flags allow it.
    if (QListWidgetItem* item = At(index); item && !readOnly_)
        list_->editItem(item);
}

void TListView::ItemEdited(QListWidgetItem* item)
{
    if (applying_ || !item)
        return;
    // Tells CaptionDelegate that this commit has been answered.
    editAnswered_ = true;
    const int index = list_->row(item);
    // A row of -1 means the item is not in this list.
    if (index < 0)
        return;
    AnsiString text = platform::QStringToAnsi(item->text());
    const bool accepted = !OnEdited || OnEdited(index, text);
    // SetCaptionOf raises applying_, so its setText does not come back here. Suppose the caption
    // is "A" and the user types "B": if OnEdited returns false, "A" is restored; if the handler
    // changes the text to "C" and returns true, "C" is shown and stored.
    SetCaptionOf(index, accepted ? text : captions_.at(size_t(index)));
}

QWidget* TListView::FocusWidget() { return list_; }

void TListView::ApplyBounds()
{
    TWinControl::ApplyBounds();
    // The list fills the control's whole client area after the base class places the control.
    list_->setGeometry(QWidget::rect());
}
