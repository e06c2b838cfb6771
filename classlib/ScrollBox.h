#pragma once
// TScrollBox: the class library's scrolling container. Its scroll bars appear when its controls
// reach beyond its client area; scrolling moves the controls (their Left and Top change), as the
// class library does. The range follows the controls as they are placed, moved and sized.
#include "classlib/Controls.h"

class QScrollBar;

class TScrollBox : public TWinControl {
    DECLARE_PERSISTENT(TScrollBox, TWinControl)
public:
    explicit TScrollBox(TComponent* owner);  // 185 x 41
    ~TScrollBox() override;

    int ClientWidth() const override;   // less the vertical bar while it shows
    int ClientHeight() const override;  // less the horizontal bar while it shows
    int HorzPosition() const { return scrollX_; }
    int VertPosition() const { return scrollY_; }
    void SetHorzPosition(int value);
    void SetVertPosition(int value);
    // Moves every unaligned control by (dx, dy) without changing the scroll positions.
    void ScrollBy(int dx, int dy);
    // Takes the scroll range from the controls again.
    void UpdateScrollRange();
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    bool HorzBarShowing() const;
    bool VertBarShowing() const;

protected:
    void ApplyBounds() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Scrolled(int x, int y);

    QScrollBar* horz_;
    QScrollBar* vert_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    bool autoScroll_ = true;
    bool busy_ = false;
};
