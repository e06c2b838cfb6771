#pragma once
// The value types that controls and forms share: alignment, anchors, mouse buttons, shift states and
// the signatures of their event handlers.
#include <cstdint>
#include <functional>

class TComponent;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// Horizontal alignment of a control's text, and the vertical layout of a label's text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = uint32_t;  // bit n = TAnchorKind n
constexpr TAnchors AnchorBit(TAnchorKind k) { return 1u << k; }
constexpr TAnchors DefaultAnchors = AnchorBit(akLeft) | AnchorBit(akTop);

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = uint32_t;  // bit n = TShiftStateItem n
constexpr TShiftState ShiftBit(TShiftStateItem s) { return 1u << s; }

// Sender first, as the class library passes it. A handler may raise; the control catches at its
// event boundary and passes the exception to the application's handler.
using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState Shift, int X, int Y)>;
// Key is a Windows virtual-key code; a handler that sets it to 0 consumes the key.
using TKeyEvent = std::function<void(TComponent* Sender, uint16_t& Key, TShiftState Shift)>;
