#include "designer/SavingForm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <string>

#include "classlib/BorderStyle.h"

namespace {

// How long a show waits for the window system to expose the indicator, so that it is painted
// before the work starts: a round trip to the window system, which a busy machine may stretch, and
// a bound for a window system that never exposes it (it lies off every screen).
constexpr int kExposeWaitMs = 250;
// How often that wait looks whether the window system has answered, leaving the processor to it
// meanwhile.
constexpr int kExposeLookMs = 2;

// The indicator's picture: its text on white with an hourglass-like mark, drawn once.
TImage* MakePicture(TSavingForm& form, const AnsiString& name, const QString& text)
{
    QImage image(615, 107, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0, 0, 160));
    QFont font("DejaVu Sans");
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 615, 107), Qt::AlignCenter, text);
    painter.end();
    auto* picture = new TImage(&form);
    picture->SetName(name);
    picture->SetBounds(0, 0, 615, 107);
    picture->SetCursor(crHourGlass);
    TBitmap bitmap;
    bitmap.SetImage(image);
    picture->Picture().SetGraphic(&bitmap);
    picture->SetParent(&form);
    return picture;
}

}  // namespace

const TPropTable& TSavingForm::StaticProps() { return TForm::StaticProps(); }

TSavingForm::TSavingForm(TComponent* owner) : TForm(owner)
{
    SetName("SavingForm");
    SetCaption("Saving Project ... ...");
    SetVisible(false);
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetPosition(poDesktopCenter);
    SetColor(clWhite);
    SetClientWidth(615);
    SetClientHeight(107);
    SetAlphaBlend(true);
    SetAlphaBlendValue(200);
    // An indicator, never a task: it bypasses the window manager, so the window system shows it at
    // once, above the designer, and no manager frames, lists, focuses and then forgets it between a
    // command and what follows the work. Being nowhere listed, it needs no icon of its own, and
    // carries a blank one rather than the program's, which would be sent in every size.
    applyBorder(this, bsNone, 0,
                Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
    SetCursor(crHourGlass);
    Image1 = MakePicture(*this, "Image1", "Saving Project ... ...");
    Image2 = MakePicture(*this, "Image2", "Opening Project ... ...");
    ProgressLabel = new TLabel(this);
    ProgressLabel->SetName("ProgressLabel");
    ProgressLabel->SetAutoSize(false);
    ProgressLabel->SetAlignment(taCenter);
    ProgressLabel->SetTransparent(true);
    ProgressLabel->SetBounds(0, 84, 615, 16);
    ProgressLabel->SetCaption("");
    ProgressLabel->SetParent(this);
}

void TSavingForm::ReportProgress(int64_t position, int64_t total)
{
    state_.ReportProgress(position, total);
    ShowState();
}

void TSavingForm::ReportText(const AnsiString& text)
{
    state_.ReportText(text);
    ShowState();
}

void TSavingForm::ShowState()
{
    if (QThread::currentThread() != thread())
        return;  // the window reads the state when its own thread reports next
    AnsiString line = state_.Text();
    if (state_.Total() > 0)
        line += (line.empty() ? "" : "  ") + std::to_string(std::clamp<int64_t>(state_.Position() * 100 / state_.Total(), 0, 100)) + "%";
    ProgressLabel->SetCaption(line);
    // A question the work asked took the window off the screen while it waited; the work goes on.
    if (working_ && !Visible())
        ShowAtOnce();
    if (Visible())
        repaint();
}

void TSavingForm::ShowAtOnce()
{
    Show();
    raise();  // no window manager stacks it: above every window shown since it was last
    // The work that follows keeps the message loop from the window until it ends: the window
    // system's answers are served here until the window is exposed, and so painted, or for a
    // moment at most. The user's input and the timers wait for the work's end, so nothing starts
    // before the work.
    const QWindow* window = windowHandle();
    const QDeadlineTimer deadline(kExposeWaitMs);
    while (window && !window->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        if (!window->isExposed())
            QThread::msleep(kExposeLookMs);
    }
    repaint();
}

void TSavingForm::ShowSaving()
{
    state_.ReportProgress(0, 0);
    state_.ReportText("");
    ProgressLabel->SetCaption("");
    Image1->SetVisible(true);
    Image2->SetVisible(false);
    working_ = true;
    ShowAtOnce();
}

void TSavingForm::ShowOpening()
{
    state_.ReportProgress(0, 0);
    state_.ReportText("");
    ProgressLabel->SetCaption("");
    Image1->SetVisible(false);
    Image2->SetVisible(true);
    working_ = true;
    ShowAtOnce();
}

void TSavingForm::CloseWork()
{
    working_ = false;
    Close();
}
