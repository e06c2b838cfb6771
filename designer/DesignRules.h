#pragma once
// The plain rules of the design commands: which commands the selection enables, where a pasted
// copy lands, where the grid puts a corner, how far a nudge may go, and the bounds that aligning
// and sizing give the selected objects.
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

// What the edit commands show for a selection of `selected` objects.
struct TEditCommandState {
    bool StartAction = false;
    bool ClickAction = false;
    bool Align = false;         // the Align menu and tool button
    bool AlignAllItems = false; // the six alignments beside "Align to Grid"
    bool CopyDeleteClone = false;
    bool ClearSelectAll = true;
    bool Stacking = false;      // Bring to Front, Send to Back
    bool Size = false;          // the Size menu and tool button
    bool SizeAllItems = false;  // the four size-to-extreme items beside the two "to Value" ones
    bool Lock = false;
    bool LockChecked = false;   // menu item checked and tool button down
    bool Paste = false;
    bool operator==(const TEditCommandState&) const = default;
};
TEditCommandState EditCommandState(int selected, bool anySelectedLocked, bool clipboardEmpty);

// One grid step right of (or below) `source`, on the grid; and a coordinate moved onto the grid.
// Both truncate toward zero, as the integer division of the system does.
int PasteCoordinate(int source, int grid);
int GridCoordinate(int value, int grid);

// The nudges of Ctrl and Shift with an arrow key (codes 1 to 8): the new bounds, or none when the
// limits keep the object where it is. `client` is the page form's client size.
std::optional<QRect> NudgedBounds(int code, const QRect& bounds, QSize client, int gridX, int gridY);
// True for the size codes (5 to 8) that an object sizing itself ignores: codes 5 and 6 for
// auto-sized pictures, labels, anti-aliased labels, link labels, texts and AVIs; 7 and 8 for those
// and auto-sized entry boxes.
bool NudgeSkipsAutoSize(int code, bool autoSizedFixedKind, bool autoSizedEntryBox);

enum class TAlignCommand {
    Left, Center, Right, Top, Middle, Bottom,
    WidthToSmallest, WidthToLargest, HeightToSmallest, HeightToLargest,
};
// One selected handle: its bounds and whether it is locked.
struct TSelectedHandle {
    QRect Bounds;
    bool Locked = false;
};
// The bounds each selected handle gets, in order; locked handles keep theirs. The reference value
// is taken over all of them, locked ones included; the smallest values start from the first
// handle, so a page larger than the window aligns to its own objects.
std::vector<QRect> AlignedBounds(TAlignCommand command, const std::vector<TSelectedHandle>& selected);
