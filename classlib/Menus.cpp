/*
 * Menu items, the main menu and pop-up menus are built over Qt actions and menus. Each TMenuItem
 * owns a QAction, whose triggered signal runs Click through CallGuarded, and a vector of
 * sub-items. Adding a sub-item rebuilds the item's QMenu, which is created on first need, in
 * vector order, while removing one takes its action out directly. TMainMenu puts a QMenuBar inside
 * a top-aligned host control on the form, and Refresh refills the bar from the root item's
 * children. TPopupMenu runs the root item's menu at a screen point.
 */
#include "classlib/Menus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"

QString ShortCutToQt(const AnsiString& shortCut)
{
    // The class library writes "Ctrl+Shift+Left"; Qt reads the same words in its portable form.
    return platform::AnsiToQString(shortCut);
}

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction())
{
    // The action is the connection's context object, so the connection goes away when the
    // destructor deletes the action.
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        CallGuarded([this] { Click(); });
    });
}

TMenuItem::~TMenuItem()
{
    // Detaching first keeps the parent's list from holding a freed pointer. Clear then frees each
    // sub-item, and each one erases itself from items_ the same way.
    if (parent_)
        parent_->Remove(this);
    Clear();
    delete subMenu_;
    delete action_;
}

const TPropTable& TMenuItem::StaticProps()
{
    // Built once, on the first call. The parent table passed in brings in the inherited
    // properties; the last argument of each entry is its default.
    static const TPropTable table = [] {
        using C = TMenuItem;
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::Bool<C>("AutoCheck", PROP_ACCESS(C, AutoCheck), false));
        t.Add(props::Str<C>("Caption", PROP_ACCESS(C, Caption), "TCaption"));
        t.Add(props::Bool<C>("Checked", PROP_ACCESS(C, Checked), false));
        t.Add(props::Bool<C>("Enabled", PROP_ACCESS(C, Enabled), true));
        t.Add(props::Str<C>("Hint", PROP_ACCESS(C, Hint)));
        t.Add(props::Str<C>("ShortCut", PROP_ACCESS(C, ShortCut), "TShortCut"));
        t.Add(props::Bool<C>("Visible", PROP_ACCESS(C, Visible), true));
        return t;
    }();
    return table;
}

void TMenuItem::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    // A separator is a line: its "-" is no text to show (the style would draw it as a heading).
    const bool separator = caption == "-";
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : platform::AnsiToQString(caption));
}

void TMenuItem::SetPathCaption(const AnsiString& caption)
{
    // SetCaption sets the separator state and caption_ first, so caption_ keeps the raw text and
    // only the shown text is replaced.
    SetCaption(caption);
    if (caption != "-")
        action_->setText(platform::ShownText(caption));
}

void TMenuItem::SetShortCut(const AnsiString& shortCut)
{
    shortCut_ = shortCut;
    action_->setShortcut(QKeySequence(ShortCutToQt(shortCut)));
    // The shortcut reaches the action only while the window that holds the action is active.
    action_->setShortcutContext(Qt::WindowShortcut);
}

void TMenuItem::SetChecked(bool value)
{
    checked_ = value;
    // Checkability only grows. SetChecked(true) on a plain item makes it checkable, and a later
    // SetChecked(false) just clears the mark, because isCheckable() is already true.
    action_->setCheckable(value || autoCheck_ || action_->isCheckable());
    action_->setChecked(value);
}

void TMenuItem::SetEnabled(bool value)
{
    enabled_ = value;
    action_->setEnabled(value);
}

void TMenuItem::SetVisible(bool value)
{
    visible_ = value;
    action_->setVisible(value);
}

void TMenuItem::NameChanged() { action_->setObjectName(platform::AnsiToQString(Name())); }

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // Detaching first means an item is never in two lists, and a move within this item works too.
    // For example, the item at index 0 of 3 with Insert(3, item): the removal leaves 2, the clamp
    // turns 3 into 2, and the item lands at the end.
    if (item->parent_)
        item->parent_->Remove(item);
    // Out-of-range indexes clamp, so -1 goes to the front and 99 to the end.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    // Rebuild creates the sub-menu if needed, so any item that gains a child shows as a sub-menu
    // entry.
    Rebuild();
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
    // No rebuild is needed here, because only the one action leaves the menu; with no sub-menu yet
    // there is nothing to update.
    if (subMenu_)
        subMenu_->removeAction(item->action_);
}

