#pragma once
// The application's hints: THintWindow, the window a hint shows in; HintWindowClass, the class the
// application makes its hint window of; and the application's hint settings, which drive our own
// hint manager instead of Qt's tool tips.
//
// The manager is an application event filter. It swallows Qt's tool-tip events, follows the pointer,
// and when the pointer rests on a widget with a hint (its Qt tool tip, which TControl sets from Hint
// while ShowHint is on) it waits HintPause, or HintShortPause when a hint was showing just before,
// then asks the hint window for the text's rectangle, places it below the pointer and activates it.
// The hint hides after HintHidePause, on a click, a key or the wheel, and when the pointer moves on.
#include <QPointer>
#include <QRect>
#include <functional>

#include "classlib/Controls.h"
#include "classlib/Font.h"

class THintWindow : public TCustomControl {
    DECLARE_PERSISTENT(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* owner);

    // The font hint texts are measured and drawn in (the class library's hint canvas font).
    TFont CanvasFont;

    // The rectangle at (0, 0) that the text needs, word-wrapped within maxWidth, in CanvasFont,
    // widened by 6 and heightened by 2 pixels.
    virtual QRect CalcHintRect(int maxWidth, const AnsiString& hint);
    // Shows the hint in a window covering `rect` (screen coordinates), without taking the focus.
    virtual void ActivateHint(const QRect& rect, const AnsiString& hint);
    // Hides the window.
    void ReleaseHandle();

protected:
    void Paint(QPainter& canvas) override;
    // A hint window is a top-level window: it shows whenever it is Visible.
    void VisibleChanged() override;
};

using THintWindowClass = std::function<THintWindow*(TComponent* owner)>;

template <class C>
THintWindowClass HintWindowClassOf()
{
    return [](TComponent* owner) -> THintWindow* { return new C(owner); };
}

// The class the application's hint window is made of; THintWindow at start.
THintWindowClass& HintWindowClass();

// The application's hint settings (the class library keeps them on its application object).
class TApplicationHints {
public:
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor color);  // also the colour of the hint window, when there is one
    int HintPause = 500;
    int HintHidePause = 2500;
    int HintShortPause = 50;

    // Switching hints off frees the hint window; switching them on makes one of HintWindowClass at once.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    // The application's hint window, owned by the application object; none while hints are off
    // and before the first hint.
    THintWindow* HintWindow() const { return window_; }

    // Shows `hint` for the pointer at `cursor` now, as the manager does when its pause has passed.
    void ActivateHint(const QPoint& cursor, const AnsiString& hint);

private:
    friend class THintTracker;
    THintWindow* EnsureWindow();

    TColor hintColor_ = clInfoBk;
    bool showHint_ = true;
    QPointer<THintWindow> window_;
};

// The application's hint settings; the first call under a running QApplication installs the manager.
TApplicationHints& ApplicationHints();
