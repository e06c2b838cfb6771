#include "designer/Sizer.h"

#include <QPainter>

TGraphicBox::TGraphicBox(TComponent* owner) : TCustomControl(owner)
{
    SetBounds(Left(), Top(), 5, 5);
    SetColor(clBlack);
}

void TGraphicBox::Paint(QPainter& canvas) { canvas.fillRect(rect(), ToQColor(Color())); }

// Handles are never written to a page file: they publish what their base does.
const TPropTable& TGraphicBox::StaticProps() { return TCustomControl::StaticProps(); }
const TPropTable& TSizer::StaticProps() { return TGraphicBox::StaticProps(); }
