#pragma once
// The one layer above a design page that shows what lies in front of the objects: the grab handles
// of the selected objects, the dotted outline of every dragged object at its drag rectangle, and
// the rubber band. The outlines and the band never take the mouse, so clicks reach the objects and
// the page beneath; a press on a handle is the handle's, wherever it lies over an object, and is
// handed to the handle's owner with the moves and the release that follow. The pointer over a
// handle shows the handle's cursor. Everything shown is state (what to show), not pixels drawn over
// the screen: showing one again replaces it instead of erasing it.
#include <QRegion>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "classlib/ControlTypes.h"
#include "designer/CutAway.h"
#include "designer/DesignGeometry.h"

class TDesignOverlay : public QWidget {
public:
    explicit TDesignOverlay(QWidget* page);
    ~TDesignOverlay() override;

    // The outline of a dragged object (keyed by its mover), in the page's client coordinates.
    void ShowOutline(const void* key, const TRect& rect);
    void HideOutline(const void* key);
    bool HasOutline(const void* key) const { return outlines_.count(key) != 0; }
    size_t OutlineCount() const { return outlines_.size(); }

    void ShowBand(const TRect& rect);
    void HideBand();
    const std::optional<TRect>& Band() const { return band_; }

    // The eight grab handles of one object (keyed by its mover): their places, in the page's client
    // coordinates, and their colour. Handles shown later lie in front of those shown before.
    void ShowHandles(const void* key, const std::array<TRect, 8>& rects, TColor color);
    void HideHandles(const void* key);
    // The handle under a point of the page (the frontmost), as its owner's key and its index.
    struct THandleHit {
        const void* Key = nullptr;
        int Index = 0;
    };
    std::optional<THandleHit> HandleAt(QPoint point) const;

    // What a press on a handle starts: the handle, the button, the keys held and the point in the
    // handle's own coordinates; then each move and the release, until the button is let go.
    std::function<void(const THandleHit& handle, TMouseButton button, TShiftState shift, QPoint at)> OnHandleDown;
    std::function<void(const THandleHit& handle, TShiftState shift, QPoint at)> OnHandleMove;
    std::function<void(const THandleHit& handle, TMouseButton button, TShiftState shift, QPoint at)> OnHandleUp;

    // Keeps the overlay over the whole page and above every other child of it.
    void Cover();

    // A shaped page: the overlay paints what lies beneath the page (`beneath`, set once) over the
    // parts the shape cuts away, in front of the objects, and a press there is nobody's, as on the
    // design area beside the page. The handles, outlines and band show only inside the shape.
    void SetBeneath(TCutAway::TBeneath beneath) { beneath_ = std::move(beneath); }
    void CutPage(const QRegion& shown);
    void UncutPage();
    const TCutAway& PageCut() const { return cut_; }

    // While one lives, the areas handles leave or move from are gathered and repainted together
    // when the last one ends: added one by one to the window's area to repaint, each of thousands
    // of scattered areas (a deselection of a whole page) would be merged with all those before.
    class TRepaintBatch {
    public:
        explicit TRepaintBatch(TDesignOverlay& overlay);
        ~TRepaintBatch();
        TRepaintBatch(const TRepaintBatch&) = delete;
        TRepaintBatch& operator=(const TRepaintBatch&) = delete;

    private:
        TDesignOverlay& overlay_;
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct THandleSet {
        std::array<TRect, 8> Rects;
        TColor Color = clBlack;
        unsigned long long Order = 0;  // later sets lie in front
        QRect Area;                    // what the eight cover, for repainting
        bool Fresh = false;            // shown, not drawn yet: drawn straight onto the window
    };
    void UpdateRect(const TRect& rect);
    // Repaints a handle set's area now, or with the open batch.
    void RepaintArea(const QRect& area);
    // The sets in the order they lie, back to front.
    static void PaintHandleSets(QPainter& painter, const std::vector<const THandleSet*>& sets);
    // Handles newly shown lie in front of everything on the page, and a handle is an opaque box:
    // they are drawn at once straight into the window's picture, which nothing else beneath has to
    // paint again for. Where that cannot be (hidden, outlines shown, a window composed by the
    // graphics card), they are repainted as every other change is.
    void DrawFreshHandles();
    bool DrawStraight(const std::vector<const THandleSet*>& sets);
    // The part of the overlay that shows: inside the shape of the page and of every widget it lies
    // in, as the toolkit clips its own painting, and covered by no other widget of its window; in
    // its coordinates. None when a native window lies between it and its window.
    std::optional<QRegion> UncoveredRegion() const;
    // A mouse event of a widget on the page, seen before the widget gets it; true when it was a
    // handle's.
    bool HandleMouse(QWidget* receiver, QMouseEvent& event);
    // True when the event belongs to a press on a part of the page its shape cuts away.
    bool SwallowedByCut(const QMouseEvent& event);
    void PaintMarks(QPainter& painter, const QRect& area);
    void ShowCursorOver(QWidget* receiver, std::optional<THandleHit> hit);

    std::unordered_map<const void*, TRect> outlines_;
    std::optional<TRect> band_;
    std::unordered_map<const void*, THandleSet> handles_;
    // The entries of hidden sets, kept for the next shown: a Select All after a deselection of
    // thousands then makes no allocations, which on a long-used heap cost more than the rest.
    std::vector<std::unordered_map<const void*, THandleSet>::node_type> spareSets_;
    std::vector<const void*> fresh_;  // the keys of the fresh sets, in the order shown
    unsigned long long nextOrder_ = 0;
    int batches_ = 0;                 // repaint batches open
    std::vector<QRect> batchedAreas_;  // their areas to repaint
    std::optional<THandleHit> dragged_;  // the handle whose press is held
    QPoint dragOrigin_;                  // that handle's top-left corner when it was pressed
    bool cursorShown_ = false;           // the window shows a handle's cursor
    TCutAway cut_;
    TCutAway::TBeneath beneath_;
    bool pressOnCut_ = false;  // a press on a cut-away part is held: its moves and release are nobody's
};
