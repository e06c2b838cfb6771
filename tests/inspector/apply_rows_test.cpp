/*
 * Checks how a value typed into the inspector's grid is applied to the selected object or to the
 * current page. Numbers are clamped or refused, renames update the page's name lists, click-action
 * targets land in the field each kind uses, and page names and sizes are checked. The fixture
 * creates an object of a class on a test form, selects it in the fake host and fills the rows.
 * Type then writes a cell and applies it, and the cell read back afterwards shows what was kept.
 * Prompts go to scripted messages so their text can be compared, and the page fixture shows the
 * page's rows instead.
 */
#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "classlib/StdImage.h"
#include "classlib/PropBuilders.h"
#include "objects/ObjectBehaviour.h"
#include "inspector/ApplyRows.h"
#include "inspector/PropertyRows.h"
#include "inspector/RowValues.h"
#include "tests/inspector/FakeInspectorHost.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

// One object of a kind on a page, its rows shown as the inspector shows them, and a way to type a
// value into a row and apply it as the grid's change (or commit) would.
class ApplyRowsTest : public ::testing::Test {
protected:
    ApplyRowsTest()
    {
        // The raw pointer is taken before the move leaves m empty; from then on the scope owns the
        // messages and messages_ only reads their recorded prompts.
        auto m = std::make_unique<ScriptedMessages>();
        messages_ = m.get();
        messageScope_ = std::make_unique<ScopedMessages>(std::move(m));
        // As the first page it becomes host_.Page, which Fill passes to the rows and the page
        // fixture takes over.
        host_.AddPage("Main", "MainPage");
    }

    // The name drops the first two letters of the class and adds 1, so TMLabel gives Label1; the
    // object is then selected and its rows shown.
    TControl& Make(const AnsiString& className)
    {
        auto* object = static_cast<TControl*>(FindClass(className)->Create(&form_));
        object->SetName(className.substr(2) + "1");
        host_.Select(object);
        Fill();
        return *object;
    }
    void Fill()
    {
        // Rows are shown only when the host reports exactly one selected object; with none or
        // several the rows keep their old content.
        if (host_.Object && host_.Selected == 1)
            ShowObjectRows(rows_, *host_.Object, host_.Object->ClassName(), {host_.Page, nullptr, nullptr});
    }
    // Types `value` into the row of `key` and applies it; returns what the cell shows afterwards.
    AnsiString Type(const AnsiString& key, const AnsiString& value, bool commit = true)
    {
        // Row indexes are 1-based and 0 means the key is absent; the expectation fails the test
        // but lets it go on, hence the early return.
        const int row = rows_.IndexOfKey(key);
        EXPECT_GT(row, 0) << key;
        if (row == 0)
            return "<absent>";
        rows_.SetValue(row, value);
        // The false says the grid is not filling; commit false stands for an uncommitted change,
        // which the position and size rows wait out.
        ApplyPropertyRow(host_, rows_, false, row, commit);
        // Read back from the cell because applying may rewrite it with the clamped or restored
        // value.
        return rows_.Rows()[row - 1].Value;
    }
    AnsiString Stored(TControl& object, const char* path)
    {
        return RowValueText(object, {"", path, TValueForm::Text, TEditTerm::Plain});
    }
    int64_t StoredInt(TControl& object, const char* path)
    {
        const TPropertyAt at = PropertyAtPath(object, path);
        // Properties typed Cardinal are read as unsigned, so an all-ones 32-bit value comes back
        // as 4294967295 rather than -1.
        return props::AsInt(at.Info->Get(*at.Holder), at.Info->TypeName == "Cardinal");
    }

    // Declared first so the application exists before the forms below are built, since members are
    // initialised in declaration order.
    QApplication& app_ = TestAppWithObjects();
    TForm form_{nullptr};
    FakeInspectorHost host_;
    TValueListRows rows_;
    ScriptedMessages* messages_ = nullptr;
    std::unique_ptr<ScopedMessages> messageScope_;
};

