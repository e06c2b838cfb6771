// The "Project Options" dialog driven by its controls' names: live edits, OK, and Cancel, Esc and
// the close box restoring the holder, and the direction texts.
#include <gtest/gtest.h>

#include "DialogTestKit.h"
#include "classlib/ColorBox.h"
#include "classlib/Panel.h"
#include "classlib/SpinEdit.h"
#include "designer/ProjectOptionsForm.h"
#include "objects/CustomHintLabel.h"
#include "tests/project/SessionFake.h"

namespace {

// The fixture seeds the fake session's settings holder with known values, so each test can tell
// what the dialog changed or put back. form is declared after session, so it is built with a
// session that already exists.
struct OptionsTest : DialogTest {
    OptionsTest()
    {
        TCustomHintLabel& holder = session.ProjectSettings();
        holder.SetCaption("My menu");
        holder.SetEnabled(true);
        holder.SetHintDirection(hdDownLeft);
        holder.SetHintColor(clYellow);
        holder.SetHintPauseTime(600);
        holder.SetHintShortPauseTime(77);
    }
    // Run loads the holder into the form and queues act as the script step for the modal loop.
    // ShowModal returns only when the dialog closes. act is captured by reference, which lasts
    // because the step runs before Run returns.
    void Run(const std::function<void(TProjectOptionsForm&)>& act)
    {
        form.LoadSettings(session.ProjectSettings());
        Script().Steps.push_back([&](QWidget&) { act(form); });
        form.ShowModal();
    }
    FakeSession session;
    TProjectOptionsForm form{nullptr, session};
};

TEST(HintDirectionTexts, MapBothWaysAndUnknownTextsGiveUpRight)
{
    const std::pair<THintDirection, const char*> pairs[] = {
        {hdUpRight, "UpRight"}, {hdUpLeft, "UpLeft"}, {hdDownRight, "DownRight"}, {hdDownLeft, "DownLeft"}};
    // Each of the four directions maps to its exact text and back.
    for (const auto& [direction, text] : pairs) {
        EXPECT_EQ(HintDirectionToText(direction), text);
        EXPECT_EQ(TextToHintDirection(text), direction);
    }
    // An out-of-range value such as 9 gives an empty text. Any text that is not one of the four
    // exact names, including the wrong case "downleft" and the empty text, reads as hdUpRight.
    EXPECT_EQ(HintDirectionToText(THintDirection(9)), "");
    EXPECT_EQ(TextToHintDirection("downleft"), hdUpRight);
    EXPECT_EQ(TextToHintDirection(""), hdUpRight);
}

TEST_F(OptionsTest, OpensWithTheHoldersSettingsAndKeepsItsLayout)
{
    // Each control shows the value seeded by the fixture: Edit1 holds the caption, CheckBox1 the
    // enabled flag, ComboBox1 the direction, ColorBox1 the hint colour and SpinEdit1 the pause
    // time. The client area is fixed at 537 by 336.
    Run([&](TProjectOptionsForm& shown) {
        EXPECT_EQ(shown.Caption(), "Project Options");
        EXPECT_EQ(shown.ClientWidth(), 537);
        EXPECT_EQ(shown.ClientHeight(), 336);
        EXPECT_EQ(Find<TEdit>(shown, "Edit1")->Text(), "My menu");
        EXPECT_TRUE(Find<TCheckBox>(shown, "CheckBox1")->Checked());
        EXPECT_EQ(Find<TComboBox>(shown, "ComboBox1")->Text(), "DownLeft");
        EXPECT_EQ(Find<TColorBox>(shown, "ColorBox1")->Selected(), clYellow);
        EXPECT_EQ(Find<TSpinEdit>(shown, "SpinEdit1")->Value(), 600);
        EXPECT_EQ(Find<TSpinEdit>(shown, "SpinEdit2")->MaxValue(), 999999);
        const QImage shot = shown.grab().toImage();
        // The grab is saved in the build directory as an image file that can be looked at after
        // the run.
        shot.save(QString(PELLDRIN_BINARY_DIR) + "/project_options.png");
        // The colour box shows its colour's swatch: yellow at its left edge.
        TColorBox* box = shown.ColorBox1;
        // This is a point 12 pixels in from the colour box's left edge at half its height, mapped
        // into the dialog's coordinates, where the swatch is drawn.
        const QPoint swatch = box->mapTo(&shown, QPoint(12, box->height() / 2));
        EXPECT_EQ(shot.pixelColor(swatch), QColor(Qt::yellow));
        // Button2 is Cancel, which ends the modal loop.
        PressButton(shown, "Button2");
    });
}

TEST_F(OptionsTest, CancelEscAndTheCloseBoxPutBackWhatTheLiveEditsChanged)
{
    enum { kCancel, kEsc, kCloseBox };
    // The test runs once for each way out. In every run the live edits reach the holder and the
    // designer's CustomHint at once. After Run returns, each value the fixture seeded must be
    // back, for Cancel, for Esc and when the step presses nothing at all.
    for (int closeBox : {kCancel, kEsc, kCloseBox}) {
        Run([&](TProjectOptionsForm& shown) {
            ChooseItem(*Find<TColorBox>(shown, "ColorBox1"), "Red");
            ChooseItem(*Find<TComboBox>(shown, "ComboBox1"), "UpLeft");
            Find<TSpinEdit>(shown, "SpinEdit1")->SetValue(1234);
            TypeText(*Find<TEdit>(shown, "Edit1"), "Another title");
            // Live: both the holder and the designer's hint style have the new values.
            EXPECT_EQ(session.ProjectSettings().HintColor(), clRed);
            EXPECT_EQ(session.CustomHint().HintColor(), clRed);
            EXPECT_EQ(session.ProjectSettings().HintDirection(), hdUpLeft);
            EXPECT_EQ(session.CustomHint().HintPauseTime(), 1234);
            if (closeBox == kCancel)
                PressButton(shown, "Button2");
            if (closeBox == kEsc) {
                // Focus is put in the text field first, so Esc is pressed where a line edit could
                // take it, and the dialog must still end with mrCancel.
                FocusOn(*Find<TEdit>(shown, "Edit1"));
                PressKey(shown, Qt::Key_Escape);
                EXPECT_EQ(shown.ModalResult(), mrCancel) << "Esc left the dialog open";
            }
        });
        const TCustomHintLabel& holder = session.ProjectSettings();
        EXPECT_EQ(holder.HintColor(), clYellow) << closeBox;
        EXPECT_EQ(session.CustomHint().HintColor(), clYellow) << closeBox;
        EXPECT_EQ(holder.HintDirection(), hdDownLeft) << closeBox;
        EXPECT_EQ(holder.HintPauseTime(), 600) << closeBox;
        EXPECT_EQ(holder.Caption(), "My menu") << closeBox;
        EXPECT_EQ(holder.HintShortPauseTime(), 77) << closeBox;
        // After any of the three endings, the form is expected to hold no saved copy of the
        // settings.
        EXPECT_EQ(form.SavedSettings(), nullptr);
    }
}

TEST_F(OptionsTest, OkStoresTheTitleAndUntickingGreysTheHintControls)
{
    Run([&](TProjectOptionsForm& shown) {
        // Unticking CheckBox1 disables every hint-related control listed and turns off Panel2's
        // hint, while the title edit stays usable. Button1 is OK: it stores the new caption, the
        // disabled state and the Lime border colour. The short pause time stays at 77 because
        // nothing changed it.
        TypeText(*Find<TEdit>(shown, "Edit1"), "New title");
        ChooseItem(*Find<TColorBox>(shown, "ColorBox2"), "Lime");
        PressButton(shown, "CheckBox1");
        for (const char* name : {"ComboBox1", "ColorBox1", "ColorBox2", "ColorBox3", "SpinEdit1", "SpinEdit2",
                                 "Button3", "Panel1", "Panel2", "Label2", "Label8"})
            EXPECT_FALSE(Find<TControl>(shown, name)->Enabled()) << name;
        EXPECT_FALSE(Find<TPanel>(shown, "Panel2")->ShowHint());
        EXPECT_TRUE(Find<TEdit>(shown, "Edit1")->Enabled());
        PressButton(shown, "Button1");
    });
    const TCustomHintLabel& holder = session.ProjectSettings();
    EXPECT_EQ(holder.Caption(), "New title");
    EXPECT_FALSE(holder.Enabled());
    EXPECT_EQ(holder.HintBorderColor(), clLime);
    EXPECT_EQ(holder.HintShortPauseTime(), 77);
}

// A letter the code page has no place for shows as "?" as it is typed; OK stores the title and one
// warning names each such letter once. Cancel and the close box store nothing, so they say nothing,
// and the next showing does not bring the forgotten letters back.
TEST_F(OptionsTest, OkNamesTheLettersTheCodePageLostInTheTitleOnce)
{
    // A Button of "" means the step presses nothing. A Said of "" means no prompt is expected.
    const struct {
        const char* Button;  // empty: the close box
        const char* Stored;
        const char* Said;  // UTF-8; empty: no box
    } cases[] = {
        {"Button2", "My menu", ""},
        {"", "My menu", ""},
        {"Button1", "Glocke ? ??",
         "The project keeps its texts in the code page Windows-1252, which has no \"\xE2\x99\xAA\", \"\xE6\x97\xA5\": "
         "they are stored as \"?\"."},
    };
    // Each case resets the caption and clears the prompts, so every case starts from "My menu"
    // with nothing said.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        session.ProjectSettings().SetCaption("My menu");
        Messages().Prompts.clear();
        Run([&](TProjectOptionsForm& shown) {
            TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromUtf8("Glocke \xE2\x99\xAA"));  // ♪
            Find<TEdit>(shown, "Edit1")->findChild<QLineEdit*>()->insert(QString::fromUtf8(" \xE2\x99\xAA\xE6\x97\xA5"));
            // No warning may appear while typing; the warning belongs to OK.
            EXPECT_TRUE(Messages().Prompts.empty()) << "said while typing";
            if (*c.Button)
                PressButton(shown, c.Button);
        });
        EXPECT_EQ(session.ProjectSettings().Caption(), c.Stored);
        if (!*c.Said) {
            EXPECT_TRUE(Messages().Prompts.empty());
            continue;
        }
        ASSERT_EQ(Messages().Prompts.size(), 1u);
        EXPECT_EQ(Messages().Prompts[0].Text, c.Said);
        EXPECT_EQ(Messages().Prompts[0].Caption, "Warning");
    }
    // One more showing is pressed straight to OK. The caption now holds only "?" where the letters
    // were, and nothing is said because those letters are not brought back into the edit.
    Messages().Prompts.clear();
    Run([&](TProjectOptionsForm& shown) { PressButton(shown, "Button1"); });
    EXPECT_TRUE(Messages().Prompts.empty()) << "letters told once were told again";
}

