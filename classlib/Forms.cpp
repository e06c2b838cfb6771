#include "classlib/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/FormFrame.h"
#include "classlib/Geometry.h"
#include "classlib/Input.h"
#include "classlib/ModalForms.h"
#include "classlib/OpeningWindow.h"
#include "classlib/PictureBudget.h"
#include "classlib/PropBuilders.h"
#include "classlib/Screen.h"
#include "platform/CodePage.h"
#include "platform/WindowMover.h"
#include "platform/WindowShape.h"

namespace {
constexpr int kMaxCoord = 32767;
int ClampCoord(int v) { return std::clamp(v, -kMaxCoord - 1, kMaxCoord); }
// The window system lets a window grow to the screen plus a sizing frame, not beyond: a page size
// read from a file cannot make Qt allocate an enormous window.
constexpr int kMaxTrackExtra = 12;
}  // namespace

// The state of one ShowModal, on its stack. A form freed inside its own modal loop marks it, so the
// loop's caller learns the result without touching the freed form.
struct TCustomForm::ModalState {
    QEventLoop loop;
    bool destroyed = false;
    int result = mrNone;
};

// Sees key presses meant for the form's focused control before the control does.
class TCustomForm::KeyPreviewFilter : public QObject {
public:
    explicit KeyPreviewFilter(TCustomForm* form) : form_(form) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Only the first delivery, to the focus widget; Qt passes ignored keys on to the parents,
        // and the form itself handles keys sent to it in keyPressEvent.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == form_ || widget != QApplication::focusWidget() || !form_->isAncestorOf(widget))
            return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        uint16_t key = VirtualKeyOf(keyEvent->key());
        if (key == 0)
            return false;
        const TShiftState shift = ShiftStateOf(keyEvent->modifiers());
        CallGuarded([&] { form_->KeyDown(key, shift); });
        return key == 0;
    }

private:
    TCustomForm* form_;
};

// ---------------------------------------------------------------- construction

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner, clBtnFace)
{
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    ApplyWindowFlags();
    SetBounds(0, 0, 320, 240);
}

std::shared_ptr<TPictureBudget> TCustomForm::PictureBudget()
{
    if (!pictureBudget_)
        pictureBudget_ = std::make_shared<TPictureBudget>();
    return pictureBudget_;
}

TCustomForm::~TCustomForm()
{
    if (modalState_) {
        modalState_->destroyed = true;
        modalState_->result = modalResult_;
        modalState_->loop.exit(0);
    }
    delete keyFilter_;
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    if (Visible())
        VisibleChanged();  // shown once its properties are all read
}

// ---------------------------------------------------------------- showing

void TCustomForm::SetVisible(bool value)
{
    if (value == Visible())
        return;
    if (inShowHide_)
        throw EInvalidOperation("Cannot change Visible in OnShow or OnHide");
    if (value && !Loading() && Application().Terminated())
        return;  // no new window once the application is ending
    TControl::SetVisible(value);
}

void TCustomForm::VisibleChanged()
{
    if (Loading())
        return;
    if (Visible()) {
        // OnShow runs while the window is still hidden, then the window is placed and shown.
        inShowHide_ = true;
        CallGuarded([this] { DoShow(); });
        inShowHide_ = false;
        if (Application().Terminated())
            return;  // OnShow ended the program: no window comes up any more
        ApplyPosition();
        QWidget::setVisible(true);
    } else {
        const bool wasShowing = isVisible();
        QWidget::setVisible(false);
        if (wasShowing) {
            inShowHide_ = true;
            CallGuarded([this] { DoHide(); });
            inShowHide_ = false;
        }
    }
    if (Parent() && Align() != alNone)
        Parent()->AlignControls();
}

