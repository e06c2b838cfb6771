// The main window's menus: the main menu from one table, and the pop-up menus as copies of its items.
#include "classlib/Menus.h"
#include "classlib/Panel.h"
#include "classlib/Splitter.h"
#include "classlib/StatusBar.h"
#include "classlib/ToolBar.h"
#include "designer/AboutForm.h"
#include "designer/MainForm.h"
#include "project/BuildOutput.h"
#include "project/ExePatch.h"
#include "project/OpenProject.h"

namespace designer {

namespace {

enum TMenuFlag { mfNone = 0, mfHidden = 1, mfChecked = 2 };

struct TMenuEntry {
    int Depth;  // 0: a menu of the bar; 1: its item; 2: an item of that item's sub-menu
    const char* Name;
    const char* Caption;  // "-" is a separator
    const char* ShortCut = "";
    // What a click runs; none where the part of the designer that owns the command plugs it in by
    // the item's name (the design commands, the action editor, the template and project dialogs).
    void (*Handler)(TMainForm&, TMenuItem&) = nullptr;
    int Flags = mfNone;
};

// The Copy, Paste, Delete, Lock and Clone captions show their keys after blanks: the keys are the
// window's key handler's, not menu shortcuts, so that they stay theirs while a text field has focus.
const TMenuEntry kMainMenu[] = {
    {0, "File1", "&File"},
    {1, "New2", "New Project...", "Ctrl+N", [](TMainForm& w, TMenuItem&) { New2Click(w.Session()); }},
    {1, "Projectoption1", "Project Options"},
    {1, "Open2", "Open...", "Ctrl+O", [](TMainForm& w, TMenuItem&) { Open2Click(w.Session()); }},
    {1, "Reopen1", "Reopen"},  // filled with the recent folders when the settings are read
    {1, "N1", "-"},
    {1, "Save2", "Save Normal", "Ctrl+S", [](TMainForm& w, TMenuItem&) { Save2Click(w.Session()); }},
    {1, "SaveRun", "Save Normal and Run...", "Ctrl+T", [](TMainForm& w, TMenuItem&) { SaveRunClick(w.Session()); }},
    {1, "SaveExecutable1", "Save Single Executable", "Ctrl+M",
     [](TMainForm& w, TMenuItem&) { SaveExecutable1Click(w.Session()); }},
    {1, "SaveSingleExecutableandRun1", "Save Single Executable and Run...", "",
     [](TMainForm& w, TMenuItem&) { SaveSingleExecutableandRun1Click(w.Session()); }},
    {1, "N2", "-"},
    {1, "CDIcon1", "CD Icon...", "", [](TMainForm& w, TMenuItem&) { CDIcon1Click(w.Session()); }},
    {1, "ExeFilesSetting1", "Executable File Infomation", "",
     [](TMainForm& w, TMenuItem&) { ExeFilesSetting1Click(w.Session()); }},
    {1, "Publish1", "Publish CD"},
    {1, "N3", "-"},
    {1, "Exit1", "Exit", "Ctrl+E", [](TMainForm& w, TMenuItem&) { w.Exit1Click(); }},
    {1, "Template1", "Template", "", nullptr, mfHidden},

    {0, "Edit1", "&Edit"},
    {1, "StartAction2", "&Start Action"},
    {1, "ClickAction2", "&Click Action"},
    {1, "Align2", "Align"},
    {2, "AligntoGrid2", "Align to Grid"},
    {2, "AlignLeft2", "Align Left"},
    {2, "AlignCenter2", "Align Center"},
    {2, "AlignRight2", "Align Right"},
    {2, "AlignTop2", "Align Top"},
    {2, "AlignMiddle2", "Align Middle"},
    {2, "AlignBottom2", "Align Bottom"},
    {1, "Size2", "Size"},
    {2, "WidthSizetoSmallest2", "Width Size to Smallest"},
    {2, "WidthSizetoLargest2", "Width Size to Largest"},
    {2, "HeightSizetoSmallest2", "Height Size to Smallest"},
    {2, "HeightSizetoLargest2", "Height Size to largest"},
    {2, "WidthSizetoValue2", "Width Size to Value"},
    {2, "HeightSizetoValue2", "Height Size to  Value"},
    {1, "Copy2", "Copy                Ctrl+C"},
    {1, "Paste2", "Paste               Ctrl+V"},
    {1, "Delete2", "Delete              Del"},
    {1, "Clear2", "Clear"},
    {1, "BringtoFront2", "Bring to Front"},
    {1, "SendtoBack2", "Send to Back"},
    {1, "Lock2", "Lock                 Ctrl+L"},
    {1, "Clone2", "Clone               Ctrl+N"},
    {1, "SelectAll2", "Select All"},
    // The nudges by arrow keys, run by the window's key handler through these items.
    {1, "CtrlLeft", "CtrlLeft", "", nullptr, mfHidden},
    {1, "CtrlRight", "CtrlRight", "", nullptr, mfHidden},
    {1, "CtrlDown", "CtrlDown", "", nullptr, mfHidden},
    {1, "CtrlUp", "CtrlUp", "", nullptr, mfHidden},
    {1, "ShiftLeft", "ShiftLeft", "", nullptr, mfHidden},
    {1, "ShiftRight", "ShiftRight", "", nullptr, mfHidden},
    {1, "ShiftDown", "ShiftDown", "", nullptr, mfHidden},
    {1, "ShiftUp", "ShiftUp", "", nullptr, mfHidden},

    {0, "Page1", "&Page"},
    {1, "AddPage1", "Add Page"},
    {1, "DeletePage1", "Delete Current Page", "", [](TMainForm& w, TMenuItem&) { w.DeletePage1Click(); }},
    {1, "CloneCurrentPage1", "Clone Current Page", "", [](TMainForm& w, TMenuItem&) { w.CloneCurrentPage1Click(); }},
    {1, "PreviewPage2", "Preview Page...", "Ctrl+R", [](TMainForm& w, TMenuItem&) { w.PreviewPage2Click(); }},
    {1, "GetPage1", "Load From Template..."},

    {0, "View1", "&View"},
    {1, "Toolbar", "Toolbar", "", [](TMainForm& w, TMenuItem& i) { w.SwitchView(i, {w.ToolBar2}); }, mfChecked},
    {1, "Objects2", "Objects", "", [](TMainForm& w, TMenuItem& i) { w.SwitchView(i, {w.ToolBar1}); }, mfChecked},
    {1, "Statusbar2", "Statusbar", "", [](TMainForm& w, TMenuItem& i) { w.SwitchView(i, {w.StatusBar1}); },
     mfChecked},
    {1, "PropertyEditor1", "Property Editor", "", [](TMainForm& w, TMenuItem& i) { w.SwitchView(i, {w.Panel2}); },
     mfChecked},
    {1, "ObjectTemplates1", "Object Templates", "",
     [](TMainForm& w, TMenuItem& i) { w.SwitchView(i, {w.Panel5, w.Splitter3}); }, mfChecked},

    {0, "Option1", "&Option"},
    {1, "DisplayGrid1", "Display Grid", "",
     [](TMainForm& w, TMenuItem& i) {
         w.SwitchOption(i, &TDesignOptions::OptionDisplayGrid);
         w.RepaintDesignSurface();
     }},
    {1, "SnapToGrid1", "Snap To Grid", "",
     [](TMainForm& w, TMenuItem& i) {
         w.SwitchOption(i, &TDesignOptions::OptionSnaptoGrid);
         w.ApplyResizerOptions();
     }},
    {1, "KeepInForm1", "Keep In Page", "",
     [](TMainForm& w, TMenuItem& i) {
         w.SwitchOption(i, &TDesignOptions::OptionKeepInForm);
         w.ApplyResizerOptions();
     }},
    {1, "DesignSound1", "Design Sound", "",
     [](TMainForm& w, TMenuItem& i) { w.SetDesignSound(w.SwitchOption(i, &TDesignOptions::OptionDesignSound)); }},
    {1, "DesignHint1", "Design Hint", "",
     [](TMainForm& w, TMenuItem& i) {
         w.SwitchOption(i, &TDesignOptions::OptionDesignHint);
         w.ApplyDesignHint();
     }},
    {1, "N4", "-"},
    {1, "GridSize1", "Grid Size", "", [](TMainForm& w, TMenuItem&) { w.GridSize1Click(); }},
    {1, "GridColor1", "Grid Color", "", [](TMainForm& w, TMenuItem&) { w.GridColor1Click(); }},
    {1, "BackColor1", "Back Color", "", [](TMainForm& w, TMenuItem&) { w.BackColor1Click(); }},
    {1, "DesignColor1", "Design Color", "", [](TMainForm& w, TMenuItem&) { w.DesignColor1Click(); }},

    {0, "Tools1", "&Tools"},
    {1, "PageGroup1", "Page Templates Group..."},
    {1, "CreateNewLibPage1", "Insert Object Template Group..."},
    {1, "DeleteLibPage1", "Delete Object Template Group..."},
    {1, "N5", "-"},
    {1, "Add1", "Add Page BackImage To Current Object Template Group"},
    {1, "SaveObjectToLib1", "Add Selected Object To Current Object Template Group"},
    {1, "DeleteTemplateItem1", "Delete Current Template Group Item"},

    {0, "Help1", "&Help"},
    {1, "HelpContents1", "Pelldrin &Help", "", [](TMainForm& w, TMenuItem&) { w.HelpContents1Click(); }},
    {1, "echnicSupport1", "Technic Support", "", [](TMainForm&, TMenuItem&) { SendEmail(kSupportAddress, kHelpLinkNotice); }},
    {1, "HomePage1", "&Home Page", "", [](TMainForm&, TMenuItem&) { VisitWebsite(kMakerHomePage, kHelpLinkNotice); }},
    {1, "Whatsnew1", "What's new", "", [](TMainForm& w, TMenuItem&) { w.Whatsnew1Click(); }},
    {1, "About1", "A&bout", "", [](TMainForm& w, TMenuItem&) { w.About1Click(); }},
};

// The pop-up menus' items are the main menu's under their own number: the name's last digit.
AnsiString CopyName(const AnsiString& name, char number) { return name.substr(0, name.size() - 1) + number; }

std::vector<TMenuItem*> SubItems(const TMenuItem& item)
{
    std::vector<TMenuItem*> items;
    for (int i = 0; i < item.Count(); ++i)
        items.push_back(item.Items(i));
    return items;
}

}  // namespace

TMenuItem* TMainForm::AddItem(TMenuItem& parent, const AnsiString& name, const AnsiString& caption,
                              const AnsiString& shortCut)
{
    auto* item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    if (!shortCut.empty())
        item->SetShortCut(shortCut);
    parent.Add(item);
    return item;
}

void TMainForm::CopyMenuItem(TMenuItem& parent, TMenuItem& source, char number)
{
    // No shortcut: a key belongs to the main menu alone, or Qt finds it ambiguous and runs neither.
    TMenuItem* copy = AddItem(parent, CopyName(source.Name(), number), source.Caption());
    copy->OnClick = [&source](TComponent*) { source.Click(); };
    for (int i = 0; i < source.Count(); ++i)
        CopyMenuItem(*copy, *source.Items(i), number);
}

void TMainForm::BuildMenus()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    std::vector<TMenuItem*> parents{&MainMenu1->Items()};
    for (const TMenuEntry& entry : kMainMenu) {
        parents.resize(size_t(entry.Depth) + 1);
        TMenuItem* item = AddItem(*parents.back(), entry.Name, entry.Caption, entry.ShortCut);
        item->SetVisible(!(entry.Flags & mfHidden));
        item->SetChecked(entry.Flags & mfChecked);
        if (auto handler = entry.Handler)
            item->OnClick = [this, item, handler](TComponent*) { handler(*this, *item); };
        parents.push_back(item);
    }

