// The main window as a user first meets it: its components by name, its menus and the view
// toggles, on a designer folder of its own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "tests/support/TestApp.h"
#include "classlib/Graphics.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/StatusBar.h"
#include "classlib/StdImage.h"
#include "classlib/ToolBar.h"
#include "designer/AboutForm.h"
#include "designer/MainForm.h"
#include "designer/ApplicationIcon.h"
#include "designer/InfoNewForm.h"
#include "designer/SplashForm.h"
#include "designer/ToolGlyphs.h"
#include "platform/Files.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"
#include "classlib/FileLimits.h"

namespace {

// Fixture giving each test a fresh temporary folder as the designer's program folder, and a main
// form that owns a new session opened on that folder.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestAppWithObjects();
        ASSERT_TRUE(dir_.isValid());
        app_ = dir_.path().toStdString();
        // The session is handed to the form, which owns it from here on.
        form_ = std::make_unique<designer::TMainForm>(nullptr, std::make_unique<TDesignerSession>(app_));
    }
    QTemporaryDir dir_;
    AnsiString app_;
    std::unique_ptr<designer::TMainForm> form_;
};

TEST_F(MainFormTest, ComponentsCarryTheirNames)
{
    for (const char* name : {"MainMenu1", "ToolBar1", "ToolBar2", "ToolButton16", "Panel7", "Panel2", "ComboBox1",
                             "ValueEdit", "Label1", "PageControl1", "ScrollBox1", "Image1", "ScrollBox6", "Image5",
                             "Panel5", "PageControl2", "StatusBar1", "Timer2", "PopupMenu1", "PopupMenu5",
                             "ToolButton_Select", "ToolButton_CheckBox", "DisplayGrid1", "Exit1", "Reopen1"})
        EXPECT_NE(form_->FindNamed(name), nullptr) << name;
    // The status bar has two panels, 201 and 200 pixels wide.
    EXPECT_EQ(form_->StatusBar1->PanelCount(), 2);
    EXPECT_EQ(form_->StatusBar1->PanelWidth(0), 201);
    EXPECT_EQ(form_->StatusBar1->PanelWidth(1), 200);
}

// The bar's menus in order, and the items a user reaches by a key.
TEST_F(MainFormTest, MenuBarAndShortcutsAsTheUserSeesThem)
{
    // Collects the top-level captions of the main menu, ampersands included, in the order the bar
    // holds them.
    const TMenuItem& bar = form_->MainMenu1->Items();
    std::vector<AnsiString> menus;
    for (int i = 0; i < bar.Count(); ++i)
        menus.push_back(bar.Items(i)->Caption());
    EXPECT_EQ(menus, (std::vector<AnsiString>{"&File", "&Edit", "&Page", "&View", "&Option", "&Tools", "&Help"}));
    // Some items have no shortcut property and spell their key inside the caption instead, padded
    // with spaces. The captions are compared exactly, spaces included, and ShortCut must be empty
    // for them.
    const struct {
        const char* Name;
        const char* Caption;
        const char* ShortCut;
    } items[] = {
        {"New2", "New Project...", "Ctrl+N"},       {"Open2", "Open...", "Ctrl+O"},
        {"Save2", "Save Normal", "Ctrl+S"},         {"SaveRun", "Save Normal and Run...", "Ctrl+T"},
        {"SaveExecutable1", "Save Single Executable", "Ctrl+M"}, {"Exit1", "Exit", "Ctrl+E"},
        {"PreviewPage2", "Preview Page...", "Ctrl+R"}, {"Delete2", "Delete              Del", ""},
        {"Lock2", "Lock                 Ctrl+L", ""}, {"Lock1", "Lock                Ctrl+L", ""},
        {"AlignBottom3", "Align Bottom", ""},       {"HeightSizetoValue3", "Height Size to  Value", ""},
    };
    for (const auto& item : items) {
        TMenuItem* found = form_->FindMenuItem(item.Name);
        ASSERT_NE(found, nullptr) << item.Name;
        EXPECT_EQ(found->Caption(), item.Caption) << item.Name;
        EXPECT_EQ(found->ShortCut(), item.ShortCut) << item.Name;
    }
    // Template1 and CtrlLeft exist but are hidden.
    EXPECT_FALSE(form_->FindMenuItem("Template1")->Visible());
    EXPECT_FALSE(form_->FindMenuItem("CtrlLeft")->Visible());
}

