#pragma once
// Controls over Qt widgets: TControl (bounds, alignment, text, colour, font, hint, cursor,
// visibility and mouse events), TWinControl (the ordered list of child controls, tab order, keys),
// TCustomControl and TGraphicControl (self-drawn through Paint).
//
// A control is a QWidget and a TComponent at once. The component owner frees it as its owner; the
// parent (QWidget parent) shows it and frees it when the parent goes. Either may come first: the
// component part unlinks from its owner, the control part from its parent's lists.
//
// Each control keeps its own Left, Top, Width, Height, Visible and so on as the truth and applies
// them to Qt; Qt-side changes (the window system sizing a window, a Qt layout) are read back.
#include <QWidget>
#include <optional>
#include <vector>

#include "classlib/Component.h"
#include "classlib/ControlTypes.h"
#include "classlib/Font.h"
#include "classlib/SizeConstraints.h"

class QPainter;
class TWinControl;

// The Qt cursor shape of a class-library cursor; nullopt for crDefault and for custom cursor
// numbers, which show the parent's cursor.
std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor);

class TControl : public QWidget, public TComponent {
    DECLARE_PERSISTENT(TControl, TComponent)
public:
    // Where the widget's colours and font come from when it paints. Most kinds hand Color and
    // Font to Qt (the widget's palette and font), which draws with them. A kind that paints all it
    // shows straight from Color and Font passes Painted: its widget keeps what Qt hands down, as a
    // palette of a widget's own is made for it, copied whole again on each move to another
    // parent and freed with it, which makes most of the cost of a small control.
    enum class TLooks { InPalette, Painted };

    // `color` is the control's own colour from the start, so its palette is made once; a class
    // whose colour is not the window colour passes it here rather than setting it afterwards.
    explicit TControl(TComponent* owner, TColor color = clWindow, TLooks looks = TLooks::InPalette);
    ~TControl() override;

    // ---- parent and bounds
    TWinControl* Parent() const { return parent_; }
    // Appends the control to the parent's list of controls (and tab order) and shows it there
    // when Visible. Raises EInvalidOperation for the control itself or one of its own children.
    void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Width and height pass through Constraints; an aligned control is placed again by its parent.
    void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints& Constraints() { return constraints_; }
    const TSizeConstraints& Constraints() const { return constraints_; }

    // ---- text, colour, font, hint, cursor
    // Caption and Text are one value; a class publishes one of them.
    const AnsiString& Caption() const { return text_; }
    void SetCaption(const AnsiString& caption) { SetText(caption); }
    const AnsiString& Text() const { return text_; }
    void SetText(const AnsiString& text);
    // The text names host paths (a file a page object refers to, a notice naming a module's file):
    // it shows as platform::ShownText reads it, its host names as the host writes them, rather
    // than through the code page alone. The stored bytes stay as they are.
    bool TextNamesHostPaths() const { return textNamesHostPaths_; }
    void SetTextNamesHostPaths(bool value);
    // The text as the control shows it.
    QString ShownCaption() const;

