#include "objects/WebBrowser.h"

#include <QWidget>

#include "classlib/Application.h"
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
    SetSilent(false);
    SetTabStop(true);
}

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
        return QUrl::fromLocalFile(platform::ShownText(platform::HostPath(target)));
    return QUrl::fromUserInput(platform::AnsiToQString(target));
}

AnsiString TWebBrowser::UrlToTarget(const QUrl& url)
{
    if (!url.isLocalFile())
        return platform::QStringToAnsi(url.toString());
    QString path = url.toLocalFile();
    // Where the order segment starts, the separators of the system's form end.
    qsizetype end = path.size();
    for (qsizetype start = 0; start < path.size();) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'), start);
        const qsizetype stop = slash < 0 ? path.size() : slash;
        const QStringView segment = QStringView(path).mid(start, stop - start);
        if (segment.startsWith(QLatin1String("ORDER_"), Qt::CaseInsensitive) &&
            (segment.contains(QLatin1Char('=')) || slash < 0)) {
            end = start;
            break;
        }
        start = stop + 1;
    }
    for (qsizetype i = 0; i < end; ++i)
        if (path[i] == QLatin1Char('/'))
            path[i] = QLatin1Char('\\');
    // The folders and the file are the host's names; an order's word and parameter are the menu's
    // own text (a page name, a message) and go through the code page as the menu's texts do.
    return platform::HostText(path.left(end)) + platform::QStringToAnsi(path.mid(end));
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
