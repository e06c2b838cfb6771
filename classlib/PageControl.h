#pragma once
// TPageControl and TTabSheet: the class library's tab control with one page (a tab sheet) per tab.
// A sheet belongs to the control through SetPageControl; its caption is its tab's text. Only the
// active sheet shows. A change of the active tab by the user (a click, the mouse wheel over the
// tabs, the keyboard) runs OnChange; setting ActivePage in code does not, as in the class library.
#include <QString>
#include <vector>

#include "classlib/Controls.h"

class QTabBar;
class TPageControl;
class TPopupMenu;

class TTabSheet : public TWinControl {
    DECLARE_PERSISTENT(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;  // leaves its page control first

    TPageControl* PageControl() const { return pageControl_; }
    // Moves the sheet to the end of that control's sheets (nullptr takes it away).
    void SetPageControl(TPageControl* control);
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    QString tabText_;  // the caption as the tab shows it, converted once per change
};

class TPageControl : public TWinControl {
    DECLARE_PERSISTENT(TPageControl, TWinControl)
public:
    explicit TPageControl(TComponent* owner);  // 289 x 193
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);  // no OnChange
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);   // no OnChange; -1 or out of range: no active page
    // The index of the sheet under a tab, counting visible tabs only; -1 when none.
    int IndexOfTabAt(int x, int y) const;
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    // What a user's click on the tab of `page` does: it becomes active, then OnChange runs.
    void SelectPageByUser(TTabSheet* page);

    TNotifyEvent OnChange;

    // The client rectangle that the sheets fill: below the tabs.
    QRect DisplayRect() const;

protected:
    void ApplyBounds() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void UpdateTabs();  // tab texts from the visible sheets, the active one selected
    void PlaceSheets();

    QTabBar* tabs_;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    TPopupMenu* popupMenu_ = nullptr;
    bool updating_ = false;
};
