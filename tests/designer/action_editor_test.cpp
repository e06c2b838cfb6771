// The action editor: the target controls laid out per action, the refusals, the pickers behind
// "...", and "Ok" writing into the page record or the object (and marking the project modified).
#include <QTemporaryDir>

#include "classlib/ShellTreeView.h"
#include "designer/ActionNames.h"
#include "designer/CopyFileForm.h"
#include "designer/FileForm.h"
#include "designer/ObjectSettingForm.h"
#include "designer/SelectObjectForm.h"
#include "designer/StartAction.h"
#include "objects/MyBevel.h"
#include "objects/MyHtml.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "platform/Files.h"
#include "tests/designer/DialogTestKit.h"
#include "tests/designer/EditorHostFake.h"
#include "tests/designer/HostNameSamples.h"

namespace {

// The action editor with real picker dialogs, all sharing one fake host whose project folder is a
// temporary Disc folder with a Media subfolder. Members are declared in dependency order, because
// each picker must exist before the forms that take it by reference.
class ActionEditorTest : public DialogTest {
protected:
    ActionEditorTest()
    {
        host.Folder = dir_.path().toStdString() + "/Disc";
        platform::ForceDirectories(host.Folder + "/Media");
        host.SubPages.Lines = {"Sub1", "Sub2"};
        host.LinkPages.Lines = {"Link1"};
        host.Page.MediaNames->Lines = {"MediaPlayer1", "SlideShow1"};
    }
    QTemporaryDir dir_;
    FakeEditorHost host;
    TCopyFileForm folderPicker{nullptr};
    TFileForm filePicker{nullptr, host, folderPicker};
    TSelectObjectForm selectObject{nullptr, host, folderPicker};
    TObjectSettingForm loadList{nullptr, selectObject};
    TStartAction editor{nullptr, host, folderPicker, filePicker, loadList};
};

// How the target controls look: "typed", "button" (set by the button), "grey" (empty, grey) or
// "list"; the "..." button "on", "off", "hidden" or "keep" (disabled, visibility as before);
// the Close box "flag" (enabled, showing the flag), "unchecked" (enabled) or "off".
struct Look {
    AnsiString label2, target, picker;
    bool parameter;
    AnsiString close;
    // Compared field by field through the defaulted ==, so a failing case prints all five parts
    // through the << below.
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << l.label2 << "/" << l.target << "/" << l.picker << "/" << l.parameter << "/" << l.close;
}

// Reduces the editor's controls to a Look. A visible list with the edit box hidden is "list"; a
// disabled edit box is "grey" when painted in the button-face colour and "button" otherwise.
Look LookOf(TStartAction& e, bool pickerWasVisible)
{
    Look l;
    l.label2 = e.Label2->Caption();
    if (e.ComboBox2->Visible() && !e.Edit1->Visible())
        l.target = "list";
    else if (e.Edit1->Enabled())
        l.target = "typed";
    else
        l.target = e.Edit1->Color() == clBtnFace ? "grey" : "button";
    // A hidden picker is reported against what the caller says it was before, so hiding it can be
    // told apart from leaving its visibility alone.
    if (!e.Button3->Visible())
        l.picker = pickerWasVisible ? "hidden" : "keep";
    else
        l.picker = e.Button3->Enabled() ? "on" : "off";
    l.parameter = e.Edit3->Enabled();
    l.close = !e.CheckBox1->Enabled() ? "off" : e.CheckBox1->Checked() ? "flag" : "unchecked";
    return l;
}

TEST_F(ActionEditorTest, EachActionLaysTheTargetControlsOutByItsRow)
{
    // The client size and the 24 entries of the action list are fixed; the table below checks a
    // subset of those entries.
    EXPECT_EQ(editor.ClientWidth(), 490);
    EXPECT_EQ(editor.ClientHeight(), 109);
    EXPECT_EQ(ActionNames().Count(), 24);
    struct Case {
        const char* action;
        const char* tab;
        Look look;
    } cases[] = {
        {"None", "MainPage", {"File", "grey", "off", false, "off"}},
        {"Open File/Run Program", "MainPage", {"File", "button", "on", true, "flag"}},
        {"Load File For Objects", "MainPage", {"ObjectSetting", "button", "on", true, "off"}},
        {"Send Email", "MainPage", {"Email", "typed", "off", false, "unchecked"}},
        {"Play Sound", "MainPage", {"File", "typed", "on", false, "off"}},
        {"Browse Cd/Folder", "MainPage", {"Folder", "typed", "on", false, "flag"}},
        {"Visit Website", "MainPage", {"Website", "typed", "off", false, "flag"}},
        {"Show SubPage", "MainPage", {"SubPage", "list", "hidden", false, "off"}},
        {"Link Page", "MainPage", {"SubPage", "list", "hidden", false, "off"}},
        {"Print File", "MainPage", {"File", "typed", "on", false, "flag"}},
        {"Show Message", "MainPage", {"Message", "typed", "off", false, "flag"}},
        {"StopAll Sound", "MainPage", {"File", "grey", "off", false, "off"}},
        {"Play", "MainPage", {"ObjectName", "list", "hidden", false, "off"}},
        {"Full Screen", "MainPage", {"ObjectName", "list", "hidden", false, "off"}},
        {"Last/Step", "MainPage", {"ObjectName", "list", "hidden", false, "off"}},
        {"Minimize", "MainPage", {"File", "grey", "off", false, "off"}},
        {"Back MainPage", "Sub1", {"File", "grey", "off", false, "off"}},
        {"Exit/Close", "ExitPage", {"File", "grey", "off", false, "off"}},
        {"Exit/Close", "sub7", {"File", "grey", "off", false, "flag"}},
    };
    // Each row loads the action with a target, a parameter and the close flag all set, so the
    // expected Look shows which of them the action keeps. The close box also depends on the tab:
    // Exit/Close has it off on ExitPage but shows the flag on sub7.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " on " + c.tab);
        host.Page.TabName = c.tab;
        // Made visible before each load, so an action that hides the picker shows as "hidden"
        // rather than "keep".
        editor.Button3->SetVisible(true);
        editor.LoadAction(1, c.action, "target", "param", true, "");
        EXPECT_EQ(LookOf(editor, true), c.look);
        // What a disabled box would carry is emptied.
        if (c.look.target == "grey") {
            EXPECT_EQ(editor.Edit1->Text(), "");
        }
        if (!c.look.parameter) {
            EXPECT_EQ(editor.Edit3->Text(), "");
        }
    }
    // "Stop Sound" leaves the "..." button's visibility as the previous action left it.
    host.Page.TabName = "MainPage";
    editor.LoadAction(1, "Show SubPage", "", "", false, "");
    // Mode -1 with Stop Sound: the picker that Show SubPage hid stays hidden, hence "keep" with
    // pickerWasVisible false.
    editor.LoadAction(-1, "Stop Sound", "", "", false, "");
    EXPECT_EQ(LookOf(editor, false), (Look{"File", "grey", "keep", false, "off"}));
    editor.LoadAction(1, "Play Sound", "\\a.wav", "", false, "");
    // After Play Sound showed the picker, Stop Sound leaves it visible but disabled.
    editor.LoadAction(-1, "Stop Sound", "", "", false, "");
    EXPECT_EQ(LookOf(editor, true), (Look{"File", "grey", "off", false, "off"}));
    // A text outside the table changes nothing.
    editor.LoadAction(1, "Visit Website", "www.example.com", "", true, "");
    editor.LoadAction(1, "OpenUrl", "", "", false, "");
    // An unknown name deselects the list but keeps the previous layout, so the label still reads
    // Website.
    EXPECT_EQ(editor.ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(LookOf(editor, true).label2, "Website");
}

TEST_F(ActionEditorTest, LoadingFillsTheTargetListsAndKeepsWhatOnlyTheButtonSets)
{
    // Mode 0 edits the page's start action and mode 1 an object's click action, as the caption and
    // Label1 show.
    editor.LoadAction(0, "Show SubPage", "Sub2", "", false, "");
    EXPECT_EQ(editor.Caption(), "Start Action");
    EXPECT_EQ(editor.ComboBox2->Items().Lines, host.SubPages.Lines);
    EXPECT_EQ(editor.ComboBox2->Text(), "Sub2");
    editor.LoadAction(1, "Pause", "SlideShow1", "", false, "");
    EXPECT_EQ(editor.Label1->Caption(), "Click Action");
    EXPECT_EQ(editor.ComboBox2->Text(), "SlideShow1");
    editor.LoadAction(1, "Open File/Run Program", "\\setup.exe", "/q", true, "");
    // For this action the box shows a placeholder, and the real path is kept in RunFile.
    EXPECT_EQ(editor.Edit1->Text(), "[Setting]");
    EXPECT_EQ(editor.RunFile, "\\setup.exe");
    EXPECT_EQ(editor.Edit3->Text(), "/q");
    editor.LoadAction(1, "Open File/Run Program", "  ", "", false, "");
    // A target of spaces alone counts as none.
    EXPECT_EQ(editor.Edit1->Text(), "[None]");
}

TEST_F(ActionEditorTest, ChangingTheActionEmptiesTheTargetAndRefusesBackMainPageWhereItCannotRun)
{
    struct Case {
        const char* tab;
        int mode;
        bool refused;
    } cases[] = {
        {"MainPage", 1, true},
        {"ExitPage", 1, true},
        {"SubPage1", 0, true},  // a start action, even on a sub page
        {"subPage1", 1, false},
    };
    // Each case starts from Visit Website with a target and a parameter, then picks Back MainPage;
    // only the last case, a click action on subPage1, is accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        host.Page.TabName = c.tab;
        Messages().Prompts.clear();
        editor.LoadAction(c.mode, "Visit Website", "www.example.com", "p", true, "");
        ChooseItem(*editor.ComboBox1, "Back MainPage");
        // A refusal puts the list back to None; either way the target is emptied and the controls
        // return to the grey layout.
        EXPECT_EQ(editor.ComboBox1->Text(), c.refused ? "None" : "Back MainPage");
        EXPECT_EQ(editor.Edit1->Text(), "");
        EXPECT_EQ(LookOf(editor, true), (Look{"File", "grey", "off", false, "off"}));
        ASSERT_EQ(Messages().Prompts.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(Messages().Prompts[0].Text, "\" Back MainPage\" only for click action of the objects in subpages.");
            EXPECT_EQ(Messages().Prompts[0].Caption, "Information");
        }
    }
    host.Page.TabName = "MainPage";
    editor.LoadAction(1, "Open File/Run Program", "\\setup.exe", "", true, "");
    // Leaving Open File/Run Program drops the picked file and clears the close flag.
    ChooseItem(*editor.ComboBox1, "Load File For Objects");
    EXPECT_EQ(editor.RunFile, "");
    EXPECT_EQ(editor.Edit1->Text(), "[None]");
    EXPECT_FALSE(editor.CheckBox1->Checked());
    ChooseItem(*editor.ComboBox1, "Link Page");
    EXPECT_EQ(editor.ComboBox2->Items().Lines, host.LinkPages.Lines);
    // Link Page swaps in the link-page list with nothing chosen.
    EXPECT_EQ(editor.ComboBox2->ItemIndex(), -1);
}