void TCustomForm::Show()
{
    SetVisible(true);
    if (Visible() && !Parent()) {
        raise();
        // A window that takes no focus (an indicator) is shown, never made the active window.
        if (!testAttribute(Qt::WA_ShowWithoutActivating) && !(windowFlags() & Qt::WindowDoesNotAcceptFocus))
            activateWindow();
    }
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TCustomForm::ApplyPosition()
{
    if (Parent())
        return;
    const TCustomForm* centreOn = nullptr;
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter: break;
    case poMainFormCenter: centreOn = Application().MainForm(); break;
    case poOwnerFormCenter: centreOn = dynamic_cast<const TCustomForm*>(Owner()); break;
    default: return;
    }
    if (centreOn == this)
        centreOn = nullptr;
    const int64_t areaLeft = centreOn ? centreOn->Left() : 0;
    const int64_t areaTop = centreOn ? centreOn->Top() : 0;
    const int64_t areaWidth = centreOn ? centreOn->Width() : Screen().Width();
    const int64_t areaHeight = centreOn ? centreOn->Height() : Screen().Height();
    const auto left = static_cast<int>(std::clamp<int64_t>(areaLeft + (areaWidth - Width()) / 2, INT32_MIN, INT32_MAX));
    const auto top = static_cast<int>(std::clamp<int64_t>(areaTop + (areaHeight - Height()) / 2, INT32_MIN, INT32_MAX));
    SetBounds(left, top, Width(), Height());
}

// ---------------------------------------------------------------- modal show and closing

int TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || modalState_)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (Application().Terminated())
        return modalResult_ = mrCancel;
    return ModalForms().ShowModal(*this);
}

int TCustomForm::RunModalLoop()
{
    if (Visible() || !Enabled() || modalState_)
        throw EInvalidOperation("Cannot make a visible window modal");
    ModalState state;
    modalState_ = &state;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    SetOpener(OpeningWindow());
    Show();
    if (Visible())
        state.loop.exec();
    if (state.destroyed)
        return state.result;

    modalState_ = nullptr;
    // Terminating ends every loop; the modal form then answers Cancel, as when its loop sees the
    // application ending.
    if (Application().Terminated() || modalResult_ == mrNone)
        modalResult_ = mrCancel;
    SetVisible(false);
    setWindowModality(Qt::NonModal);
    SetOpener(nullptr);
    return modalResult_;
}

void TCustomForm::SetOpener(QWidget* opener)
{
    if (Parent())
        return;
    opener_ = opener && opener->window() != this ? opener->window() : nullptr;
    ApplyWindowFlags();
}

void TCustomForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (!modalState_ || result == mrNone || closeCheckQueued_)
        return;
    // The close query runs when control is back in the modal loop, not inside the caller.
    closeCheckQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            closeCheckQueued_ = false;
            CallGuarded([this] { CloseModal(); });
        },
        Qt::QueuedConnection);
}

void TCustomForm::CloseModal()
{
    if (!modalState_ || modalResult_ == mrNone)
        return;
    TCloseAction action = caNone;
    try {
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
    } catch (...) {
        modalResult_ = mrNone;
        throw;
    }
    if (action == caNone) {
        modalResult_ = mrNone;  // refused: the form stays and waits for the next result
        return;
    }
    if (action == caFree)
        Release();
    modalState_->loop.exit(0);
}

