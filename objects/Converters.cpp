/*
 * Turns stored setting texts into values by exact, case-sensitive comparison; any spelling not
 * listed falls through to each function's last return.
 */
#include "objects/Converters.h"

bool TextToBool(const AnsiString& text) { return text == "True"; }

AnsiString BoolToText(bool value) { return value ? "True" : "False"; }

TFormBorderStyle TextToBorderStyle(const AnsiString& text)
{
    if (text == "None")
        return bsNone;
    if (text == "Single" || text == "SingleNoneIcon" || text == "SingleMinimizeIcon")
        return bsSingle;
    if (text == "Sizeable" || text == "SizeableMinimizeIcon" || text == "SizeableNoneIcon")
        return bsSizeable;
    if (text == "ToolWindow" || text == "ToolWindowNoneIcon")
        return bsToolWindow;
    if (text == "SizeToolWin" || text == "SizeToolWinNoneIcon")
        return bsSizeToolWin;
    // Any other text, "Dialog" and the empty text included, gives bsDialog.
    return bsDialog;
}

TBorderIcons TextToBorderIcons(const AnsiString& text)
{
    const TBorderIcons menu = BorderIconBit(biSystemMenu);
    if (text == "Single" || text == "Sizeable" || text == "SizeToolWin" || text == "ToolWindow")
        return menu;
    if (text == "SingleMinimizeIcon" || text == "SizeableMinimizeIcon")
        return menu | BorderIconBit(biMinimize);
    // A style name and its icons are read apart: "ToolWindowNoneIcon" gives bsToolWindow above but
    // 0 here.
    return 0;
}