void TMenuItem::Clear()
{
    while (!items_.empty())
        delete items_.back();  // its destructor takes it out of the list
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(const AnsiString& name) const
{
    for (TMenuItem* item : items_) {
        // The search goes depth first in item order, so a match deep under the first child wins
        // over a direct match at the second child.
        if (SameText(item->Name(), name))
            return item;
        if (TMenuItem* inner = item->Find(name))
            return inner;
    }
    return nullptr;
}

QMenu* TMenuItem::SubMenu()
{
    // The menu takes the component name it has at creation; later renames reach only the action,
    // through NameChanged.
    if (!subMenu_) {
        subMenu_ = new QMenu();
        subMenu_->setObjectName(platform::AnsiToQString(Name()));
        action_->setMenu(subMenu_);
    }
    return subMenu_;
}

void TMenuItem::Rebuild()
{
    QMenu* menu = SubMenu();
    // The menu is emptied and refilled, so its order always matches items_.
    menu->clear();
    for (TMenuItem* item : items_)
        menu->addAction(item->action_);
}

void TMenuItem::Click()
{
    // A disabled item ignores a Click called from code as well.
    if (!enabled_)
        return;
    // The check mark flips before OnClick, so the handler sees the new state.
    if (autoCheck_)
        SetChecked(!checked_);
    if (OnClick)
        OnClick(this);
}

// ---------------------------------------------------------------- menus

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {}

// Deleting the root item frees the whole tree through its Clear.
TMenu::~TMenu() { delete items_; }

const TPropTable& TMenu::StaticProps()
{
    static const TPropTable table(&TComponent::StaticProps());
    return table;
}

namespace {

// The control that carries the menu bar inside the form's client area.
class TMenuBarHost : public TWinControl {
public:
    TMenuBarHost(TComponent* owner, QMenuBar* bar) : TWinControl(owner), bar_(bar)
    {
        bar_->setParent(this);
        // This keeps the bar inside the window rather than handing it to a platform-wide menu bar.
        bar_->setNativeMenuBar(false);
        SetBounds(0, 0, 200, bar_->sizeHint().height());
        SetAlign(alTop);
    }

protected:
    void ApplyBounds() override
    {
        TWinControl::ApplyBounds();
        // The bar fills the host whenever the host is laid out.
        bar_->setGeometry(0, 0, Width(), Height());
    }

private:
    QMenuBar* bar_;
};

}  // namespace

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() = default;

const TPropTable& TMainMenu::StaticProps()
{
    static const TPropTable table(&TMenu::StaticProps());
    return table;
}

void TMainMenu::AttachTo(TWinControl* form)
{
    // A second attach does nothing, so a menu sits on one form only.
    if (host_)
        return;
    bar_ = new QMenuBar();
    bar_->setObjectName(platform::AnsiToQString(Name()));
    // The host has no owner and lives as the form's child control.
    auto* host = new TMenuBarHost(nullptr, bar_);
    host->SetParent(form);
    host_ = host;
    Refresh();
}

void TMainMenu::Refresh()
{
    // Before AttachTo there is no bar to fill.
    if (!bar_)
        return;
    // The bar is rebuilt from scratch on every call, so removed top entries disappear too.
    bar_->clear();
    for (int i = 0; i < Items().Count(); ++i) {
        TMenuItem* top = Items().Items(i);
        top->SubMenu();  // a top-level entry always opens a menu
        bar_->addAction(top->Action());
    }
    // An empty bar asks for no height: the host takes the bar's height once it has its entries,
    // or the controls aligned below it cover it.
    if (host_)
        host_->SetHeight(bar_->sizeHint().height());
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

const TPropTable& TPopupMenu::StaticProps()
{
    static const TPropTable table(&TMenu::StaticProps());
    return table;
}

void TPopupMenu::Popup(int x, int y)
{
    // OnPopup runs first, so a handler can still change the items that are about to show.
    if (OnPopup)
        OnPopup(this);
    // The root item's sub-menu is created on the first popup. exec blocks until the menu closes.
    Items().SubMenu()->exec(QPoint(x, y));
}
