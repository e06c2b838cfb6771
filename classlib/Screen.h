#pragma once
// TScreen: the size of the screen that forms centre on and full-screen windows fill. It comes from
// the primary screen; a test puts its own size in place for one scope. TWaitCursor: the hourglass
// over every window of the program.
#include <QSize>
#include <optional>

class TScreen {
public:
    int Width() const;
    int Height() const;
};

TScreen& Screen();

// Replaces the primary screen's size until the scope ends (the offscreen platform's is 800 x 800).
class ScopedScreenSize {
public:
    explicit ScopedScreenSize(QSize size);
    ~ScopedScreenSize();
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

private:
    std::optional<QSize> previous_;
};

// The hourglass over every window for as long as it lives, also when the work it covers throws.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
