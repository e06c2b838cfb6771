// The program's web views: Qt WebEngine when the program is built with it. The engine cannot run
// without a window system, nor for the root user while its sandbox is on; the sandbox stays on
// unless the environment that started the program turned it off.
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

#include "classlib/Exceptions.h"
#include "objects/WebViewFactory.h"

#ifdef PELLDRIN_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {

#ifdef PELLDRIN_HAVE_WEBENGINE

bool SandboxTurnedOff()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

// A page that keeps script dialogs away while silent and tells its view of every navigation of
// its main frame. The report comes right after the request, so whoever hears it may stop the
// view or navigate it again.
class SilentPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool Silent = true;
    std::function<void(const QUrl&)> BeforeNavigate;

protected:
    void javaScriptAlert(const QUrl& origin, const QString& message) override
    {
        if (!Silent)
            QWebEnginePage::javaScriptAlert(origin, message);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override
    {
        return !Silent && QWebEnginePage::javaScriptConfirm(origin, message);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& value, QString* result) override
    {
        return !Silent && QWebEnginePage::javaScriptPrompt(origin, message, value, result);
    }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && BeforeNavigate)
            QTimer::singleShot(0, this, [this, url] {
                if (BeforeNavigate)
                    BeforeNavigate(url);
            });
        return true;
    }
};

class EngineWebView : public IWebView {
public:
    explicit EngineWebView(QWidget* parent) : view_(new QWebEngineView(parent)), page_(new SilentPage(view_))
    {
        view_->setPage(page_);
        page_->BeforeNavigate = [this](const QUrl& url) {
            if (OnBeforeNavigate)
                OnBeforeNavigate(url);
        };
    }
    ~EngineWebView() override { delete view_; }

    QWidget* Widget() override { return view_; }
    void Navigate(const QUrl& url) override { page_->load(url); }
    void Stop() override { page_->triggerAction(QWebEnginePage::Stop); }
    void SetSilent(bool silent) override { page_->Silent = silent; }
    AnsiString Name() const override { return "Qt WebEngine"; }

private:
    QPointer<QWebEngineView> view_;
    SilentPage* page_;
};

class EngineFactory : public IWebViewFactory {
public:
    std::unique_ptr<IWebView> Create(QWidget* parent) override
    {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            throw Exception("The web engine needs a window system.");
        if (::geteuid() == 0 && !SandboxTurnedOff())
            throw Exception("The web engine does not run for the root user while its sandbox is on.");
        return std::make_unique<EngineWebView>(parent);
    }
};

#else

class NoEngineFactory : public IWebViewFactory {
public:
    std::unique_ptr<IWebView> Create(QWidget*) override { throw Exception("This program has no web engine."); }
};

#endif

}  // namespace

std::unique_ptr<IWebViewFactory> MakeProgramWebViewFactory()
{
#ifdef PELLDRIN_HAVE_WEBENGINE
    return std::make_unique<EngineFactory>();
#else
    return std::make_unique<NoEngineFactory>();
#endif
}
