/*
 * Checks what each edit button of the inspector's grid does: a press opens a dialog for its row,
 * and the answer is written into the selected object, its behaviour or the current page, with the
 * cell showing the result. ScriptedEditDialogs plays both the dialogs and the page side. It
 * records each request in Asked and answers with preset values, an empty optional meaning the user
 * cancelled. The fixture shows either an object's rows or the page's rows, and Press clicks one
 * row's button.
 */
#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "classlib/StdMemo.h"
#include "inspector/EditButtons.h"
#include "inspector/PropertyRows.h"
#include "inspector/RowValues.h"
#include "objects/MyBevel.h"
#include "objects/MyImage.h"
#include "objects/MyLabel.h"
#include "objects/ObjectBehaviour.h"
#include "tests/inspector/FakeInspectorHost.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

// The editors, answering as the test says and recording what they were asked.
class ScriptedEditDialogs : public IEditButtonDialogs, public IEditButtonPage {
public:
    std::vector<std::string> Asked;
    std::optional<TColor> Colour;
    bool PictureConfirmed = false;
    std::unique_ptr<TGraphic> Picture;  // what a confirmed picture editor returns
    std::optional<TStrings> Lines;
    std::optional<AnsiString> Text;
    std::optional<AnsiString> FontName;
    std::optional<TFont> FontChosen;  // the whole font the dialog gives
    std::optional<AnsiString> File;
    std::optional<AnsiString> Reference;
    std::optional<AnsiString> Folder;
    std::optional<std::pair<AnsiString, AnsiString>> Program;
    std::optional<TStrings> LoadList;
    bool IconSet = false;
    const TGraphic* Icon = nullptr;
    AnsiString Filter;

    // The comma expression records the request and then returns the preset colour; an unset colour
    // acts as a cancel.
    std::optional<TColor> EditColour(TColor) override { return Ask("colour"), Colour; }
    std::optional<std::unique_ptr<TGraphic>> EditPicture(const TGraphic*, int filterKind) override
    {
        Ask("picture " + std::to_string(filterKind));
        // Not confirmed cancels; confirmed with no picture set returns an empty pointer, which
        // clears the picture. A clone is returned so the script's own picture serves every press.
        if (!PictureConfirmed)
            return std::nullopt;
        return Picture ? Picture->Clone() : std::unique_ptr<TGraphic>();
    }
    std::optional<TStrings> EditLines(const TStrings&) override { return Ask("lines"), Lines; }
    std::optional<AnsiString> EditText(const AnsiString&) override { return Ask("text"), Text; }
    bool EditFont(TFont& font) override
    {
        Ask("font");
        if (FontChosen)
            font.Assign(*FontChosen);
        if (FontName)
            font.Name = *FontName;
        return FontName.has_value() || FontChosen.has_value();
    }
    std::optional<AnsiString> ChooseFile(const AnsiString& filter, const AnsiString&) override
    {
        // Kept so a test can check which file types were offered.
        Filter = filter;
        return Ask("file"), File;
    }
    std::optional<AnsiString> CopyIntoProject(const AnsiString&) override { return Ask("copy"), Reference; }
    std::optional<AnsiString> ChooseFolder() override { return Ask("folder"), Folder; }
    // Gives the same preset folder as ChooseFolder; only Asked tells the two apart.
    std::optional<AnsiString> ChooseFolderToCopyIn() override { return Ask("folder to copy in"), Folder; }
    std::optional<std::pair<AnsiString, AnsiString>> EditProgram(const AnsiString&, const AnsiString&) override
    {
        return Ask("program"), Program;
    }
    std::optional<TStrings> EditLoadList(const TStrings&) override { return Ask("load list"), LoadList; }
    // The rich text and item editors always answer as cancelled.
    bool EditRichText(TControl&) override { return Ask("rich"), false; }
    bool EditItems(TControl&) override { return Ask("items"), false; }
    void SetPageIcon(const TGraphic* icon) override
    {
        IconSet = true;
        Icon = icon;
    }

private:
    void Ask(const std::string& what) { Asked.push_back(what); }
};

class EditButtonsTest : public ::testing::Test {
protected:
    EditButtonsTest()
    {
        auto m = std::make_unique<ScriptedMessages>();
        messages_ = m.get();
        messageScope_ = std::make_unique<ScopedMessages>(std::move(m));
        host_.AddPage("Main", "MainPage");
        // Page rows and page colour edits act on design_ through this form.
        host_.Page->Form = &design_;
    }
    // Unlike the rows test, the object is not renamed.
    TControl& Show(const AnsiString& className)
    {
        auto* object = static_cast<TControl*>(FindClass(className)->Create(&form_));
        host_.Select(object);
        ShowObjectRows(rows_, *object, className, {host_.Page, nullptr, nullptr});
        return *object;
    }
    void ShowPage()
    {
        host_.Select(nullptr);
        // Page rows use the host's three pictures, so PagePicture and the rows share the same
        // objects.
        ShowPageRows(rows_, {*host_.Page, design_, host_.Icon, host_.Shape, host_.Back}, {host_.Page, nullptr, nullptr});
    }
    // Presses the row's button; returns the cell afterwards.
    AnsiString Press(const AnsiString& key)
    {
        const int row = rows_.IndexOfKey(key);
        EXPECT_GT(row, 0) << key;
        // dialogs_ serves as both the dialogs and the page, so a page icon set by a press is
        // recorded in it.
        ValueEditEditButtonClick(host_, dialogs_, dialogs_, rows_, row);
        return row ? rows_.Rows()[row - 1].Value : "<absent>";
    }

