/*
 * Builds the start-up splash: a banded background computed once in FormCreate, the application
 * icon and three labels, with three timers for a fade-in, a hold and a fade-out. Timer1 steps the
 * opacity up and hands over to Timer3 at 255. Timer3 calls Close, and FormCloseQuery refuses until
 * Timer2 has brought the opacity to 0; Timer2 steps it down and calls Close again on each tick.
 * The free functions hold the arithmetic, so it can be checked apart from the form.
 */
#include "designer/SplashForm.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "designer/DialogForm.h"
#include "packs/AALabel.h"

namespace {

constexpr TColor kSplashTop = TColor(0xFFFFFF);     // white, in the middle
constexpr TColor kSplashBottom = TColor(0xFF0000);  // blue, at the edges

// Byte k of the colour: 0 is the low byte, which FormCreate paints as red, and 2 is the high byte,
// painted as blue.
int Channel(TColor color, int k) { return (color >> (8 * k)) & 0xFF; }

TAALabel* MakeLabel(TSplashForm& form, const AnsiString& name, const AnsiString& caption, int top, int size,
                    TFontStyles style)
{
    auto* label = new TAALabel(&form);
    label->SetName(name);
    label->SetCaption(caption);
    TFont font = label->Font();
    font.Name = "Impact";
    font.Height = -size;
    font.Style = style;
    label->SetFont(font);
    label->SetLeft(80);
    label->SetTop(top);
    label->SetParent(&form);
    return label;
}

}  // namespace

TColor SplashBandColor(int band)
{
    // Bands 0 to 127 and 128 to 255 run the same ramp, with j from 0 to 127: the first set for the
    // upper half, the second for the lower.
    const int j = band < 128 ? band : band - 128;
    int32_t color = 0;
    for (int k = 0; k < 3; ++k) {
        // The per-channel distance spread over 255 steps, doubled below so that j 127 nearly
        // reaches the bottom colour. Example for the low byte: step is -1, so j 127 gives 255 -
        // 254 = 1, while the high byte stays 255.
        const double step = (Channel(kSplashBottom, k) - Channel(kSplashTop, k)) / 255.0;
        const int value = std::clamp(static_cast<int>(std::nearbyint(j * step * 2 + Channel(kSplashTop, k))), 0, 255);
        color |= value << (8 * k);
    }
    return TColor(color);
}

std::pair<int, int> SplashBandRows(int band, int height)
{
    const double h = height / 255.0;
    auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    if (band < 128)
        return {round((127 - band) * h), round((128 - band) * h)};
    return {round(band * h), round((band + 1) * h)};
}

// From the starting opacity of 1 the values run 27, 53 ... 209, 235 and then 255, ten ticks in
// all.
int NextFadeInAlpha(int alpha) { return alpha < 229 ? alpha + 26 : 255; }

// From 255, twenty-six ticks reach 0; the max keeps the result from going below 0.
int NextFadeOutAlpha(int alpha) { return std::max(0, alpha - 10); }

const TPropTable& TSplashForm::StaticProps() { return TForm::StaticProps(); }

