#include "inspector/ObjectInspector.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "classlib/Colors.h"
#include "classlib/Dialogs.h"
#include "classlib/DropDownRows.h"
#include "classlib/Exceptions.h"
#include "classlib/Font.h"
#include "classlib/CodePageNotice.h"
#include "classlib/SysUtils.h"
#include "inspector/ActionReshape.h"
#include "inspector/ApplyRows.h"
#include "inspector/GridRules.h"
#include "inspector/InspectorIcons.h"
#include "inspector/ObjectRowTable.h"
#include "inspector/PropertyRows.h"
#include "inspector/RowValues.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"
#include "platform/Sound.h"

namespace {

QString ToQt(const AnsiString& text) { return platform::AnsiToQString(text); }
AnsiString FromQt(const QString& text) { return platform::QStringToAnsi(text); }

// A row typed or picked with its "..." button names a file or folder: a host path, which reads as
// the host names it (platform/ShownPath.h), and what is typed there is kept in the host's form.
// Every other value is the project's own text, in the code page.
bool NamesHostPath(const TInspectorRow& row) { return row.Term == TEditTerm::TypedButton; }

QString ShownValue(const TInspectorRow& row, const AnsiString& value)
{
    return NamesHostPath(row) ? platform::ShownText(value) : ToQt(value);
}
QString ShownValue(const TInspectorRow& row) { return ShownValue(row, row.Value); }

// What the cell's text stores: the row's own bytes while it reads as they show, so a reference
// made on another machine or in another code page is not rewritten by looking at it.
AnsiString TypedValue(const TInspectorRow& row, const QString& text)
{
    if (text == ShownValue(row))
        return row.Value;
    return NamesHostPath(row) ? platform::HostText(text) : FromQt(text);
}

// Runs a handler so that no exception leaves it: the class library's error box shows it instead.
template <class F>
void Guarded(F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        MessageService().MessageBox(e.what(), "Error", MB_OK | MB_ICONERROR);
    }
}

}  // namespace

// ---------------------------------------------------------------- the rows as a Qt table

class TValueListModel : public QAbstractTableModel {
public:
    TValueListModel(TObjectInspector& inspector, TValueListRows& rows) : inspector_(inspector), rows_(rows) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_.Count(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const TInspectorRow& row = rows_.Rows()[index.row()];
        return index.column() == 0 ? ToQt(row.Key) : ShownValue(row);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? QStringLiteral("Name") : QStringLiteral("Value");
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 1 && inspector_.AcceptsEdits())
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != 1)
            return false;
        const TInspectorRow& row = rows_.Rows()[index.row()];
        const AnsiString text = TypedValue(row, value.toString());
        if (row.Value == text)
            return true;
        const bool projectText = !NamesHostPath(row);
        inspector_.CommitCell(index.row() + 1, text);
        if (projectText)
            SayLettersTheCodePageLoses(value.toString());
        return true;
    }
    // The rows changed: a new fill resets the table, anything else repaints it.
    void Refresh(int& shownCount)
    {
        if (shownCount != rows_.Count()) {
            beginResetModel();
            shownCount = rows_.Count();
            endResetModel();
        } else if (rows_.Count() > 0) {
            emit dataChanged(index(0, 0), index(rows_.Count() - 1, 1));
        }
    }

private:
    TObjectInspector& inspector_;
    TValueListRows& rows_;
};

// ---------------------------------------------------------------- cell editors and drawing

namespace {

// Each entry of a cell's drop-down list is a row of the font's height and a little more, so that
// the pointer over an entry's text picks that entry.
class TPickEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return QSize(size.width(), std::max(size.height(), option.fontMetrics.height() + 2));
    }
};

