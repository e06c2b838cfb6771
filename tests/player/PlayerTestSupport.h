#pragma once
// What the player's tests share: the application, a project written with the storage writers, a
// player run in this process, a recorder of the page windows that appear, and waiting.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>

#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/Customhint.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/Startup.h"
#include "project/Archive.h"
#include "project/SingleExe.h"
#include "project/DesignerState.h"
#include "project/ProjectFile.h"
#include "tests/support/Compressed.h"
#include "tests/support/TestApp.h"

// Runs posted events (deferred deletes included) until none are left.
inline void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Serves events until `done` holds or `ms` passed.
inline bool WaitFor(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

struct AppReady {
    AppReady() { TestAppWithObjects(); }
};

// A project folder written the way the designer writes it: "AutoRunSrc\autorun.bin" and one
// compressed page object file per page.
class TestProject : private AppReady, public IDesignerState {
public:
    TestProject() : Settings(nullptr) {}
    // In a folder named `name` (the host's bytes, which need not be UTF-8) inside a new temporary
    // folder.
    explicit TestProject(std::string name) : Settings(nullptr), Name(std::move(name)) {}
    // Qt's removal of the temporary folder walks it by Qt text, which does not find a name that is
    // no UTF-8.
    ~TestProject()
    {
        std::error_code ignored;
        if (!Name.empty())
            std::filesystem::remove_all(Folder(), ignored);
    }

    QTemporaryDir Dir;
    TCustomHintLabel Settings;
    TPageList Pages;
    std::map<AnsiString, AnsiString> Objects;  // TabName -> object text
    const std::string Name;                    // empty: the temporary folder itself

    AnsiString Folder() const { return Dir.path().toStdString() + (Name.empty() ? "" : "/" + Name); }
    AnsiString ExePath() const { return Folder() + "/autorun.exe"; }

    // A page with plain settings: its caption is its name, 300 x 200, white, no border, no shadow.
    ::A_CForm& AddPage(const AnsiString& tabName, const AnsiString& pageName)
    {
        auto page = NewPageRecord(TPageDefaults::SingleExe);
        page->TabName = tabName;
        page->PageName = pageName;
        page->Caption = pageName;
        page->Width = 300;
        page->Height = 200;
        page->BackColor = clWhite;
        page->GradualColor = clWhite;
        page->GradualStyle = "None";
        page->BackImageStyle = "Normal";
        page->BorderStyle = "None";
        page->PageShape = "Normal";
        page->StartAction = "None";
        page->Closeb = "False";
        Pages.push_back(std::move(page));
        return *Pages.back();
    }

    void AddObject(const AnsiString& tabName, const TComponent& object) { Objects[tabName] += ComponentToText(object); }

    void Write() const
    {
        const AnsiString source = Folder() + "\\AutoRunSrc";
        platform::ForceDirectories(source);
        platform::WriteFileBytes(source + "\\autorun.bin", Compressed(ProjectText(Settings, Pages)));
        for (const auto& page : Pages)
            platform::WriteFileBytes(source + "\\" + page->TabName, Compressed(Objects.count(page->TabName) ? Objects.at(page->TabName) : ""));
    }

    // The project appended to a copy of `player` in a folder of its own, named "autorun.exe".
    AnsiString WriteSingleExe(const QTemporaryDir& target, const AnsiString& player = "/bin/true") const
    {
        Write();
        platform::CopyFile(player, Folder() + "/autorun.exe", false);
        PackSingleExe(*this);
        const AnsiString exe = target.path().toStdString() + "/autorun.exe";
        platform::CopyFile(Folder() + "/autoruntemp.exe", exe, false);
        return exe;
    }

    // IDesignerState, for the single-executable packer.
    AnsiString AppFolder() const override { return Folder(); }
    AnsiString ProjectFolder() const override { return Folder(); }
    TCustomHintLabel& ProjectSettings() override { return Settings; }
    TCustomhint& CustomHint() override { throw Exception("not used"); }
    TPageList& PageList() override { return Pages; }
};

// A picture of one colour, as a bitmap graphic.
inline void FillPicture(TPicture& picture, int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    TBitmap bitmap;
    bitmap.SetImage(image);
    picture.SetGraphic(&bitmap);
}

// Records every page window as it appears, and lets a test act on it.
class WindowRecorder : public QObject {
public:
    struct Shown {
        AnsiString Name;
        AnsiString Caption;
        int Width = 0;
        int Height = 0;
    };
    std::vector<Shown> Windows;
    std::function<void(TAutoRunForm&)> OnShown;

    WindowRecorder() { qApp->installEventFilter(this); }
    ~WindowRecorder() override { qApp->removeEventFilter(this); }

    std::vector<AnsiString> Names() const
    {
        std::vector<AnsiString> names;
        for (const Shown& s : Windows)
            names.push_back(s.Name);
        return names;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* window = dynamic_cast<TAutoRunForm*>(watched); window && window->isWindow()) {
                Windows.push_back({window->Name(), window->Caption(), window->Width(), window->Height()});
                if (OnShown)
                    OnShown(*window);
            }
        return false;
    }
};

// One run of the player in this process; everything it made goes when the run ends.
class PlayerRun {
public:
    PlayerRun() { TestAppWithObjects(); }
    ~PlayerRun()
    {
        // A run that ended the program asked Qt to leave its event loops; until the main loop runs
        // once, every nested loop would return at once.
        if (Application().Terminated()) {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
        DoneApplication();
        Settle();
        InitApplication();
    }
    TPlayerSession Session;

    bool Start(const AnsiString& exePath, const std::vector<AnsiString>& arguments = {})
    {
        SetExeName(exePath);
        return StartPlayer(Session, exePath, arguments);
    }
    TAutoRunForm& Main() { return *Session.MainWindow; }
    player::TMainForm& Loader() { return *Session.Loader; }
    // The window of a page, by its PageName; null while it has none.
    TAutoRunForm* Window(const AnsiString& pageName)
    {
        player::A_CForm* page = Loader().FindPageByName(pageName);
        return page ? page->Form.data() : nullptr;
    }
};
