#pragma once
// The design commands on the selected objects of the current page: copy, paste and clone through
// the private clipboard (never the system's), delete, clear, lock, select all, nudging, the
// alignments and sizes, and the stacking order. They act on the selection handles of the current
// page's resizer and keep the main window (selector, inspector, status bar) in step through the
// page form's host.
//
// The clipboard never refers to an object that is gone: copies are parked on the copy form, and
// before a design form goes, pasted objects the list still names are parked there as copies too.
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "classlib/ControlTypes.h"
#include "designer/DesignRules.h"

class TControl;
class TCopyControlForm;
class TEditFormHost;
class TMover;
class TResizer;
class TWinControl;
struct A_CForm;

class TDesignCommands {
public:
    TDesignCommands(TEditFormHost& host, std::vector<QPointer<TControl>>& clipboard, TCopyControlForm& parking);

    // The enabling of the edit commands for the current selection (each mover's selection look is
    // set on the way); none without a current page or resizer, when nothing changes.
    std::optional<TEditCommandState> UpdateEditCommands();

    void CopySelection();
    void PasteSelection();
    // Copy, then Paste: the copies one grid step right of and below the originals.
    void CloneSelection();
    void DeleteSelection();
    void ClearPage();
    void ToggleLock();
    void SelectAllObjects();
    // Select All with its publishing: the inspector shows the one object, the page, or nothing.
    void SelectAll();
    void NudgeSelection(int code);
    void AlignSelectionToGrid();
    void AlignSelection(TAlignCommand command);
    // Every selected, unlocked object gets the width (or height).
    void SizeSelectionTo(bool width, int value);
    void BringToFront();
    void SendToBack();
    void RestackHandles();

    // The listed objects that live on a design form about to go are parked as copies.
    void ParkClipboard();
    // The objects the clipboard lists that still exist.
    std::vector<TControl*> ClipboardControls() const;

    // The main window's key preview: Ctrl+C, Ctrl+L, Ctrl+N and Ctrl+V when their commands are
    // enabled, Ctrl or Shift with an arrow key, and Del. True when the key was a design command's
    // (Ctrl+N then never reaches "New Project...").
    bool FormKeyDown(uint16_t key, TShiftState shift, bool inspectorHasFocus);

    // After Paste, Clone, Delete and Clear: the selector refilled (keeping its index where the
    // command keeps it) and the design state refreshed. The main window supplies both.
    std::function<void()> FillObjectCombo;

private:
    std::vector<TMover*> SelectedMovers() const;
    void ApplyBounds(TMover& mover, const QRect& bounds);
    // The mover above every object again (beneath the page's overlay, which shows its handles).
    void RaiseHandlesOf(TMover& mover);
    // The mover beneath every other mover of its page, still above every object.
    void LowerUnderOtherMovers(TMover& mover);
    // Every selected, unlocked object takes the bounds made of its own.
    void RelocateMovable(const std::function<QRect(const TControl&)>& boundsOf);
    void RemoveFromNameLists(TControl& object);
    // Copies of the clipboard's objects on the page, one grid step right of and below them, each
    // with its handle, its place in the page's name lists and its entry in the object selector.
    std::vector<TControl*> PlaceCopies(TResizer& resizer, A_CForm& page, TWinControl& form);

    TEditFormHost& host_;
    std::vector<QPointer<TControl>>& clipboard_;
    TCopyControlForm& parking_;
};
