/*
 * Tells whether the player runs under the autorun executable name and which folder it works from.
 */
#include "player/Session.h"

#include "classlib/SysUtils.h"

bool TPlayerSession::RunsAsAutorun() const { return UpperCase(ExeFileName) == "AUTORUN.EXE"; }

AnsiString TPlayerSession::BaseFolder() const
{
    if (Mode == TPageWindowMode::DesignerPreview && PreviewBaseFolder)
        return PreviewBaseFolder();
    return ExeFolder;
}