    // The design page's menu: the Edit menu's commands from Start Action to Select All.
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    for (TMenuItem* item : SubItems(*FindMenuItem("Edit1"))) {
        CopyMenuItem(PopupMenu1->Items(), *item, '1');
        if (item->Name() == "SelectAll2")
            break;
    }
    // Its Lock caption is a blank shorter than the Edit menu's.
    FindMenuItem("Lock1")->SetCaption("Lock                Ctrl+L");
    PopupMenu1->OnPopup = [this](TComponent*) { RefreshDesignState(); };

    // The Align and Size tool buttons' drop-downs, the template list's and the page tabs' menus.
    auto popup = [this](const char* name, std::vector<TMenuItem*> items, char number) {
        auto* menu = new TPopupMenu(this);
        menu->SetName(name);
        for (TMenuItem* item : items)
            CopyMenuItem(menu->Items(), *item, number);
        return menu;
    };
    PopupMenu3 = popup("PopupMenu3", SubItems(*FindMenuItem("Align2")), '3');
    PopupMenu2 = popup("PopupMenu2", SubItems(*FindMenuItem("Size2")), '3');
    PopupMenu4 = popup("PopupMenu4", {FindMenuItem("DeleteTemplateItem1")}, '2');
    PopupMenu5 = popup("PopupMenu5",
                       {FindMenuItem("AddPage1"), FindMenuItem("DeletePage1"), FindMenuItem("CloneCurrentPage1")}, '2');

    MainMenu1->AttachTo(this);
}

void TMainForm::SwitchView(TMenuItem& item, std::initializer_list<TControl*> targets)
{
    item.SetChecked(!item.Checked());
    for (TControl* target : targets)
        target->SetVisible(item.Checked());
}

}  // namespace designer
