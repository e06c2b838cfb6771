#pragma once
// TMover: the selection handle of one object on a design page. A transparent windowed control laid
// exactly over its object, above it, so that it takes the object's mouse clicks and drags for the
// page's resizer (Resizer.h) while the object shows through. The mover is the master of the
// object's bounds: whenever the mover moves or is sized, the object and the eight grab handles
// follow. It outlines frameless objects (labels, pictures, anti-aliased texts) so they can be found
// on the page, shows a hint with the object's place and size and can play the object's sound when
// the mouse enters it.
#include <array>

#include "classlib/Controls.h"
#include "classlib/Strings.h"
#include "designer/DesignGeometry.h"
#include "designer/Sizer.h"
#include "objects/DesignSite.h"

class TResizer;

class TMover : public TCustomControl, public TDesignHandle {
    DECLARE_PERSISTENT(TMover, TCustomControl)
public:
    // `color` is the colour of the page it will lie on, which it follows: made with it, the mover
    // takes its palette once.
    explicit TMover(TComponent* owner, TColor color = clWindow);
    ~TMover() override;  // its grab handles go with it; the object is not the mover's

    // ---- the object
    TControl* Control() const override { return control_; }
    // The object it was attached to, also once that object is gone (for the resizer's index).
    const TControl* AttachedTo() const { return attachedTo_; }
    AnsiString ControlClass() const override { return controlClass_; }
    AnsiString ControlName() const override { return controlName_; }
    AnsiString DisplayName() const override { return displayName_; }
    void SetDisplayName(const AnsiString& name) override { displayName_ = name; }

    // Bounds := the object's bounds, parent := the object's parent, visible.
    void AlignToControl();

    // ---- state that the resizer, the page form and the design commands read and write
    bool Selected = false;
    bool Locked = false;  // never moved or resized by the resizer
    bool Moving = false;  // a move drag holds this mover
    bool Sizing = false;  // a handle drag holds this mover
    TRect StartRect;      // the mover's bounds when the current drag started
    TRect DragRect;       // the bounds the current drag would give it
    int MouseX = 0;       // top-left corner of the last outline drawn for it, in its parent's window
    int MouseY = 0;
    TStrings HintLines;

    // ---- published settings; each setter only stores
    bool SoundEnabel() const { return soundEnabel_; }
    void SetSoundEnabel(bool value) { soundEnabel_ = value; }
    bool Sound() const { return sound_; }
    void SetSound(bool value) { sound_ = value; }
    const AnsiString& SoundType() const { return soundType_; }
    void SetSoundType(const AnsiString& value) { soundType_ = value; }
    TColor MultiColor() const { return multiColor_; }
    void SetMultiColor(TColor value) { multiColor_ = value; }
    TColor NormalColor() const { return normalColor_; }
    void SetNormalColor(TColor value) { normalColor_ = value; }
    TColor LockColor() const { return lockColor_; }
    void SetLockColor(TColor value) { lockColor_ = value; }
    // 0 the only selection, 1 one of several, 2 locked.
    int SelType() const { return selType_; }
    void SetSelType(int value) { selType_ = value; }
    // Off while a picture of the page is taken: the mover draws no outline.
    bool DesignPage() const { return designPage_; }
    void SetDesignPage(bool value) { designPage_ = value; }

    // The handle colour of the current selection type.
    TColor HandleColor() const;

    // ---- grab handles: made the first time the mover is selected, index = Tag; the page's overlay
    // draws them and takes their presses
    bool HasHandles() const { return handlesMade_; }
    const TSizer* Handle(int index) const { return &handles_.at(static_cast<size_t>(index)); }
    // Every handle placed by the handle table around the object.
    void PlaceHandles();
    // One step of the handle refresh: a selected mover shows its handles in the colour of its
    // selection type, an unselected one hides them. False when the mover has no object.
    bool RefreshHandles();

protected:
    void Paint(QPainter& canvas) override;
    void MouseEnter() override;
    void ApplyBounds() override;
    void BoundsFromQt() override;

private:
    friend class TResizer;
    void Attach(TResizer& resizer, TControl* control, const AnsiString& displayName);
    // Asks the processor for the memory RefreshHandles reads first: the mover's own, and with
    // `object` (when the mover's own has come) its object's place.
    void FetchAhead(bool object) const;
    void EnsureHandles();
    // The handles placed round the object, and shown on the overlay while they are visible.
    void ShowHandlesOnOverlay();
    void FollowBounds(bool sized);
    void BuildMoveHint();
    // The pointer's shape over the mover: the move cursor while selected, else the default.
    void FollowSelectionCursor();

    // The object, none once it is freed. Not a guarded pointer: a Select All asks thousands of movers
    // for their objects, and each guard lies elsewhere in memory, which cost more than the rest.
    TControl* control_ = nullptr;
    QMetaObject::Connection controlFreed_;
    const TControl* attachedTo_ = nullptr;
    AnsiString controlClass_;
    AnsiString controlName_;
    AnsiString displayName_;
    TResizer* resizer_ = nullptr;
    std::array<TSizer, 8> handles_{};
    bool handlesMade_ = false;
    bool soundEnabel_ = false;
    bool sound_ = false;
    AnsiString soundType_;
    TColor multiColor_ = clBtnFace;
    TColor normalColor_ = clBlack;
    TColor lockColor_ = clRed;
    int selType_ = 0;
    bool designPage_ = true;
    QSize lastSize_;
    bool aligning_ = false;
    bool following_ = false;  // taking the bounds of an object that refused the ones it was given
    bool cursorBehind_ = false;  // the cursor does not follow the selection yet: the pointer is elsewhere
};

// True when a handle drag may resize the object: auto-sized pictures and texts cannot be resized,
// an auto-sized entry box and every drop-down list only wider or narrower, from the handles whose
// cursor is crSizeWE.
bool CanResizeByHandle(const TControl& object, TCursor handleCursor);
// True for the objects that draw no frame of their own and get the mover's dotted outline.
bool IsFramelessObject(const TControl& object);