    QApplication& app_ = TestAppWithObjects();
    TForm form_{nullptr};
    TForm design_{nullptr};
    FakeInspectorHost host_;
    ScriptedEditDialogs dialogs_;
    TValueListRows rows_;
    ScriptedMessages* messages_ = nullptr;
    std::unique_ptr<ScopedMessages> messageScope_;
};

TEST_F(EditButtonsTest, ALockedObjectOpensNothing)
{
    // A locked selected object stops the press before any dialog and gives one prompt.
    Show("TMLabel");
    host_.Locked = true;
    Press("FontBackColor");
    EXPECT_TRUE(dialogs_.Asked.empty());
    ASSERT_EQ(messages_->Prompts.size(), 1u);
    EXPECT_EQ(messages_->Prompts[0].Text, "The object is Locked, that can not change any property.");
}

TEST_F(EditButtonsTest, ColoursGoWhereTheirKindKeepsThem)
{
    // A red answer goes into both the label's FontOutColor and its Color. For a bevel, FillColor
    // sets StartColor and GradualColor EndColor. For the page, BackColor reaches form and record
    // and repaints once, and Shadow Color redraws the shadow once.
    auto& label = static_cast<TMLabel&>(Show("TMLabel"));
    EXPECT_EQ(Press("FontBackColor"), "clWindowText");  // cancelled: the cell stays
    EXPECT_FALSE(host_.Modified);
    dialogs_.Colour = clRed;
    EXPECT_EQ(Press("FontBackColor"), "clRed");
    EXPECT_EQ(label.FontOutColor, clRed);
    EXPECT_EQ(label.Color(), clRed);
    EXPECT_TRUE(host_.Modified);

    auto& shape = static_cast<TMBevel&>(Show("TMBevel"));
    dialogs_.Colour = clLime;
    Press("FillColor");
    dialogs_.Colour = clNavy;
    Press("GradualColor");
    EXPECT_EQ(shape.StartColor(), clLime);
    EXPECT_EQ(shape.EndColor(), clNavy);

    ShowPage();
    dialogs_.Colour = clYellow;
    EXPECT_EQ(Press("BackColor"), "clYellow");
    EXPECT_EQ(design_.Color(), clYellow);
    EXPECT_EQ(host_.Page->BackColor, clYellow);
    EXPECT_EQ(host_.Backgrounds, 1);
    dialogs_.Colour = clGray;
    Press("Shadow Color");
    EXPECT_EQ(host_.Page->ShadowColor, clGray);
    EXPECT_EQ(host_.Shadows.size(), 1u);
}

TEST_F(EditButtonsTest, PicturesAndTheMainPagesIcon)
{
    // A confirmed bitmap shows as [TBitmap] and reaches Picture and PictureOut; confirming with no
    // picture clears it to [None]. The page icon with no picture shows [Default] and passes a null
    // icon.
    auto& image = static_cast<TMImage&>(Show("TMImage"));
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(QImage(3, 3, QImage::Format_RGB32));
    dialogs_.PictureConfirmed = true;
    dialogs_.Picture = std::move(bitmap);
    EXPECT_EQ(Press("NormalImage"), "[TBitmap]");
    EXPECT_NE(image.Picture().Graphic(), nullptr);
    EXPECT_NE(image.PictureOut.Graphic(), nullptr);
    dialogs_.Picture.reset();
    EXPECT_EQ(Press("NormalImage"), "[None]");
    EXPECT_EQ(image.Picture().Graphic(), nullptr);

    ShowPage();
    EXPECT_EQ(Press("PageIcon"), "[Default]");
    EXPECT_TRUE(dialogs_.IconSet);
    EXPECT_EQ(dialogs_.Icon, nullptr);
    EXPECT_EQ(dialogs_.Asked.back(), "picture 0");  // icons only
}

TEST_F(EditButtonsTest, TextsShowWhetherAnythingIsLeft)
{
    auto& memo = static_cast<TCustomMemo&>(Show("TMMemo"));
    // An empty list shows [None], while a single blank line counts as text: [Text], with one line
    // kept.
    dialogs_.Lines = TStrings();
    EXPECT_EQ(Press("Text"), "[None]");
    TStrings blank;
    blank.Add("");
    dialogs_.Lines = blank;
    EXPECT_EQ(Press("Text"), "[Text]");
    EXPECT_EQ(memo.Lines().Count(), 1);

    TControl& label = Show("TMLabel");
    dialogs_.Text = "Look here";
    EXPECT_EQ(Press("CommentText"), "[Text]");
    EXPECT_EQ(dynamic_cast<TObjectBehaviour&>(label).CommentText, "Look here");
}

