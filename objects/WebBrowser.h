#pragma once
// The web browser control: a web view from the web view factory, filling the control. Making the
// control raises when no web view can start (see WebViewFactory.h).
#include <memory>

#include "classlib/Controls.h"
#include "objects/WebViewFactory.h"

class TWebBrowser : public TWinControl {
    DECLARE_PERSISTENT(TWebBrowser, TWinControl)
public:
    explicit TWebBrowser(TComponent* owner);
    // Made with a view that may leave its engine for StartEngine.
    struct EngineLater {};
    TWebBrowser(TComponent* owner, EngineLater);
    ~TWebBrowser() override;  // the view goes first

    // On (the control's start): pages cannot open script dialogs.
    bool Silent() const { return silent_; }
    void SetSilent(bool value);
    // The name the web engine reports for itself.
    AnsiString EngineName() const { return view_->Name(); }
    // A control made with its engine later makes it here (see IWebView); raises when it cannot
    // start.
    void StartEngine() { view_->StartEngine(); }
    bool EngineWaiting() const { return view_->EngineWaiting(); }

    // A web address, or a file or folder in the system's path form (backslashes, or a drive or
    // root at the start), which is looked up as every file name is.
    void Navigate(const AnsiString& target);
    void Stop() { view_->Stop(); }
    // The page shown, as navigation targets are reported (empty before the first page).
    AnsiString LocationURL() const;

    // Asked before each navigation, with its target (as OnBeforeNavigate2 reports it) and whether
    // it loads the page's main frame; true cancels it. The handler answers at once, inside the
    // engine's call: it must not free the control or navigate it (it may queue such work). An
    // exception in it shows its message and lets the navigation go on.
    std::function<bool(TComponent* Sender, const AnsiString& URL, bool MainFrame)> OnNavigationRequest;
    // Right after each navigation of the main frame that was not cancelled, with its target: a file
    // or folder as its path in the system's form (backslashes), anything else as its address.
    std::function<void(TComponent* Sender, const AnsiString& URL)> OnBeforeNavigate2;

    // The web address that a navigation target becomes, and the target text that a navigation
    // address is reported with: a file's path in the system's form, except that from the first
    // segment naming an order ("ORDER_" at its start, and an "=" in it or nothing after it) the
    // slashes stay, so that an order's parameter keeps its own path ("\web\ORDER_PLAYSOUND=/a.wav").
    static QUrl TargetToUrl(const AnsiString& target);
    static AnsiString UrlToTarget(const QUrl& url);

protected:
    void ApplyBounds() override;
    QWidget* FocusWidget() override;

private:
    void HookView();
    std::unique_ptr<IWebView> view_;
    bool silent_ = false;
};
