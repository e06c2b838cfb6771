#pragma once
// TPanel: the class library's panel, a windowed control that paints its colour, an outer and an
// inner bevel and its caption, vertically centred: on one line, or with WordWrap broken into lines
// that fit between its bevels. A wrapped caption taller than the panel starts at its top and
// scrolls, with a scroll bar at its right and the mouse wheel, so none of it is out of reach.
#include "classlib/Controls.h"

class QScrollBar;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
    DECLARE_PERSISTENT(TPanel, TCustomControl)
public:
    explicit TPanel(TComponent* owner);  // 185 x 41, button face, raised outer bevel, centred caption

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);  // at least 1
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);  // a word too long for a line breaks where the line ends

protected:
    void Paint(QPainter& painter) override;
    void TextChanged() override;
    void FontChanged() override;
    void ApplyBounds() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The room of a wrapped caption: all of it, and beside the scroll bar when that shows.
    QRect WrappedRoom() const;
    QRect CaptionArea() const;
    // Shows the scroll bar when the wrapped caption is taller than its room, with the range of
    // what lies below; hides it otherwise.
    void PlaceScrollBar();

    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    bool wordWrap_ = false;
    QScrollBar* scrollBar_ = nullptr;  // made when a caption first needs it
};
