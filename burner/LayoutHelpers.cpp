/*
 * Fills the fixed-width fields of a disc image and formats numbers and path tails as text. LocalTm
 * turns a millisecond time into local broken-down time, and both LocalParts and GmtOffset read
 * from it. As a result, PutRecordingDate and PutVolumeDate take the date and its zone offset from
 * the same moment. JolietFieldCut runs PutJolietField into a scratch field to show what a long
 * text loses.
 */
#include "burner/LayoutHelpers.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <QList>
#include <QString>

#include "platform/ShownPath.h"

namespace {

// Rounds toward minus infinity, so a moment before 1970 falls in the earlier second: -1 ms gives
// (-1 - 999) / 1000 = -1 s, where plain division would give 0.
struct tm LocalTm(int64_t timeMs)
{
    time_t seconds = time_t(timeMs >= 0 ? timeMs / 1000 : (timeMs - 999) / 1000);
    struct tm parts {};
    localtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

int8_t GmtOffset(int64_t timeMs)
{
    const long offsetSeconds = LocalTm(timeMs).tm_gmtoff;
    // Seconds become 15-minute units, truncated toward zero: +3600 s gives 4, +19800 s gives 22,
    // -18000 s gives -20.
    return int8_t(offsetSeconds / (15 * 60));
}

LocalTimeParts LocalParts(int64_t timeMs)
{
    const struct tm t = LocalTm(timeMs);
    LocalTimeParts p;
    p.Year = t.tm_year + 1900;
    p.Month = t.tm_mon + 1;
    p.Day = t.tm_mday;
    p.Hour = t.tm_hour;
    p.Minute = t.tm_min;
    p.Second = t.tm_sec;
    // The double modulo keeps milliseconds in 0..999 for negative times, matching the floored
    // second of LocalTm: -1 ms gives 999.
    p.Millisecond = int(((timeMs % 1000) + 1000) % 1000);
    return p;
}

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void PutTextField(const AnsiString& text, uint8_t* field, int width)
{
    for (int i = 0; i < width; ++i)
        field[i] = i < int(text.size()) ? uint8_t(text[size_t(i)]) : uint8_t(' ');
}

void PutJolietField(const AnsiString& text, uint8_t* field, int width)
{
    // A label typed in the writer dialog is kept as typed (UTF-8); one from a project or the
    // options is code page text: ShownText reads either. UCS-2 has no place for a character beyond
    // its 65,536, which becomes "_", as in a Joliet name.
    const QList<uint> wide = platform::ShownText(text).toUcs4();
    // Writes width / 2 characters of two bytes each, high byte first: 'A' becomes 00h 41h.
    for (int i = 0; i < width / 2; ++i) {
        const uint code = i < wide.size() ? wide[i] : u' ';
        const char16_t c = code > 0xFFFF ? u'_' : char16_t(code);
        field[2 * i] = uint8_t(c >> 8);
        field[2 * i + 1] = uint8_t(c & 0xFF);
    }
}

std::optional<AnsiString> JolietFieldCut(const AnsiString& text, int width)
{
    // Counts code points, not bytes, so a UTF-8 label is not judged by its byte length.
    if (platform::ShownText(text).toUcs4().size() <= width / 2)
        return std::nullopt;
    std::vector<uint8_t> field(static_cast<size_t>(width), 0);
    PutJolietField(text, field.data(), width);
    QString kept;
    for (int i = 0; i < width; i += 2)
        kept += QChar(char16_t(field[size_t(i)] << 8 | field[size_t(i) + 1]));
    // Drops the padding; a blank the text had just before the cut goes as well.
    while (kept.endsWith(u' '))
        kept.chop(1);
    return kept.toStdString();
}

// Rounds up: 1 to 2048 bytes give 1 sector, 2049 give 2; zero or negative gives 0.
int64_t SectorCount(int64_t bytes) { return bytes <= 0 ? 0 : (bytes + kSectorSize - 1) / kSectorSize; }

void PutRecordingDate(uint8_t* record, int64_t timeMs)
{
    const LocalTimeParts p = LocalParts(timeMs);
    // One byte holds the years 1900 to 2155; a date outside is clamped rather than wrapped.
    record[0] = uint8_t(p.Year < 1900 ? 0 : p.Year > 2155 ? 255 : p.Year - 1900);
    record[1] = uint8_t(p.Month);
    record[2] = uint8_t(p.Day);
    record[3] = uint8_t(p.Hour);
    record[4] = uint8_t(p.Minute);
    record[5] = uint8_t(p.Second);
    record[6] = uint8_t(GmtOffset(timeMs));
}

void PutVolumeDate(uint8_t* field, int64_t timeMs)
{
    const LocalTimeParts p = LocalParts(timeMs);
    char digits[32];
    // Sixteen digits, the last two the hundredths (987 ms gives 98); only 16 bytes are copied, so
    // the terminating zero stays in digits.
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d%02d", p.Year % 10000, p.Month, p.Day, p.Hour,
                  p.Minute, p.Second, p.Millisecond / 10);
    PutTextField(digits, field, 16);
    field[16] = uint8_t(GmtOffset(timeMs));
}

AnsiString LastPathPart(const AnsiString& path)
{
    if (path.empty())
        return path;
    const size_t searchEnd = path.back() == '\\' ? path.size() - 1 : path.size();
    if (searchEnd == 0)
        return path;
    const size_t slash = path.rfind('\\', searchEnd - 1);
    return slash == AnsiString::npos ? path : path.substr(slash);
}

AnsiString GroupedWhole(int64_t value)
{
    AnsiString digits = std::to_string(value < 0 ? -value : value);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(size_t(i), ",");
    return (value < 0 ? "-" : "") + digits;
}

AnsiString GroupedTwoDecimals(double value)
{
    // Rounds once to whole hundredths so both parts agree: 1234.567 gives 123457, shown as
    // 1,234.57; -0.004 rounds to 0 and shows 0.00 with no sign.
    const int64_t hundredths = std::llround(value * 100);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%02d", int(std::abs(hundredths) % 100));
    return (hundredths < 0 ? "-" : "") + GroupedWhole(std::abs(hundredths) / 100) + fraction;
}
