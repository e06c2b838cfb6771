// The design commands on a page form with real selection handles: paste positions and names,
// the clipboard across a page switch, delete by the object itself, lock, nudges, alignment,
// stacking and the keys.
#include <functional>

#include "classlib/Input.h"
#include "designer/CopyControlForm.h"
#include "designer/DesignCommands.h"
#include "objects/MyImage.h"
#include "objects/ObjectKinds.h"
#include "objects/ObjectNames.h"
#include "project/PageLimits.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/designer/DesignPageFixture.h"

namespace {

// Fixture for the design commands: each test gets the current page's name lists, a parking form
// for copies and a TDesignCommands bound to the host, the clipboard vector and that parking form.
class DesignCommandsTest : public DesignPageTest {
protected:
    void SetUp() override
    {
        DesignPageTest::SetUp();
        page = host.Current;
        // Each list starts empty, so a test's expected lines are exactly what AddImage and the
        // commands put there.
        page->TextViewerNames = std::make_unique<TStrings>();
        page->PictureNames = std::make_unique<TStrings>();
        page->LoadTargetNames = std::make_unique<TStrings>();
        // The parking form must exist before the commands, which are given a reference to it.
        parkingForm = std::make_unique<TCopyControlForm>(nullptr);
        // The clipboard holds QPointer entries, so a listed control that is deleted reads as null
        // rather than as a dangling pointer.
        commands = std::make_unique<TDesignCommands>(host, clipboard, *parkingForm);
    }
    void TearDown() override
    {
        // The commands go first because they hold references to the host and the parking form; the
        // parking form is released only after the base teardown.
        commands.reset();
        DesignPageTest::TearDown();
        parkingForm.reset();
    }
    // Every mover of the resizer is set, selected only if listed; an empty list deselects them
    // all, as the "Delete with nothing selected" case needs.
    void SelectOnly(std::initializer_list<TMover*> movers)
    {
        for (TMover* m : resizer->Movers())
            m->Selected = std::find(movers.begin(), movers.end(), m) != movers.end();
    }
    // The comment name, not the object name, goes into both name lists, so the Delete and Clone
    // tests can check which list entry belongs to which object.
    TMover* AddImage(const char* name, const char* commentName, int left, int top)
    {
        auto* image = new TMImage(form);
        image->SetName(name);
        image->CommentName = commentName;
        image->SetParent(form);
        image->SetBounds(left, top, 40, 40);
        page->PictureNames->Add(commentName);
        page->LoadTargetNames->Add(commentName);
        return resizer->AddMover(image, false, false, "None", commentName);
    }
    // Selected movers come back in the resizer's order, which is the order the pasted names and
    // bounds are checked in.
    std::vector<TMover*> Selected() const
    {
        std::vector<TMover*> s;
        for (TMover* m : resizer->Movers())
            if (m->Selected)
                s.push_back(m);
        return s;
    }