TEST(ColorBox, ShowsNamesWithoutTheirPrefixAndAnUnnamedColourAsCustom)
{
    TestApp();
    TColorBox box(nullptr);
    // Item 0 is the custom entry and the named colours follow. A colour with no name, such as
    // 0x123456, gives an empty name from ColorBoxName. Selecting it puts the box on item 0 while
    // Selected still returns that exact colour.
    EXPECT_EQ(box.ItemText(0), "Custom...");
    EXPECT_EQ(box.ItemText(1), "Black");
    EXPECT_EQ(ColorBoxName(clBtnFace), "BtnFace");
    EXPECT_EQ(ColorBoxName(TColor(0x123456)), "");
    box.SetSelected(clNone);
    EXPECT_EQ(box.ItemText(box.ItemIndex()), "None");
    box.SetSelected(TColor(0x123456));
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.Selected(), TColor(0x123456));
}

TEST(SpinEdit, KeepsItsValueWithinItsBoundsAndReportsChanges)
{
    TestApp();
    TSpinEdit spin(nullptr);
    int changes = 0;
    spin.OnChange = [&](TComponent*) { ++changes; };
    // Counting changes: SetValue(-5) with no bounds is the 1st. SetMinValue(0) clamps -5 to 0, the
    // 2nd. SetMaxValue(999999) leaves 0 alone. SetValue(2000000) clamps to 999999, the 3rd.
    // Setting 999999 again changes nothing, so the total stays 3.
    spin.SetValue(-5);  // no bounds yet
    EXPECT_EQ(spin.Value(), -5);
    spin.SetMinValue(0);
    spin.SetMaxValue(999999);
    EXPECT_EQ(spin.Value(), 0);
    spin.SetValue(2000000);
    EXPECT_EQ(spin.Value(), 999999);
    spin.SetValue(999999);
    EXPECT_EQ(changes, 3);
}

}  // namespace