class TValueDelegate : public QStyledItemDelegate {
public:
    // The view does not own its delegate: the inspector does, as its Qt parent.
    TValueDelegate(TObjectInspector& inspector, IInspectorHost& host)
        : QStyledItemDelegate(&inspector), inspector_(inspector), host_(host)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const TInspectorRow& row = inspector_.Rows().Rows()[index.row()];
        const int gridRow = index.row() + 1;
        switch (EditStyleOf(row.Term)) {
        case TEditStyle::PickList: {
            auto* combo = new QComboBox(parent);
            combo->setObjectName("PickList");
            combo->setEditable(!row.ReadOnly);
            // The list takes the box's style before it is first made (for its delegate).
            SetDropDownRows(*combo, kDefaultDropDownRows);
            combo->setItemDelegate(new TPickEntryDelegate(combo));
            for (const AnsiString& item : row.PickList)
                combo->addItem(ToQt(item));
            // A pick from the list is applied at once; typed text when the cell is left. Applying
            // may replace the grid's rows (a new border style builds the page again), and with
            // them the view closes this editor itself: it is closed here only while still open.
            const QPersistentModelIndex cell(index);
            QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [this, combo, cell] {
                auto* self = const_cast<TValueDelegate*>(this);
                emit self->commitData(combo);
                if (cell.isValid() && inspector_.ValueEdit().indexWidget(cell) == combo)
                    emit self->closeEditor(combo);
            });
            if (combo->lineEdit())
                WatchKeys(combo->lineEdit(), gridRow);
            return combo;
        }
        case TEditStyle::Ellipsis: {
            auto* box = new QWidget(parent);
            box->setObjectName("EllipsisEditor");
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto* edit = new QLineEdit(box);
            edit->setReadOnly(row.ReadOnly);
            auto* button = new QToolButton(box);
            button->setObjectName("EditButton");
            button->setText("...");
            layout->addWidget(edit);
            layout->addWidget(button);
            box->setFocusProxy(edit);
            QObject::connect(button, &QToolButton::clicked, box, [this, gridRow] {
                if (inspector_.OnEditButton)
                    inspector_.OnEditButton(gridRow);
            });
            WatchKeys(edit, gridRow, true);
            return box;
        }
        case TEditStyle::Simple:
            break;
        }
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(row.ReadOnly);
        WatchKeys(edit, gridRow);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (combo->isEditable())
                combo->setEditText(text);
            combo->setCurrentIndex(at);
            if (combo->isEditable())
                combo->setEditText(text);
        } else if (auto* edit = LineEditOf(editor)) {
            edit->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->isEditable() ? combo->currentText() : (combo->currentIndex() >= 0 ? combo->currentText() : index.data().toString());
        else if (auto* edit = LineEditOf(editor))
            text = edit->text();
        model->setData(index, text, Qt::EditRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QLineEdit* LineEditOf(QWidget* editor)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            return edit;
        return editor->findChild<QLineEdit*>();
    }

    // Typing goes through the grid's key handler: the digit filter and the one-character rule. In
    // a cell with a "..." button, Ctrl+Enter presses it, as in the class library's value list.
    void WatchKeys(QLineEdit* edit, int gridRow, bool editButton = false) const
    {
        edit->installEventFilter(new TKeyWatch(inspector_, edit, gridRow, editButton));
    }

    class TKeyWatch : public QObject {
    public:
        TKeyWatch(TObjectInspector& inspector, QLineEdit* edit, int gridRow, bool editButton)
            : QObject(edit), inspector_(inspector), edit_(edit), gridRow_(gridRow), editButton_(editButton)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(event);
                const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
                if (editButton_ && enter && key->modifiers() == Qt::ControlModifier) {
                    if (inspector_.OnEditButton)
                        inspector_.OnEditButton(gridRow_);
                    return true;
                }
                const QString text = key->text();
                int ch = 0;
                if (key->key() == Qt::Key_Backspace)
                    ch = 8;
                else if (text.size() == 1 && text[0].unicode() >= 32)
                    ch = text[0].unicode();
                if (ch != 0) {
                    const std::vector<TInspectorRow>& rows = inspector_.Rows().Rows();
                    const TInspectorRow row = gridRow_ <= int(rows.size()) ? rows[size_t(gridRow_ - 1)] : TInspectorRow{};
                    AnsiString cell = TypedValue(row, edit_->text());
                    const bool passes = inspector_.ValueEditKeyPress(ch, cell);
                    if (TypedValue(row, edit_->text()) != cell)
                        edit_->setText(ShownValue(row, cell));
                    if (!passes)
                        return true;
                }
            } else if (event->type() == QEvent::KeyRelease) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                    inspector_.ValueEditKeyUp(13);
            }
            return false;
        }

    private:
        TObjectInspector& inspector_;
        QLineEdit* edit_;
        int gridRow_;
        bool editButton_;
    };

    TObjectInspector& inspector_;
    IInspectorHost& host_;
};

// The font a "Font", "HotFont" or "MouseDownFont" row shows a sample of.
const TFont* SampleFont(TControl* object, const AnsiString& key)
{
    if (!object)
        return nullptr;
    const char* path = key == "HotFont" ? "FontIn" : key == "MouseDownFont" ? "FontDown" : "Font";
    if (key == "Font" && object->InheritsFrom("TMScrollText"))
        path = "Text.Font";
    return dynamic_cast<const TFont*>(ObjectAtPath(*object, path));
}

void TValueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TValueListRows& rows = inspector_.Rows();
    const int gridRow = index.row() + 1;
    const TInspectorRow& row = rows.Rows()[index.row()];
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor back = selected ? option.palette.highlight().color() : option.palette.base().color();
    const QColor fore = selected ? option.palette.highlightedText().color() : option.palette.text().color();
    painter->save();
    painter->fillRect(cell, back);
    painter->setPen(fore);
    const QFontMetrics metrics(option.font);
    const int textTop = cell.top() + (cell.height() - metrics.height()) / 2;
    auto drawText = [&](int x, const QString& text) {
        painter->drawText(QRect(x, textTop, cell.right() - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    };

    if (index.column() == 0) {
        const int icon = KeyIconIndex(gridRow, row.Key);
        if (icon >= 0)
            painter->drawPixmap(cell.left() + 2, cell.top(), InspectorIcon(icon));
        drawText(cell.left() + 10 + kInspectorIconSize, ToQt(row.Key));
        painter->restore();
        return;
    }

    const A_CForm* page = host_.CurrentPage();
    const TLookContext context{page ? page->TabName : AnsiString(), host_.CurrentObject() != nullptr};
    switch (ValueLook(rows, gridRow, context)) {
    case TValueLook::Swatch: {
        const QRect swatch(QPoint(cell.left() + 1, cell.top() + 1), QPoint(cell.left() + 20, cell.bottom() - 1));
        try {
            const TColor colour = StringToColor(row.Value);
            painter->setPen(Qt::black);
            painter->setBrush(ToQColor(colour));
            painter->drawRect(swatch);
        } catch (const EConvertError&) {
            // A text that names no colour gets no swatch.
        }
        painter->setPen(fore);
        drawText(swatch.right() + 4, ToQt(row.Value));
        break;
    }
    case TValueLook::Disabled:
        painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), cell.height()), ToQColor(clBtnFace));
        painter->setPen(Qt::white);
        drawText(cell.left() + 4, QStringLiteral("Disabled"));
        break;
    case TValueLook::FontSample: {
        const TFont* font = SampleFont(host_.CurrentObject(), row.Key);
        if (!font) {
            drawText(cell.left() + 2, ShownValue(row));
            break;
        }
        const QColor colour = ToQColor(font->Color);
        const QColor sampleBack = colour == QColor(Qt::white) ? QColor(192, 192, 192) : QColor(Qt::white);
        painter->fillRect(cell.adjusted(2, 2, -2, -2), sampleBack);
        QFont sample = option.font;
        sample.setBold(font->Style & (1u << fsBold));
        sample.setItalic(font->Style & (1u << fsItalic));
        sample.setUnderline(font->Style & (1u << fsUnderline));
        sample.setStrikeOut(font->Style & (1u << fsStrikeOut));
        painter->setFont(sample);
        painter->setPen(colour);
        drawText(cell.left() + 2, ToQt(font->Name));
        break;
    }
    case TValueLook::DefaultCursor:
        painter->fillRect(cell, Qt::white);
        painter->setPen(Qt::black);
        drawText(cell.left() + 4, QStringLiteral("[Default]"));
        break;
    case TValueLook::Text:
        drawText(cell.left() + 2, ShownValue(row));
        break;
    }
    painter->restore();
}

}  // namespace

// ---------------------------------------------------------------- the panel

class TObjectInspector::TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~TFlagGuard() { flag_ = old_; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& flag_;
    bool old_;
};

TObjectInspector::TObjectInspector(IInspectorHost& host, QWidget* parent)
    : QWidget(parent), host_(host), model_(std::make_unique<TValueListModel>(*this, rows_)), view_(new QTableView(this))
{
    setObjectName("ObjectInspector");
    view_->setObjectName("ValueEdit");
    view_->setModel(model_.get());
    view_->setItemDelegate(new TValueDelegate(*this, host_));
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->horizontalHeader()->setStretchLastSection(true);
    // The two columns share the grid's width: it never scrolls sideways.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid() || showingKept_)
                    return;
                const int gridRow = current.row() + 1;
                rows_.SetSelection({current.column(), gridRow, current.column(), gridRow});
                ValueEditSelectCell(gridRow);
            });
    rows_.OnChanged = [this] { RowsChanged(); };
}

