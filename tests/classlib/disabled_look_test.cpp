// A disabled control looks disabled whatever colour its font gives the text: buttons, check and
// radio boxes, edits, memos and labels draw their text grey, never in the font's colour, and draw
// it in the font's colour again once enabled.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>

#include "classlib/Forms.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "classlib/StdMemo.h"
#include "classlib/Strings.h"
#include "tests/support/TestApp.h"

namespace {

const QColor kFontColour(255, 0, 0);

struct Counts {
    int fontColoured = 0;
    int grey = 0;  // pixels with equal red, green and blue, darker than the face
};

Counts CountText(QWidget& control)
{
    const QImage shot = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Counts counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++counts.fontColoured;
            else if (c.red() == c.green() && c.green() == c.blue() && c.red() >= 64 && c.red() <= 176)
                ++counts.grey;
        }
    return counts;
}

TEST(DisabledLook, TextIsGreyWhateverTheFontColour)
{
    TestApp();
    struct Case {
        const char* name;
        std::function<TControl*(TForm&)> make;
    } cases[] = {
        {"button", [](TForm& f) { auto* c = new TButton(&f); c->SetCaption("WWWW"); return c; }},
        {"check box", [](TForm& f) { auto* c = new TCheckBox(&f); c->SetCaption("WWWW"); return c; }},
        {"radio button", [](TForm& f) { auto* c = new TRadioButton(&f); c->SetCaption("WWWW"); return c; }},
        {"edit", [](TForm& f) { auto* c = new TEdit(&f); c->SetText("WWWW"); return c; }},
        {"memo", [](TForm& f) { auto* c = new TMemo(&f); TStringList lines; lines.Add("WWWW"); c->SetLines(lines); return c; }},
        {"label", [](TForm& f) { auto* c = new TLabel(&f); c->SetCaption("WWWW"); return c; }},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        TControl* control = c.make(form);
        control->SetParent(&form);
        control->SetBounds(0, 0, 120, 40);
        TFont font = control->Font();
        font.Color = clRed;
        font.Height = -16;
        control->SetFont(font);
        const Counts enabled = CountText(*control);
        EXPECT_GT(enabled.fontColoured, 20) << c.name << ": enabled text in the font's colour";

        control->SetEnabled(false);
        const Counts disabled = CountText(*control);
        EXPECT_EQ(disabled.fontColoured, 0) << c.name << ": no text in the font's colour when disabled";
        EXPECT_GT(disabled.grey, 20) << c.name << ": grey text when disabled";

        control->SetEnabled(true);
        EXPECT_GT(CountText(*control).fontColoured, 20) << c.name << ": enabled again";
    }
}

}  // namespace
