/*
 * Translates Qt input into the class library's terms: a Qt key code becomes a virtual-key code,
 * the modifiers and held buttons become shift-state bits, and a single Qt button becomes a
 * TMouseButton.
 */
#include "classlib/Input.h"

uint16_t VirtualKeyOf(int qtKey)
{
    // For example, Qt::Key_A is 0x41 and Qt::Key_7 is 0x37, and both pass through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<uint16_t>(qtKey);  // Qt and Windows share the ASCII codes here
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Backtab, which Qt reports for Shift+Tab, maps to Tab as well.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    // The keypad Enter and the main Return key both give VK_RETURN.
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Each flag sets its own bit, so with no modifiers and no buttons the result is 0.
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ShiftBit(ssShift);
    if (modifiers & Qt::AltModifier)
        s |= ShiftBit(ssAlt);
    if (modifiers & Qt::ControlModifier)
        s |= ShiftBit(ssCtrl);
    if (buttons & Qt::LeftButton)
        s |= ShiftBit(ssLeft);
    if (buttons & Qt::RightButton)
        s |= ShiftBit(ssRight);
    if (buttons & Qt::MiddleButton)
        s |= ShiftBit(ssMiddle);
    return s;
}

std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}
