#pragma once
// Project Options opened as a user opens it: the File menu, then its second item.
#include "tests/designer/e2e/ScreenKit.h"

namespace screen_kit {

inline const QSize kProjectOptionsSize(537, 336);

// Opens Project Options from the designer's window `window`; the dialog's top-left corner once it
// shows and stands still, or nothing when it never shows.
inline std::optional<QPoint> OpenProjectOptions(const QString& window)
{
    Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "alt+f"});
    QThread::msleep(400);  // the menu opens on its first item
    Keys({"Down", "Return"});
    const std::optional<QPoint> dialog = WindowAt("Project Options", 15000);
    if (dialog)
        AwaitStill(QRect(*dialog, kProjectOptionsSize));
    return dialog;
}

}  // namespace screen_kit
