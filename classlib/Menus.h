#pragma once
// Menus: TMenuItem, the main menu of a form and pop-up menus, over QAction, QMenuBar and QMenu.
//
// An item is a component (its Name is the QAction's object name, so tests find it) that owns its
// sub-items in order. A click runs OnClick; AutoCheck items invert their check mark first. A menu
// item that has sub-items opens them instead of running OnClick. ShortCut texts are the class
// library's ("Ctrl+N", "Ctrl+Shift+Left"); a shortcut reaches the item while its window is active.
#include <QPointer>
#include <vector>

#include "classlib/Controls.h"

class QAction;
class QMenu;
class QMenuBar;

class TMenuItem : public TComponent {
    DECLARE_PERSISTENT(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);  // "-" makes a separator
    // A caption that names a host path (a recent folder): the path reads as the host names it.
    void SetPathCaption(const AnsiString& caption);
    const AnsiString& ShortCut() const { return shortCut_; }
    void SetShortCut(const AnsiString& shortCut);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value) { autoCheck_ = value; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint) { hint_ = hint; }

    // ---- sub-items, in order; the item frees the ones it holds
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);  // takes the item out without freeing it
    void Clear();                  // frees every sub-item
    int IndexOf(const TMenuItem* item) const;
    // The sub-item named so (component name, case-insensitive), searched in depth; nullptr if none.
    TMenuItem* Find(const AnsiString& name) const;

    // What a user's click does: AutoCheck inverts the check mark, then OnClick runs.
    virtual void Click();
    TNotifyEvent OnClick;

    // The Qt action that shows this item; its menu holds the sub-items.
    QAction* Action() const { return action_; }
    QMenu* SubMenu();

protected:
    void NameChanged() override;

private:
    void Rebuild();  // the sub-menu's actions in item order

    AnsiString caption_;
    AnsiString shortCut_;
    AnsiString hint_;
    bool checked_ = false;
    bool autoCheck_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    QAction* action_;
    QMenu* subMenu_ = nullptr;
};

// The text of a shortcut in the class library's form; Qt's for the key sequence.
QString ShortCutToQt(const AnsiString& shortCut);

// A menu whose top item holds the entries: the main menu of a form or a pop-up menu.
class TMenu : public TComponent {
    DECLARE_PERSISTENT(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    TMenuItem& Items() { return *items_; }
    const TMenuItem& Items() const { return *items_; }
    // The item of that component name anywhere in the menu; nullptr if none.
    TMenuItem* Find(const AnsiString& name) const { return items_->Find(name); }

private:
    TMenuItem* items_;
};

// The menu bar of a form. It sits at the top of the form's client area as a control aligned to the
// top, above the form's other top-aligned controls when attached before them.
class TMainMenu : public TMenu {
    DECLARE_PERSISTENT(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    void AttachTo(TWinControl* form);
    QMenuBar* MenuBar() const { return bar_; }
    // Makes the menu bar show the items added since it was attached.
    void Refresh();

private:
    TWinControl* host_ = nullptr;
    QMenuBar* bar_ = nullptr;
};

class TPopupMenu : public TMenu {
    DECLARE_PERSISTENT(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    // Runs OnPopup, then shows the items at the screen point and waits until the menu closes.
    void Popup(int x, int y);
    // The control whose right click opened the menu last.
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
    TNotifyEvent OnPopup;

private:
    TComponent* popupComponent_ = nullptr;
};
