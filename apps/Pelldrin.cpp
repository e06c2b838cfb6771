// The designer's program body: its own file name chooses what it does.
#include <QApplication>
#include <cstdio>

#include "apps/StartupName.h"
#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/MediaService.h"
#include "designer/DesignerDialogs.h"
#include "designer/InstallMode.h"
#include "designer/MainForm.h"
#include "designer/ObjectLibrary.h"
#include "designer/TemplateDialogs.h"
#include "inspector/ObjectSelector.h"
#include "objects/ComponentClasses.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "player/Startup.h"

int main(int argc, char** argv)
{
    ChooseMediaBackend();  // before any media object exists
    // Which program runs is decided here, once, from the file it runs from: a link that started it
    // (a start command of another name, a link in another folder) chooses neither what it does nor
    // where its templates lie. Everything below is handed that file.
    const AnsiString program = platform::ExecutablePath();
    const StartupMode mode = DesignerModeFor(program);
    if (mode == StartupMode::None) {
        std::fputs(DesignerOtherNameLine(program).c_str(), stderr);
        return 0;  // under any other name: no window, no work
    }
    SetExeName(program);
    if (mode == StartupMode::Player)
        return RunPlayer(argc, argv, program);  // named "autorun.exe", the designer plays the project beside it
    QApplication app(argc, argv);
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    TApplication& application = InitApplication();
    application.SetTitle("Pelldrin");
    std::vector<AnsiString> arguments(argv + 1, argv + argc);
    auto session = std::make_unique<TDesignerSession>(GetExeFolder());
    if (designer::HasInstallSwitch(arguments)) {
        // Packs the templates beside the program and ends without a main window.
        const int result = RunInstallMode(session->AppFolder());
        DoneApplication();
        DoneComponentClasses();
        return result;
    }
    const TDesignerSession::TWorkClaim claim = session->ClaimWorkFolder();
    if (claim != TDesignerSession::TWorkClaim::Held) {
        // Said to be running only when another designer holds the lock: any other failure names its cause.
        if (claim == TDesignerSession::TWorkClaim::HeldElsewhere)
            MessageService().MessageBox("Pelldrin is already running from " + platform::ShownPath(session->AppFolder()) +
                                            ". Its pages are kept in " + platform::ShownPath(session->WorkFolder()) +
                                            ", so this copy ends.",
                                        "Information", MB_OK | MB_ICONINFORMATION);
        else
            MessageService().MessageBox(session->WorkFolderError(), "Pelldrin", MB_OK | MB_ICONERROR);
        DoneApplication();
        DoneComponentClasses();
        return 1;
    }
    auto* main = new designer::TMainForm(&application, std::move(session), std::move(arguments));
    TDesignerDialogs& dialogs = PlugDesignerDialogs(*main);
    PlugTemplateDialogs(*main);
    designer::PlugObjectLibrary(*main);
    PlugObjectInspector(*main, dialogs);
    application.SetMainForm(main);
    application.Run();
    DoneApplication();
    DoneComponentClasses();
    return 0;
}