// Out-of-range entries are clamped, not refused: Alpha 150 becomes 100 and -5 becomes 0, TabOrder
// 40000 becomes 32767, and Interval 0 becomes 1. The RowPitch cases show the range depends on the
// kind: TMScrollText keeps -120 while TMText turns -200 into -150.
TEST_F(ApplyRowsTest, NumbersAreHeldToTheirRangesAndTheCellShowsWhatWasKept)
{
    const struct {
        const char* cls;
        const char* key;
        const char* path;
        const char* typed;
        int64_t stored;
    } cases[] = {
        {"TMALabel", "Alpha(%)", "Effect.FontEffect.Alpha", "150", 100},
        {"TMALabel", "Alpha(%)", "Effect.FontEffect.Alpha", "-5", 0},
        {"TMALabel", "Shadow OffsetX", "Effect.FontEffect.Shadow.OffsetX", "-30", -20},
        {"TMALabel", "Angle", "Effect.FontEffect.Angle", "400", 360},
        {"TMALinkLabel", "Hot_Shadow Blur(%)", "HotLink.FontEffect.Shadow.Blur", "101", 100},
        {"TMScrollText", "HeadSpace", "Text.HeadSpace", "200", 150},
        {"TMScrollText", "RowPitch", "Text.RowPitch", "-120", -120},
        {"TMText", "RowPitch", "Text.RowPitch", "-200", -150},
        {"TMSlideShow", "Interval(ms)", "Interval", "0", 1},
        {"TMSlideShow", "Step(%)", "Step", "250", 100},
        {"TMImageButton", "Margin", "Margin", "-4", 0},
        {"TMCheckBox", "TabOrder", "TOrder", "40000", 32767},
        {"TMRadioButton", "TabOrder", "TOrder", "-9", -1},
        {"TMEdit", "RetryTime", "RetryTime", "-3", 0},
        {"TMRichTextBox", "BorderWidth", "BorderWidth", "-2", 0},
        {"TMALinkLabel", "Hot_FadeDelay", "HotLink.FadeDelay", "70000", 70000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.key + " " + c.typed);
        TControl& object = Make(c.cls);
        const AnsiString shown = Type(c.key, c.typed);
        // Object and cell must agree on the kept value; an in-range case such as FadeDelay 70000
        // expects it unchanged.
        EXPECT_EQ(StoredInt(object, c.path), c.stored);
        EXPECT_EQ(shown, std::to_string(c.stored));
    }
}

// For these rows a non-number is refused without any prompt, and the cell goes back to the number
// the object still holds.
TEST_F(ApplyRowsTest, ATextThatIsNoNumberPutsTheCurrentValueBack)
{
    const struct {
        const char* cls;
        const char* key;
        const char* path;
    } cases[] = {
        {"TMALabel", "Alpha(%)", "Effect.FontEffect.Alpha"},
        {"TMListBox", "ItemIndex", "ItemIndex"},
        {"TMEdit", "MaxLength", "MaxLength"},
        {"TMBevel", "BorderWidth", "Pen.Width"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.key);
        TControl& object = Make(c.cls);
        const int64_t before = StoredInt(object, c.path);
        EXPECT_EQ(Type(c.key, "x"), std::to_string(before));
        EXPECT_EQ(StoredInt(object, c.path), before);
    }
    EXPECT_TRUE(messages_->Prompts.empty());
}

// -1 is stored as the unsigned 4294967295 (2^32 - 1), which StoredInt reads back through its
// Cardinal case.
TEST_F(ApplyRowsTest, TheFadeDelayTakesAnyIntegerAsItsUnsignedValue)
{
    TControl& link = Make("TMALinkLabel");
    Type("Hot_FadeDelay", "-1");
    EXPECT_EQ(StoredInt(link, "HotLink.FadeDelay"), 4294967295);
}

