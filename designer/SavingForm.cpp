#include "designer/SavingForm.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <string>

namespace {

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
        SetVisible(true);
    if (Visible())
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
    Show();
    repaint();
}

void TSavingForm::ShowOpening()
{
    state_.ReportProgress(0, 0);
    state_.ReportText("");
    ProgressLabel->SetCaption("");
    Image1->SetVisible(false);
    Image2->SetVisible(true);
    working_ = true;
    Show();
    repaint();
}

void TSavingForm::CloseWork()
{
    working_ = false;
    Close();
}
