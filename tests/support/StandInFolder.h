#pragma once
// A folder for the stand-ins of desktop programs (the opener, the printer) that a test puts first
// on PATH. Qt starts the desktop's opener by its full path and splits that command at blanks, so
// the folder's path holds none, whatever the temporary folder is named.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>

inline QString StandInFolderTemplate()
{
    const QString temp = QDir::tempPath();
    const bool blank = std::any_of(temp.begin(), temp.end(), [](QChar c) { return c.isSpace(); });
    return (blank ? QStringLiteral("/tmp") : temp) + "/pelldrin-stand-ins-XXXXXX";
}

class TStandInFolder {
public:
    TStandInFolder() : dir_(StandInFolderTemplate()) {}
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
