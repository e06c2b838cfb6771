#pragma once
// TEditForm: the design surface of the current page, a child form of the main window's design area
// that shows the page at its real outer size, its frame and title bar drawn by its border style.
// The page's objects are its child controls, each wrapped in a selection handle of Resizer1. Beneath
// them the design picture ImageDesign carries the painted background and takes the mouse on empty
// page area: a drag there draws a rubber band that selects the objects it meets, a click with an
// insert tool creates an object. Every selection change is published to the main window (inspector,
// object selector, status bar) through the form's host (EditFormHost.h).
#include <QPointer>

#include "classlib/Forms.h"
#include "designer/CutAway.h"
#include "designer/DesignGeometry.h"

class TDesignOverlay;
class TEditFormHost;
class TMover;
class TMyImageG;
class TResizer;

class TEditForm : public TForm {
    DECLARE_PERSISTENT(TEditForm, TForm)
public:
    // FormCreate: client area 552 x 366, clBtnFace, key preview, the resizer over the form's
    // controls; the host's current resizer becomes Resizer1.
    TEditForm(TComponent* owner, TEditFormHost& host);
    ~TEditForm() override;

    TEditFormHost& Host() const { return host_; }

    // ---- components
    TMyImageG* ShapeImageBmp;  // hidden: the bitmap the window region is made from
    TMyImageG* PageIconImage;  // hidden: the page's icon, the form's icon
    TMyImageG* BackImage;      // hidden: the page's back picture
    TMyImageG* ShapeImage;     // hidden: the page's shape picture
    TMyImageG* ImageDesign;    // fills the form: the painted background, takes the mouse
    TResizer* Resizer1;
    TDesignOverlay* Overlay;   // drag outlines and the rubber band, above everything

    // ---- state
    bool BandActive = false;
    TRect BandRect;          // the current band, normalised
    bool AllowClose = false; // the answer of the close query
    int LastWidth = -1;      // the size at the last background repaint; -1 repaints at the next resize or show
    int LastHeight = -1;

    // ---- handlers
    void FormShow();
    void FormResize();
    void FormKeyDown(uint16_t& key, TShiftState shift);
    bool FormCloseQuery() const { return AllowClose; }
    // Frees the movers with their objects (last first), then every other child control; clears
    // every reference of the host into this form and releases it.
    void FormClose(TCloseAction& action);
    void ImageDesignMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageDesignMouseMove(TComponent* Sender, TShiftState Shift, int X, int Y);
    void ImageDesignMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The resizer's OnMoved: publishes the selection.
    void Resizer1Moved(TComponent* Sender);
    // The resizer's OnSized: the inspector shows the new bounds and the project is modified.
    void Resizer1Sized(TComponent* Sender);

    // Repaints the background at the form's size, through a one-pixel change of width and back:
    // the first change is not painted (the remembered width matches), the second is, or, while the
    // form is hidden, its show is. The pixel is taken off a form as wide as a width can be.
    void RepaintAtItsSize();
    // The page shape ("Normal", "ShapeImageStretch", "ShapeImageNormal"): outside it the page, its
    // objects and its frame show what lies beneath them in the design area, as the page's window
    // shows the desktop in the player.
    void ApplyPageShape(const AnsiString& shape);
    // PaintFormBackground on this form.
    void PaintPageBackground(TColor back, TColor gradient, int style, bool showGrid, int gridX, int gridY,
                             TColor gridColor, const AnsiString& placing);
    // A new object of the kind at the point, wrapped in a mover, entered in the page's name lists;
    // none for a code without a kind, or when the page holds as many objects as a page may.
    TMover* InsertObject(int kind, QPoint point);
    // True when `more` objects still fit on the page (kMaxPageObjects); otherwise a message says so.
    bool RoomForObjects(size_t more);

    // The frame and title bar drawn around the form in its parent; none while it has no parent.
    QWidget* FrameWidget() const { return frame_; }
    // The parts of the frame's rectangle the page's shape cuts away.
    const TCutAway& FrameCut() const { return frameCut_; }
    // Paints, in the coordinates of `over` (the form or its frame), what lies beneath the pages of
    // the design area over `area`: its colour and the page's drop shadow.
    void PaintBeneath(QPainter& painter, const QWidget& over, const QRect& area) const;

protected:
    void ApplyBounds() override;
    void BoundsFromQt() override;
    void ParentChanged() override;
    void TextChanged() override;
    // The page's own menu opens on the right button's release (ImageDesignMouseUp, the handles):
    // the platform's menu request stops here, or it would reach the page tabs and open theirs.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Frame;
    void PublishSelection();
    // Every mover, its object and the design picture repainted.
    void RepaintMoversAndObjects();
    void FollowWithShadow();
    void PlaceFrame();
    TEditFormHost& host_;
    QPointer<QWidget> frame_;
    QRegion frameRegion_;  // the page's region over the frame's rectangle; empty for no shape
    TCutAway frameCut_;    bool shapeRefusalSaid_ = false;  // the page said its shape has too many pieces
};

// True when `more` objects still fit on the page of the resizer (kMaxPageObjects); otherwise a
// message says so.
bool PageHasRoomFor(const TResizer& resizer, size_t more);

// The object selector's status text for one selected object: "Objects " + index + "/" + count +
// " Properties".
AnsiString ObjectsStatusText(int index, int count);
