#pragma once
// TImageList: the class library's list of pictures of one size, which list views show as their
// items' icons. A picture of another size is scaled to the list's size when added.
#include <QImage>
#include <vector>

#include "classlib/Component.h"

class TImageList : public TComponent {
    DECLARE_PERSISTENT(TImageList, TComponent)
public:
    explicit TImageList(TComponent* owner);  // 16 x 16

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);  // empties the list
    int Count() const { return static_cast<int>(images_.size()); }
    // Appends the picture and returns its index.
    int Add(const QImage& image);
    const QImage& Image(int index) const { return images_.at(static_cast<size_t>(index)); }
    void Clear() { images_.clear(); }

private:
    int width_ = 16;
    int height_ = 16;
    std::vector<QImage> images_;
};