TEST_F(ActionEditorTest, OkWritesThePageStartActionTrimmedAndMarksTheProjectModified)
{
    host.Page.StartAction = "None";
    host.Page.Closeb = "False";
    host.Page.ObjectLoadFile.Lines = {"Image1=\\a.jpg"};
    // Script steps run when the editor is shown modally and act inside the dialog as the user
    // would.
    Script().Steps.push_back([&](QWidget& w) {
        ChooseItem(*editor.ComboBox1, "Visit Website");
        editor.CheckBox1->SetChecked(true);
        TypeText(*editor.Edit1, "  www.example.com  ");
        PressButton(w, "Ok");
    });
    // The start action is written with its target trimmed, the close flag becomes the text True,
    // and the page's property rows are refreshed once.
    EditPageStartAction(editor, host);
    EXPECT_EQ(host.Page.StartAction, "Visit Website");
    EXPECT_EQ(host.Page.Files, "www.example.com");
    EXPECT_EQ(host.Page.Closeb, "True");
    EXPECT_EQ(host.Page.ObjectLoadFile.Lines, std::vector<AnsiString>{"Image1=\\a.jpg"});  // not its action
    EXPECT_TRUE(host.Modified);
    EXPECT_EQ(host.PageRowsShown, 1);

    // Cancel writes nothing.
    host.Modified = false;
    Script().Steps.push_back([&](QWidget& w) {
        ChooseItem(*editor.ComboBox1, "Minimize");
        PressButton(w, "Cancel");
    });
    // The Cancel step changes the list, yet the record keeps its earlier action and the project
    // stays unmodified.
    EditPageStartAction(editor, host);
    EXPECT_EQ(host.Page.StartAction, "Visit Website");
    EXPECT_FALSE(host.Modified);
}

