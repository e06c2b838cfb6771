#pragma once
// The web view inside the run-time web view object, made by a factory: the program's factory opens
// the web engine module, tests put in a fake. A factory that cannot start a web view here raises;
// the web view object's reader then shows its install notice instead.
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Strings.h"

class QWidget;

class IWebView {
public:
    virtual ~IWebView() = default;
    // The view's widget, a child of the parent it was made for; it goes with the view.
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QUrl& url) = 0;
    virtual void Stop() = 0;
    // On: pages cannot open script dialogs (alerts, confirmations, prompts).
    virtual void SetSilent(bool silent) = 0;
    // The name the engine reports for itself.
    virtual AnsiString Name() const = 0;
    // A view made by CreateLater may make its engine only here: until then its widget shows its
    // parent beneath, and what it is asked to do it does once its engine is there. Raises
    // Exception when the engine cannot start after all. A view that has its engine does nothing.
    virtual void StartEngine() {}
    virtual bool EngineWaiting() const { return false; }
    // The address of the page the view shows (empty before the first one), which a navigation
    // request comes from.
    virtual QUrl Url() const = 0;
    // Asked before each navigation of the view's page, with its address and whether it loads the
    // page's main frame (not a frame inside it); true refuses the navigation. It answers at once,
    // inside the engine's call, so it must neither destroy the view nor navigate it.
    std::function<bool(const QUrl& url, bool mainFrame)> OnNavigationRequest;
    // Runs right after each navigation of the page's main frame that was not refused, with its
    // address; it may stop the view or navigate it again.
    std::function<void(const QUrl& url)> OnBeforeNavigate;
};

class IWebViewFactory {
public:
    virtual ~IWebViewFactory() = default;
    // A new view whose widget has `parent` as its parent. Raises Exception when no web engine can
    // start here.
    virtual std::unique_ptr<IWebView> Create(QWidget* parent) = 0;
    // The same, but the view may leave its engine for StartEngine (a page shows before its
    // engines load). Raises when it can tell at once that no engine can start here.
    virtual std::unique_ptr<IWebView> CreateLater(QWidget* parent) { return Create(parent); }
};

IWebViewFactory& WebViewFactory();
// Puts in another factory (tests); none puts the program's own back.
void SetWebViewFactory(std::unique_ptr<IWebViewFactory> factory);
// The program's factory: views from the web engine module, opened when the first view makes its
// engine (in Create, or in StartEngine for views made by CreateLater). Both raise when no engine
// can start here (no window system, the root user with the sandbox on, no module); a module that
// does not load, or a display without OpenGL, raises where the engine is made.
std::unique_ptr<IWebViewFactory> MakeProgramWebViewFactory();
// The name the web engine module's views report.
constexpr char kWebEngineName[] = "Qt WebEngine";
// The web engine module's file name; the program's factory looks for it beside the program.
constexpr char kWebEngineModuleFile[] = "libpelldrin_webengine.so";
// Where the program's factory looks for the web engine module (a host path; empty: beside the
// program). Puts the program's factory back, with nothing loaded.
void SetWebEngineModulePath(const std::string& path);
// Why the module cannot be loaded on this machine (a sentence, for the user), which the program's
// factory then gives in place of looking for the module; empty while nothing is known against it.
// Set by a program that carries the module and found no place to load it from.
void SetWebEngineModuleProblem(const std::string& why);
