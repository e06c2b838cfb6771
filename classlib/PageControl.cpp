#include "classlib/PageControl.h"

#include <QContextMenuEvent>
#include <QPixmap>
#include <QTabBar>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "classlib/Application.h"
#include "classlib/ImageList.h"
#include "classlib/Menus.h"
#include "classlib/PropBuilders.h"
#include "classlib/TabRows.h"
#include "platform/CodePage.h"

namespace {

// Qt's tab bar measures every tab again for each tab added, so adding n pages one by one would
// measure n * n / 2 tabs. A tab's measure depends on its text, the font and style, where it stands
// (first, last, alone, between), whether it or a neighbour is the current one, whether it shows a
// picture and whether the bar is enabled: the row keeps each measure under those, and forgets them all at any other change of
// the bar itself (its font, its style). The enabled state is part of the key rather than a reason
// to forget, because the designer disables its tabs while it closes a project and enables them
// again for the next one.
class TTabRow : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        // The least measure asks this one with a shortened text, under a mark of its own.
        if (measuringLeast_)
            return QTabBar::tabSizeHint(index);
        return Measure(sizes_, lastAsked_, index, [&] { return QTabBar::tabSizeHint(index); });
    }

    QSize minimumTabSizeHint(int index) const override
    {
        return Measure(leastSizes_, leastAsked_, index, [&] {
            measuringLeast_ = true;
            const QSize size = QTabBar::minimumTabSizeHint(index);
            measuringLeast_ = false;
            return size;
        });
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            return QTabBar::changeEvent(event);
        sizes_.clear();
        leastSizes_.clear();
        lastAsked_.clear();
        leastAsked_.clear();
        QTabBar::changeEvent(event);
    }

private:
    struct Key {
        QString Text;
        int Place;
        int Nearness;
        bool Enabled;
        bool Icon;
        bool operator==(const Key& o) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return qHash(k.Text) ^
                   (size_t(k.Icon) << 9 | size_t(k.Enabled) << 8 | size_t(k.Place) << 4 | size_t(k.Nearness)) * 0x9E3779B9u;
        }
    };
    using Sizes = std::unordered_map<Key, QSize, KeyHash>;
    int Place(int index) const { return (index == 0 ? 1 : 0) | (index == count() - 1 ? 2 : 0); }
    int Nearness(int index) const
    {
        const int current = currentIndex();
        return current < 0 ? 0 : std::clamp(index - current, -2, 2) + 3;
    }
    // What a tab was asked last, by its index: a layout mostly asks each tab what the layout
    // before asked it, and a plain comparison costs less than a hash lookup.
    struct Asked {
        Key Question;
        QSize Answer;
    };
    template <class Fn>
    QSize Measure(Sizes& sizes, std::vector<Asked>& asked, int index, Fn&& measure) const
    {
        Key key{tabText(index), Place(index), Nearness(index), isEnabled(), !tabIcon(index).isNull()};
        const auto slot = static_cast<size_t>(index);
        if (slot < asked.size() && asked[slot].Question == key)
            return asked[slot].Answer;
        auto it = sizes.find(key);
        if (it == sizes.end())
            it = sizes.emplace(key, measure()).first;
        if (slot >= asked.size())
            asked.resize(slot + 1);
        asked[slot] = {std::move(key), it->second};
        return it->second;
    }

    mutable Sizes sizes_, leastSizes_;
    mutable std::vector<Asked> lastAsked_, leastAsked_;
    mutable bool measuringLeast_ = false;
};

}  // namespace

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, clBtnFace)
{
    SetColor(clBtnFace);
    SetVisible(false);
}

TTabSheet::~TTabSheet()
{
    if (pageControl_)
        pageControl_->RemovePage(this);
}

const TPropTable& TTabSheet::StaticProps()
{
    static const TPropTable table = [] {
        using C = TTabSheet;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropCaption());
        t.Add(props::Bool<C>("TabVisible", PROP_ACCESS(C, TabVisible), true));
        return t;
    }();
    return table;
}

void TTabSheet::SetPageControl(TPageControl* control)
{
    if (pageControl_ == control)
        return;
    if (pageControl_)
        pageControl_->RemovePage(this);
    if (control)
        control->InsertPage(this);
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool value)
{
    tabVisible_ = value;
    if (pageControl_)
        pageControl_->UpdateTabs();
}

void TTabSheet::SetImageIndex(int value)
{
    imageIndex_ = value;
    if (pageControl_)
        pageControl_->UpdateTabs();
}