void TCustomForm::Close()
{
    if (modalState_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (Application().MainForm() == this) {
        Application().Terminate();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: setWindowState(windowState() | Qt::WindowMinimized); break;
    case caFree: Release(); break;
    case caNone: break;
    }
}

void TCustomForm::Release()
{
    Hide();
    deleteLater();
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

void TCustomForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    CallGuarded([this] { requestClose(); });
}

// ---------------------------------------------------------------- window

int TCustomForm::ClientWidth() const
{
    return std::max(0, ClampInt(int64_t(Width()) - 2 * FrameMetrics(borderStyle_).Frame));
}

int TCustomForm::ClientHeight() const
{
    const TFrameMetrics m = FrameMetrics(borderStyle_);
    return std::max(0, ClampInt(int64_t(Height()) - 2 * m.Frame - m.Caption));
}

void TCustomForm::SetClientWidth(int width) { SetWidth(ClampInt(int64_t(width) + 2 * FrameMetrics(borderStyle_).Frame)); }

void TCustomForm::SetClientHeight(int height)
{
    const TFrameMetrics m = FrameMetrics(borderStyle_);
    SetHeight(ClampInt(int64_t(height) + 2 * m.Frame + m.Caption));
}

void TCustomForm::ApplyBounds()
{
    applyingBounds_ = true;
    const TFrameMetrics m = FrameMetrics(borderStyle_);
    if (Parent()) {
        QWidget::setGeometry(ClampCoord(ClampInt(int64_t(Left()) + m.Frame)), ClampCoord(ClampInt(int64_t(Top()) + m.Frame + m.Caption)),
                             std::min(ClientWidth(), kMaxCoord), std::min(ClientHeight(), kMaxCoord));
        lastQtGeometry_ = geometry();
    } else {
        const TFrameMetrics outside = OutsideFrame();
        const int maxW = std::max(0, Screen().Width() + kMaxTrackExtra - 2 * outside.Frame);
        const int maxH = std::max(0, Screen().Height() + kMaxTrackExtra - 2 * outside.Frame - outside.Caption);
        const int widgetW = std::max(0, ClampInt(int64_t(Width()) - 2 * outside.Frame));
        const int widgetH = std::max(0, ClampInt(int64_t(Height()) - 2 * outside.Frame - outside.Caption));
        const QSize client(std::min(widgetW, maxW), std::min(widgetH, maxH));
        if (IsFixedSizeBorder(borderStyle_))
            setFixedSize(client);
        else
            resize(client);
        move(ClampCoord(Left()), ClampCoord(Top()));
        lastQtGeometry_ = QRect(pos(), size());
    }
    applyingBounds_ = false;
}

void TCustomForm::BoundsFromQt()
{
    if (applyingBounds_)
        return;
    const QRect g = Parent() ? geometry() : QRect(pos(), size());
    if (g == lastQtGeometry_)
        return;
    lastQtGeometry_ = g;
    const TFrameMetrics m = OutsideFrame();
    const int width = g.width() + 2 * m.Frame;
    const int height = g.height() + 2 * m.Frame + m.Caption;
    if (Parent())
        SetBoundsInternal(g.x() - m.Frame, g.y() - m.Frame - m.Caption, width, height);
    else
        SetBoundsInternal(g.x(), g.y(), width, height);
}

QSize TCustomForm::MinimumSize() const { return Parent() ? QSize(0, 0) : MinimumWindowSize(borderStyle_); }

void TCustomForm::ParentChanged()
{
    if (Parent()) {
        // A window of a fixed border keeps its size with a least and greatest size of the toolkit's;
        // inside a parent the form takes any size it is given.
        WithQtInternal([this] {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        });
        return;  // placed and shown by its new parent
    }
    ApplyWindowFlags();
    SetBoundsInternal(Left(), Top(), Width(), Height());
    QWidget::setVisible(Visible());
}

void TCustomForm::ApplyWindowFlags()
{
    if (Parent())
        return;
    WithQtInternal([this] {
        Qt::WindowFlags extra = formStyle_ == fsStayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags{};
        // X11 window managers learn a window's opener only from a dialog (or a tool window): a
        // plain window's is not passed on.
        if (opener_)
            extra |= Qt::Dialog;
        applyBorder(this, OwnFrameShown() ? bsNone : borderStyle_, borderIcons_, extra);
        // New flags forget the opener, which the window system learns from the window's handle.
        if (opener_ && opener_->windowHandle()) {
            winId();
            windowHandle()->setTransientParent(opener_->windowHandle());
        }
    });
    ApplyBounds();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    ApplyWindowFlags();
    // A parented form is not re-flagged but still moves its client area; a window keeps at least
    // the smallest size of its new style.
    SetBoundsInternal(Left(), Top(), Width(), Height());
    AlignControls();  // the client area changed with the frame
    Resize();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle style)
{
    formStyle_ = style;
    ApplyWindowFlags();
}

void TCustomForm::SetKeyPreview(bool value)
{
    keyPreview_ = value;
    if (value && !keyFilter_) {
        keyFilter_ = new KeyPreviewFilter(this);
    } else if (!value && keyFilter_) {
        delete keyFilter_;
        keyFilter_ = nullptr;
    }
}

void TCustomForm::SetAlphaBlend(bool value)
{
    alphaBlend_ = value;
    ApplyOpacity();
}

void TCustomForm::SetAlphaBlendValue(int value)
{
    alphaBlendValue_ = std::clamp(value, 0, 255);
    ApplyOpacity();
}

void TCustomForm::ApplyOpacity() { platform::SetWindowOpacity(*this, alphaBlend_ ? alphaBlendValue_ / 255.0 : 1.0); }

void TCustomForm::TextChanged()
{
    setWindowTitle(platform::AnsiToQString(Caption()));
    if (OwnFrameShown())
        update();
}

void TCustomForm::Paint(QPainter&) {}

void TCustomForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CallGuarded([&] {
        if (OwnFrameShown()) {
            PaintFormFrame(painter, size(), borderStyle_, Caption(), borderIcons_);
            painter.translate(ClientOffset());
            painter.setClipRect(QRect(0, 0, ClientWidth(), ClientHeight()));
        }
        Paint(painter);
    });
}

