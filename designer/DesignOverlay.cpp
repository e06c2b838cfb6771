#include "designer/DesignOverlay.h"

#include <QPaintEvent>

#include "classlib/Application.h"
#include "classlib/Canvas.h"

TDesignOverlay::TDesignOverlay(QWidget* page) : QWidget(page)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    Cover();
    show();
}

void TDesignOverlay::Cover()
{
    if (parentWidget() && geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
    raise();
}

void TDesignOverlay::UpdateRect(const TRect& r)
{
    // The outline's pixels only, normalised, one pixel wider for the dotted line's last dot.
    const int l = std::min(r.Left, r.Right), t = std::min(r.Top, r.Bottom);
    const int w = std::abs(r.Width()), h = std::abs(r.Height());
    update(QRect(l - 1, t - 1, w + 3, 2).united(QRect(l - 1, t + h - 2, w + 3, 3)));
    update(QRect(l - 1, t - 1, 3, h + 3).united(QRect(l + w - 2, t - 1, 3, h + 3)));
}

void TDesignOverlay::ShowOutline(const void* key, const TRect& rect)
{
    auto [it, added] = outlines_.try_emplace(key, rect);
    if (!added) {
        if (it->second == rect)
            return;
        UpdateRect(it->second);
        it->second = rect;
    }
    UpdateRect(rect);
}

void TDesignOverlay::HideOutline(const void* key)
{
    auto it = outlines_.find(key);
    if (it == outlines_.end())
        return;
    UpdateRect(it->second);
    outlines_.erase(it);
}

void TDesignOverlay::ShowBand(const TRect& rect)
{
    if (band_)
        UpdateRect(*band_);
    band_ = rect;
    UpdateRect(rect);
}

void TDesignOverlay::HideBand()
{
    if (!band_)
        return;
    UpdateRect(*band_);
    band_.reset();
}

void TDesignOverlay::paintEvent(QPaintEvent*)
{
    if (outlines_.empty() && !band_)
        return;
    CallGuarded([&] {
        QPainter painter(this);
        // Inverted over what lies beneath, so the outline shows on every background.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        TCanvas canvas(painter);
        canvas.Brush.Style = bsClear;
        canvas.Pen.Style = psDot;
        canvas.Pen.Color = clSilver;
        for (const auto& [key, r] : outlines_)
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        if (band_) {
            canvas.Pen.Color = clGray;
            canvas.Rectangle(band_->Left + 1, band_->Top + 1, band_->Right, band_->Bottom);
        }
    });
}
