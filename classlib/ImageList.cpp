/*
 * A list of pictures of one size. Add stores each picture at the list's size, and SetSize drops
 * all stored pictures so that none keeps an old size.
 */
#include "classlib/ImageList.h"

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

const TPropTable& TImageList::StaticProps()
{
    static const TPropTable table(&TComponent::StaticProps());
    return table;
}

void TImageList::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
    images_.clear();
}

int TImageList::Add(const QImage& image)
{
    images_.push_back(image.size() == QSize(width_, height_) ? image
                                                             : image.scaled(width_, height_, Qt::IgnoreAspectRatio));
    return Count() - 1;
}
