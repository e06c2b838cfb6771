#pragma once
// The inspector's Caption row of a label on a shown page, found as a user finds it, and a page of
// two labels to find it on.
#include "tests/designer/e2e/ScreenKit.h"

namespace screen_kit {

// Selects the label at `at` on the page whose corner is `page` and clicks its Caption value cell,
// which lies two rows of 18 pixels above the swatch of its "FontBackColor" row (SwatchLabelEntry).
inline void ClickCaptionOf(QPoint at, QPoint page, const QColor& swatchColour)
{
    constexpr int kRowHeight = 18;
    constexpr int kCaptionAboveColour = 2;
    ClickAt(at);
    const QRect inspector(0, 0, page.x() - 1, 2000);
    const std::optional<QRect> swatch = FindPatch(swatchColour, QSize(12, 10), 10000, inspector);
    ASSERT_TRUE(swatch) << "the inspector shows no FontBackColor row";
    AwaitStill(inspector);
    ClickAt(QPoint(swatch->left() + 40, swatch->center().y() - kCaptionAboveColour * kRowHeight));
    AwaitStill(inspector);
}

// A label of a page, whose inspector rows its FontBackColor swatch tells (SwatchLabelEntry).
struct TSwatchLabel {
    AnsiString Caption;
    QRect Bounds;
    TColor Back;
};

// Starts the designer of `run` on a one-page project of that colour holding "Label1" and "Label2",
// and waits until the page shows: `origin` is then its top-left corner on the screen.
inline void StartOnSwatchLabels(TProgramRun& run, TColor pageColor, const TSwatchLabel& first,
                                const TSwatchLabel& second, QPoint& origin)
{
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, pageColor,
                        SwatchLabelEntry("Label1", first.Caption, first.Bounds, first.Back) +
                            SwatchLabelEntry("Label2", second.Caption, second.Bounds, second.Back));
    ASSERT_TRUE(run.StartDesigner());
    const QRgb pageRgb = qRgb(pageColor & 0xFF, (pageColor >> 8) & 0xFF, (pageColor >> 16) & 0xFF);
    const std::optional<QRect> page = FindColourBox(pageRgb, 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    origin = page->topLeft();
}

}  // namespace screen_kit