    A_CForm* page = nullptr;
    std::vector<QPointer<TControl>> clipboard;
    std::unique_ptr<TCopyControlForm> parkingForm;
    std::unique_ptr<TDesignCommands> commands;
};

// With these numbers each coordinate moves to the next multiple of 8 strictly above it: 13 becomes
// 16, 16 becomes 24 and 40 becomes 48; the size 80 x 30 is kept.
TEST_F(DesignCommandsTest, PasteGoesOneGridStepFurtherEachTimeWithNewNames)
{
    TMover* a = AddButton("Button1", 13, 13);
    TMover* b = AddButton("Button2", 16, 40);
    SelectOnly({a, b});
    commands->CopySelection();
    // Copy makes copies on the parking form, so the clipboard no longer depends on the originals.
    EXPECT_EQ(parkingForm->ParkedControls().size(), 2u);
    EXPECT_EQ(commands->ClipboardControls()[0]->Parent(), parkingForm.get());
    // Cleared here so the check below shows that Paste itself marked the project changed.
    host.Modified = false;
    commands->PasteSelection();
    ASSERT_EQ(resizer->MoverCount(), 4);
    std::vector<TMover*> pasted = Selected();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(Bounds(*pasted[0]->Control()), QRect(16, 16, 80, 30));
    EXPECT_EQ(Bounds(*pasted[1]->Control()), QRect(24, 48, 80, 30));
    EXPECT_EQ(pasted[0]->Control()->Name(), "Button3");
    EXPECT_EQ(pasted[1]->DisplayName(), "Button4");
    EXPECT_TRUE(host.Modified);
    // The second Paste copies the pasted objects one step further.
    commands->PasteSelection();
    pasted = Selected();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(Bounds(*pasted[0]->Control()), QRect(24, 24, 80, 30));
    EXPECT_EQ(Bounds(*pasted[1]->Control()), QRect(32, 56, 80, 30));
    EXPECT_EQ(resizer->MoverCount(), 6);
}

// Button1, 3, 5 and 6 exist, so the copies of Button1, 3 and 5 take the lowest free numbers in
// turn: 2, then 4, then 7, because 5 and 6 are taken.
TEST_F(DesignCommandsTest, PasteNamesEachCopyByTheLowestFreeNumberAndAppendsTheSelectorOnce)
{
    std::vector<TMover*> sources;
    for (const char* name : {"Button1", "Button3", "Button5", "Button6"})
        sources.push_back(AddButton(name, 10, 10));
    SelectOnly({sources[0], sources[1], sources[2]});
    commands->CopySelection();
    for (TControl* parked : commands->ClipboardControls())
        EXPECT_EQ(parked->Parent(), parkingForm.get()) << "a copy is made on the parking form";
    // The site's entries and append count are reset so that what follows counts the paste alone:
    // one append carrying all three entries.
    host.Site.Items.clear();
    host.Site.Appends = 0;

    commands->PasteSelection();
    std::vector<AnsiString> names;
    for (TMover* m : Selected())
        names.push_back(m->Control()->Name());
    EXPECT_EQ(names, (std::vector<AnsiString>{"Button2", "Button4", "Button7"}));
    EXPECT_EQ(host.Site.Appends, 1);
    ASSERT_EQ(host.Site.Items.size(), 3u);
    EXPECT_EQ(ComboEntryObjectName(host.Site.Items[1]), "Button4");
    for (TMover* m : Selected())
        EXPECT_EQ(resizer->FindMover(m->Control()), m);
}

// Paste of 500 onto a page of 2,000: within the page object limit, each copy named by the lowest
// free number of its kind, the gaps first; a paste that would take the page beyond the limit is
// refused whole, with the message.
TEST_F(DesignCommandsTest, PasteOf500OntoA2000ObjectPageNamesThemAndThePageLimitHolds)
{
    static_assert(kMaxPageObjects >= 2500, "the page of 2,000 takes 500 more");
    std::vector<TMover*> labels;
    // Numbers 1 to 2002 without 7 and 1500 make exactly 2000 labels, laid out 50 to a row in 16 x
    // 14 cells.
    for (int n = 1; n <= 2002; ++n) {
        if (n == 7 || n == 1500)
            continue;  // gaps the paste fills first
        auto* label = new TMLabel(form);
        label->SetName("Label" + std::to_string(n));
        label->CommentName = label->Name();
        label->SetParent(form);
        label->SetBounds(n % 50 * 16, n / 50 * 14, 14, 12);
        labels.push_back(resizer->AddMover(label, false, false, "None", label->Name()));
    }
    ASSERT_EQ(resizer->MoverCount(), 2000);
    // The first 500 movers are Label1 to Label501 without Label7; their copies take 7 and 1500
    // first, then 2003 to 2500, which makes 500 names.
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->Selected = i < 500;
    commands->CopySelection();
    host.Site.Items.clear();
    host.Site.Appends = 0;

    commands->PasteSelection();
    ASSERT_EQ(resizer->MoverCount(), 2500);
    std::vector<AnsiString> names, expected = {"Label7", "Label1500"};
    for (int n = 2003; n <= 2500; ++n)
        expected.push_back("Label" + std::to_string(n));
    for (TMover* m : Selected())
        names.push_back(m->Control()->Name());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(host.Site.Appends, 1);
    ASSERT_EQ(host.Site.Items.size(), 500u);
    EXPECT_EQ(ComboEntryObjectName(host.Site.Items.back()), "Label2500");

    // More than the page may hold: nothing is pasted, and the message names the limit.
    static_assert(kMaxPageObjects < 2 * 2501, "a copy of the whole page is more than it may hold");
    // One more label makes 2501, so copying the whole page would ask for 5002 objects, beyond the
    // limit the static_assert above checks.
    auto* more = new TMLabel(form);
    more->SetName("Label2501");
    more->SetParent(form);
    resizer->AddMover(more, false, false, "None", more->Name());
    for (TMover* m : resizer->Movers())
        m->Selected = true;
    commands->CopySelection();
    const int before = resizer->MoverCount();
    // From here the messages go to the scripted recorder, so only the refused paste's message is
    // counted.
    auto scripted = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *scripted;
    ScopedMessages scope(std::move(scripted));
    commands->PasteSelection();
    EXPECT_EQ(resizer->MoverCount(), before);
    ASSERT_EQ(messages.Prompts.size(), 1u);
    EXPECT_EQ(messages.Prompts[0].Text, "A page holds at most " + std::to_string(kMaxPageObjects) + " objects.");
}

TEST_F(DesignCommandsTest, PastedPicturesJoinTheNameLists)
{
    TMover* pic = AddImage("Image1", "Logo", 0, 0);
    SelectOnly({pic});
    // The clone is named Image2 and enters both lists under that name, not under the source's
    // comment name; at (0,0) it goes one grid step on, to (8,8).
    commands->CloneSelection();
    EXPECT_EQ(page->PictureNames->Lines, (std::vector<AnsiString>{"Logo", "Image2"}));
    EXPECT_EQ(page->LoadTargetNames->Lines, (std::vector<AnsiString>{"Logo", "Image2"}));
    EXPECT_EQ(Bounds(*Selected()[0]->Control()), QRect(8, 8, 40, 40));
}

TEST_F(DesignCommandsTest, TheClipboardSurvivesThePageItWasPastedOn)
{
    // Copy on page A and paste there: the clipboard now lists objects of page A.
    TMover* a = AddButton("Button1", 8, 8);
    SelectOnly({a});
    commands->CopySelection();
    commands->PasteSelection();
    ASSERT_EQ(commands->ClipboardControls().size(), 1u);
    ASSERT_EQ(commands->ClipboardControls()[0]->Parent(), form);

    // Page A goes: its pasted objects are parked as copies first.
    commands->ParkClipboard();
    delete form;
    form = nullptr;
    // The page record must not keep pointing at the deleted form.
    host.Current->Form = nullptr;
    ASSERT_EQ(commands->ClipboardControls().size(), 1u);
    EXPECT_EQ(commands->ClipboardControls()[0]->Parent(), parkingForm.get());

    // Page B: Paste works there, and again on a rebuilt page A.
    const std::pair<const char*, int> pages[] = {{"B", 24}, {"A again", 32}};
    for (const auto& [pageName, left] : pages) {
        SCOPED_TRACE(pageName);
        // A fresh page needs the host's current form, site pages and resizer all pointed at it
        // before Paste.
        form = new TEditForm(nullptr, host);
        form->SetParent(area);
        host.Current->Form = form;
        host.Site.Pages = {{true, form}};
        resizer = form->Resizer1;
        host.Resizer = resizer;
        commands->PasteSelection();
        ASSERT_EQ(resizer->MoverCount(), 1);
        EXPECT_EQ(Bounds(*resizer->Movers()[0]->Control()), QRect(left, left, 80, 30));
        commands->ParkClipboard();
        delete form;
        form = nullptr;
        host.Current->Form = nullptr;
    }
    EXPECT_EQ(commands->ClipboardControls().size(), 1u);
}

TEST_F(DesignCommandsTest, DeleteRemovesTheObjectsOwnNameListEntry)
{
    // Two comment names where one is a prefix of the other: Delete of "Pic[1" must remove only its
    // own entry and leave "Pic".
    TMover* plain = AddImage("Image1", "Pic", 0, 0);
    TMover* bracket = AddImage("Image2", "Pic[1", 50, 0);
    TMover* other = AddButton("Button1", 100, 0);
    // Something is copied first so the test can show that Delete empties the clipboard and
    // disables Paste.
    SelectOnly({other});
    commands->CopySelection();
    SelectOnly({bracket});
    commands->DeleteSelection();
    EXPECT_EQ(page->PictureNames->Lines, std::vector<AnsiString>{"Pic"});
    EXPECT_EQ(page->LoadTargetNames->Lines, std::vector<AnsiString>{"Pic"});
    EXPECT_EQ(resizer->MoverCount(), 2);
    EXPECT_EQ(resizer->Movers()[0], plain);
    EXPECT_TRUE(commands->ClipboardControls().empty());  // Paste is disabled after Delete
    EXPECT_EQ(host.Mover, nullptr);
    EXPECT_EQ(host.Selector, 0);
    const auto state = commands->UpdateEditCommands();
    ASSERT_TRUE(state.has_value());
    EXPECT_FALSE(state->Paste);
}

TEST_F(DesignCommandsTest, ClearRemovesEverythingAndEmptiesTheLists)
{
    AddImage("Image1", "Pic", 0, 0);
    // A locked object is included to show that Clear removes it too.
    TMover* locked = AddButton("Button1", 100, 0);
    locked->Locked = true;
    // The load-file list gets an entry so the test can show that Clear empties it as well.
    page->ObjectLoadFile.Lines = {"Pic=\\a.jpg"};
    commands->ClearPage();
    EXPECT_EQ(resizer->MoverCount(), 0);
    EXPECT_EQ(page->PictureNames->Count(), 0);
    EXPECT_EQ(page->ObjectLoadFile.Count(), 0);
    EXPECT_TRUE(host.Modified);
}

// Every command that changes what the page stores marks the project changed, so closing or
// opening asks first; those that change nothing stored leave the mark as it was.
TEST_F(DesignCommandsTest, CommandsThatChangeThePageMarkTheProjectChanged)
{
    const struct {
        const char* command;
        std::function<void(TMover& first)> run;
        bool changes;
    } cases[] = {
        {"Delete", [&](TMover& first) { SelectOnly({&first}); commands->DeleteSelection(); }, true},
        {"Del key", [&](TMover& first) { SelectOnly({&first}); commands->FormKeyDown(VK_DELETE, 0, false); }, true},
        {"Select All, Delete",
         [&](TMover&) {
             commands->SelectAll();
             commands->DeleteSelection();
         },
         true},
        {"Delete with nothing selected", [&](TMover&) { SelectOnly({}); commands->DeleteSelection(); }, false},
        {"Bring to Front", [&](TMover& first) { host.Mover = &first; commands->BringToFront(); }, true},
        {"Send to Back", [&](TMover& first) { host.Mover = &first; commands->SendToBack(); }, true},
        {"Copy", [&](TMover& first) { SelectOnly({&first}); commands->CopySelection(); }, false},
        {"Lock", [&](TMover& first) { SelectOnly({&first}); commands->ToggleLock(); }, false},
        {"Select All", [&](TMover&) { commands->SelectAll(); }, false},
    };
    // Each case starts from the same two buttons: earlier objects are removed and the changed mark
    // is reset before the command runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        commands->SelectAllObjects();
        commands->DeleteSelection();
        TMover* first = AddButton("Button1", 0, 0);
        AddButton("Button2", 20, 20);
        host.Modified = false;
        c.run(*first);
        EXPECT_EQ(host.Modified, c.changes);
    }
}

