// Click dispatch: which action, target and kind a click on each kind of object, list entry or
// media player's video hands to the executor, and the clicks on the page background.
#include <gtest/gtest.h>

#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyBevel.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyDropDownList.h"
#include "objects/MyEdit.h"
#include "objects/MyImage.h"
#include "objects/MyImageButton.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "objects/MyRadioButton.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/RecordingShell.h"
#include "PlayerTestSupport.h"

namespace {

using platform::RecordingShell;

// A page window of the player whose shell requests are recorded: every click action here is
// "Visit Website", so each run of the executor leaves the address it was given.
struct ClickPage {
    // Members are built in declaration order, so the application exists before the session and the
    // window use it.
    AppReady app;
    ScopedFakeMedia media;
    TPlayerSession session;
    QPointer<TAutoRunForm> window;
    RecordingShell* shell = nullptr;
    // `shell` is declared earlier and so is already initialised when this lambda runs. It keeps a
    // raw pointer to the recorder, while the scope owns it and installs it for the page's
    // lifetime.
    platform::ScopedShell shellScope{[this] {
        auto s = std::make_unique<RecordingShell>();
        shell = s.get();
        return s;
    }()};

    ClickPage()
    {
        session.ExeFileName = "autorun.exe";
        window = new TAutoRunForm(&Application(), session);
    }
    // The QPointer is null if the window was already deleted, and deleting null does nothing.
    ~ClickPage() { delete window; }