    TColor Color() const { return color_; }
    void SetColor(TColor color);  // clears ParentColor
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);  // True takes the parent's colour now and on its changes

    // Reading text writes Font.* lines into the font directly; Loaded() then takes the font read
    // as the control's own. In code, change the font through SetFont.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);  // clears ParentFont; repaints
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);  // clears ParentShowHint
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // ---- state
    // The class library's Visible: a control shows when Visible and parented; a form shows when
    // Visible (see Forms.h).
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    virtual void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    virtual bool IsWindowed() const { return false; }

    // ---- stacking: the control moves to the end (top) or the start (bottom) of its parent's list
    // of controls, which is also the order the controls are stored in, and is shown there; a
    // graphic control stays beneath its parent's windowed controls.
    void BringToFront();
    void SendToBack();
    // Qt's raise(), with the parent's lowest windowed child kept known when this control was it:
    // the next windowed sibling above it takes its place, so a run of raised controls (handles
    // following their objects) leaves nothing for the next placement to look up.
    void RaiseWidget();

    // Qt's own show() and hide() go through Visible, so the flag cannot drift from Qt's state;
    // only the hiding that Qt does itself while we reparent or re-flag a widget passes straight on.
    void setVisible(bool visible) override
    {
        if (qtInternal_)
            QWidget::setVisible(visible);
        else
            SetVisible(visible);
    }

    // ---- events (not stored)
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    // ---- published-property entries; each class publishes the subset it wants in its order
    static TPropInfo PropLeft();
    static TPropInfo PropTop();
    static TPropInfo PropWidth();
    static TPropInfo PropHeight();
    static TPropInfo PropAlign();
    static TPropInfo PropAnchors();
    static TPropInfo PropConstraints();
    static TPropInfo PropCaption();
    static TPropInfo PropText();
    static TPropInfo PropColor(TColor defaultColor = clWindow);  // stored when not ParentColor
    static TPropInfo PropParentColor(bool defaultValue = true);
    static TPropInfo PropFont();  // stored when not ParentFont
    static TPropInfo PropParentFont(bool defaultValue = true);
    static TPropInfo PropHint();
    static TPropInfo PropShowHint();  // stored when not ParentShowHint
    static TPropInfo PropParentShowHint(bool defaultValue = true);
    static TPropInfo PropCursor();
    static TPropInfo PropVisible(bool defaultValue = true);
    static TPropInfo PropEnabled();

protected:
    // The class library's dispatch methods; each runs its On handler. Called from the Qt event
    // handlers below, which catch what they raise.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void Resize();

    // Hooks for the kinds that show a value in their own way (an inner Qt widget, a window title).
    // TControl's constructor applies what TControl's own versions do, once, so a kind that
    // overrides one applies its own part in its own constructor too.
    virtual void TextChanged() {}
    virtual void ColorChanged();
    virtual void FontChanged();
    virtual void VisibleChanged();
    // The smallest size the control can take beside its constraints (a top-level window's).
    virtual QSize MinimumSize() const { return {0, 0}; }
    // Qt geometry from Left, Top, Width, Height, and back when Qt changed it.
    virtual void ApplyBounds();
    virtual void BoundsFromQt();
    virtual void ParentChanged() {}

    void Loaded() override;
    void NameChanged() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    // Stores bounds (constrained), applies them, runs Resize on a size change and re-aligns the
    // control's own children.
    void SetBoundsInternal(int left, int top, int width, int height);
    // Qt's show state from Visible and the parent (the forms' emulation replaces it).
    void ApplyShowing();
    // Runs a Qt call that hides the widget as a side effect (setParent, setWindowFlags) without
    // that hiding counting as Visible := False.
    template <class Fn>
    void WithQtInternal(Fn&& fn)
    {
        const bool outer = qtInternal_;
        qtInternal_ = true;
        fn();
        qtInternal_ = outer;
    }
    // The window geometry last applied, to tell Qt-made changes from our own.
    QRect lastQtGeometry_;
    bool applyingBounds_ = false;

private:
    friend class TWinControl;

    void ApplyBaseLooks();  // this class's colour and font at construction, in one palette
    void InheritColor(TColor color);
    void InheritFont(const TFont& font);
    void InheritShowHint(bool value);
    void ApplyHint();
    void RecordAnchors();

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_ = DefaultAnchors;
    TSizeConstraints constraints_;
    // Bounds and parent client size when the control was last placed, for anchored resizing.
    // Kept as four ints, not a QRect: a QRect stores right and bottom edges, which overflow for the
    // sizes a file may hold.
    struct AnchorBounds { int Left = 0, Top = 0, Width = 0, Height = 0; };
    AnchorBounds anchorRect_;
    QSize anchorParentSize_;
    AnsiString text_;
    bool textNamesHostPaths_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    TFont font_;
    TFont appliedFont_;  // the font last applied; text reading edits font_ in place
    bool parentFont_ = true;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    bool visible_ = true;
    bool enabled_ = true;
    bool looksInPalette_ = true;  // Color and Font go to Qt's palette and font (TLooks)
    bool clicked_ = false;  // a left press inside the control waits for its release
    bool qtInternal_ = false;
};