// A command plugged into a main-menu item by name also runs from its pop-up copy and its tool button.
TEST_F(MainFormTest, PopupCopiesAndButtonsRunTheirMenuItem)
{
    const struct {
        const char* Source;
        const char* Copy;
    } cases[] = {
        {"DeleteTemplateItem1", "DeleteTemplateItem2"},
        {"AddPage1", "AddPage2"},
        {"AlignTop2", "AlignTop3"},
        {"StartAction2", "StartAction1"},
        {"GetPage1", "ToolButton_GetPage"},
        {"Open2", "ToolButton_Open"},
        {"SaveSingleExecutableandRun1", "ToolButton_SaveExeRun"},
    };
    // Each case replaces the source item's handler with a counter. A copy that is a menu item is
    // clicked as one; any other copy is looked up as a tool button. Exactly one run shows the copy
    // forwards to the source's current handler.
    for (const auto& c : cases) {
        int runs = 0;
        form_->FindMenuItem(c.Source)->OnClick = [&runs](TComponent*) { ++runs; };
        if (TMenuItem* copy = form_->FindMenuItem(c.Copy))
            copy->Click();
        else
            static_cast<TToolButton*>(form_->FindNamed(c.Copy))->Click();
        EXPECT_EQ(runs, 1) << c.Copy;
    }
}

// The Help menu opens the help file beside the program and the same maker's addresses as the about box.
TEST_F(MainFormTest, HelpMenuOpensTheHelpAndTheMakersAddresses)
{
    // The raw pointer stays readable while the scope owns the recording shell and installs it for
    // the length of the test.
    auto* shell = new platform::RecordingShell;
    platform::ScopedShell scope{std::unique_ptr<platform::IShell>(shell)};
    // Writes a help file beside the program so that the open request is made.
    platform::WriteFileBytes(app_ + "/help.chm", "ITSF");
    // The support item's name is used exactly as the form defines it.
    for (const char* item : {"HelpContents1", "echnicSupport1", "HomePage1"})
        form_->FindMenuItem(item)->Click();
    using Request = platform::RecordingShell::Request;
    // The help file is written with a forward slash but requested with a backslash path. Mail and
    // web requests carry the constants for the support address and home page.
    EXPECT_EQ(shell->Requests, (std::vector<Request>{{"open", app_ + "\\help.chm", "", ""},
                                                     {"mail", kSupportAddress, "", ""},
                                                     {"url", kMakerHomePage, "", ""}}));
}