TSplashForm::TSplashForm(TComponent* owner) : TForm(owner)
{
    SetName("SplashForm");
    SetCaption("SplashForm");
    SetVisible(false);
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetPosition(poDesktopCenter);
    SetClientWidth(660);
    SetClientHeight(189);
    SetAlphaBlend(true);
    SetAlphaBlendValue(1);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);
    Image1->SetParent(this);
    Image2 = new TImage(this);
    Image2->SetName("Image2");
    Image2->SetBounds(16, 67, 48, 48);
    Image2->SetStretch(true);
    Image2->SetParent(this);

    AALabel1 = MakeLabel(*this, "AALabel1", "Pelldrin", 16, 64, 1u << fsBold);
    AALabel1->Effect().Transparent = true;
    AALabel1->Effect().FontEffect.Shadow.Enabled = true;
    AALabel1->Effect().FontEffect.Shadow.OffsetX = 4;
    AALabel1->Effect().FontEffect.Shadow.OffsetY = 4;
    AALabel1->Effect().FontEffect.Gradual.Enabled = true;
    AALabel1->Effect().FontEffect.Gradual.Style = gsCenterToTB;
    AALabel1->Effect().FontEffect.Gradual.StartColor = clGray;
    AALabel1->Effect().FontEffect.Gradual.EndColor = clWhite;
    AALabel2 = MakeLabel(*this, "AALabel2", "Quorvane Software", 100, 39, (1u << fsBold) | (1u << fsItalic));
    AALabel2->Effect().Transparent = true;
    AALabel2->Effect().FontEffect.Shadow.Enabled = true;
    AALabel2->Effect().FontEffect.Gradual.Enabled = true;
    AALabel2->Effect().FontEffect.Gradual.Style = gsCenterToTB;
    AALabel2->Effect().FontEffect.Gradual.EndColor = clGray;
    AALabel3 = MakeLabel(*this, "AALabel3", "Copyright (C) Quorvane Software. All rights reserved.", 160, 12, 0);
    AALabel3->Effect().Transparent = true;

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(10);
    Timer1->SetOnTimer([this](TComponent*) { Timer1Timer(); });
    Timer2 = new TTimer(this);
    Timer2->SetName("Timer2");
    Timer2->SetEnabled(false);
    Timer2->SetInterval(10);
    Timer2->SetOnTimer([this](TComponent*) { Timer2Timer(); });
    Timer3 = new TTimer(this);
    Timer3->SetName("Timer3");
    Timer3->SetEnabled(false);
    Timer3->SetInterval(kHoldMilliseconds);
    Timer3->SetOnTimer([this](TComponent*) { Timer3Timer(); });
    // The fade-in runs only while the splash is up: the main window enables it before showing.
    Timer1->SetEnabled(false);

    OnShow = [this](TComponent*) { FormShow(); };
    OnCloseQuery = [this](TComponent*, bool& canClose) { FormCloseQuery(canClose); };
    // Called last, once Image1 exists and fills the form, since FormCreate reads its size.
    FormCreate();
}

void TSplashForm::FormCreate()
{
    // Before layout Image1 may have no size yet; the client size, 660 x 189, is used then.
    const int width = Image1->Width() > 0 ? Image1->Width() : ClientWidth();
    const int height = Image1->Height() > 0 ? Image1->Height() : ClientHeight();
    QImage bands(width, height, QImage::Format_RGB32);
    bands.fill(Qt::white);
    QPainter painter(&bands);
    for (int i = 0; i <= 255; ++i) {
        const TColor c = SplashBandColor(i);
        const auto [top, bottom] = SplashBandRows(i, height);
        painter.fillRect(0, top, width, bottom - top, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    painter.end();
    TBitmap bitmap;
    bitmap.SetImage(bands);
    Image1->Picture().SetGraphic(&bitmap);
    // The two large labels are raised so they stay in front of Image1 after its picture is set.
    AALabel1->raise();
    AALabel2->raise();
}

void TSplashForm::FormShow()
{
    ShowApplicationIconIn(*Image2, 48);
}

void TSplashForm::Timer1Timer()
{
    // Stopped at each tick and started again only while the opacity is below 255; at 255 it stays
    // off and the hold begins.
    Timer1->SetEnabled(false);
    if (AlphaBlendValue() == 255) {
        // The hold at full opacity is a timer of its own, so the message loop keeps running.
        Timer3->SetEnabled(true);
        return;
    }
    SetAlphaBlendValue(NextFadeInAlpha(AlphaBlendValue()));
    Timer1->SetEnabled(true);
}

void TSplashForm::Timer3Timer()
{
    Timer3->SetEnabled(false);
    Close();
}

void TSplashForm::FormCloseQuery(bool& canClose)
{
    // Each close attempt starts the fade-out. The close goes through only once the opacity is 0,
    // and then the fade timer is stopped.
    Timer2->SetEnabled(true);
    canClose = AlphaBlendValue() == 0;
    if (canClose)
        Timer2->SetEnabled(false);
}

void TSplashForm::Timer2Timer()
{
    Timer2->SetEnabled(false);
    // Each tick lowers the opacity by one step and tries to close again, leaving the close query
    // to decide.
    if (AlphaBlendValue() != 0)
        SetAlphaBlendValue(NextFadeOutAlpha(AlphaBlendValue()));
    Close();
}
