#pragma once
// File references beyond ASCII as the designer's fields meet them: one as the host names it (a file
// picked on this machine, UTF-8) and one as a menu made on Windows stored it (Windows-1252), each
// with the text a field shows for it.
#include <QLineEdit>
#include <QString>

#include "classlib/Controls.h"
#include "classlib/Strings.h"

namespace host_names {

inline const AnsiString kPickedHere = "\\Kl\xC3\xA4nge\\Klang \xC3\xBC.wav";
inline const QString kPickedHereShown = QStringLiteral("\\Klänge\\Klang ü.wav");
inline const AnsiString kMadeOnWindows = "\\Men\xFC.wav";
inline const QString kMadeOnWindowsShown = QStringLiteral("\\Menü.wav");

// What an edit box shows.
inline QString FieldText(TWinControl& edit) { return edit.findChild<QLineEdit*>()->text(); }

}  // namespace host_names