TEST_F(DesignCommandsTest, LockFollowsTheLastSelectedAndLockedObjectsStay)
{
    TMover* a = AddButton("Button1", 40, 10);
    TMover* b = AddButton("Button2", 100, 50);
    TMover* c = AddButton("Button3", 10, 90);
    SelectOnly({c});
    commands->ToggleLock();
    EXPECT_TRUE(c->Locked);
    SelectOnly({a, b, c});
    // Align Left takes the leftmost edge of the selection, 10 from the locked c, so a moves from
    // 40 and b from 100 to it.
    commands->AlignSelection(TAlignCommand::Left);
    EXPECT_EQ(a->Control()->Left(), 10);
    EXPECT_EQ(b->Control()->Left(), 10);
    EXPECT_EQ(b->Left(), 10);  // the handle takes the object's bounds
    EXPECT_EQ(c->Control()->Left(), 10);
    // Ctrl+Left leaves the locked one where it is.
    commands->NudgeSelection(1);
    EXPECT_EQ(a->Control()->Left(), 9);
    EXPECT_EQ(c->Control()->Left(), 10);
    // The last selected decides: c is locked, so all become unlocked.
    commands->ToggleLock();
    EXPECT_FALSE(a->Locked || b->Locked || c->Locked);
    EXPECT_FALSE(commands->UpdateEditCommands()->LockChecked);
}

