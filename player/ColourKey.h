#pragma once
// The see-through key colour of a page window. The window system of the original programs keys
// the colour out of whatever the window shows at every moment; here the window's region is cut
// along what the window draws, and cut again wherever it draws anew: each paint of the window or
// of one of its controls marks its area, and once the paints of a turn are done the marked area
// alone is drawn again off the screen and its key-coloured pixels are left out. The window
// system is given the region only when it changed.
//
// A region past the bound of pieces (platform::kMaxRegionRectangles) is not given: the key colour
// is then not used, the window shows its whole area (within its shape) until it is cut again, and
// OnTooManyPieces is told.
#include <QObject>
#include <QRegion>
#include <QRgb>
#include <functional>
#include <optional>

class QWidget;

class TColourKey : public QObject {
public:
    // Watches the window and every control it holds, now and later.
    explicit TColourKey(QWidget& window);

    // The key colour and the window's shape (empty for none); the whole window is cut again.
    void Recut(QRgb key, const QRegion& shape);
    // The pixels of the window that show now, before its shape is applied.
    const QRegion& Shown() const { return shown_; }
    // Told each time the key colour stops being used.
    std::function<void()> OnTooManyPieces;
    // Told each time the window is given its region: what of it shows, in its own coordinates;
    // none when it shows whole.
    std::function<void(const std::optional<QRegion>&)> OnCut;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget& widget);
    void Mark(QWidget& widget, const QRegion& area);
    // Cuts the marked area again.
    void RecutMarked();
    // The non-key pixels of an area of the window, as the window draws it whatever its region;
    // none past the bound of pieces.
    std::optional<QRegion> ShownIn(const QRect& area);
    // `shown` becomes the window's non-key pixels, unless it is none or the window's region would
    // be past the bound of pieces: then the key colour is not used.
    void Show(const std::optional<QRegion>& shown);
    void ApplyRegion();

    QWidget& window_;
    QRgb key_ = 0;
    QRegion shape_;
    QRegion shown_;
    QRegion marked_;
    bool queued_ = false;
    bool drawing_ = false;  // our own drawing marks nothing
    bool applied_ = false;  // the window system has the region
    bool tooManyPieces_ = false;  // the key colour is not used until the next Recut
};
