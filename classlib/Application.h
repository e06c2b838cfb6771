#pragma once
// The application object: title, main form, run and terminate, and the default handler for
// exceptions that reach the event loop.
//
// Forms owned by the application are freed with it; DoneApplication() frees it before the
// QApplication goes, so no widget outlives Qt.
#include <QPointer>
#include <exception>
#include <functional>
#include <stdexcept>

#include "classlib/Component.h"

class TCustomForm;

class TApplication : public TComponent {
    DECLARE_PERSISTENT(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;

    // Kept by the class library itself: Qt's application display name would be appended to every
    // window title.
    AnsiString Title() const;
    void SetTitle(const AnsiString& title);

    // The first form made with CreateForm; closing it ends the program.
    TCustomForm* MainForm() const;
    void SetMainForm(TCustomForm* form);
    bool ShowMainForm = true;

    template <class Form>
    Form* CreateForm()
    {
        Form* form = new Form(this);
        if (!MainForm())
            SetMainForm(form);
        return form;
    }

    // Shows the main form and runs the event loop until Terminate. Without a main form, or once
    // terminated, it returns at once (exec() with no window would never return).
    void Run();
    // Sets Terminated and ends every running event loop. A QEventLoop does not see an exit()
    // made before it started, so modal shows and Run check Terminated themselves.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Minimises the whole program: each of its windows that is shown, or being shown (a form
    // whose OnShow runs), goes to the task bar, and bringing back any one brings back them all.
    // Windows that no window manager sees (pop-ups, tips, a page's shadow) and windows held inside
    // another window are left to their owners.
    void Minimize();

    // OnException when set, else the default error box.
    void HandleException(const std::exception& e);
    // The default error box: the message with a full stop added when its last character sorts
    // after '.', the title as caption, an OK button and the error icon.
    void ShowException(const std::exception& e);
    std::function<void(TComponent* Sender, const std::exception& E)> OnException;

private:
    bool terminated_ = false;
    QPointer<QObject> mainForm_;
};

// The running program's file (the class library's Application.ExeName), as the program body found
// it at start-up and handed down; empty until then. Nothing below the program bodies asks the
// system for it.
const AnsiString& ExeName();
void SetExeName(const AnsiString& path);

// The application object, made on first use.
TApplication& Application();
// Makes the application object and keeps Qt from quitting when the last window closes (a page
// window closing inside a nested loop would otherwise end every loop).
TApplication& InitApplication();
// Frees the application object with every form it owns; the next Application() makes a new one.
void DoneApplication();

// Routes an exception that reached an event handler to the application; never raises.
void Application_HandleException(const std::exception& e);
// The same for an error with `message`, once the event loop runs again: for what is found inside a
// paint, where a message box would paint again within it, or while a window is being made.
void HandleExceptionLater(const AnsiString& message);

// Runs an event handler at the boundary to Qt: an exception stops there and goes to the
// application's handler, since an exception that leaves a Qt event handler ends the program.
template <class Fn>
void CallGuarded(Fn&& fn) noexcept
{
    try {
        fn();
    } catch (const std::exception& e) {
        Application_HandleException(e);
    } catch (...) {
        Application_HandleException(std::runtime_error("Unknown exception"));
    }
}