bool TCustomForm::OwnFrameShown() const { return drawsOwnFrame_ && !Parent() && FrameMetrics(borderStyle_).Frame > 0; }

TFrameMetrics TCustomForm::OutsideFrame() const { return OwnFrameShown() ? TFrameMetrics{} : FrameMetrics(borderStyle_); }

QPoint TCustomForm::ClientOffset() const
{
    if (!OwnFrameShown())
        return {};
    const TFrameMetrics m = FrameMetrics(borderStyle_);
    return {m.Frame, m.Frame + m.Caption};
}

void TCustomForm::SetDrawsOwnFrame(bool value)
{
    if (value == drawsOwnFrame_)
        return;
    drawsOwnFrame_ = value;
    ApplyWindowFlags();
    PlaceChildrenAgain();
    update();
}

void TCustomForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OwnFrameShown() && event->button() == Qt::LeftButton &&
        !QRect(ClientOffset(), QSize(ClientWidth(), ClientHeight())).contains(at)) {
        event->accept();
        if (FormCloseBox(size(), borderStyle_, borderIcons_).contains(at))
            CallGuarded([&] { Close(); });
        else if (FormTitleBar(size(), borderStyle_).contains(at))
            platform::WindowMover().StartMove(this);
        return;
    }
    TWinControl::mousePressEvent(event);
}

// ---------------------------------------------------------------- published properties

const TPropTable& TCustomForm::StaticProps() { return TWinControl::StaticProps(); }

// TForm's published properties that this system uses, in the class library's declaration order.
// Width and Height stay in their base place; ClientWidth and ClientHeight can be read but are
// not written, since Width and Height already carry the size.
const TPropTable& TForm::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TCustomForm::StaticProps());
        t.Add(PropAlign());
        t.Add(props::Bool<TCustomForm>("AlphaBlend", PROP_ACCESS(TCustomForm, AlphaBlend), false));
        t.Add(props::Int<TCustomForm>("AlphaBlendValue", PROP_ACCESS(TCustomForm, AlphaBlendValue), 255, "Byte"));
        t.Add(PropAnchors());
        t.Add(props::SetOf<TCustomForm>("BorderIcons", "TBorderIcons",
                                        {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
                                        PROP_ACCESS(TCustomForm, BorderIcons),
                                        BorderIconBit(biSystemMenu) | BorderIconBit(biMinimize) | BorderIconBit(biMaximize)));
        t.Add(props::Enum<TCustomForm>("BorderStyle", "TFormBorderStyle",
                                       {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                                       PROP_ACCESS(TCustomForm, BorderStyle), bsSizeable));
        t.Add(PropCaption());
        auto never = [](const TCustomForm&) { return false; };
        t.Add(props::StoredIf<TCustomForm>(props::Int<TCustomForm>("ClientHeight", PROP_ACCESS(TCustomForm, ClientHeight)), never));
        t.Add(props::StoredIf<TCustomForm>(props::Int<TCustomForm>("ClientWidth", PROP_ACCESS(TCustomForm, ClientWidth)), never));
        t.Add(PropColor(clBtnFace));
        t.Add(props::Bool<TCustomForm>("TransparentColor", PROP_ACCESS(TCustomForm, TransparentColor), false));
        t.Add(props::Color<TCustomForm>("TransparentColorValue", PROP_ACCESS(TCustomForm, TransparentColorValue), clBlack));
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropParentFont(false));
        t.Add(PropFont());
        t.Add(props::Enum<TCustomForm>("FormStyle", "TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"},
                                       PROP_ACCESS(TCustomForm, FormStyle), fsNormal));
        t.Add(props::Bool<TCustomForm>("KeyPreview", PROP_ACCESS(TCustomForm, KeyPreview), false));
        t.Add(props::Enum<TCustomForm>("Position", "TPosition",
                                       {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                                        "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                                       PROP_ACCESS(TCustomForm, Position), poDesigned));
        t.Add(PropShowHint());
        t.Add(PropVisible(false));
        return t;
    }();
    return table;
}
