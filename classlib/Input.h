#pragma once
// Keyboard and mouse input in the class library's terms: Windows virtual-key codes, shift states and
// mouse buttons made from Qt's events.
#include <Qt>
#include <cstdint>
#include <optional>

#include "classlib/ControlTypes.h"

constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                   VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                   VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                   VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70;

// The virtual-key code of a Qt key: letters and digits as their upper-case characters, F1..F24,
// the editing, navigation and modifier keys; 0 for a key Windows has no code for here.
uint16_t VirtualKeyOf(int qtKey);

// Shift, Alt, Ctrl from the modifiers and Left, Right, Middle from the buttons held.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// Left, right or middle; nullopt for the other buttons, which controls do not report.
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button);
