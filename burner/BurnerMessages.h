#pragma once
// The burner's message table: every text its log shows, by number, and the texts of SRB status,
// sense keys and additional sense codes.
#include <cstdint>

#include "platform/SysException.h"

namespace burner_msg {
constexpr int SendCueSheetFailed = 64736;
constexpr int StartingWrite = 64737;
constexpr int StartingErase = 64738;
constexpr int TestDummyWrite = 64739;
constexpr int ImportingSession = 64740;
constexpr int AbortedByUser = 64752;
constexpr int CantOpenFile = 64753;
constexpr int CantCreateFile = 64754;
constexpr int WriterBusy = 64755;
constexpr int WriterError = 64756;
constexpr int InvalidDevice = 64757;
constexpr int NextWritableError = 64758;
constexpr int TooMuchData = 64759;
constexpr int MaxDirectories = 64760;
constexpr int MaxFiles = 64761;
constexpr int InvalidDestination = 64762;
constexpr int ImportNameTooLong = 64763;
constexpr int ImportError = 64764;
constexpr int ImportNotFound = 64765;
constexpr int InternalError4 = 64766;
constexpr int InternalError5 = 64767;
constexpr int NoError = 64782;
// The additional sense texts: 64800 to 64808, 64816 to 65055 and 65065 to 65071, in code order.
constexpr int FirstAdditionalSense = 64800;
constexpr int LastAdditionalSense = 65071;
}  // namespace burner_msg

// The text of a message id; empty for an id without text.
AnsiString BurnerMessage(int id);
// The text of an SRB's outcome from its status, host-adapter status and target status
// (empty for a pending or completed SRB).
AnsiString SrbStatusText(uint8_t status, uint8_t haStat, uint8_t targStat);
// The sense key text for fixed-format sense data (byte 2 holds the key and the flag bits);
// "CHECK CONDITION" for the keys without a text of their own.
AnsiString SenseKeyText(uint8_t senseByte2);
// The additional sense text of an ASC/ASCQ pair, or the pair in decimal ("4,8") without an entry.
AnsiString AdditionalSenseText(uint8_t asc, uint8_t ascq);
