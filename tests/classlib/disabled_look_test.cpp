// A disabled control looks disabled whatever colour its font gives the text: buttons, check and
// radio boxes, edits, memos, labels, drop-down lists, panels and group boxes draw their text grey,
// never in the font's colour, and draw it in the font's colour again once enabled. So do windowed
// controls inside a disabled container.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>

#include "classlib/Forms.h"
#include "classlib/GroupBox.h"
#include "classlib/Panel.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "classlib/StdLists.h"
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

// A drop-down list of that style showing its entry "WWWW".
TControl* DropDownList(TWinControl& parent, TComboBoxStyle style)
{
    auto* box = new TComboBox(&parent);
    box->SetStyle(style);
    TStrings entries;
    entries.Add("WWWW");
    box->SetItems(entries);
    box->SetItemIndex(0);
    return box;
}

TEST(DisabledLook, TextIsGreyWhateverTheFontColour)
{
    TestApp();
    struct Case {
        const char* name;
        std::function<TControl*(TWinControl&)> make;
        bool inContainer = false;  // the control lies in a panel, and the panel is disabled
    } cases[] = {
        {"button", [](TWinControl& f) { auto* c = new TButton(&f); c->SetCaption("WWWW"); return c; }},
        {"check box", [](TWinControl& f) { auto* c = new TCheckBox(&f); c->SetCaption("WWWW"); return c; }},
        {"radio button", [](TWinControl& f) { auto* c = new TRadioButton(&f); c->SetCaption("WWWW"); return c; }},
        {"edit", [](TWinControl& f) { auto* c = new TEdit(&f); c->SetText("WWWW"); return c; }},
        {"memo", [](TWinControl& f) { auto* c = new TMemo(&f); TStringList lines; lines.Add("WWWW"); c->SetLines(lines); return c; }},
        {"label", [](TWinControl& f) { auto* c = new TLabel(&f); c->SetCaption("WWWW"); return c; }},
        {"drop-down list", [](TWinControl& f) { return DropDownList(f, csDropDownList); }},
        {"owner-drawn drop-down list", [](TWinControl& f) { return DropDownList(f, csOwnerDrawFixed); }},
        {"panel", [](TWinControl& f) { auto* c = new TPanel(&f); c->SetCaption("WWWW"); return c; }},
        {"group box", [](TWinControl& f) { auto* c = new TGroupBox(&f); c->SetCaption("WWWW"); return c; }},
        {"panel in a disabled panel", [](TWinControl& f) { auto* c = new TPanel(&f); c->SetCaption("WWWW"); return c; },
         true},
        {"button in a disabled panel", [](TWinControl& f) { auto* c = new TButton(&f); c->SetCaption("WWWW"); return c; },
         true},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        TWinControl* parent = &form;
        TControl* disabled = nullptr;
        if (c.inContainer) {
            auto* panel = new TPanel(&form);
            panel->SetParent(&form);
            panel->SetBounds(0, 0, 160, 60);
            parent = panel;
            disabled = panel;
        }
        TControl* control = c.make(*parent);
        control->SetParent(parent);
        control->SetBounds(0, 0, 120, 40);
        if (!disabled)
            disabled = control;
        TFont font = control->Font();
        font.Color = clRed;
        font.Height = -16;
        control->SetFont(font);
        const Counts enabled = CountText(*control);
        EXPECT_GT(enabled.fontColoured, 20) << c.name << ": enabled text in the font's colour";

        disabled->SetEnabled(false);
        const Counts off = CountText(*control);
        EXPECT_EQ(off.fontColoured, 0) << c.name << ": no text in the font's colour when disabled";
        EXPECT_GT(off.grey, 20) << c.name << ": grey text when disabled";

        disabled->SetEnabled(true);
        EXPECT_GT(CountText(*control).fontColoured, 20) << c.name << ": enabled again";
    }
}

}  // namespace
