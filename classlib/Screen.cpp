/*
 * The screen size used for centring comes from a process-wide optional override when one is set,
 * else from the primary screen. ScopedScreenSize saves the current override, swaps its own in and
 * restores the saved one, so nested scopes unwind in order.
 */
#include "classlib/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

std::optional<QSize>& sizeOverride()
{
    static std::optional<QSize> size;
    return size;
}

QSize screenSize()
{
    if (sizeOverride())
        return *sizeOverride();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(0, 0);  // no screen at all: nothing to centre on
}

}  // namespace

int TScreen::Width() const { return screenSize().width(); }
int TScreen::Height() const { return screenSize().height(); }

TScreen& Screen()
{
    static TScreen screen;
    return screen;
}

ScopedScreenSize::ScopedScreenSize(QSize size) : previous_(sizeOverride()) { sizeOverride() = size; }
ScopedScreenSize::~ScopedScreenSize() { sizeOverride() = previous_; }

// Qt keeps a stack of override cursors, so each destructor pops the one its constructor pushed.
TWaitCursor::TWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
