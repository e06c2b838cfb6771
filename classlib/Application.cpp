#include "classlib/Application.h"

#include "classlib/HintWindow.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "platform/ProgramIconify.h"

namespace {
TApplication*& instance()
{
    // Deliberately not destroyed at exit: forms must go before the QApplication, which is why
    // the program body calls DoneApplication().
    static TApplication* app = nullptr;
    return app;
}
}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

const TPropTable& TApplication::StaticProps() { return TComponent::StaticProps(); }

AnsiString TApplication::Title() const { return ApplicationTitle(); }

void TApplication::SetTitle(const AnsiString& title) { SetApplicationTitle(title); }

TCustomForm* TApplication::MainForm() const { return static_cast<TCustomForm*>(static_cast<QWidget*>(mainForm_.data())); }

void TApplication::SetMainForm(TCustomForm* form) { mainForm_ = static_cast<QWidget*>(form); }

void TApplication::Run()
{
    if (!MainForm() || terminated_)
        return;
    if (ShowMainForm)
        MainForm()->Show();
    if (terminated_)
        return;
    QApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::Minimize()
{
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* form = dynamic_cast<const TCustomForm*>(window);
        // A window minimised already (a second click on Minimize) stays as it is.
        if ((!window->isVisible() && !(form && form->Visible())) || window->isMinimized())
            continue;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || (window->windowFlags() & Qt::X11BypassWindowManagerHint))
            continue;
        if (window->windowHandle() && window->windowHandle()->parent())
            continue;
        windows.push_back(window);
    }
    platform::IconifyTogether(windows);
}

void TApplication::HandleException(const std::exception& e)
{
    if (OnException)
        OnException(this, e);
    else
        ShowException(e);
}

void TApplication::ShowException(const std::exception& e)
{
    AnsiString message = e.what();
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    MessageService().MessageBox(message, Title(), MB_OK | MB_ICONERROR);
}

namespace {
AnsiString& exeNameSlot()
{
    static AnsiString name;
    return name;
}
}  // namespace

const AnsiString& ExeName() { return exeNameSlot(); }

void SetExeName(const AnsiString& path) { exeNameSlot() = path; }

TApplication& Application()
{
    if (!instance())
        instance() = new TApplication();
    return *instance();
}

TApplication& InitApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationHints();  // our hint manager takes over from Qt's tool tips
    return Application();
}

void DoneApplication()
{
    delete instance();
    instance() = nullptr;
}

void Application_HandleException(const std::exception& e)
{
    try {
        Application().HandleException(e);
    } catch (...) {
        // The handler itself failed (a broken OnException or message service): there is no
        // one left to report to, and raising here would end the program inside Qt.
    }
}

void HandleExceptionLater(const AnsiString& message)
{
    QTimer::singleShot(0, qApp, [message] { Application_HandleException(Exception(message)); });
}