TObjectInspector::~TObjectInspector()
{
    rows_.OnChanged = nullptr;
    view_->setModel(nullptr);
}

void TObjectInspector::RowsChanged()
{
    model_->Refresh(shownCount_);
    if (filling_) {
        SizeKeyColumn();
        ShowKeptSelection();
    }
    ValueEditStringsChange();
}

namespace {

// The key column's width for the longest of those keys: the icon every key leaves room for, the
// text and a little room after it.
int KeyColumnWidth(const QFontMetrics& metrics, const std::vector<AnsiString>& keys)
{
    int widest = metrics.horizontalAdvance(QStringLiteral("Name"));
    for (const AnsiString& key : keys)
        widest = std::max(widest, metrics.horizontalAdvance(ToQt(key)));
    return 10 + kInspectorIconSize + widest + 6;
}

// The width the value column keeps for its text: the widest action name, the longest value the
// grid's lists commonly give (colour names with their swatch are narrower), drawn 2 pixels into
// the cell, with as much room after it.
int ValueColumnWidth(const QFontMetrics& metrics)
{
    int widest = 0;
    for (const AnsiString& action : PickLists().ActionNames.Lines)
        widest = std::max(widest, metrics.horizontalAdvance(ToQt(action)));
    return widest + 8;
}

}  // namespace

void TObjectInspector::SizeKeyColumn()
{
    // As the class library's value list: the key column holds its longest name, while the values
    // keep what is left of the grid's width, and at least what their widest action name needs
    // when the key column can give it up.
    const QFontMetrics metrics(view_->font());
    std::vector<AnsiString> keys;
    keys.reserve(rows_.Rows().size());
    for (const TInspectorRow& row : rows_.Rows())
        keys.push_back(row.Key);
    const int wanted = KeyColumnWidth(metrics, keys);
    const int limit = std::max(60, view_->viewport()->width() - ValueColumnWidth(metrics));
    view_->horizontalHeader()->resizeSection(0, std::min(wanted, limit));
}

int TObjectInspector::PreferredWidth() const
{
    // The longest key of every kind's rows (the page's are shorter) beside the widest action name,
    // with the grid's frame and a vertical scroll bar, which the long lists of rows need.
    const QFontMetrics metrics(view_->font());
    std::vector<AnsiString> keys;
    for (const TObjectClassRows& kind : ObjectRowTable())
        for (const TObjectRowSpec& row : kind.Rows)
            keys.emplace_back(row.Key);
    return KeyColumnWidth(metrics, keys) + ValueColumnWidth(metrics) + 2 * view_->frameWidth() +
           view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
}

void TObjectInspector::ShowKeptSelection()
{
    const TGridRect& kept = rows_.Selection();
    if (kept.Top < 1 || kept.Bottom > rows_.Count() || kept.Top > kept.Bottom)
        return;
    // A grid of fewer rows keeps the last two in its selection, but a user picks one row at a
    // time: only the current one, the last, shows as picked.
    const QModelIndex last = model_->index(kept.Bottom - 1, kept.Right);
    // The user's last row stays InspectorRow, and a fill opens no cell editor.
    TFlagGuard showing(showingKept_);
    const QAbstractItemView::EditTriggers triggers = view_->editTriggers();
    view_->setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
    view_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    view_->selectionModel()->select(last, QItemSelectionModel::ClearAndSelect);
    view_->setEditTriggers(triggers);
}

void TObjectInspector::ShowObjectRows(TControl& object)
{
    Guarded([&] {
        TFlagGuard filling(filling_);
        host_.FocusOffscreenEdit();
        ::ShowObjectRows(rows_, object, object.ClassName(),
                         {host_.CurrentPage(), host_.SubPageNames(), host_.LinkPageNames()});
    });
    view_->show();
}

void TObjectInspector::ShowObjectBounds(TControl& object)
{
    if (host_.CurrentObject() == &object)
        Guarded([&] { ::ShowObjectBounds(rows_, object); });
}

void TObjectInspector::ShowPageRows(A_CForm& page)
{
    Guarded([&] {
        TFlagGuard filling(filling_);
        static TForm none(nullptr);
        TPicture empty;
        auto picture = [&](TPagePicture which) -> const TPicture& {
            const TPicture* p = host_.PagePicture(which);
            return p ? *p : empty;
        };
        const TForm& form = page.Form ? *page.Form : none;
        ::ShowPageRows(rows_, {page, form, picture(TPagePicture::Icon), picture(TPagePicture::Shape),
                               picture(TPagePicture::Back)},
                       {&page, host_.SubPageNames(), host_.LinkPageNames()});
    });
    view_->show();
}

