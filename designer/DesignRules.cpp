/*
 * Rules of the design commands, each worked out from its arguments alone: which edit commands a
 * selection count enables, where pasted and grid coordinates fall, how a nudge code moves or sizes
 * an object, and where the align and size commands put each selected object.
 */
#include "designer/DesignRules.h"

#include <algorithm>

TEditCommandState EditCommandState(int selected, bool anySelectedLocked, bool clipboardEmpty)
{
    TEditCommandState s;
    // Zero selected enables the start action; exactly one the click action and stacking; one or
    // more the per-object commands; two or more the all-items ones. Paste follows the clipboard
    // alone.
    s.StartAction = selected == 0;
    s.ClickAction = selected == 1;
    s.Align = selected >= 1;
    s.AlignAllItems = selected >= 2;
    s.CopyDeleteClone = selected >= 1;
    s.ClearSelectAll = true;
    s.Stacking = selected == 1;
    s.Size = selected >= 1;
    s.SizeAllItems = selected >= 2;
    s.Lock = selected >= 1;
    s.LockChecked = selected >= 1 && anySelectedLocked;
    s.Paste = !clipboardEmpty;
    return s;
}

// One grid step past the source, floored to the grid: source 13 on grid 8 gives 21 / 8 * 8 = 16,
// and source 16 gives 24. A grid of 0 or less leaves the source as it is.
int PasteCoordinate(int source, int grid) { return grid > 0 ? (source + grid) / grid * grid : source; }

// Division truncates toward zero, so 13 on grid 8 gives 8 and -13 gives -8.
int GridCoordinate(int value, int grid) { return grid > 0 ? value / grid * grid : value; }

std::optional<QRect> NudgedBounds(int code, const QRect& bounds, QSize client, int gridX, int gridY)
{
    int left = bounds.left(), top = bounds.top(), width = bounds.width(), height = bounds.height();
    // Codes 1 to 4 move by one pixel, 5 to 8 size by one; any other code gives none.
    switch (code) {
    case 1: --left; break;
    case 2: ++left; break;
    case 3: ++top; break;
    case 4: --top; break;
    case 5: --width; break;
    case 6: ++width; break;
    case 7: ++height; break;
    case 8: --height; break;
    default: return std::nullopt;
    }
    // A move is refused once the object lies wholly outside the client area, though touching
    // passes: width 20 allows left -20 but not -21. A resize is refused below one grid step, so
    // with gridX 8 a width of 7 fails.
    if (code <= 4) {
        if (left < -width || left > client.width() || top < -height || top > client.height())
            return std::nullopt;
    } else if (width < gridX || height < gridY) {
        return std::nullopt;
    }
    return QRect(left, top, width, height);
}

bool NudgeSkipsAutoSize(int code, bool autoSizedFixedKind, bool autoSizedEntryBox)
{
    if (code == 5 || code == 6)
        return autoSizedFixedKind;
    if (code == 7 || code == 8)
        return autoSizedFixedKind || autoSizedEntryBox;
    return false;
}

std::vector<QRect> AlignedBounds(TAlignCommand command, const std::vector<TSelectedHandle>& selected)
{
    std::vector<QRect> result;
    if (selected.empty())
        return result;
    using C = TAlignCommand;
    const QRect first = selected.front().Bounds;
    // The extremes take in every selected object, locked ones too; widest and highest keep the
    // first of equal sizes.
    int minLeft = first.left(), minTop = first.top(), minWidth = first.width(), minHeight = first.height();
    int maxRight = 0, maxBottom = 0, maxWidth = 0, maxHeight = 0;
    QRect widest = first, highest = first;
    for (const TSelectedHandle& h : selected) {
        const QRect& b = h.Bounds;
        minLeft = std::min(minLeft, b.left());
        minTop = std::min(minTop, b.top());
        minWidth = std::min(minWidth, b.width());
        minHeight = std::min(minHeight, b.height());
        maxRight = std::max(maxRight, b.left() + b.width());
        maxBottom = std::max(maxBottom, b.top() + b.height());
        maxWidth = std::max(maxWidth, b.width());
        maxHeight = std::max(maxHeight, b.height());
        if (b.width() > widest.width())
            widest = b;
        if (b.height() > highest.height())
            highest = b;
    }
    for (const TSelectedHandle& h : selected) {
        QRect b = h.Bounds;
        // A locked object keeps its bounds, so the result holds one rectangle per input, in order.
        if (!h.Locked) {
            switch (command) {
            case C::Left: b.moveLeft(minLeft); break;
            case C::Right: b.moveLeft(maxRight - b.width()); break;
            // The widest object's centre, halves truncated: widest at 10 with width 100 and a
            // width of 31 give 60 - 15 = 45.
            case C::Center: b.moveLeft(widest.left() + widest.width() / 2 - b.width() / 2); break;
            case C::Top: b.moveTop(minTop); break;
            case C::Bottom: b.moveTop(maxBottom - b.height()); break;
            case C::Middle:
                b.moveLeft(widest.width() / 2 + widest.left() - b.width() / 2);
                b.moveTop(highest.height() / 2 + highest.top() - b.height() / 2);
                break;
            case C::WidthToSmallest: b.setWidth(minWidth); break;
            case C::WidthToLargest: b.setWidth(maxWidth); break;
            case C::HeightToSmallest: b.setHeight(minHeight); break;
            case C::HeightToLargest: b.setHeight(maxHeight); break;
            }
        }
        result.push_back(b);
    }
    return result;
}
