#pragma once
// TResizer: the controller of one design page's selection handles. It wraps every object of the
// page in a TMover (Mover.h) and carries out selection by click and Ctrl-click, move drags of the
// selection and resize drags from the grab handles, with offsets snapped to the grid and, on
// request, kept inside the page. While a drag runs only the outlines move (on the page's overlay,
// DesignOverlay.h); the objects take their new bounds when the button is released.
//
// One timer per page refreshes the handles of every mover (shown in the colour of the selection
// type while selected, hidden otherwise); RefreshHandles is the tick, public for tests.
#include <QPoint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "classlib/Component.h"
#include "classlib/ControlTypes.h"
#include "classlib/Strings.h"

class TControl;
class TWinControl;
class TMover;
class TMyImageG;
class TTimer;
class TDesignOverlay;
class TSizer;
struct TRect;

class TResizer;
using TSizingEvent = std::function<void(TResizer* Sender, int& NewLeft, int& NewTop, int& NewWidth, int& NewHeight)>;
using TMovingEvent = std::function<void(TResizer* Sender, int& NewLeft, int& NewTop)>;

class TResizer : public TComponent {
    DECLARE_PERSISTENT(TResizer, TComponent)
public:
    explicit TResizer(TComponent* owner);
    ~TResizer() override;  // frees its movers

    // ---- settings
    bool Active = true;  // stored only
    bool AllowSize = true;
    bool AllowMove = true;
    int GridX = 4;
    int GridY = 4;
    bool SnaptoGrid = false;
    bool KeepInParent = true;
    bool HotTrack = false;  // no drag outlines while on
    TMyImageG* BlackG = nullptr;  // the page's design picture and its other pictures: never wrapped
    TMyImageG* BlackImage = nullptr;
    TMyImageG* ShapeImage = nullptr;
    TMyImageG* ShapeImageBmp = nullptr;
    TMyImageG* PageIcon = nullptr;
    // The overlay that shows the grab handles and the drag outlines and hands the handles' presses
    // to the resizer; none shows nothing.
    TDesignOverlay* Overlay() const { return overlay_; }
    void SetOverlay(TDesignOverlay* overlay);

    // ---- events
    TNotifyEvent OnSized;   // after a handle drag resized a mover, once per mover
    TNotifyEvent OnMoved;   // after selection clicks and at the end of a move drag
    TSizingEvent OnSizing;  // may change a resize drag's rectangle at every step
    TMovingEvent OnMoving;  // may change a move drag's position at every step
    // The right button on an object: the page's pop-up menu opens at the global point.
    std::function<void(TMover* mover, QPoint global)> OnPopup;

    // ---- movers
    const std::vector<TMover*>& Movers() const { return movers_; }
    int MoverCount() const { return static_cast<int>(movers_.size()); }
    // A new mover for the object (after the others), with its sound settings and display name,
    // laid over the object.
    TMover* AddMover(TControl* control, bool soundEnabel, bool sound, const AnsiString& soundType,
                     const AnsiString& displayName);
    // While one lives (a page read), the movers added are laid under the overlay once, when it
    // goes, not each as it comes: raising the overlay looks for it through all its siblings.
    class TAddingMany {
    public:
        explicit TAddingMany(TResizer& resizer);
        ~TAddingMany();
        TAddingMany(const TAddingMany&) = delete;
        TAddingMany& operator=(const TAddingMany&) = delete;

    private:
        TResizer& resizer_;
    };
    // Frees the mover and its object (the design commands' delete, the page form's close).
    void FreeMoverAndControl(TMover* mover);
    // Frees every mover and its object, first first (the order in which Qt finds them at once).
    void FreeAllMoversAndControls();
    // Sets the selection types of the selected movers (0 single, 1 one of several, 2 locked) and
    // returns how many are selected.
    int UpdateSelectionTypes();
    TMover* GetSelectedMover() const;  // the last selected one
    TMover* FindMover(const TControl* control) const;  // the last one wrapping it
    // The mover of that component name (compared without regard to case), none when none has it.
    TMover* MoverNamed(const AnsiString& name) const;
    TWinControl* ResizeGroup() const { return resizeGroup_; }
    // Frees every mover and gives a new one to each child of the group except movers, handles and
    // the page's pictures.
    void SetResizeGroup(TWinControl* group);

    // ---- the handle timer (100 ms)
    TTimer* HandleTimer() const { return timer_; }
    void RefreshHandles();

    // ---- mouse handlers installed on every mover and (through the overlay) every grab handle; a
    // handle's X and Y are in its own 5 x 5 box
    void MoverMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MoverMouseMove(TComponent* Sender, TShiftState Shift, int X, int Y);
    void MoverMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void HandleMouseDown(const TSizer* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void HandleMouseMove(const TSizer* Sender, TShiftState Shift, int X, int Y);
    void HandleMouseUp(const TSizer* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The drag start point, in the pressed control's client coordinates.
    int StartX = 0;
    int StartY = 0;

private:
    friend class TMover;
    void MoverDestroyed(TMover* mover);
    void MoverNameTaken(TMover* mover, const AnsiString& name);
    void RebuildMovers();
    void DrawSizingFrame(TMover& mover, const TRect& rect);
    void EraseSizingFrame(TMover& mover);
    void ApplyMovingEvent(TMover& mover);
    void ApplySizingEvent(TMover& mover);

    std::vector<TMover*> movers_;
    // The movers of each object, in the order they were added, and the movers by upper-cased name:
    // commands on one object and the attaching of many never walk every mover.
    std::unordered_map<const TControl*, std::vector<TMover*>> byControl_;
    std::unordered_map<AnsiString, TMover*> byName_;
    TWinControl* resizeGroup_ = nullptr;
    TDesignOverlay* overlay_ = nullptr;
    TTimer* timer_ = nullptr;
    bool destroying_ = false;
    int addingMany_ = 0;  // TAddingMany alive
};