TEST_F(DesignCommandsTest, NudgesSkipAutoSizedObjectsForSizeCodesOnly)
{
    TMover* label = AddAutoSizeLabel("Label1", 20, 20);
    TMover* narrow = AddButton("Button1", 50, 50, 8, 30);
    SelectOnly({label, narrow});
    const QRect labelBefore = Bounds(*label->Control());
    // Code 6 widens by one pixel: the auto-sized label keeps its bounds while the button goes from
    // 8 to 9.
    commands->NudgeSelection(6);  // Shift+Right
    EXPECT_EQ(Bounds(*label->Control()), labelBefore);
    EXPECT_EQ(narrow->Control()->Width(), 9);
    commands->NudgeSelection(5);
    // The first shrink takes 9 to 8; the second is refused because 8 is the grid width.
    commands->NudgeSelection(5);  // at the grid width: nothing
    EXPECT_EQ(narrow->Control()->Width(), 8);
    // Code 2 moves every selected object one pixel right, the auto-sized label included: 20 to 21
    // and 50 to 51.
    commands->NudgeSelection(2);  // Ctrl+Right moves both
    EXPECT_EQ(label->Control()->Left(), 21);
    EXPECT_EQ(narrow->Control()->Left(), 51);
}

// Every command that moves or sizes the selection has the grid's bound rows read again.
TEST_F(DesignCommandsTest, MovingAndSizingCommandsShowTheNewBounds)
{
    TMover* a = AddButton("Button1", 20, 20);
    TMover* b = AddButton("Button2", 60, 44);
    const struct {
        const char* Name;
        std::function<void()> Run;
    } cases[] = {
        {"Ctrl+Right", [&] { commands->NudgeSelection(2); }},
        {"Shift+Right", [&] { commands->NudgeSelection(6); }},
        {"Align Left", [&] { commands->AlignSelection(TAlignCommand::Left); }},
        {"Width Size to Largest", [&] { commands->AlignSelection(TAlignCommand::WidthToLargest); }},
        {"Width Size to Value", [&] { commands->SizeSelectionTo(true, 120); }},
        {"Align to Grid", [&] { commands->AlignSelectionToGrid(); }},
    };
    for (const auto& c : cases) {
        SelectOnly({a, b});
        // Cleared before each case so exactly one bound refresh per command is counted.
        host.Calls.clear();
        c.Run();
        EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), "ShowSelectionBounds"), 1) << c.Name;
    }
}

