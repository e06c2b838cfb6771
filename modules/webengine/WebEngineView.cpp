// The web engine module: the program's web views on Qt WebEngine, in a shared library of its own
// that the web view factory opens when the first web view is built, so that a program showing no
// web page never loads the engine. It links Qt alone: the interface it implements is header-only.
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include "objects/WebViewFactory.h"

namespace {

// A page that keeps script dialogs away while silent, lets its view refuse any navigation, and
// tells its view of every navigation of its main frame that goes on. The report comes right after
// the request, so whoever hears it may stop the view or navigate it again.
class SilentPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool Silent = true;
    std::function<bool(const QUrl&, bool)> Refuse;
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
        if (Refuse && Refuse(url, isMainFrame))
            return false;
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
        page_->Refuse = [this](const QUrl& url, bool mainFrame) {
            return OnNavigationRequest && OnNavigationRequest(url, mainFrame);
        };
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
    QUrl Url() const override { return page_->url(); }

private:
    QPointer<QWebEngineView> view_;
    SilentPage* page_;
};

}  // namespace

// The one entry of the module. The caller owns the view; nothing is thrown across the boundary.
extern "C" Q_DECL_EXPORT IWebView* PelldrinMakeWebView(QWidget* parent)
{
    return new EngineWebView(parent);
}
