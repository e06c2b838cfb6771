/*
 * Wraps a web view from the current factory in a control, turning the control's navigation targets
 * into view addresses and the view's addresses back into targets. HookView, run by both
 * constructors, routes the view's two navigation callbacks to the control's handlers and fits the
 * view's widget to the control. ApplyBounds keeps the widget fitted each time the control's bounds
 * are applied.
 */
#include "objects/WebBrowser.h"

#include <QWidget>
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/SysUtils.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace {
bool IsPathTarget(const AnsiString& target)
{
    if (target.empty())
        return false;
    if (target[0] == '\\' || target[0] == '/' || target.find('\\') != AnsiString::npos)
        return true;
    const bool drive = target.size() >= 2 && target[1] == ':' &&
                       ((target[0] >= 'A' && target[0] <= 'Z') || (target[0] >= 'a' && target[0] <= 'z'));
    return drive;
}
}  // namespace

TWebBrowser::TWebBrowser(TComponent* owner) : TWinControl(owner), view_(WebViewFactory().Create(this)) { HookView(); }

TWebBrowser::TWebBrowser(TComponent* owner, EngineLater)
    : TWinControl(owner), view_(WebViewFactory().CreateLater(this))
{
    HookView();
}

void TWebBrowser::HookView()
{
    // cancel is set only when the handler returns, so a handler that raises leaves it false and
    // the navigation proceeds.
    view_->OnNavigationRequest = [this](const QUrl& url, bool mainFrame) {
        bool cancel = false;
        if (OnNavigationRequest)
            CallGuarded([&] { cancel = OnNavigationRequest(this, UrlToTarget(url), mainFrame); });
        return cancel;
    };
    view_->OnBeforeNavigate = [this](const QUrl& url) {
        if (OnBeforeNavigate2)
            CallGuarded([&] { OnBeforeNavigate2(this, UrlToTarget(url)); });
    };
    view_->Widget()->setGeometry(QWidget::rect());
    // Pushes the control's starting false into the view, whose own starting setting may differ.
    SetSilent(false);
    SetTabStop(true);
}

// Drops the view, and its widget with it, before the base control is torn down; ApplyBounds and
// FocusWidget check for the null pointer this leaves.
TWebBrowser::~TWebBrowser() { view_.reset(); }

const TPropTable& TWebBrowser::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropAnchors());
        t.Add(PropConstraints());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        // TabStop's declared default true matches SetTabStop(true) in HookView, so a TabStop left
        // at that default can be left out of the stored block.
        t.Add(PropTabStop(true));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TWebBrowser::SetSilent(bool value)
{
    silent_ = value;
    view_->SetSilent(value);
}

QUrl TWebBrowser::TargetToUrl(const AnsiString& target)
{
    if (IsPathTarget(target))
        return platform::HostFileUrl(platform::HostPath(target));
    // Anything else goes through Qt's guess, so "example.org" becomes an http address.
    return QUrl::fromUserInput(platform::AnsiToQString(target));
}

AnsiString TWebBrowser::UrlToTarget(const QUrl& url)
{
    if (!url.isLocalFile())
        return platform::QStringToAnsi(url.toString());
    std::string path = platform::HostPathOfFileUrl(url);
    // Where the order segment starts, the separators of the system's form end.
    size_t end = path.size();
    for (size_t start = 0; start < path.size();) {
        const size_t slash = path.find('/', start);
        const size_t stop = slash == std::string::npos ? path.size() : slash;
        const std::string_view segment = std::string_view(path).substr(start, stop - start);
        // With "/web/ORDER_PLAYSOUND=/a.wav", the third segment starts at 5 and holds "=", so end
        // becomes 5 and only "/web/" turns into "\web\".
        if (StartsText("ORDER_", segment) && (segment.find('=') != std::string_view::npos || slash == std::string::npos)) {
            end = start;
            break;
        }
        start = stop + 1;
    }
    // Without an order segment, end stays at the path's size and every slash is turned.
    std::replace(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(end), '/', '\\');
    // The folders and the file are the host's names, byte for byte; an order's word and parameter
    // are the menu's own text (a page name, a message), which the engine sends in UTF-8, and go
    // through the code page as the menu's texts do.
    return path.substr(0, end) + platform::QStringToAnsi(QString::fromUtf8(path.substr(end)));
}

AnsiString TWebBrowser::LocationURL() const
{
    const QUrl shown = view_->Url();
    return shown.isEmpty() ? AnsiString() : UrlToTarget(shown);
}

void TWebBrowser::Navigate(const AnsiString& target) { view_->Navigate(TargetToUrl(target)); }

void TWebBrowser::ApplyBounds()
{
    TWinControl::ApplyBounds();
    if (view_)
        view_->Widget()->setGeometry(QWidget::rect());
}

QWidget* TWebBrowser::FocusWidget() { return view_ ? view_->Widget() : this; }
