#pragma once
// TSplitter: the class library's splitter bar. It sits beside a control aligned to the same edge
// and, dragged, resizes that control (never below MinSize), so the client-aligned neighbour
// follows.
#include "classlib/Controls.h"

class TSplitter : public TGraphicControl {
    DECLARE_PERSISTENT(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* owner);  // aligned left, 3 pixels wide
    int MinSize() const { return minSize_; }
    void SetMinSize(int value) { minSize_ = value; }
    // The control the splitter resizes: the one aligned to the same edge right before it.
    TControl* ResizedControl() const;
    // Moves the splitter by `delta` pixels along its axis, as a drag does.
    void DragBy(int delta);

protected:
    void Paint(QPainter& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int minSize_ = 30;
    bool dragging_ = false;
    int dragStart_ = 0;
};
