#pragma once
// The process-wide values of one run of the player: the running file's name and folder, whether
// the start sequence ran, and the windows every page window reaches (main window, parking window,
// loader window). The designer's page preview runs page windows in a session of its own.
#include <QPointer>
#include <functional>
#include <memory>

#include "classlib/Strings.h"
#include "platform/PrivateFolder.h"

class TAutoRunForm;
class TTempForm;
namespace player {
class TMainForm;
}

// What the action executor may do: run actions (the player), or only say that actions are
// disabled (the designer's preview of a page).
enum class TPageWindowMode { Player, DesignerPreview };

struct TPlayerSession {
    AnsiString ExeFileName;  // the running file's name, without folder
    AnsiString ExeFolder;    // its folder, without trailing separator
    bool StartSequenceDone = false;
    TPageWindowMode Mode = TPageWindowMode::Player;
    // The preview resolves project paths against the open project instead of its own folder.
    std::function<AnsiString()> PreviewBaseFolder;

    QPointer<TAutoRunForm> MainWindow;
    QPointer<TTempForm> TempForm;
    QPointer<player::TMainForm> Loader;
    // Where the modules a single executable carries were unpacked; removed when the run ends.
    std::unique_ptr<platform::TPrivateFolder> ModuleFolder;

    // The player runs only as "autorun.exe" (compared upper-cased); several rules ask again.
    bool RunsAsAutorun() const;
    // The folder that project-relative paths are appended to.
    AnsiString BaseFolder() const;
};