TEST_F(DesignCommandsTest, StackingChangesTheStoredOrderAndKeepsHandlesOnTop)
{
    TMover* a = AddButton("Button1", 0, 0);
    TMover* b = AddButton("Button2", 20, 20);
    // Only button objects in the form's control order are read, which is the order the page
    // stores.
    auto objectOrder = [&] {
        std::vector<AnsiString> names;
        for (int i = 0; i < form->ControlCount(); ++i)
            if (ObjectKindOf(form->Controls(i)) == okButton)
                names.push_back(form->Controls(i)->Name());
        return names;
    };
    ASSERT_EQ(objectOrder(), (std::vector<AnsiString>{"Button1", "Button2"}));
    host.Mover = a;
    // Bring to Front moves Button1 after Button2; Send to Back then restores the starting order.
    commands->BringToFront();
    EXPECT_EQ(objectOrder(), (std::vector<AnsiString>{"Button2", "Button1"}));
    host.Mover = a;
    commands->SendToBack();
    EXPECT_EQ(objectOrder(), (std::vector<AnsiString>{"Button1", "Button2"}));
    // Every mover lies above every object in Qt's stacking, in the objects' order.
    const QObjectList children = form->children();
    auto at = [&](QObject* o) { return children.indexOf(o); };
    // b's object lies below mover a, and mover a below mover b: movers sit above all objects and
    // keep the objects' order.
    EXPECT_LT(at(b->Control()), at(a));
    EXPECT_LT(at(a), at(b));
}

