#pragma once
// Cursor files as the window system loads them from disc: icon files (.ico, hot spot in the
// middle), cursor files (.cur, hot spot in each directory entry) and animated cursors (.ani, a
// RIFF "ACON" file of icon or cursor frames with a display rate and an optional sequence).
//
// The bytes are outside input: every count, size and offset is checked before use and a damaged
// file gives no cursor, never a crash.
#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CursorStep {
    QImage Image;        // ARGB32
    QPoint HotSpot;
    int DisplayMs = 0;   // how long the step shows; 0 for a still cursor
};

// One step for a still cursor; the steps in display order for an animated one.
struct CursorFileData {
    std::vector<CursorStep> Steps;
    bool Animated() const { return Steps.size() > 1; }
};

// Largest width or height of a cursor image accepted.
constexpr int kMaxCursorSize = 256;
// Most frames and steps an animated cursor may hold.
constexpr int kMaxCursorSteps = 1024;

// nullopt when the bytes are no icon, cursor or animated cursor, or are damaged.
std::optional<CursorFileData> ReadCursorFile(const std::string& bytes);
// Reads the file through the files layer; nullopt when it is missing, unreadable or no cursor.
std::optional<CursorFileData> LoadCursorFile(const std::string& path);

}  // namespace platform