void TTabSheet::TextChanged()
{
    tabText_ = platform::AnsiToQString(Caption());
    if (pageControl_)
        pageControl_->UpdateTabs();
}

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner), tabs_(new TTabRow(this))
{
    tabs_->setDrawBase(true);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    // Whatever moves the highlighted tab (a click, the wheel, the keyboard) shows its sheet, so the
    // two never differ.
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        if (updating_ || tab < 0)
            return;
        if (TTabSheet* page = SheetOfTab(tab))
            CallGuarded([&] { SelectPageByUser(page); });
    });
}

TTabSheet* TPageControl::SheetOfTab(int tab) const
{
    if (tab < 0)
        return nullptr;
    for (TTabSheet* page : pages_)
        if (page->tabVisible_ && tab-- == 0)
            return page;
    return nullptr;
}

int TPageControl::TabOfSheet(const TTabSheet* page) const
{
    int tab = 0;
    for (const TTabSheet* p : pages_) {
        if (p == page)
            return p->tabVisible_ ? tab : -1;
        tab += p->tabVisible_;
    }
    return -1;
}

void TPageControl::SetMultiLine(bool value)
{
    if (value == multiLine_)
        return;
    multiLine_ = value;
    if (value && !rows_) {
        rows_ = new TTabRows(this);
        if (images_)
            rows_->SetIconSize(QSize(images_->Width(), images_->Height()));
        rows_->OnUserSelect = [this](int tab) {
            if (TTabSheet* page = SheetOfTab(tab))
                CallGuarded([&] { SelectPageByUser(page); });
        };
    }
    tabs_->setVisible(!value);
    if (rows_)
        rows_->setVisible(value);
    UpdateTabs();
    ApplyBounds();
}

void TPageControl::SetImages(TImageList* images)
{
    images_ = images;
    icons_.clear();
    if (images_) {
        for (int i = 0; i < images_->Count(); ++i)
            icons_.push_back(QIcon(QPixmap::fromImage(images_->Image(i))));
        const QSize size(images_->Width(), images_->Height());
        tabs_->setIconSize(size);
        if (rows_)
            rows_->SetIconSize(size);
    }
    for (int tab = 0; tab < tabs_->count(); ++tab)
        tabs_->setTabIcon(tab, QIcon());
    UpdateTabs();
}

QIcon TPageControl::TabIcon(const TTabSheet& page) const
{
    const int index = page.imageIndex_;
    return index >= 0 && index < int(icons_.size()) ? icons_[size_t(index)] : QIcon();
}

int TPageControl::TabRowCount() const
{
    if (multiLine_)
        return rows_->RowCount();
    return tabs_->count() > 0 ? 1 : 0;
}

QRect TPageControl::TabRect(int pageIndex) const
{
    const TTabSheet* page = pageIndex >= 0 && pageIndex < PageCount() ? pages_[size_t(pageIndex)] : nullptr;
    const int tab = TabOfSheet(page);
    if (tab < 0)
        return {};
    if (multiLine_)
        return rows_->TabRect(tab).translated(rows_->pos());
    // A tab scrolled out of the row is not in view.
    const QRect rect = tabs_->tabRect(tab).translated(tabs_->pos());
    return rect.intersects(tabs_->geometry()) && tabs_->isVisible() ? rect & tabs_->geometry() : QRect();
}

TPageControl::~TPageControl()
{
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
}

const TPropTable& TPageControl::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropShowHint());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TPageControl::InsertPage(TTabSheet* page)
{
    pages_.push_back(page);
    page->pageControl_ = this;
    page->SetParent(this);
    UpdateTabs();
    if (addingPages_ > 0)
        return;  // placed with the others at the end of the adding
    // The sheets before lie in the display rectangle already, unless this sheet's tab changed it
    // (the first tab gives the tab bar its height).
    const QRect r = DisplayRect();
    const TTabSheet* before = pages_.size() > 1 ? pages_[pages_.size() - 2] : nullptr;
    if (before && QRect(before->Left(), before->Top(), before->Width(), before->Height()) != r)
        PlaceSheets();
    else
        page->SetBounds(r.x(), r.y(), r.width(), r.height());
}

void TPageControl::RemovePage(TTabSheet* page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (active_ == page) {
        active_ = nullptr;
        page->SetVisible(false);
    }
    UpdateTabs();
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->pageControl_ != this)
        return;
    if (active_ && active_ != page)
        active_->SetVisible(false);
    active_ = page;
    if (active_) {
        PlaceSheets();
        active_->SetVisible(true);
    }
    UpdateTabs();
}