bool TObjectInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::FocusIn)
        ValueEditEnter();
    // A wider or narrower grid shares its width anew.
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        SizeKeyColumn();
    return QWidget::eventFilter(watched, event);
}

void TObjectInspector::HideGrid() { view_->hide(); }

void TObjectInspector::Forget()
{
    TFlagGuard filling(filling_);
    rows_.BeginUpdate();
    rows_.Clear();
    rows_.EndUpdate();
}

void TObjectInspector::ValueEditSelectCell(int gridRow) { inspectorRow_ = gridRow; }

void TObjectInspector::ValueEditEnter()
{
    if (!host_.SelectedObjectLocked())
        return;
    host_.FocusOffscreenEdit();
    MessageService().MessageBox("The object is Locked, that can not change any propertys.", "Information",
                                MB_OK | MB_ICONINFORMATION);
}

bool TObjectInspector::ValueEditKeyPress(int ch, AnsiString& cellText)
{
    if (inspectorRow_ < 1 || inspectorRow_ > rows_.Count())
        return true;
    const AnsiString key = rows_.Rows()[inspectorRow_ - 1].Key;
    bool passes = KeyPasses(key, ch);
    if (!passes)
        platform::Sound().Beep();
    // The password is one character: a longer text is cut before the next character lands.
    if (key == "PasswordChar" && cellText.size() > 1) {
        cellText = cellText.substr(0, 1);
        platform::Sound().Beep();
    }
    return passes;
}

void TObjectInspector::ValueEditKeyUp(int key)
{
    if (key != 13 || inspectorRow_ < 1 || inspectorRow_ > rows_.Count())
        return;
    if (IsAppliedOnEnter(rows_.Rows()[inspectorRow_ - 1].Key))
        ValueEditValidate(inspectorRow_);
}

void TObjectInspector::ValueEditValidate(int gridRow)
{
    if (host_.IsChangingSelection() || filling_)
        return;
    Guarded([&] {
        ApplyPropertyRow(host_, rows_, filling_, gridRow, true);
        RepaintObject();
    });
}

void TObjectInspector::ValueEditStringsChange()
{
    if (host_.IsChangingSelection())
        return;
    Guarded([&] {
        ApplyPropertyRow(host_, rows_, filling_, inspectorRow_, false);
        RepaintObject();
        if (filling_ || inspectorRow_ < 1 || inspectorRow_ > rows_.Count())
            return;
        const AnsiString key = rows_.Rows()[inspectorRow_ - 1].Key;
        if (key == "Browser Style") {
            TControl* web = host_.CurrentObject();
            if (!web)
                return;
            ReshapeWebTarget(rows_, inspectorRow_, [web] {
                if (const TPropertyAt at = PropertyAtPath(*web, "Files"); at.Info && at.Info->Set)
                    at.Info->Set(*at.Holder, TextValue::String(""));
            });
            host_.RefillObjectSelector();
        } else if (key == "Start Action" || key == "Click Action") {
            A_CForm* page = host_.CurrentPage();
            TReshapeContext context;
            context.Rows = {page, host_.SubPageNames(), host_.LinkPageNames()};
            context.ObjectSelected = host_.CurrentObject() != nullptr;
            context.ClearActionData = [this, page](const AnsiString& action) {
                if (host_.CurrentObject()) {
                    ClearClickFiles(host_);
                } else if (page) {
                    page->Files.clear();
                    page->Parameter.clear();
                    if (action == "Load File For Objects")
                        page->ObjectLoadFile.Clear();
                }
            };
            context.ResetPageAction = [page] {
                if (!page)
                    return;
                page->Files.clear();
                page->Parameter.clear();
                page->Closeb = "False";
            };
            ReshapeActionRows(rows_, inspectorRow_, context);
            view_->viewport()->update();
        }
    });
}

bool TObjectInspector::AcceptsEdits() const { return !host_.SelectedObjectLocked(); }

void TObjectInspector::CommitCell(int gridRow, const AnsiString& text)
{
    if (!AcceptsEdits())
        return;
    inspectorRow_ = gridRow;
    rows_.SetValue(gridRow, text);  // the change handler applies it
    ValueEditValidate(gridRow);     // and the commit applies what waits for one
}

void TObjectInspector::RepaintObject()
{
    if (TControl* object = host_.CurrentObject()) {
        object->update();
        host_.AlignHandleToObject();
    }
}
