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
};

IWebViewFactory& WebViewFactory();
// Puts in another factory (tests); none puts the program's own back.
void SetWebViewFactory(std::unique_ptr<IWebViewFactory> factory);
// The program's factory: views from the web engine module, opened when the first view is built.
// A module that is missing or does not load raises in Create, as an engine that cannot start does.
std::unique_ptr<IWebViewFactory> MakeProgramWebViewFactory();
// The web engine module's file name; the program's factory looks for it beside the program.
constexpr char kWebEngineModuleFile[] = "libpelldrin_webengine.so";
// Where the program's factory looks for the web engine module (a host path; empty: beside the
// program). Puts the program's factory back, with nothing loaded.
void SetWebEngineModulePath(const std::string& path);