TEST_F(EditButtonsTest, FilesAndFoldersBecomeProjectReferences)
{
    TControl& label = Show("TMLabel");
    // With no reference from the copy step nothing is written; once a reference is given it is
    // stored and shown.
    dialogs_.File = "/elsewhere/hand.cur";
    EXPECT_EQ(Press("Cursor"), "");  // the copy was declined: nothing written
    EXPECT_EQ(dynamic_cast<TObjectBehaviour&>(label).CursorFile, "");
    EXPECT_NE(dialogs_.Filter.find("Cursor files (*.cur)|*.cur"), AnsiString::npos);
    dialogs_.Reference = "\\cursors\\hand.cur";
    EXPECT_EQ(Press("Cursor"), "\\cursors\\hand.cur");
    EXPECT_EQ(dynamic_cast<TObjectBehaviour&>(label).CursorFile, "\\cursors\\hand.cur");

    TControl& show = Show("TMSlideShow");
    (void)show;
    // Folders are shown relative to the project folder: the folder itself gives a single
    // backslash, its pics subfolder \pics.
    dialogs_.Folder = host_.Folder;
    EXPECT_EQ(Press("Pictures Folder"), "\\");
    dialogs_.Folder = host_.Folder + "\\pics";
    EXPECT_EQ(Press("Pictures Folder"), "\\pics");
    // The slide show's pictures may come from outside the project, to be copied in.
    EXPECT_EQ(dialogs_.Asked.back(), "folder to copy in");
}

TEST_F(EditButtonsTest, TheProgramAndLoadListRowsOfThePage)
{
    // The File row takes program and parameter together and shows [Setting]; a name of only spaces
    // shows [None]. The load list is stored line for line.
    host_.Page->StartAction = "Open File/Run Program";
    ShowPage();
    dialogs_.Program = std::make_pair(AnsiString("\\setup.exe"), AnsiString("-q"));
    EXPECT_EQ(Press("File"), "[Setting]");
    EXPECT_EQ(host_.Page->Files, "\\setup.exe");
    EXPECT_EQ(host_.Page->Parameter, "-q");
    dialogs_.Program = std::make_pair(AnsiString("  "), AnsiString(""));
    EXPECT_EQ(Press("File"), "[None]");

    host_.Page->StartAction = "Load File For Objects";
    ShowPage();
    TStrings pairs;
    pairs.Add("Image1=\\a b.jpg");
    dialogs_.LoadList = pairs;
    EXPECT_EQ(Press("ObjectSetting"), "[Setting]");
    EXPECT_EQ(host_.Page->ObjectLoadFile.Lines, pairs.Lines);
}

TEST_F(EditButtonsTest, AFontReachesTheControlAndItsNormalFont)
{
    auto& label = static_cast<TMLabel&>(Show("TMLabel"));
    // FontName stays set for the HotFont press, which puts the same name into FontIn.
    dialogs_.FontName = "Liberation Serif";
    EXPECT_EQ(Press("Font"), "Liberation Serif");
    EXPECT_EQ(label.Font().Name, "Liberation Serif");
    EXPECT_EQ(label.FontOut.Name, "Liberation Serif");
    EXPECT_EQ(Press("HotFont"), "Liberation Serif");
    EXPECT_EQ(label.FontIn.Name, "Liberation Serif");
}

// The hover look of a label follows the font set on its Font row: face, size and style always, the
// colour too unless the hover had a colour of its own.
TEST_F(EditButtonsTest, ALabelsHoverFontFollowsItsNewFont)
{
    TFont chosen;
    chosen.Name = "Liberation Serif";
    chosen.SetSize(18);
    chosen.Style = TFontStyles(1u << fsBold);
    chosen.Color = clYellow;
    const struct {
        const char* Name;
        std::optional<TColor> HoverColour;  // set through the HotFont row before
        TColor Expected;
    } cases[] = {{"a hover never set", std::nullopt, clYellow}, {"a hover of its own colour", clBlue, clBlue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& label = static_cast<TMLabel&>(Show("TMLabel"));
        if (c.HoverColour) {
            TFont hover;
            hover.Color = *c.HoverColour;
            dialogs_.FontChosen = hover;
            Press("HotFont");
        }
        // FontChosen is replaced before the Font press, so the earlier HotFont press used only the
        // blue of an otherwise default font.
        dialogs_.FontChosen = chosen;
        Press("Font");
        EXPECT_EQ(label.FontOut.Color, clYellow);
        EXPECT_EQ(label.FontIn.Name, "Liberation Serif");
        EXPECT_EQ(label.FontIn.Height, chosen.Height);
        EXPECT_EQ(label.FontIn.Style, chosen.Style);
        EXPECT_EQ(label.FontIn.Color, c.Expected);
    }
}

}  // namespace