// The uncommitted Width leaves 50 and the handle unaligned, and only the commit sets 120 and
// aligns once. A non-number in Left brings 10 back, and the label gives one Information prompt
// with the typed text quoted after a space.
TEST_F(ApplyRowsTest, PositionAndSizeWaitForTheCommitAndRefuseNonNumbers)
{
    TControl& label = Make("TMLabel");
    label.SetBounds(10, 20, 50, 30);
    Fill();
    Type("Width", "120", false);
    EXPECT_EQ(label.Width(), 50);
    EXPECT_EQ(host_.Aligned, 0);
    Type("Width", "120");
    EXPECT_EQ(label.Width(), 120);
    EXPECT_EQ(host_.Aligned, 1);

    EXPECT_EQ(Type("Left", "1.5"), "10");
    ASSERT_EQ(messages_->Prompts.size(), 1u);
    EXPECT_EQ(messages_->Prompts[0].Text, "\" 1.5\" is invalidation!");
    EXPECT_EQ(messages_->Prompts[0].Caption, "Information");

    // Only the label, memo and rich text say so; the others put the old value back silently.
    for (const char* cls : {"TMMemo", "TMRichTextBox", "TMButton", "TMImage"}) {
        // Cleared for each kind so the count covers only that object's Left.
        messages_->Prompts.clear();
        TControl& object = Make(cls);
        const AnsiString left = std::to_string(object.Left());
        EXPECT_EQ(Type("Left", "1.5"), left) << cls;
        const bool told = AnsiString(cls) == "TMMemo" || AnsiString(cls) == "TMRichTextBox";
        EXPECT_EQ(messages_->Prompts.size(), told ? 1u : 0u) << cls;
    }
}

// A word-wrapped label that sizes itself takes a size other than its rows showed: the rows show
// the new size at once, after AutoSize, a new width and a new caption alike.
TEST_F(ApplyRowsTest, TheSizeRowsFollowALabelThatSizesItself)
{
    // After each committed step the Width and Height cells must match the label itself while Left
    // and Top stay at 16 and 24; at the end the width is the typed 420 and the height has moved
    // off 17.
    TControl& label = Make("TMLabel");
    label.SetBounds(16, 24, 53, 17);
    label.SetCaption("New Label");
    Fill();
    const auto shown = [&](const char* key) { return rows_.Rows()[rows_.IndexOfKey(key) - 1].Value; };
    const struct {
        const char* Key;
        const char* Value;
    } steps[] = {{"AutoSize", "True"}, {"Width", "420"}, {"Caption", "New Label New Label New Label New Label New Label"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Key);
        Type(step.Key, step.Value);
        EXPECT_EQ(shown("Height"), std::to_string(label.Height()));
        EXPECT_EQ(shown("Width"), std::to_string(label.Width()));
        EXPECT_EQ(shown("Left"), "16");
        EXPECT_EQ(shown("Top"), "24");
    }
    EXPECT_EQ(label.Width(), 420);
    EXPECT_NE(label.Height(), 17);
}

// A picture object switched to AutoSize takes its picture's size: the rows show it at once.
TEST_F(ApplyRowsTest, TheSizeRowsFollowAPictureThatTakesItsPicturesSize)
{
    // The 64 by 48 bitmap is set before Fill so the rows see it; AutoSize then gives the image
    // exactly that size while Left stays 8.
    auto& image = static_cast<TImage&>(Make("TMImage"));
    image.SetBounds(8, 16, 105, 105);
    QImage pixels(64, 48, QImage::Format_RGB32);
    pixels.fill(Qt::green);
    TBitmap bitmap;
    bitmap.SetImage(pixels);
    image.Picture().SetGraphic(&bitmap);
    Fill();
    Type("DisplayStyle", "AutoSize");
    const auto shown = [&](const char* key) { return rows_.Rows()[rows_.IndexOfKey(key) - 1].Value; };
    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 48);
    EXPECT_EQ(shown("Width"), "64");
    EXPECT_EQ(shown("Height"), "48");
    EXPECT_EQ(shown("Left"), "8");
}