TEST_F(ActionEditorTest, OkWritesAnObjectsClickActionAsTypedAndKeepsLoadListPairsWhole)
{
    TMLabel label(nullptr);
    host.Object = &label;
    host.Page.LoadTargetNames->Lines = {"Image1", "Text1"};
    label.ObjectLoadFile.Lines = {"Image1=\\a b.jpg", "Text1=\\c,d.txt"};
    label.ClickAction = "Load File For Objects";
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(editor.Edit1->Text(), "[Setting]");
        EXPECT_EQ(editor.LoadFileList.Lines, label.ObjectLoadFile.Lines);
        // The load-list dialog is opened and accepted as it is.
        Script().Steps.push_front([](QWidget& list) { PressButton(list, "Ok"); });
        PressButton(w, "...");
        PressButton(w, "Ok");
    });
    EditObjectClickAction(editor, host);
    // Pairs holding a space or a comma come back unsplit, and the load action leaves Files empty.
    EXPECT_EQ(label.ObjectLoadFile.Lines, (std::vector<AnsiString>{"Image1=\\a b.jpg", "Text1=\\c,d.txt"}));
    EXPECT_EQ(label.Files, "");
    EXPECT_TRUE(host.Modified);

    Script().Steps.push_back([&](QWidget& w) {
        ChooseItem(*editor.ComboBox1, "Show Message");
        TypeText(*editor.Edit1, "  Hello  ");
        PressButton(w, "Ok");
    });
    EditObjectClickAction(editor, host);
    EXPECT_EQ(label.ClickAction, "Show Message");
    // Unlike the page's start action, an object's target is stored exactly as typed, spaces
    // included.
    EXPECT_EQ(label.Files, "  Hello  ");
    EXPECT_EQ(label.ObjectLoadFile.Count(), 2);  // left alone by an action that has no list
    EXPECT_EQ(host.ObjectRowsShown, 2);

    // "Open File/Run Program" stores the file set through its picker, not the box's text.
    Script().Steps.push_back([&](QWidget& w) {
        ChooseItem(*editor.ComboBox1, "Open File/Run Program");
        // Answers the file picker that "..." opens; its file and parameter become the label's
        // Files and Parameter.
        Script().Steps.push_front([&](QWidget& file) {
            TypeText(*filePicker.Edit1, "\\setup.exe");
            TypeText(*filePicker.Edit2, "/silent");
            PressButton(file, "OK");
        });
        PressButton(w, "...");
        EXPECT_EQ(editor.Edit1->Text(), "[Setting]");
        PressButton(w, "Ok");
    });
    EditObjectClickAction(editor, host);
    EXPECT_EQ(label.Files, "\\setup.exe");
    EXPECT_EQ(label.Parameter, "/silent");
    // Choosing an action other than the load action empties the object's load list.
    EXPECT_EQ(label.ObjectLoadFile.Count(), 0);
}