TEST_F(DesignCommandsTest, BringToFrontPutsTheObjectInFrontWhereObjectsOverlapAndLeavesTheOthersAlone)
{
    TMover* a = AddButton("Button1", 100, 100);
    TMover* b = AddButton("Button2", 120, 110);
    TMover* c = AddButton("Button3", 300, 300);
    // At (130,115) the buttons overlap, since a spans 100 to 180 by 100 to 130 and b spans 120 to
    // 200 by 110 to 140; the click picks the one in front.
    ClickOnPage(QPoint(130, 115));
    ASSERT_TRUE(b->Selected) << "before: the later object is in front";
    const QObjectList before = form->children();
    auto order = [](const QObjectList& list, QObject* x, QObject* y) { return list.indexOf(x) < list.indexOf(y); };

    host.Mover = a;
    commands->BringToFront();
    ClickOnPage(QPoint(130, 115));
    EXPECT_TRUE(a->Selected);
    EXPECT_FALSE(b->Selected);
    const QObjectList after = form->children();
    EXPECT_EQ(after.last(), form->Overlay) << "the drag outlines stay above everything";
    // b and c keep their relative order both as movers and as objects, so only a was moved.
    EXPECT_EQ(order(after, b, c), order(before, b, c));
    EXPECT_EQ(order(after, b->Control(), c->Control()), order(before, b->Control(), c->Control()));
    // After the move a's object lies below its own mover, and mover a lies above both other
    // movers.
    EXPECT_TRUE(order(after, a->Control(), a) && order(after, b, a) && order(after, c, a));
}

TEST_F(DesignCommandsTest, SelectAllPublishesByCount)
{
    // With no objects the page's main properties show, with the inspector on.
    commands->SelectAll();
    EXPECT_EQ(host.Status, "Main Properties");
    EXPECT_TRUE(host.Inspector);
    TMover* a = AddButton("Button1", 0, 0);
    // The selector's list is given so that one object can be reported as entry 1 of 1.
    host.SelectorObjects = {"Main", "Button1"};
    commands->SelectAll();
    EXPECT_EQ(host.Mover, a);
    EXPECT_EQ(host.Status, "Objects 1/1 Properties");
    AddButton("Button2", 20, 20);
    // With two objects no single mover is current: the inspector is off, the selector is -1 and
    // the status reads "All Properties".
    commands->SelectAll();
    EXPECT_FALSE(host.Inspector);
    EXPECT_EQ(host.Selector, -1);
    EXPECT_EQ(host.Status, "All Properties");
    EXPECT_EQ(host.Mover, nullptr);
}

TEST_F(DesignCommandsTest, KeysRunEnabledCommandsOnly)
{
    const TShiftState ctrl = ShiftBit(ssCtrl);
    // Ctrl+N with nothing selected is not Clone's: "New Project..." gets it.
    EXPECT_FALSE(commands->FormKeyDown('N', ctrl, false));
    TMover* a = AddButton("Button1", 13, 13);
    SelectOnly({a});
    // The key is refused while the clipboard is empty, which is the state that disables Paste.
    EXPECT_FALSE(commands->FormKeyDown('V', ctrl, false));  // nothing copied yet
    EXPECT_TRUE(commands->FormKeyDown('C', ctrl, false));
    EXPECT_TRUE(commands->FormKeyDown('V', ctrl, false));
    ASSERT_EQ(resizer->MoverCount(), 2);
    TControl* pasted = resizer->Movers()[1]->Control();
    // The copy of Button1 at 13 is pasted at 16, and the paste leaves only it selected, so
    // Ctrl+Right moves it alone, to 17.
    EXPECT_EQ(pasted->Left(), 16);
    EXPECT_TRUE(commands->FormKeyDown(VK_RIGHT, ctrl, false));
    EXPECT_EQ(pasted->Left(), 17);
    // With an object selected, Ctrl+N now clones it, giving three movers.
    EXPECT_TRUE(commands->FormKeyDown('N', ctrl, false));
    EXPECT_EQ(resizer->MoverCount(), 3);
    // The last argument tells the commands the key came while the property grid had it, so Ctrl+C
    // is refused there.
    EXPECT_FALSE(commands->FormKeyDown('C', ctrl, true));  // the property grid keeps its keys
    // Delete needs no modifier and removes the one selected clone, leaving two movers.
    EXPECT_TRUE(commands->FormKeyDown(VK_DELETE, 0, false));
    EXPECT_EQ(resizer->MoverCount(), 2);
}

}  // namespace
