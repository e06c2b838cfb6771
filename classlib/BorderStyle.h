#pragma once
// Form border styles and title-bar icons: their window flags, and the frame that lies between a
// form's outer size (Width, Height) and its client area.
#include <QWidget>
#include <cstdint>

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = uint32_t;  // bit n = TBorderIcon n
constexpr TBorderIcons BorderIconBit(TBorderIcon i) { return 1u << i; }

// The classic Windows frame of a style: the frame width on each side and the caption height.
// The client is Width - 2 * Frame wide and Height - 2 * Frame - Caption high.
struct TFrameMetrics {
    int Frame = 0;
    int Caption = 0;
};
TFrameMetrics FrameMetrics(TFormBorderStyle style);

// The smallest outer size of a top-level window of a style: its frame around a client area of one
// pixel. A window without a client area is never mapped by the window system, so a page sized
// 0 x 0 in its file would run without a window that anyone could see or close.
QSize MinimumWindowSize(TFormBorderStyle style);

// The window flags of a style and its icons: none is frameless; tool windows are Qt::Tool; the
// others are normal windows with a title. The system menu gives the menu and the close button;
// the minimise icon (with the system menu, on single and sizeable frames) the minimise button;
// there is never a maximise button.
Qt::WindowFlags BorderWindowFlags(TFormBorderStyle style, TBorderIcons icons);
// Single, dialog, tool-window and borderless windows cannot be sized by the user.
bool IsFixedSizeBorder(TFormBorderStyle style);

// Applies the flags (plus `extra`, e.g. stay-on-top) and the fixed or free size to a top-level
// widget. Changing flags hides a window, so one that was shown is shown again.
void applyBorder(QWidget* window, TFormBorderStyle style, TBorderIcons icons, Qt::WindowFlags extra = {});
