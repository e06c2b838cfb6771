#pragma once
// The one layer above a design page that shows what a drag would do: the dotted outline of every
// dragged object at its drag rectangle, and the rubber band. It never takes the mouse, so clicks
// reach the objects and the page beneath. The outlines and the band are state (what to show), not
// pixels drawn over the screen: showing one again replaces it instead of erasing it.
#include <QWidget>
#include <optional>
#include <unordered_map>

#include "designer/DesignGeometry.h"

class TDesignOverlay : public QWidget {
public:
    explicit TDesignOverlay(QWidget* page);

    // The outline of a dragged object (keyed by its mover), in the page's client coordinates.
    void ShowOutline(const void* key, const TRect& rect);
    void HideOutline(const void* key);
    bool HasOutline(const void* key) const { return outlines_.count(key) != 0; }
    size_t OutlineCount() const { return outlines_.size(); }

    void ShowBand(const TRect& rect);
    void HideBand();
    const std::optional<TRect>& Band() const { return band_; }

    // Keeps the overlay over the whole page and above every other child of it.
    void Cover();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateRect(const TRect& rect);

    std::unordered_map<const void*, TRect> outlines_;
    std::optional<TRect> band_;
};