class TWinControl : public TControl {
    DECLARE_PERSISTENT(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner, TColor color = clWindow, TLooks looks = TLooks::InPalette);
    ~TWinControl() override;  // frees its child controls first, last one first

    // The child controls in the order they were placed on this control (creation and stored
    // order); Qt's stacking order does not change it.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }

    // Position in the parent's tab order, -1 without a parent. Setting it moves the control there
    // (clamped to the list); a value read from text waits until the control is parented.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);

    bool IsWindowed() const override { return true; }
    // Places the aligned children (top, bottom, left, right, then client) and moves or stretches
    // the anchored ones after a size change.
    void AlignControls();
    // Where the client area's origin lies in the control's widget, which children's bounds are
    // counted from: (0, 0) unless the control draws a frame of its own around its client area.
    virtual QPoint ClientOffset() const { return {}; }
    // Frees those of `controls` that are child controls of this one, in the order Qt keeps its
    // children, where Qt finds each at once (it looks for a freed child from the front of its
    // list). Each still leaves this control's lists and its owner's as it goes, and the controls
    // that stay keep their order in them.
    void FreeChildControls(const std::vector<TControl*>& controls);

    TKeyEvent OnKeyDown;

    static TPropInfo PropTabOrder();
    static TPropInfo PropTabStop(bool defaultValue = false);

protected:
    // The widget that takes the focus and sits in the tab chain (an inner Qt widget for kinds
    // that wrap one).
    virtual QWidget* FocusWidget() { return this; }
    virtual void KeyDown(uint16_t& key, TShiftState shift);
    // Every child's widget placed again, after ClientOffset changed.
    void PlaceChildrenAgain();
    void ApplyTabOrder();
    void Loaded() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TControl;

    void AttachControl(TControl* control);
    void DetachControl(TControl* control);
    // Moves a control of the tab list to `order` (clamped); returns where it is now.
    size_t MoveInTabList(TWinControl* control, int order);
    // Links the control at `at` of the tab list into Qt's focus chain between its focusable
    // neighbours in the list, leaving the others' links alone, so that placing or moving n
    // controls costs n links, not n walks of the whole list. The chain must already follow the
    // list for the others.
    void LinkInTabChain(size_t at);
    // The windowed child lowest in Qt's stacking order, looked up again only after the windowed
    // children's order changed, so that placing n graphic controls needs no n sibling scans.
    TWinControl* LowestWindowedChild();

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    TWinControl* lowestWindowed_ = nullptr;  // nullptr: not known, look it up
    std::optional<int> pendingTabOrder_;
    bool tabStop_ = false;
    bool aligning_ = false;
    bool destroying_ = false;
};

// A windowed control that draws itself.
class TCustomControl : public TWinControl {
    DECLARE_PERSISTENT(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner, TColor color = clWindow, TLooks looks = TLooks::InPalette)
        : TWinControl(owner, color, looks)
    {
    }

protected:
    virtual void Paint(QPainter& canvas);
    void paintEvent(QPaintEvent* event) override;
};

// A control without a window of its own in the class library: it draws itself on its parent's
// background, and always lies beneath its parent's windowed controls.
class TGraphicControl : public TControl {
    DECLARE_PERSISTENT(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner, TLooks looks = TLooks::InPalette) : TControl(owner, clWindow, looks) {}

protected:
    virtual void Paint(QPainter& canvas);
    void paintEvent(QPaintEvent* event) override;
};
