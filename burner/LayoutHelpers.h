#pragma once
// Small building blocks of disc images: fixed-width text fields, sector arithmetic, the 7-byte
// recording date and the 17-byte volume date. Times are milliseconds since 1970-01-01 UTC; each
// is written in the local time of that moment, with the zone offset that held then.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/SysException.h"

constexpr int64_t kSectorSize = 2048;

// The local zone's offset from Greenwich at `timeMs`, in 15-minute units (daylight saving included).
int8_t GmtOffset(int64_t timeMs);

struct LocalTimeParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
LocalTimeParts LocalParts(int64_t timeMs);
int64_t NowMs();

// Exactly `width` bytes: the text's first bytes, then spaces.
void PutTextField(const AnsiString& text, uint8_t* field, int width);
// Exactly `width` bytes (even): the text (code page text, or UTF-8 as a label typed in the writer
// dialog is kept) as big-endian UCS-2, cut or padded with U+0020.
void PutJolietField(const AnsiString& text, uint8_t* field, int width);
// What a Joliet field of `width` bytes keeps of a text too long for it, as UTF-8 without the
// padding; nothing when the text fits whole.
std::optional<AnsiString> JolietFieldCut(const AnsiString& text, int width);
// 0 for 0, otherwise the 2048-byte sectors that hold `bytes`.
int64_t SectorCount(int64_t bytes);
// Year - 1900, month, day, hour, minute, second and the zone offset of that date.
void PutRecordingDate(uint8_t* record, int64_t timeMs);
// "yyyymmddhhnnss", hundredths, then the zone offset byte: 17 bytes.
void PutVolumeDate(uint8_t* field, int64_t timeMs);
// From the last backslash to the end, that backslash included; a trailing backslash is not
// counted ("C:\Data\Setup\" gives "\Setup\"); without another backslash the whole path.
AnsiString LastPathPart(const AnsiString& path);

// "#,##0": a whole number, the thousands grouped with commas.
AnsiString GroupedWhole(int64_t value);
// "#,##0.00": two decimals, the thousands grouped with commas.
AnsiString GroupedTwoDecimals(double value);