TEST_F(ActionEditorTest, ShapesKeepTheirTargetInClickFilesAndWebViewsHaveNoAction)
{
    TMBevel bevel(nullptr);
    host.Object = &bevel;
    Script().Steps.push_back([&](QWidget& w) {
        ChooseItem(*editor.ComboBox1, "Visit Website");
        TypeText(*editor.Edit1, "www.example.com");
        PressButton(w, "Ok");
    });
    EditObjectClickAction(editor, host);
    // A bevel keeps its target in ClickFiles and leaves Files untouched.
    EXPECT_EQ(bevel.ClickFiles, "www.example.com");
    EXPECT_EQ(bevel.Files, "");

    TMPHtml web(nullptr);
    host.Object = &web;
    // A web view gets an information prompt instead of the editor, so the only window the script
    // has seen is the bevel's.
    EditObjectClickAction(editor, host);
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Text, "Browser,Flash do not Action!");
    EXPECT_EQ(Messages().Prompts[0].Caption, "Information");
    EXPECT_TRUE(Script().Windows.size() == 1u);  // only the first use showed the editor
}

TEST_F(ActionEditorTest, FolderButtonGivesTheProjectReferenceAndNothingWithoutAChoice)
{
    editor.LoadAction(1, "Browse Cd/Folder", "\\old", "", false, "");
    // Opens the folder picker through Button3Click and answers it by selecting the node for the
    // path, or nothing when the path is empty.
    auto pick = [&](const std::string& path) {
        Script().Steps.push_back([&, path](QWidget& w) {
            // An empty path: the offered folder given up, so nothing is selected.
            folderPicker.MyShellTreeView1->Select(path.empty() ? nullptr : folderPicker.MyShellTreeView1->FindNode(path));
            PressButton(w, "OK");
        });
        editor.Button3Click();
    };
    pick("");  // accepted with nothing selected: as Cancel
    EXPECT_EQ(editor.Edit1->Text(), "\\old");
    pick(host.Folder);
    // The project folder itself gives a single backslash, and a folder under it gives a
    // backslash-led path relative to it.
    EXPECT_EQ(editor.Edit1->Text(), "\\");
    pick(host.Folder + "/Media");
    EXPECT_EQ(editor.Edit1->Text(), "\\Media");
}