TEST_F(ApplyRowsTest, ARenameTouchesOnlyTheListsOfTheObjectsKind)
{
    // The list holds Label1 twice and ends as Label1, Memo1, Title; the label's CommentName and
    // the handle's name follow, with one selector refill.
    A_CForm& page = *host_.Page;
    page.TextViewerNames->Add("Label1");
    page.TextViewerNames->Add("Memo1");
    page.TextViewerNames->Add("Label1");
    TControl& label = Make("TMLabel");
    dynamic_cast<TObjectBehaviour&>(label).CommentName = "Label1";
    Type("Name", "Title");
    EXPECT_EQ(page.TextViewerNames->Lines, (std::vector<AnsiString>{"Label1", "Memo1", "Title"}));
    EXPECT_EQ(Stored(label, "CommentName"), "Title");
    EXPECT_EQ(host_.HandleName, "Title");
    EXPECT_EQ(host_.SelectorRefills, 1);

    // A button shows no comments, so a label's entry of the same name stays as it is.
    TControl& button = Make("TMButton");
    // The button's CommentName still follows its new name even though the page list is left alone.
    dynamic_cast<TObjectBehaviour&>(button).CommentName = "Label1";
    Type("Name", "Go");
    EXPECT_EQ(page.TextViewerNames->Lines, (std::vector<AnsiString>{"Label1", "Memo1", "Title"}));
    EXPECT_EQ(Stored(button, "CommentName"), "Go");

    // A media player's rename is made in MediaNames, where Clip becomes Film.
    page.MediaNames->Add("Clip");
    TControl& player = Make("TMMediaPlayer");
    dynamic_cast<TObjectBehaviour&>(player).CommentName = "Clip";
    Type("Name", "Film");
    EXPECT_EQ(page.MediaNames->Lines, std::vector<AnsiString>{"Film"});
}

// On a MainPage tab, Back MainPage is refused whatever letter case is typed, falling back to None
// with a prompt whose text differs by kind. On a subpage tab, even in lower case, it is kept, and
// other actions are kept on the main page.
TEST_F(ApplyRowsTest, BackMainPageIsAClickActionOfSubPagesOnly)
{
    const struct {
        const char* cls;
        const char* tab;
        const char* typed;
        bool stored;
        const char* message;
    } cases[] = {
        {"TMLabel", "MainPage", "Back MainPage", false, "\" Back MainPage\" only for click action of the objects in subpages."},
        {"TMLabel", "MainPage", "back mainpage", false, "\" back mainpage\" only for click action of the objects in subpages."},
        {"TMCheckBox", "MainPage", "Back MainPage", false, "\" Back MainPage\"  only for click action of the objects in subpages."},
        {"TMLabel", "SubPage1", "Back MainPage", true, nullptr},
        {"TMLabel", "subpage2", "Back MainPage", true, nullptr},
        {"TMButton", "MainPage", "Show Message", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " on " + c.tab + ": " + c.typed);
        messages_->Prompts.clear();
        // The tab is set before Make so the rows are filled with it.
        host_.Page->TabName = c.tab;
        TControl& object = Make(c.cls);
        const AnsiString shown = Type("Click Action", c.typed);
        EXPECT_EQ(Stored(object, "ClickAction"), c.stored ? c.typed : "None");
        EXPECT_EQ(shown, c.stored ? c.typed : "None");
        if (c.message) {
            ASSERT_EQ(messages_->Prompts.size(), 1u);
            EXPECT_EQ(messages_->Prompts[0].Text, c.message);
        } else {
            EXPECT_TRUE(messages_->Prompts.empty());
        }
    }
}

TEST_F(ApplyRowsTest, TargetRowsStoreWhereTheirKindKeepsIt)
{
    TControl& label = Make("TMLabel");
    dynamic_cast<TObjectBehaviour&>(label).ObjectLoadFile.Add("Image1=\\a.jpg");
    Type("Click Action", "Open File/Run Program");
    // The target rows depend on the click action, so the rows are refilled after each change of
    // action before File is typed.
    Fill();
    Type("File", "\\x.exe");
    EXPECT_EQ(Stored(label, "Files"), "");  // the program's own dialog sets it
    EXPECT_EQ(dynamic_cast<TObjectBehaviour&>(label).ObjectLoadFile.Count(), 1);
    Type("Click Action", "Play Sound");
    Fill();
    Type("File", "\\ding.wav");
    EXPECT_EQ(Stored(label, "Files"), "\\ding.wav");
    // Choosing Play Sound and its file empties the load list that the earlier action left alone.
    EXPECT_EQ(dynamic_cast<TObjectBehaviour&>(label).ObjectLoadFile.Count(), 0);

    // The media player's Files is its medium; its click target is ClickFiles.
    TControl& player = Make("TMMediaPlayer");
    // FileName writes the medium into Files, and the later Message row goes into ClickFiles
    // without touching it.
    Type("FileName", "\\clip.mp4");
    Type("Click Action", "Show Message");
    Fill();
    Type("Message", "Hello");
    EXPECT_EQ(Stored(player, "Files"), "\\clip.mp4");
    EXPECT_EQ(Stored(player, "ClickFiles"), "Hello");
}

