#pragma once
// Cursor files as the window system loads them from disc: icon files (.ico, hot spot in the
// middle), cursor files (.cur, hot spot in each directory entry) and animated cursors (.ani, a
// RIFF "ACON" file of icon or cursor frames with a display rate and an optional sequence).
//
// The bytes are outside input: every count, size and offset is checked before use and a damaged
// file gives no cursor, never a crash.
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/SysException.h"

namespace platform {

struct CursorStep {
    QImage Image;        // ARGB32
    QPoint HotSpot;
    int DisplayMs = 0;   // how long the step shows; 0 for a still cursor
};

// One step for a still cursor; the steps in display order for an animated one.
struct CursorFileData {
    std::vector<CursorStep> Steps;
    int64_t Pixels = 0;  // of the frames decoded, each counted once however many steps show it
    bool Animated() const { return Steps.size() > 1; }
};

// Largest width or height of a cursor image accepted.
constexpr int kMaxCursorSize = 256;
// Most frames and steps an animated cursor may hold.
constexpr int kMaxCursorSteps = 1024;

// Most pixels the decoded frames of one cursor may hold together (64 frames of 256 x 256): a small
// file may declare a thousand large frames, and each is kept decoded while the cursor lives.
constexpr int64_t kMaxCursorPixels = int64_t(4) << 20;

// A cursor whose frames would take more than kMaxCursorPixels; the message names the file.
class ECursorTooLarge : public Exception { using Exception::Exception; };

// nullopt when the bytes are no icon, cursor or animated cursor, or are damaged. Frames are decoded
// only while they fit in `maxPixels`; beyond it nothing is kept, `tooLarge` (when given) is set and
// nullopt comes back.
std::optional<CursorFileData> ReadCursorFile(const std::string& bytes, bool* tooLarge = nullptr,
                                             int64_t maxPixels = kMaxCursorPixels);
// Reads the file through the files layer; nullopt when it is missing, unreadable or no cursor.
// A cursor beyond `maxPixels` raises ECursorTooLarge naming the file.
std::optional<CursorFileData> LoadCursorFile(const std::string& path, int64_t maxPixels = kMaxCursorPixels);

}  // namespace platform