// A target that names a file or folder shows as the host names it, whether the host's UTF-8 or a
// Windows menu's code page stored it; "Ok" keeps those bytes, and stores a typed name in the host's
// form. A message or an address is the project's own text, in the code page.
TEST_F(ActionEditorTest, FileTargetsShowHostNamesAndMessagesStayText)
{
    using namespace host_names;
    TMLabel label(nullptr);
    host.Object = &label;
    const struct {
        const char* Action;
        AnsiString Stored;
        QString Shown;
        QString Typed;
        AnsiString TypedStored;
    } cases[] = {
        {"Play Sound", kPickedHere, kPickedHereShown, QStringLiteral("\\Töne\\ä.wav"), "\\T\xC3\xB6ne\\\xC3\xA4.wav"},
        {"Print File", kMadeOnWindows, kMadeOnWindowsShown, QStringLiteral("\\日本.doc"),
         "\\\xE6\x97\xA5\xE6\x9C\xAC.doc"},
        {"Browse Cd/Folder", "\\Bilder \xE6\x97\xA5\xE6\x9C\xAC", QStringLiteral("\\Bilder 日本"),
         QStringLiteral("\\Grüße"), "\\Gr\xC3\xBC\xC3\x9F" "e"},
        {"Show Message", "Gr\xFC\xDF" "e", QStringLiteral("Grüße"), QStringLiteral("Tschüß"), "Tsch\xFC\xDF"},
        {"Visit Website", "www.example.com", QStringLiteral("www.example.com"), QStringLiteral("www.bücher.de"),
         "www.b\xFC" "cher.de"},
    };
    // Each case opens the editor twice: first it accepts unchanged to check that the stored bytes
    // survive, then it types a new name to check the form in which that name is stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        label.ClickAction = c.Action;
        label.Files = c.Stored;
        Script().Steps.push_back([&](QWidget& w) {
            // The field must show the readable form paired with the stored bytes, whichever of the
            // two encodings stored them.
            EXPECT_EQ(FieldText(*editor.Edit1), c.Shown);
            PressButton(w, "Ok");
        });
        EditObjectClickAction(editor, host);
        EXPECT_EQ(label.Files, c.Stored);
        Script().Steps.push_back([&](QWidget& w) {
            TypeText(*editor.Edit1, c.Typed);
            // Reading the field back before Ok shows that typing reached the box unchanged, so any
            // difference in the stored bytes comes from how Ok writes them.
            EXPECT_EQ(FieldText(*editor.Edit1), c.Typed);
            PressButton(w, "Ok");
        });
        EditObjectClickAction(editor, host);
        EXPECT_EQ(label.Files, c.TypedStored);
    }
}

}  // namespace