    // Every added object gets distinct Files and ClickFiles addresses, so the recorded target
    // shows which field a kind's action reads.
    template <class Kind>
    Kind& Add()
    {
        auto* object = new Kind(nullptr);
        object->SetParent(window);
        object->ClickAction = "Visit Website";
        object->Files = "http://files";
        object->ClickFiles = "http://clickfiles";
        return *object;
    }
    std::vector<std::string> Addresses() const
    {
        std::vector<std::string> addresses;
        for (const auto& r : shell->Requests)
            addresses.push_back(r.Target);
        return addresses;
    }
};

// Labels, texts, edits, boxes and buttons send Files; shapes, media players and slideshows send
// ClickFiles.
TEST(ClickDispatch, EachKindRunsItsActionWithItsTarget)
{
    using Files = std::vector<std::string>;
    struct Case {
        const char* kind;
        // A plain function pointer works because every case's lambda captures nothing.
        TControl* (*add)(ClickPage&);
        Files requests;
    } cases[] = {
        {"label", [](ClickPage& p) -> TControl* { return &p.Add<TMLabel>(); }, Files{"http://files"}},
        {"alabel", [](ClickPage& p) -> TControl* { return &p.Add<TMALabel>(); }, Files{"http://files"}},
        {"alinklabel", [](ClickPage& p) -> TControl* { return &p.Add<TMALinkLabel>(); }, Files{"http://files"}},
        {"picture", [](ClickPage& p) -> TControl* { return &p.Add<TMImage>(); }, Files{"http://files"}},
        {"text", [](ClickPage& p) -> TControl* { return &p.Add<TMText>(); }, Files{"http://files"}},
        {"scrolltext", [](ClickPage& p) -> TControl* { return &p.Add<TMScrollText>(); }, Files{"http://files"}},
        {"memo", [](ClickPage& p) -> TControl* { return &p.Add<TMMemo>(); }, Files{"http://files"}},
        {"richtext", [](ClickPage& p) -> TControl* { return &p.Add<TMRichTextBox>(); }, Files{"http://files"}},
        {"edit", [](ClickPage& p) -> TControl* { return &p.Add<TMEdit>(); }, Files{"http://files"}},
        {"checkbox", [](ClickPage& p) -> TControl* { return &p.Add<TMCheckBox>(); }, Files{"http://files"}},
        {"radio", [](ClickPage& p) -> TControl* { return &p.Add<TMRadioButton>(); }, Files{"http://files"}},
        {"button", [](ClickPage& p) -> TControl* { return &p.Add<TMButton>(); }, Files{"http://files"}},
        {"imagebutton", [](ClickPage& p) -> TControl* { return &p.Add<TMImageButton>(); }, Files{"http://files"}},
        {"shape", [](ClickPage& p) -> TControl* { return &p.Add<TMBevel>(); }, Files{"http://clickfiles"}},
        {"mediaplayer", [](ClickPage& p) -> TControl* { return &p.Add<TMMediaPlayer>(); }, Files{"http://clickfiles"}},
        {"slideshow", [](ClickPage& p) -> TControl* { return &p.Add<TMSlideShow>(); }, Files{"http://clickfiles"}},
        // Page buttons never run their action.
        {"ok button",
         [](ClickPage& p) -> TControl* {
             auto& b = p.Add<TMButton>();
             b.ButtomType = "Ok";
             return &b;
         },
         Files{}},
        {"submit image button",
         [](ClickPage& p) -> TControl* {
             auto& b = p.Add<TMImageButton>();
             b.ButtomType = "Submit";
             return &b;
         },
         Files{}},
    };
    for (const Case& c : cases) {
        // A fresh page per case keeps recorded requests from carrying over between kinds.
        ClickPage page;
        TControl* object = c.add(page);
        page.window->ClickClick(object);
        EXPECT_EQ(page.Addresses(), c.requests) << c.kind;
    }
}

TEST(ClickDispatch, AMediaPlayersVideoRunsThePlayersActionOnce)
{
    ClickPage page;
    auto& player = page.Add<TMMediaPlayer>();
    // The player's click handler is pointed at the dispatcher, then UpdateVideoClick lets a click
    // on the video panel reach it.
    page.window->WirePageObjects();
    player.OnClick = [&](TComponent* sender) { page.window->ClickClick(sender); };
    player.UpdateVideoClick();
    // The video forwards its click as a click of the player; a click that reaches the handler with
    // the video itself as sender runs the same action.
    player.VideoPanel().OnClick(&player.VideoPanel());
    // The video's click must give exactly one request, not one for the panel and another for the
    // player.
    EXPECT_EQ(page.Addresses(), std::vector<std::string>{"http://clickfiles"});
    // With the panel itself as sender, the dispatcher still finds the player's action, so a second
    // request appears.
    page.window->ClickClick(&player.VideoPanel());
    EXPECT_EQ(page.Addresses().size(), 2u);
}

// A list's action comes from the image item at its ItemIndex.
TEST(ClickDispatch, AListRunsTheActionOfTheSelectedEntryAndNothingWithoutOne)
{
    ClickPage page;
    auto& list = page.Add<TMListBox>();
    auto& dropDown = page.Add<TMDropDownList>();
    TStrings entries;
    for (int i = 0; i < 4; ++i) {
        auto* item = list.ImageItems.Add();
        auto* dropItem = dropDown.ImageItems.Add();
        item->ClickAction = dropItem->ClickAction = "Visit Website";
        item->Files = dropItem->Files = "http://item" + std::to_string(i);
        entries.Add("Entry " + std::to_string(i));
    }
    // One entry more than items: stored lists may hold such entries.
    entries.Add("Entry without item");
    // Both lists hold five entries but only four image items.
    list.SetItems(entries);
    dropDown.SetItems(entries);
    struct Case {
        int itemIndex;
        std::vector<std::string> requests;
    } cases[] = {{2, {"http://item2"}}, {-1, {}}, {4, {}}, {0, {"http://item0"}}};
    // Index 2 and 0 run their item's address. Index -1 selects nothing and 4 selects the entry
    // without an item, so both run nothing. Requests are cleared before each case.
    for (TCustomListControl* control : std::initializer_list<TCustomListControl*>{&list, &dropDown})
        for (const Case& c : cases) {
            page.shell->Requests.clear();
            control->SetItemIndex(c.itemIndex);
            page.window->ClickClick(control);
            EXPECT_EQ(page.Addresses(), c.requests) << control->ClassName() << " " << c.itemIndex;
        }
}

// A sender on another form, a null sender and the page's own background image all run nothing.
TEST(ClickDispatch, AClickFromOutsideThePageRunsNothing)
{
    ClickPage page;
    TForm other(nullptr);
    auto* stray = new TMLabel(&other);
    stray->SetParent(&other);
    stray->ClickAction = "Visit Website";
    stray->Files = "http://stray";
    page.window->ClickClick(stray);
    page.window->ClickClick(nullptr);
    page.window->ClickClick(page.window->ImageDesign);
    EXPECT_TRUE(page.shell->Requests.empty());
}

// The window closes only in designer preview mode and when the executable name matches the
// designer's in any letter case.
TEST(ClickDispatch, TheDesignersPreviewClosesAtABackgroundClick)
{
    struct Case {
        TPageWindowMode mode;
        const char* exe;
        bool closes;
    } cases[] = {
        {TPageWindowMode::DesignerPreview, "Pelldrin.exe", true},
        {TPageWindowMode::DesignerPreview, "PELLDRIN.EXE", true},
        {TPageWindowMode::DesignerPreview, "autorun.exe", false},
        {TPageWindowMode::Player, "autorun.exe", false},
    };
    for (const Case& c : cases) {
        AppReady app;
        TPlayerSession session;
        session.Mode = c.mode;
        session.ExeFileName = c.exe;
        QPointer<TAutoRunForm> window = new TAutoRunForm(&Application(), session);
        window->SetName("SubPage1");
        window->PageRecord.TabName = "SubPage1";
        window->PageRecord.StartAction = "None";
        window->Show();
        // The timer is started so the test can see that a closing window stops it.
        window->Timer1->SetEnabled(true);
        // ImageClick with ImageDesign as sender is a click on the page background.
        window->ImageClick(window->ImageDesign);
        EXPECT_EQ(!window->isVisible(), c.closes) << c.exe;
        // The timer keeps running exactly when the window stays open.
        EXPECT_EQ(window->Timer1->Running(), !c.closes) << c.exe;
        delete window;
    }
}

// Text after the last backslash is returned. With no backslash it is the whole path, and with a
// trailing one it is empty. Forward slashes are not separators, as "/sounds/a.wav" stays.
TEST(ClickDispatch, TheLastPathPartFollowsTheLastBackslash)
{
    struct Case {
        const char* path;
        const char* last;
    } cases[] = {
        {"\\disc\\web\\ORDER_PLAY", "ORDER_PLAY"},
        {"ORDER_NONE", "ORDER_NONE"},
        {"\\disc\\web\\", ""},
        {"", ""},
        {"\\disc\\ORDER_PLAYSOUND=/sounds/a.wav", "ORDER_PLAYSOUND=/sounds/a.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAutoRunForm::ExtractLastPathPart(c.path), c.last) << c.path;
    // GetWindowsVer always answers "NT".
    EXPECT_EQ(TAutoRunForm::GetWindowsVer(), "NT");
}

}  // namespace
