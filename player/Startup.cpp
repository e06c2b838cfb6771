#include "player/Startup.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "objects/ComponentClasses.h"
#include "platform/Files.h"
#include "platform/IconFile.h"
#include "platform/ImageDecode.h"
#include "platform/ReadAhead.h"
#include "platform/ShownPath.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/TempForm.h"
#include "project/ProjectText.h"

namespace {

constexpr char kTestRunSwitch[] = "5678qvzmbk8765";

void ShowStartError(const AnsiString& message)
{
    MessageService().MessageBox(message, Application().Title(), MB_OK | MB_ICONERROR);
}

// The disc's icon, when there is one that can be read, becomes the main window's icon.
void SetIconFromFile(QWidget& window, const AnsiString& path)
{
    constexpr int64_t kMaxIconFile = int64_t(4) << 20;
    if (!platform::FileExists(path) || platform::FileSize(path) > kMaxIconFile)
        return;
    try {
        const QImage icon = platform::DecodeImage(platform::ReadFileBytes(path), "ICO");
        if (!icon.isNull())
            window.setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    } catch (const Exception&) {
        // An icon that cannot be read leaves the window's own.
    }
}

}  // namespace

bool StartPlayer(TPlayerSession& session, const AnsiString& exePath, const std::vector<AnsiString>& arguments)
{
    const size_t slash = exePath.find_last_of("/\\");
    session.ExeFileName = slash == AnsiString::npos ? exePath : exePath.substr(slash + 1);
    session.ExeFolder = slash == AnsiString::npos ? AnsiString() : exePath.substr(0, slash);
    if (!session.RunsAsAutorun())
        return false;

    auto* main = new TAutoRunForm(&Application(), session);
    Application().SetMainForm(main);
    session.MainWindow = main;
    session.TempForm = new TTempForm(&Application());
    main->SetPosition(poDesktopCenter);
    // A window without an icon of its own shows the icons the executable carries; the disc's icon,
    // when there is one, is the main window's.
    if (const QIcon own = platform::ExeWindowIcon(exePath); !own.isNull())
        QApplication::setWindowIcon(own);
    SetIconFromFile(*main, session.ExeFolder + "\\autorun.ico");
    auto* loader = new player::TMainForm(&Application(), session);
    session.Loader = loader;

    const AnsiString projectFile = session.ExeFolder + "\\AutoRunSrc\\autorun.bin";
    bool found = false;
    try {
        // Something that is no regular file there is named: it is not missing.
        if (ProjectFileThere(projectFile))
            found = loader->LoadProjectFromFolder(projectFile, session.ExeFolder);
        else
            found = loader->LoadProjectFromExe(exePath, session.ExeFolder);
    } catch (const std::exception& e) {
        ShowStartError(Format("The menu cannot be shown: %s", {e.what()}));
        return false;
    }
    // A folder nested deep enough leaves the project's file beyond the longest path the system
    // opens: it is there, and not missing.
    if (!found && platform::KindOfPath(projectFile) == platform::PathKind::TooLong) {
        ShowStartError(Format("The menu cannot be shown: \"%s\" cannot be opened: the path is too long.",
                              {platform::ShownPath(projectFile)}));
        return false;
    }
    if (!found) {
        ShowStartError(Format("No menu project was found: \"%s\" is missing and no project is appended to \"%s\".",
                              {platform::ShownPath(projectFile), platform::ShownPath(session.ExeFileName)}));
        return false;
    }
    for (const AnsiString& argument : arguments)
        if (LowerCase(argument) == kTestRunSwitch) {
            main->SetCaption(main->Caption() + " [Running]");
            break;
        }
    return true;
}

void ShowMainPage(TPlayerSession& session)
{
    if (TAutoRunForm* main = session.MainWindow)
        main->Show();
}

int RunPlayer(int argc, char** argv, const AnsiString& exePath)
{
    // Every page draws text: the font configuration is read while the window system connects.
    platform::ReadAhead fonts(platform::LoadFontConfiguration);
    QApplication app(argc, argv);
    fonts.Wait();
    // Pages show pictures: which image plugins there are is read while the event loop starts.
    platform::ReadAhead imagePlugins(platform::ReadImagePluginList);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    int exitCode = 0;
    {
        TPlayerSession session;
        std::vector<AnsiString> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        // Everything happens inside the event loop, so that ending the program always ends it.
        QTimer::singleShot(0, [&] {
            CallGuarded([&] {
                if (!StartPlayer(session, exePath, arguments)) {
                    exitCode = session.RunsAsAutorun() ? 1 : 0;
                    QCoreApplication::exit(exitCode);
                    return;
                }
                ShowMainPage(session);
            });
        });
        const int loopCode = app.exec();
        if (exitCode == 0)
            exitCode = loopCode;
        DoneApplication();
    }
    DoneComponentClasses();
    return exitCode;
}