TEST_F(ApplyRowsTest, ClearingClickFilesEmptiesTargetLoadListAndParameterOfKindsWithActions)
{
    // ClearClickFiles acts on the host's current object: a checkbox loses Files, Parameter and its
    // load list, a list box keeps Files, and a media player loses only ClickFiles.
    TControl& box = Make("TMCheckBox");
    auto& behaviour = dynamic_cast<TObjectBehaviour&>(box);
    behaviour.Files = "\\a.exe";
    behaviour.Parameter = "-x";
    behaviour.ObjectLoadFile.Add("Memo1=\\b.txt");
    ClearClickFiles(host_);
    EXPECT_EQ(behaviour.Files, "");
    EXPECT_EQ(behaviour.Parameter, "");
    EXPECT_EQ(behaviour.ObjectLoadFile.Count(), 0);

    TControl& list = Make("TMListBox");
    auto& listBehaviour = dynamic_cast<TObjectBehaviour&>(list);
    listBehaviour.Files = "\\keep";
    ClearClickFiles(host_);
    EXPECT_EQ(listBehaviour.Files, "\\keep");

    TControl& player = Make("TMMediaPlayer");
    auto& playerBehaviour = dynamic_cast<TObjectBehaviour&>(player);
    playerBehaviour.Files = "\\clip.mp4";
    playerBehaviour.ClickFiles = "\\x.exe";
    ClearClickFiles(host_);
    EXPECT_EQ(playerBehaviour.Files, "\\clip.mp4");
    EXPECT_EQ(playerBehaviour.ClickFiles, "");
}

TEST_F(ApplyRowsTest, SmallerRulesOfSomeKinds)
{
    TControl& label = Make("TMLabel");
    // The handle's sound follows the type: switched on for Sound3, off for None.
    Type("MouseEnterSoundType", "Sound3");
    EXPECT_EQ(host_.HandleSound, std::make_pair(AnsiString("Sound3"), true));
    Type("MouseEnterSoundType", "None");
    EXPECT_EQ(host_.HandleSound, std::make_pair(AnsiString("None"), false));
    Type("Caption", "Hello");
    EXPECT_EQ(label.Caption(), "Hello");
    // A caption is copied into CaptionBack too, and the Alignment word is stored with its ta
    // prefix.
    EXPECT_EQ(Stored(label, "CaptionBack"), "Hello");
    Type("Alignment", "Center");
    EXPECT_EQ(Stored(label, "Alignment"), "taCenter");

    TControl& edit = Make("TMEdit");
    Type("PasswordChar", "*");
    // A two-letter password char is refused and the cell keeps *; an empty text is accepted and
    // clears it, as the refilled rows show.
    EXPECT_EQ(Type("PasswordChar", "ab"), "*");
    Fill();
    EXPECT_EQ(rows_.Find("PasswordChar")->Value, "*");
    Type("PasswordChar", "");
    Fill();
    EXPECT_EQ(rows_.Find("PasswordChar")->Value, "");
    (void)edit;

    TControl& avi = Make("TMAvi");
    // The extension is tested in any letter case; the clip then opens from the project folder, and a
    // missing one is reported (the grid shows the error) with the name kept for the user to mend.
    EXPECT_ANY_THROW(Type("Avi File", "\\MOVIE.AVI"));
    EXPECT_EQ(Stored(avi, "Files"), "\\MOVIE.AVI");
    // A clip of another extension is not kept: Files ends empty.
    Type("Avi File", "\\movie.mpg");
    EXPECT_EQ(Stored(avi, "Files"), "");

    TControl& flash = Make("TMPFlash");
    dynamic_cast<TObjectBehaviour&>(flash).CommentName = "Flash1";
    // A .SWF movie shows its path as caption; another extension empties Movie, and the caption
    // falls back to the CommentName Flash1.
    Type("Movie", "\\intro.SWF");
    EXPECT_EQ(flash.Caption(), "\\intro.SWF");
    Type("Movie", "\\intro.mov");
    EXPECT_EQ(Stored(flash, "Movie"), "");
    EXPECT_EQ(flash.Caption(), "Flash1");

    TControl& web = Make("TMPHtml");
    dynamic_cast<TObjectBehaviour&>(web).CommentName = "Web1";
    // Browser Style File makes a File row appear once the rows are refilled.
    Type("Browser Style", "File");
    Fill();
    // Reset so the single refill counted comes from the File row alone.
    host_.SelectorRefills = 0;
    Type("File", "\\index.htm");
    EXPECT_EQ(Stored(web, "Files"), "\\index.htm");
    EXPECT_EQ(web.Caption(), "\\index.htm");
    EXPECT_EQ(host_.SelectorRefills, 1);
}

