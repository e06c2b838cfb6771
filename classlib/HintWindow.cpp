#include "classlib/HintWindow.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include "classlib/Application.h"
#include "classlib/Screen.h"
#include "platform/CodePage.h"

namespace {

// The class library places a hint this far below the pointer's hot spot (the cursor's height).
constexpr int kCursorMargin = 20;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

// ---------------------------------------------------------------- the hint window

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetVisible(false);
    SetColor(ApplicationHints().HintColor());
}

const TPropTable& THintWindow::StaticProps() { return TCustomControl::StaticProps(); }

QRect THintWindow::CalcHintRect(int maxWidth, const AnsiString& hint)
{
    const QFontMetrics metrics(CanvasFont.ToQFont());
    QRect box = metrics.boundingRect(QRect(0, 0, std::max(maxWidth, 1), 0), kTextFlags, platform::AnsiToQString(hint));
    return QRect(0, 0, box.width() + 6, box.height() + 2);
}

void THintWindow::ActivateHint(const QRect& rect, const AnsiString& hint)
{
    // Kept on the screen, as the class library moves a hint that would leave it.
    QRect r = rect;
    if (r.right() >= Screen().Width())
        r.moveLeft(Screen().Width() - r.width());
    if (r.left() < 0)
        r.moveLeft(0);
    if (r.bottom() >= Screen().Height())
        r.moveTop(Screen().Height() - r.height());
    if (r.top() < 0)
        r.moveTop(0);
    SetCaption(hint);
    SetBounds(r.x(), r.y(), r.width(), r.height());
    SetVisible(true);
    update();
}

void THintWindow::ReleaseHandle() { SetVisible(false); }

void THintWindow::Paint(QPainter& canvas)
{
    canvas.fillRect(rect(), ToQColor(Color()));
    canvas.setFont(CanvasFont.ToQFont());
    canvas.setPen(ToQColor(clInfoText));
    canvas.drawText(rect().adjusted(2, 2, 0, 0), kTextFlags, platform::AnsiToQString(Caption()));
}

void THintWindow::VisibleChanged() { QWidget::setVisible(Visible()); }

THintWindowClass& HintWindowClass()
{
    static THintWindowClass cls = HintWindowClassOf<THintWindow>();
    return cls;
}

// ---------------------------------------------------------------- the manager

class THintTracker : public QObject {
public:
    explicit THintTracker(TApplicationHints& hints) : QObject(qApp), hints_(hints)
    {
        showTimer_.setSingleShot(true);
        hideTimer_.setSingleShot(true);
        trackTimer_.setSingleShot(true);
        QObject::connect(&trackTimer_, &QTimer::timeout, this, [this] { Track(HintedWidgetAt(QCursor::pos())); });
        QObject::connect(&showTimer_, &QTimer::timeout, this, [this] { ShowNow(); });
        QObject::connect(&hideTimer_, &QTimer::timeout, this, [this] { Hide(); });
        qApp->installEventFilter(this);
    }

    void Forget()
    {
        trackTimer_.stop();
        showTimer_.stop();
        Hide();
        control_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ToolTip:
            return true;  // the application shows its own hints
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove:
            // Where the pointer is and what lies under it are asked of the window system once the
            // events at hand are handled: a window that comes up under the pointer is not held up
            // by those round trips while the window system is still busy with its first paint,
            // and a burst of moves asks once.
            if (watched->isWidgetType() && !trackTimer_.isActive())
                trackTimer_.start(0);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::ApplicationDeactivate:
            Forget();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The widget under the point, or the nearest of its parents, that has a hint to show.
    QWidget* HintedWidgetAt(const QPoint& point) const
    {
        for (QWidget* w = QApplication::widgetAt(point); w; w = w->parentWidget()) {
            if (hints_.window_ && w->window() == hints_.window_.data())
                return control_;  // the pointer is over the hint itself
            if (!w->toolTip().isEmpty())
                return w;
        }
        return nullptr;
    }

    void Track(QWidget* widget)
    {
        if (widget == control_)
            return;
        const bool wasShowing = hints_.window_ && hints_.window_->Visible();
        Hide();
        control_ = widget;
        if (!widget) {
            showTimer_.stop();
            return;
        }
        showTimer_.start(std::max(0, wasShowing ? hints_.HintShortPause : hints_.HintPause));
    }

    void ShowNow()
    {
        if (!control_ || !hints_.ShowHint())
            return;
        const AnsiString text = platform::QStringToAnsi(control_->toolTip());
        if (text.empty())
            return;
        CallGuarded([&] { hints_.ActivateHint(QCursor::pos(), text); });
        hideTimer_.start(std::max(0, hints_.HintHidePause));
    }

    void Hide()
    {
        hideTimer_.stop();
        if (hints_.window_)
            hints_.window_->ReleaseHandle();
    }

    TApplicationHints& hints_;
    QPointer<QWidget> control_;
    QTimer showTimer_;
    QTimer hideTimer_;
    QTimer trackTimer_;
};

namespace {

QPointer<THintTracker>& Tracker()
{
    static QPointer<THintTracker> tracker;
    return tracker;
}

}  // namespace

void TApplicationHints::SetHintColor(TColor color)
{
    hintColor_ = color;
    if (window_)
        window_->SetColor(color);
}

void TApplicationHints::SetShowHint(bool value)
{
    if (value == showHint_)
        return;
    showHint_ = value;
    if (Tracker())
        Tracker()->Forget();
    delete window_.data();
    if (value)
        EnsureWindow();
}

THintWindow* TApplicationHints::EnsureWindow()
{
    if (!window_)
        window_ = HintWindowClass()(&Application());
    return window_;
}

void TApplicationHints::ActivateHint(const QPoint& cursor, const AnsiString& hint)
{
    THintWindow* window = EnsureWindow();
    QRect rect = window->CalcHintRect(Screen().Width(), hint);
    rect.translate(cursor.x(), cursor.y() + kCursorMargin);
    window->ActivateHint(rect, hint);
}

TApplicationHints& ApplicationHints()
{
    static TApplicationHints hints;
    if (!Tracker() && qApp)
        Tracker() = new THintTracker(hints);
    return hints;
}
