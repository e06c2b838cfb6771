#pragma once
// TSizeConstraints: the smallest and largest width and height a control may take; 0 means no limit.
#include <functional>

#include "classlib/Component.h"

class TSizeConstraints : public TPersistent {
    DECLARE_PERSISTENT(TSizeConstraints, TPersistent)
public:
    TSizeConstraints() = default;

    int MaxHeight() const { return maxHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MinHeight() const { return minHeight_; }
    int MinWidth() const { return minWidth_; }
    // Negative values count as 0 (no limit), as the class library stores them.
    void SetMaxHeight(int v);
    void SetMaxWidth(int v);
    void SetMinHeight(int v);
    void SetMinWidth(int v);

    // A size limited by the constraints; a maximum below the minimum gives way to the minimum.
    int ConstrainWidth(int width) const { return Constrain(width, minWidth_, maxWidth_); }
    int ConstrainHeight(int height) const { return Constrain(height, minHeight_, maxHeight_); }

    std::function<void()> OnChange;  // the owning control re-applies its bounds

private:
    static int Constrain(int v, int lo, int hi);
    void Set(int& field, int v);

    int maxHeight_ = 0;
    int maxWidth_ = 0;
    int minHeight_ = 0;
    int minWidth_ = 0;
};