TEST_F(ApplyRowsTest, NothingIsAppliedWhileFillingOrToSeveralObjects)
{
    // The third argument marks filling: with true nothing is applied and the project stays
    // unmodified.
    TControl& label = Make("TMLabel");
    rows_.SetValue(rows_.IndexOfKey("Caption"), "Typed");
    ApplyPropertyRow(host_, rows_, true, rows_.IndexOfKey("Caption"), true);
    EXPECT_NE(label.Caption(), "Typed");
    EXPECT_FALSE(host_.Modified);
    // With two selected the fake host gives no current object, so again nothing is applied; with
    // one, the caption is written and the project marked modified.
    host_.Selected = 2;
    ApplyPropertyRow(host_, rows_, false, rows_.IndexOfKey("Caption"), true);
    EXPECT_NE(label.Caption(), "Typed");
    EXPECT_FALSE(host_.Modified);
    host_.Selected = 1;
    ApplyPropertyRow(host_, rows_, false, rows_.IndexOfKey("Caption"), true);
    EXPECT_EQ(label.Caption(), "Typed");
    EXPECT_TRUE(host_.Modified);
}

// ---------------------------------------------------------------- page rows

class ApplyPageRowsTest : public ApplyRowsTest {
protected:
    // The page gets design_ as its form at 640 by 480, and the object is deselected so the rows
    // are the page's.
    ApplyPageRowsTest()
    {
        page_ = host_.Page;
        page_->Form = &design_;
        design_.SetBounds(0, 0, 640, 480);
        host_.Select(nullptr);
        FillPage();
    }
    void FillPage() { ShowPageRows(rows_, {*page_, design_, icon_, shape_, back_}, {page_, nullptr, nullptr}); }

    A_CForm* page_ = nullptr;
    TForm design_{nullptr};
    TPicture icon_, shape_, back_;
};

// Names are compared exactly: Extras clashes with the other page and is refused with a prompt,
// while EXTRAS is taken and reaches the tab caption and the status text.
TEST_F(ApplyPageRowsTest, PageNamesMustDifferExactlyFromEveryOtherPage)
{
    host_.AddPage("Extras", "SubPage1");
    EXPECT_EQ(Type("Page name", "Extras"), "Main");
    ASSERT_EQ(messages_->Prompts.size(), 1u);
    EXPECT_EQ(messages_->Prompts[0].Text, "The pagename \" Extras\" already exists!");
    EXPECT_EQ(page_->PageName, "Main");
    Type("Page name", "EXTRAS");
    EXPECT_EQ(page_->PageName, "EXTRAS");
    EXPECT_EQ(host_.TabCaption, "EXTRAS");
    EXPECT_EQ(host_.Status, "EXTRAS Properties");
}