void TPageControl::SelectPageByUser(TTabSheet* page)
{
    if (page == active_)
        return;
    SetActivePage(page);
    if (OnChange)
        OnChange(this);
}

int TPageControl::IndexOfTabAt(int x, int y) const
{
    const int tab = multiLine_ ? rows_->TabAt(rows_->mapFrom(this, QPoint(x, y)))
                               : tabs_->tabAt(tabs_->mapFrom(this, QPoint(x, y)));
    const TTabSheet* page = SheetOfTab(tab);
    return page ? page->PageIndex() : -1;
}

void TPageControl::UpdateTabRows(int current)
{
    std::vector<TTabRows::TTab> tabs;
    for (TTabSheet* page : pages_)
        if (page->tabVisible_)
            tabs.push_back({page->tabText_, TabIcon(*page)});
    rows_->SetTabs(std::move(tabs), current);
    if (rows_->height() != TabsHeight())
        ApplyBounds();
}

TPageControl::TAddingPages::TAddingPages(TPageControl& control) : control_(control) { ++control_.addingPages_; }

TPageControl::TAddingPages::~TAddingPages()
{
    if (--control_.addingPages_ == 0)
        control_.EndAddingPages();
}

void TPageControl::EndAddingPages()
{
    if (!tabsOutOfDate_)
        return;
    // A hidden tab bar only notes that its layout is stale at each tab added, and lays them out
    // once when it shows again. A bar with the keyboard focus stays shown: hiding it would move the
    // focus away.
    const bool hideWhileAdding = !multiLine_ && tabs_->isVisible() && !tabs_->hasFocus();
    if (hideWhileAdding)
        tabs_->setVisible(false);
    UpdateTabs();
    if (hideWhileAdding)
        tabs_->setVisible(true);
    PlaceSheets();
}

void TPageControl::UpdateTabs()
{
    if (addingPages_ > 0) {
        tabsOutOfDate_ = true;
        return;
    }
    tabsOutOfDate_ = false;
    if (multiLine_)
        return UpdateTabRows(TabOfSheet(active_));
    updating_ = true;
    int shown = 0, current = -1;
    for (TTabSheet* page : pages_) {
        if (!page->tabVisible_)
            continue;
        const QString& text = page->tabText_;
        // Only a changed text is set: the tab bar measures every tab again after each change.
        if (shown < tabs_->count()) {
            if (tabs_->tabText(shown) != text)
                tabs_->setTabText(shown, text);
        } else {
            tabs_->addTab(text);
        }
        if (images_) {
            const QIcon icon = TabIcon(*page);
            if (tabs_->tabIcon(shown).cacheKey() != icon.cacheKey())
                tabs_->setTabIcon(shown, icon);
        }
        if (page == active_)
            current = shown;
        ++shown;
    }
    while (tabs_->count() > shown)
        tabs_->removeTab(tabs_->count() - 1);
    // A control sized before it had tabs has a tab bar without height: the first tab gives it one.
    if (shown > 0 && tabs_->height() == 0)
        tabs_->setGeometry(0, 0, Width(), tabs_->sizeHint().height());
    if (current >= 0)
        tabs_->setCurrentIndex(current);
    updating_ = false;
    // The first tab gives the row its height (an empty row has none): the sheets move below it.
    if (tabs_->height() != tabs_->sizeHint().height())
        ApplyBounds();
}

int TPageControl::TabsHeight() const { return multiLine_ ? rows_->HeightFor(Width()) : tabs_->sizeHint().height(); }

QRect TPageControl::DisplayRect() const
{
    const int tabHeight = TabsHeight();
    return QRect(4, tabHeight + 4, std::max(Width() - 8, 0), std::max(Height() - tabHeight - 8, 0));
}

void TPageControl::PlaceSheets()
{
    const QRect r = DisplayRect();
    for (TTabSheet* page : pages_)
        page->SetBounds(r.x(), r.y(), r.width(), r.height());
}

void TPageControl::ApplyBounds()
{
    TWinControl::ApplyBounds();
    if (multiLine_)
        rows_->setGeometry(0, 0, Width(), TabsHeight());
    else
        tabs_->setGeometry(0, 0, Width(), tabs_->sizeHint().height());
    PlaceSheets();
}

void TPageControl::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popupMenu_)
        return;
    popupMenu_->SetPopupComponent(this);
    CallGuarded([&] { popupMenu_->Popup(event->globalPos().x(), event->globalPos().y()); });
}
