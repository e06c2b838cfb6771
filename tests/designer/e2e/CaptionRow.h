#pragma once
// The inspector's Caption row of a label on a shown page, found as a user finds it.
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

}  // namespace screen_kit