// A help file that is not there, or that nothing opens, is said, naming the file.
TEST_F(MainFormTest, HelpThatCannotBeOpenedIsSaid)
{
    auto* shell = new platform::RecordingShell;
    platform::ScopedShell scope{std::unique_ptr<platform::IShell>(shell)};
    auto owned = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *owned;
    ScopedMessages scoped(std::move(owned));
    // For each case: whether the help file exists, whether the shell reports success, a part the
    // message must contain, and how many shell requests are expected. A missing file is reported
    // without asking the shell at all.
    const struct {
        const char* name;
        bool present;
        bool opens;
        const char* why;
        size_t opened;
    } cases[] = {
        {"missing", false, true, "No help file comes with Pelldrin: there is no \"", 0},
        {"nothing opens it", true, false, "no program to open it", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is never removed, so the missing case has to run first.
        if (c.present)
            platform::WriteFileBytes(app_ + "/help.chm", "ITSF");
        // Opens decides whether the recording shell reports the request as handled.
        shell->Opens = c.opens;
        shell->Requests.clear();
        messages.Prompts.clear();
        form_->FindMenuItem("HelpContents1")->Click();
        EXPECT_EQ(shell->Requests.size(), c.opened);
        ASSERT_EQ(messages.Prompts.size(), 1u);
        // Both messages must also name the file by the path it was written at.
        EXPECT_NE(messages.Prompts[0].Text.find(c.why), AnsiString::npos) << messages.Prompts[0].Text;
        EXPECT_NE(messages.Prompts[0].Text.find(app_ + "/help.chm"), AnsiString::npos) << messages.Prompts[0].Text;
    }
}

// The Help menu's web and mail links, with no browser or mail program on the machine, say so.
TEST_F(MainFormTest, HelpLinksNothingOpensAreSaid)
{
    auto* shell = new platform::RecordingShell;
    platform::ScopedShell scope{std::unique_ptr<platform::IShell>(shell)};
    auto owned = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *owned;
    ScopedMessages scoped(std::move(owned));
    // The shell refuses every request, so each link must produce a message.
    shell->Opens = false;
    const struct {
        const char* item;
        std::string said;
    } cases[] = {
        {"echnicSupport1", "\"mailto:" + std::string(kSupportAddress) + "\" cannot be opened: no mail program was found."},
        {"HomePage1", "\"" + std::string(kMakerHomePage) + "\" cannot be opened: no web browser was found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        messages.Prompts.clear();
        form_->FindMenuItem(c.item)->Click();
        ASSERT_EQ(messages.Prompts.size(), 1u);
        EXPECT_EQ(messages.Prompts[0].Text, c.said);
        // The messages are plain OK boxes with the information icon.
        EXPECT_EQ(messages.Prompts[0].Flags, MB_OK | MB_ICONINFORMATION);
    }
}

TEST_F(MainFormTest, InsertToolsAreOneGroupInBarOrder)
{
    // The insert bar has 22 buttons, and the first is pressed when the form starts.
    ASSERT_EQ(form_->ToolBar1->ButtonCount(), 22);
    EXPECT_TRUE(form_->ToolBar1->Buttons(0)->Down());
    TToolButton* label = form_->ToolBar1->Buttons(1);
    EXPECT_EQ(label->Name(), "ToolButton_Label");
    // Clicking a tool sets the session's kind of object to insert, presses that button and
    // releases the one pressed before. Only one button is down at a time, up to the last, the
    // check box tool at index 21.
    label->Click();
    EXPECT_EQ(form_->Session().InsertObjectKind, okLabel);
    EXPECT_TRUE(label->Down());
    EXPECT_FALSE(form_->ToolBar1->Buttons(0)->Down());
    form_->ToolBar1->Buttons(21)->Click();
    EXPECT_EQ(form_->Session().InsertObjectKind, okCheckBox);
    EXPECT_FALSE(label->Down());
}

// Every button of both bars has a picture of its own; none is left showing its caption.
TEST_F(MainFormTest, EveryToolButtonHasItsOwnPicture)
{
    // Every picture is compared with all those seen before it, on both bars. Separators carry no
    // picture and are skipped.
    std::vector<QImage> seen;
    for (TToolBar* bar : {form_->ToolBar2, form_->ToolBar1})
        for (int i = 0; i < bar->ButtonCount(); ++i) {
            TToolButton* button = bar->Buttons(i);
            if (button->Style() == tbsSeparator)
                continue;
            ASSERT_FALSE(button->Glyph().Empty()) << button->Name();
            const QImage glyph = button->Glyph().Image();
            for (const QImage& other : seen)
                EXPECT_NE(glyph, other) << button->Name() << " looks like another button";
            seen.push_back(glyph);
        }
    // The hints repeat each button's command text.
    EXPECT_EQ(static_cast<TToolButton*>(form_->FindNamed("ToolButton_New"))->Hint(), "New Project...");
    EXPECT_EQ(static_cast<TToolButton*>(form_->FindNamed("ToolButton_Link"))->Hint(), "Add ALinkLabel");
}

// The designer's own icon, drawn by code, is on every window it opens: the main window, and the
// pictures of the splash, About and What's new boxes when they show.
TEST_F(MainFormTest, EveryWindowShowsTheDesignersIcon)
{
    // Both images are converted to ARGB32 first, so only the pixels are compared and not the
    // storage format.
    auto same = [](const QImage& shown, int size) {
        return shown.convertToFormat(QImage::Format_ARGB32) ==
               designer::ApplicationIconImage(size).convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_TRUE(same(form_->windowIcon().pixmap(32).toImage(), 32));
    const QImage drawn = designer::ApplicationIconImage(48);
    // Counts fully opaque pixels with an HSV saturation above 100; of the 48 × 48 = 2304 pixels,
    // more than 300 must qualify.
    int coloured = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            coloured += qAlpha(drawn.pixel(x, y)) == 255 && QColor(drawn.pixel(x, y)).hsvSaturation() > 100;
    EXPECT_GT(coloured, 300) << "the icon is a coloured picture, not an empty or grey square";

    // Each box's OnShow handler is called directly, without opening the window. Its picture must
    // then equal the icon drawn at the listed size.
    struct Shown {
        const char* name;
        TForm* form;
        TImage* picture;
        int size;
    } windows[] = {
        {"About", form_->AboutForm, form_->AboutForm->Image1, 32},
        {"What's new", form_->InfoNewForm, form_->InfoNewForm->Image1, 32},
        {"splash", form_->SplashForm, form_->SplashForm->Image2, 48},
    };
    for (const Shown& w : windows) {
        ASSERT_TRUE(w.form->OnShow) << w.name;
        w.form->OnShow(w.form);  // what showing runs before the window appears
        ASSERT_NE(w.picture->Picture().Graphic(), nullptr) << w.name;
        EXPECT_TRUE(same(w.picture->Picture().Graphic()->Image(), w.size)) << w.name;
    }
}

// On screen a button shows its picture, centred, and nothing else: no caption text around it.
TEST_F(MainFormTest, ToolButtonsShowTheirPictureAndNoCaption)
{
    // The form is sized and shown so that the grab paints the real layout.
    form_->SetBounds(0, 0, 1000, 700);
    form_->show();
    for (const char* name : {"ToolButton_New", "ToolButton_Delete", "ToolButton16", "ToolButton_Label",
                             "ToolButton_CheckBox"}) {
        auto* button = static_cast<TToolButton*>(form_->FindNamed(name));
        const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage glyph = designer::ToolGlyph(name);
        // The glyph's bottom-left pixel is taken as its see-through colour. face is the screenshot
        // pixel at the same place, which is the button's own face colour.
        const QRgb key = glyph.pixel(0, glyph.height() - 1);
        // The glyph is expected to be centred: for example, a 24-pixel-wide shot with a 16-pixel
        // glyph puts its left edge at (24 − 16) / 2 = 4.
        const QPoint at((shot.width() - glyph.width()) / 2, (shot.height() - glyph.height()) / 2);
        const QRgb face = shot.pixel(at.x(), at.y() + glyph.height() - 1);
        int inked = 0, stray = 0;
        // A three-pixel margin on each side of the shot is left out of the count.
        for (int y = 3; y < shot.height() - 3; ++y)
            for (int x = 3; x < shot.width() - 3; ++x) {
                const QPoint g = QPoint(x, y) - at;
                // Inside the glyph, each non-key pixel must appear exactly. Everything else must
                // be the plain face colour, and any other pixel counts as stray.
                if (glyph.rect().contains(g) && glyph.pixel(g) != key) {
                    inked += shot.pixel(x, y) == glyph.pixel(g);
                    EXPECT_EQ(shot.pixel(x, y), glyph.pixel(g)) << name << " at " << x << "," << y;
                } else if (shot.pixel(x, y) != face) {
                    ++stray;
                }
            }
        // More than 20 matching glyph pixels prove the picture was actually drawn.
        EXPECT_GT(inked, 20) << name;
        EXPECT_EQ(stray, 0) << name << " shows something beside its picture";
    }
}

// Before the project has an icon the tool bar's CD icon shows the icon a disc then gets, drawn
// only: the picture the saves write stays empty. The project's own icon takes its place.
TEST_F(MainFormTest, TheCDIconNeverStandsEmpty)
{
    form_->SetBounds(0, 0, 1000, 700);
    form_->show();
    // Counts pixels with an HSV saturation above 100, so grey and white areas add nothing.
    auto colouredIn = [](const QImage& shot) {
        int coloured = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                coloured += QColor(shot.pixel(x, y)).hsvSaturation() > 100;
        return coloured;
    };
    TImage& icon = *form_->Image2;
    // The project has no icon yet, whether the picture holds no graphic or an empty one.
    ASSERT_TRUE(!icon.Picture().Graphic() || icon.Picture().Graphic()->Empty());
    const QImage standIn = icon.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(colouredIn(standIn), 100) << "an empty gap where the CD icon stands";
    // Painting the button did not store anything in the picture the saves write.
    EXPECT_TRUE(!icon.Picture().Graphic() || icon.Picture().Graphic()->Empty());

    // A project icon of one grey shows as that, with nothing of the stand-in beside it.
    QImage grey(32, 32, QImage::Format_ARGB32);
    // A mid grey has a saturation of 0, so any coloured pixel after this would have to come from
    // something other than the project's icon.
    grey.fill(QColor(128, 128, 128));
    TBitmap picture;
    picture.SetImage(grey);
    icon.Picture().SetGraphic(&picture);
    EXPECT_EQ(colouredIn(icon.grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
}

// A project's CD icon larger than an icon file may be is not read (a 2 GB file once took twice
// that): the message names it and the designer keeps no icon.
TEST_F(MainFormTest, ACDIconLargerThanAnIconFileIsRefusedNamingIt)
{
    // The file is created empty and then grown to 2 << 30 = 2147483648 bytes, the figure the
    // message must quote next to the limit.
    const std::string icon = app_ + "/AutoRun.ico";
    platform::WriteFileBytes(icon, "");
    std::filesystem::resize_file(icon, uintmax_t(2) << 30);  // sparse
    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *fake;
    ScopedMessages scope(std::move(fake));
    // The size is checked before anything is read, and the refusal produces exactly one prompt.
    form_->LoadCDIcon(icon);
    ASSERT_EQ(messages.Prompts.size(), 1u);
    EXPECT_NE(messages.Prompts[0].Text.find("The icon file \"" + icon + "\" is 2147483648 bytes, more than the " +
                                            std::to_string(kMaxIconFileSize) + " bytes icon files may be"),
              AnsiString::npos)
        << messages.Prompts[0].Text;
    // No icon graphic is kept after the refusal.
    EXPECT_EQ(form_->Image2->Picture().Graphic(), nullptr);
}

TEST_F(MainFormTest, ViewTogglesAreIndependent)
{
    // The inspector item shows Panel2 and starts checked; the templates item shows Panel5. Each
    // click toggles only its own panel and leaves the other as it was.
    TMenuItem* inspector = form_->FindMenuItem("PropertyEditor1");
    ASSERT_TRUE(inspector->Checked());
    inspector->Click();
    EXPECT_FALSE(inspector->Checked());
    EXPECT_FALSE(form_->Panel2->Visible());
    EXPECT_TRUE(form_->Panel5->Visible());
    form_->FindMenuItem("ObjectTemplates1")->Click();
    EXPECT_FALSE(form_->Panel5->Visible());
    inspector->Click();
    EXPECT_TRUE(form_->Panel2->Visible());
}

TEST_F(MainFormTest, FillerPanelFollowsTheExitButton)
{
    form_->SetBounds(0, 0, 1000, 700);
    // Panel7 starts 10 pixels right of the exit button and fills the rest of the 1000-pixel width.
    // For example, a button at 900 that is 23 wide gives 933, and a width of 67.
    const int right = form_->ToolButton16->Left() + form_->ToolButton16->Width() + 10;
    EXPECT_EQ(form_->Panel7->Left(), right);
    EXPECT_EQ(form_->Panel7->Width(), 1000 - right);
}

}  // namespace

namespace {

// A second designer from the same folder must leave the first one's working copies alone.
TEST(DesignerFolderLock, SecondDesignerOfOneFolderIsRefused)
{
    TestAppWithObjects();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const AnsiString app = dir.path().toStdString();
    using Claim = TDesignerSession::TWorkClaim;
    // The first session takes the folder's claim, and claiming again still reports Held.
    TDesignerSession first(app);
    ASSERT_EQ(first.ClaimWorkFolder(), Claim::Held);
    EXPECT_EQ(first.ClaimWorkFolder(), Claim::Held) << "claiming again is harmless";
    // A second session on the same folder is told the claim is held elsewhere.
    TDesignerSession second(app);
    EXPECT_EQ(second.ClaimWorkFolder(), Claim::HeldElsewhere);

    // A working page is put in Temp before a second main form is made on the folder. That form is
    // refused, and the page must still be there afterwards.
    platform::ForceDirectories(app + "\\Temp");
    platform::WriteFileBytes(app + "\\Temp\\MainPage", "first designer's page");
    designer::TMainForm refused(nullptr, std::make_unique<TDesignerSession>(app));
    EXPECT_TRUE(platform::FileExists(app + "\\Temp\\MainPage"));
}

}  // namespace