// Staytime takes 0 but not -1, and Shadow Alpha refuses 0 and 101 but keeps 60, drawing the shadow
// only then. FadeInDelay keeps -5, FadeInStep 0 is refused silently, and only the non-number
// prompts.
TEST_F(ApplyPageRowsTest, NumbersOutsideTheirRangesPutTheOldValueBack)
{
    page_->Staytime = 5;
    page_->ShadowAlpha = 30;
    FillPage();
    EXPECT_EQ(Type("Staytime(s)", "-1"), "5");
    Type("Staytime(s)", "0");
    EXPECT_EQ(page_->Staytime, 0);
    EXPECT_EQ(Type("Shadow Alpha(%)", "0"), "30");
    EXPECT_EQ(Type("Shadow Alpha(%)", "101"), "30");
    EXPECT_TRUE(host_.Shadows.empty());
    Type("Shadow Alpha(%)", "60");
    EXPECT_EQ(page_->ShadowAlpha, 60);
    EXPECT_EQ(host_.Shadows.size(), 1u);
    Type("FadeInDelay(ms)", "-5");
    EXPECT_EQ(page_->FadeInDelay, -5);
    EXPECT_EQ(Type("FadeInStep(%)", "0"), "0");  // the record's own start value comes back
    EXPECT_TRUE(messages_->Prompts.empty());
    EXPECT_EQ(Type("FadeOutDelay(ms)", "soon"), "0");
    ASSERT_EQ(messages_->Prompts.size(), 1u);
    EXPECT_EQ(messages_->Prompts[0].Text, "\" soon\" is invalidation!");
}

// The fake screen is 1024 wide, so 5000 is held to 1024 in both form and record. Height waits for
// commit, and 0 or -3 bring back the old value.
TEST_F(ApplyPageRowsTest, PageSizesAreHeldToTheScreenAndAtLeastOnePixel)
{
    EXPECT_EQ(Type("Width", "5000"), "1024");
    EXPECT_EQ(design_.Width(), 1024);
    EXPECT_EQ(page_->Width, 1024);
    Type("Height", "600", false);
    EXPECT_EQ(design_.Height(), 480);
    Type("Height", "600");
    EXPECT_EQ(page_->Height, 600);
    EXPECT_EQ(Type("Height", "0"), "600");
    EXPECT_EQ(Type("Width", "-3"), "1024");
    EXPECT_EQ(design_.Width(), 1024);
}

TEST_F(ApplyPageRowsTest, ShapeAndBorderRebuildTheDesignFormAndStylesRepaintIt)
{
    // PageShape and BorderStyle each rebuild the design form, making two rebuilds; GradualStyle
    // repaints the background once; TransparentColor and Caption go to the design form and the
    // page record alike.
    Type("PageShape", "ShapeImageStretch");
    Type("BorderStyle", "None");
    EXPECT_EQ(page_->PageShape, "ShapeImageStretch");
    EXPECT_EQ(page_->BorderStyle, "None");
    EXPECT_EQ(host_.Rebuilds, 2);
    Type("GradualStyle", "CircleIn");
    EXPECT_EQ(host_.Backgrounds, 1);
    Type("TransparentColor", "True");
    EXPECT_TRUE(design_.TransparentColor());
    EXPECT_TRUE(page_->TransparentColor);
    Type("Caption", "Hello");
    EXPECT_EQ(design_.Caption(), "Hello");
    EXPECT_EQ(page_->Caption, "Hello");
    EXPECT_TRUE(host_.Modified);
}

TEST_F(ApplyPageRowsTest, NoPageStartsByGoingBack)
{
    // Start Action refuses Back MainPage even on a subpage, with the click action's text. Visit
    // Website is kept, and after a refill its Website row goes into Files and Close into Closeb.
    page_->TabName = "SubPage1";
    page_->StartAction = "None";
    FillPage();
    EXPECT_EQ(Type("Start Action", "Back MainPage"), "None");
    ASSERT_EQ(messages_->Prompts.size(), 1u);
    EXPECT_EQ(messages_->Prompts[0].Text, "\" Back MainPage\" only for click action of the objects in subpages.");
    Type("Start Action", "Visit Website");
    FillPage();
    Type("Website", "http://example.com");
    Type("Close", "True");
    EXPECT_EQ(page_->StartAction, "Visit Website");
    EXPECT_EQ(page_->Files, "http://example.com");
    EXPECT_EQ(page_->Closeb, "True");
}

}  // namespace
