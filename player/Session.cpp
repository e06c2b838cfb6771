#include "player/Session.h"

#include "player/TextCompare.h"

bool TPlayerSession::RunsAsAutorun() const { return AnsiUpper(ExeFileName) == "AUTORUN.EXE"; }

AnsiString TPlayerSession::BaseFolder() const
{
    if (Mode == TPageWindowMode::DesignerPreview && PreviewBaseFolder)
        return PreviewBaseFolder();
    return ExeFolder;
}
