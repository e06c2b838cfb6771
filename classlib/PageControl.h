#pragma once
// TPageControl and TTabSheet: the class library's tab control with one page (a tab sheet) per tab.
// A sheet belongs to the control through SetPageControl; its caption is its tab's text. Only the
// active sheet shows. A change of the active tab by the user (a click, the mouse wheel over the
// tabs, the keyboard) runs OnChange; setting ActivePage in code does not, as in the class library.
// With MultiLine the tabs take as many rows as they need, so every tab stays in view; otherwise
// they stand on one row that scrolls. With Images each tab shows its sheet's ImageIndex picture.
#include <QIcon>
#include <QRect>
#include <QString>
#include <vector>

#include "classlib/Controls.h"

class QTabBar;
class TImageList;
class TPageControl;
class TPopupMenu;
class TTabRows;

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
    // The picture of the page control's Images its tab shows; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = 0;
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
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    // The tabs' pictures; none: the tabs show only their captions. Set it once its pictures are in.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    // How many rows the tabs take.
    int TabRowCount() const;
    // Where the tab of a sheet lies in the control; empty when its tab is not in view.
    QRect TabRect(int pageIndex) const;

    // What a user's click on the tab of `page` does: it becomes active, then OnChange runs.
    void SelectPageByUser(TTabSheet* page);

    // While one lives, sheets join the control without its tabs being updated; at its end the
    // tabs are updated once and the sheets placed, as they stand after adding them one by one.
    // Qt's tab bar lays out every tab again for each tab added, so a hundred pages added one by
    // one would lay out five thousand tabs.
    class TAddingPages {
    public:
        explicit TAddingPages(TPageControl& control);
        ~TAddingPages();
        TAddingPages(const TAddingPages&) = delete;
        TAddingPages& operator=(const TAddingPages&) = delete;

    private:
        TPageControl& control_;
    };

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
    void EndAddingPages();
    void UpdateTabRows(int current);
    void PlaceSheets();
    int TabsHeight() const;
    QIcon TabIcon(const TTabSheet& page) const;
    // The sheet of the tab-th visible tab.
    TTabSheet* SheetOfTab(int tab) const;
    int TabOfSheet(const TTabSheet* page) const;

    QTabBar* tabs_;
    TTabRows* rows_ = nullptr;  // the tabs while MultiLine is on
    bool multiLine_ = false;
    TImageList* images_ = nullptr;
    std::vector<QIcon> icons_;  // the pictures of images_, one icon each, made when it is set
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    TPopupMenu* popupMenu_ = nullptr;
    bool updating_ = false;
    int addingPages_ = 0;        // TAddingPages alive
    bool tabsOutOfDate_ = false;  // an update of the tabs waits for the end of the adding
};
