// The web engine module: the program's web views on Qt WebEngine, in a shared library of its own
// that the web view factory opens when the first web view is built, so that a program showing no
// web page never loads the engine. It links Qt alone: the interface it implements is header-only.
#include <QCoreApplication>
#include <QEnterEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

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

// The engine draws the view through OpenGL. A widget that draws that way, added to a window that
// Qt has already made for plain drawing, makes Qt destroy the whole window and make it anew for
// OpenGL: a page on the screen before its engines were made would vanish and come back as another
// window. So a view made for a window that exists is a window of its own (a child of the view
// object all the same), made for OpenGL from the start, which the page holds as a child window in
// a container that keeps it in the view object's place; what the pointer does over it reaches the
// view, and its entering and leaving also reach the view object, as they would over a child widget.
// A view made before its window is a child widget: the window is then made for OpenGL at once.
class EngineWebView : public IWebView, public QObject {
public:
    explicit EngineWebView(QWidget* parent)
        : view_(new QWebEngineView(parent)), page_(new SilentPage(view_)), object_(parent)
    {
        view_->setPage(page_);
        page_->Refuse = [this](const QUrl& url, bool mainFrame) {
            return OnNavigationRequest && OnNavigationRequest(url, mainFrame);
        };
        page_->BeforeNavigate = [this](const QUrl& url) {
            if (OnBeforeNavigate)
                OnBeforeNavigate(url);
        };
        if (parent && parent->window()->windowHandle())
            HoldInOwnWindow(*parent);
    }
    ~EngineWebView() override
    {
        // The view's window goes with the view, before the container that holds it.
        delete view_;
        delete container_;
    }

    QWidget* Widget() override { return container_ ? container_.data() : view_.data(); }
    void Navigate(const QUrl& url) override { page_->load(url); }
    void Stop() override { page_->triggerAction(QWebEnginePage::Stop); }
    void SetSilent(bool silent) override { page_->Silent = silent; }
    AnsiString Name() const override { return kWebEngineName; }
    QUrl Url() const override { return page_->url(); }

private:
    void HoldInOwnWindow(QWidget& parent)
    {
        view_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // Starting the page makes its drawing widget, so the view's window is made for OpenGL.
        page_->triggerAction(QWebEnginePage::Stop);
        view_->winId();
        container_ = QWidget::createWindowContainer(view_->windowHandle(), &parent);
        view_->show();
        watchedView_ = view_;
        view_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == watchedView_ && object_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
            if (event->type() == QEvent::Enter) {
                const QPointF global = static_cast<QEnterEvent*>(event)->globalPosition();
                const QPointF local = object_->mapFromGlobal(global);
                QEnterEvent enter(local, local, global);
                QCoreApplication::sendEvent(object_, &enter);
            } else {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(object_, &leave);
            }
        }
        return false;
    }

private:
    QPointer<QWebEngineView> view_;
    // The held view as the filter compares it: the view still sends events while it is destroyed,
    // when it is no longer a QWebEngineView that `view_` could give.
    const QObject* watchedView_ = nullptr;
    SilentPage* page_;
    QPointer<QWidget> object_;
    QPointer<QWidget> container_;
};

}  // namespace

// The one entry of the module. The caller owns the view; nothing is thrown across the boundary.
extern "C" Q_DECL_EXPORT IWebView* PelldrinMakeWebView(QWidget* parent)
{
    return new EngineWebView(parent);
}
