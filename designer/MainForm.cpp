// The main window's components and menus, and the handlers that belong to the window itself.
#include "designer/MainForm.h"

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/PropBuilders.h"
#include "classlib/Screen.h"
#include "classlib/ScrollBox.h"
#include "classlib/Splitter.h"
#include "classlib/StatusBar.h"
#include "classlib/StdControls.h"
#include "classlib/StdImage.h"
#include "classlib/StdLabel.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "classlib/Timer.h"
#include "classlib/ToolBar.h"
#include "designer/InspectorView.h"
#include "platform/Shell.h"
#include "project/BuildOutput.h"
#include "project/ExePatch.h"
#include "project/FileHelpers.h"
#include "project/OpenProject.h"

namespace designer {

const std::vector<TInsertTool> kInsertTools = {
    {"ToolButton_Select", "Select", okNone},
    {"ToolButton_Label", "Add Label", okLabel},
    {"ToolButton_Button", "Add Button", okButton},
    {"ToolButton_ImageButton", "Add ImageButton", okImageButton},
    {"ToolButton_Image", "Add Image", okImage},
    {"ToolButton_Bevel", "Add Bevel", okBevel},
    {"ToolButton_ALabel", "Add ALabel", okALabel},
    {"ToolButton_Link", "Add ALinkLabel", okALinkLabel},
    {"ToolButton_Text", "Add Text", okText},
    {"ToolButton_ScrollText", "Add ScrollText", okScrollText},
    {"ToolButton_ListBox", "Add ListBox", okListBox},
    {"ToolButton_DropDownList", "Add DropDownList", okDropDownList},
    {"ToolButton_Memo", "Add Memo", okMemo},
    {"ToolButton_RichTextBox", "Add RichText", okRichText},
    {"ToolButton_Flash", "Add Flash", okFlash},
    {"ToolButton_Browser", "Add Browser", okBrowser},
    {"ToolButton_AVI", "Add AVI", okAvi},
    {"ToolButton_MediaPlayer", "Add MediaPlayer", okMediaPlayer},
    {"ToolButton_SlideShow", "Add Slide Show", okSlideShow},
    {"ToolButton_Edit", "Add Edit", okEdit},
    {"ToolButton_RadioButton", "Add RadioButton", okRadioButton},
    {"ToolButton_CheckBox", "Add CheckBox", okCheckBox},
};

// The maker's support and home addresses that the Help menu opens.
constexpr char kSupportMail[] = "support@pelldrin.example";
constexpr char kHomePage[] = "https://www.pelldrin.example/";

bool HasInstallSwitch(const std::vector<AnsiString>& arguments)
{
    for (const AnsiString& argument : arguments)
        if (LowerCase(argument) == kInstallSwitch)
            return true;
    return false;
}

const TPropTable& TMainForm::StaticProps()
{
    static const TPropTable table(&TForm::StaticProps());
    return table;
}

TComponent* TMainForm::FindNamed(const AnsiString& name) const
{
    if (TComponent* own = FindComponent(name))
        return own;
    return FindMenuItem(name);
}

TMenuItem* TMainForm::FindMenuItem(const AnsiString& name) const
{
    for (const TMenu* menu : {static_cast<const TMenu*>(MainMenu1), static_cast<const TMenu*>(PopupMenu1),
                              static_cast<const TMenu*>(PopupMenu2), static_cast<const TMenu*>(PopupMenu3),
                              static_cast<const TMenu*>(PopupMenu4), static_cast<const TMenu*>(PopupMenu5)})
        if (menu)
            if (TMenuItem* item = menu->Find(name))
                return item;
    return nullptr;
}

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

// ---------------------------------------------------------------- layout

void TMainForm::BuildMenus()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    TMenuItem& top = MainMenu1->Items();

    TMenuItem* file = AddItem(top, "File1", "&File");
    AddItem(*file, "New2", "New Project...", "Ctrl+N");
    AddItem(*file, "Projectoption1", "Project Options");
    AddItem(*file, "Open2", "Open...", "Ctrl+O");
    AddItem(*file, "Reopen1", "Reopen");
    AddItem(*file, "N1", "-");
    AddItem(*file, "Save2", "Save Normal", "Ctrl+S");
    AddItem(*file, "SaveRun", "Save Normal and Run...", "Ctrl+T");
    AddItem(*file, "SaveExecutable1", "Save Single Executable", "Ctrl+M");
    AddItem(*file, "SaveSingleExecutableandRun1", "Save Single Executable and Run...");
    AddItem(*file, "N2", "-");
    AddItem(*file, "CDIcon1", "CD Icon...");
    AddItem(*file, "ExeFilesSetting1", "Executable File Infomation");
    AddItem(*file, "Publish1", "Publish CD");
    AddItem(*file, "N3", "-");
    AddItem(*file, "Exit1", "Exit", "Ctrl+E");
    AddItem(*file, "Template1", "Template")->SetVisible(false);

    // The edit commands: the Edit menu, and the same items again on the design page's pop-up menu.
    auto editItems = [this](TMenuItem& menu, const AnsiString& suffix, const AnsiString& lockCaption) {
        AddItem(menu, "StartAction" + suffix, "&Start Action");
        AddItem(menu, "ClickAction" + suffix, "&Click Action");
        TMenuItem* align = AddItem(menu, "Align" + suffix, "Align");
        AddItem(*align, "AligntoGrid" + suffix, "Align to Grid");
        AddItem(*align, "AlignLeft" + suffix, "Align Left");
        AddItem(*align, "AlignCenter" + suffix, "Align Center");
        AddItem(*align, "AlignRight" + suffix, "Align Right");
        AddItem(*align, "AlignTop" + suffix, "Align Top");
        AddItem(*align, "AlignMiddle" + suffix, "Align Middle");
        AddItem(*align, "AlignBottom" + suffix, "Align Bottom");
        TMenuItem* size = AddItem(menu, "Size" + suffix, "Size");
        AddItem(*size, "WidthSizetoSmallest" + suffix, "Width Size to Smallest");
        AddItem(*size, "WidthSizetoLargest" + suffix, "Width Size to Largest");
        AddItem(*size, "HeightSizetoSmallest" + suffix, "Height Size to Smallest");
        AddItem(*size, "HeightSizetoLargest" + suffix, "Height Size to largest");
        AddItem(*size, "WidthSizetoValue" + suffix, "Width Size to Value");
        AddItem(*size, "HeightSizetoValue" + suffix, "Height Size to  Value");
        AddItem(menu, "Copy" + suffix, "Copy                Ctrl+C");
        AddItem(menu, "Paste" + suffix, "Paste               Ctrl+V");
        AddItem(menu, "Delete" + suffix, "Delete              Del");
        AddItem(menu, "Clear" + suffix, "Clear");
        AddItem(menu, "BringtoFront" + suffix, "Bring to Front");
        AddItem(menu, "SendtoBack" + suffix, "Send to Back");
        AddItem(menu, "Lock" + suffix, lockCaption);
        AddItem(menu, "Clone" + suffix, "Clone               Ctrl+N");
        AddItem(menu, "SelectAll" + suffix, "Select All");
    };
    TMenuItem* edit = AddItem(top, "Edit1", "&Edit");
    editItems(*edit, "2", "Lock                 Ctrl+L");
    for (const char* hidden : {"CtrlLeft", "CtrlRight", "CtrlDown", "CtrlUp", "ShiftLeft", "ShiftRight",
                               "ShiftDown", "ShiftUp"})
        AddItem(*edit, hidden, hidden)->SetVisible(false);

    TMenuItem* page = AddItem(top, "Page1", "&Page");
    AddItem(*page, "AddPage1", "Add Page");
    AddItem(*page, "DeletePage1", "Delete Current Page");
    AddItem(*page, "CloneCurrentPage1", "Clone Current Page");
    AddItem(*page, "PreviewPage2", "Preview Page...", "Ctrl+R");
    AddItem(*page, "GetPage1", "Load From Template...");

    TMenuItem* view = AddItem(top, "View1", "&View");
    for (auto [name, caption] : {std::pair{"Toolbar", "Toolbar"}, {"Objects2", "Objects"}, {"Statusbar2", "Statusbar"},
                                 {"PropertyEditor1", "Property Editor"}, {"ObjectTemplates1", "Object Templates"}})
        AddItem(*view, name, caption)->SetChecked(true);

    TMenuItem* option = AddItem(top, "Option1", "&Option");
    AddItem(*option, "DisplayGrid1", "Display Grid");
    AddItem(*option, "SnapToGrid1", "Snap To Grid");
    AddItem(*option, "KeepInForm1", "Keep In Page");
    AddItem(*option, "DesignSound1", "Design Sound");
    AddItem(*option, "DesignHint1", "Design Hint");
    AddItem(*option, "N4", "-");
    AddItem(*option, "GridSize1", "Grid Size");
    AddItem(*option, "GridColor1", "Grid Color");
    AddItem(*option, "BackColor1", "Back Color");
    AddItem(*option, "DesignColor1", "Design Color");

    TMenuItem* tools = AddItem(top, "Tools1", "&Tools");
    AddItem(*tools, "PageGroup1", "Page Templates Group...");
    AddItem(*tools, "CreateNewLibPage1", "Insert Object Template Group...");
    AddItem(*tools, "DeleteLibPage1", "Delete Object Template Group...");
    AddItem(*tools, "Add1", "Add Page BackImage To Current Object Template Group");
    AddItem(*tools, "SaveObjectToLib1", "Add Selected Object To Current Object Template Group");
    AddItem(*tools, "DeleteTemplateItem1", "Delete Current Template Group Item");

    TMenuItem* help = AddItem(top, "Help1", "&Help");
    AddItem(*help, "HelpContents1", "Pelldrin &Help");
    AddItem(*help, "echnicSupport1", "Technic Support");
    AddItem(*help, "HomePage1", "&Home Page");
    AddItem(*help, "Whatsnew1", "What's new");
    AddItem(*help, "About1", "A&bout");

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    editItems(PopupMenu1->Items(), "1", "Lock                Ctrl+L");
    PopupMenu1->OnPopup = [this](TComponent*) { RefreshDesignState(); };

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->SetName("PopupMenu3");
    for (const char* name : {"AligntoGrid3", "AlignLeft3", "AlignCenter3", "AlignRight3", "AlignTop3", "AlignMiddle3",
                             "AlignBottom3"})
        AddItem(PopupMenu3->Items(), name, FindMenuItem(AnsiString(name).substr(0, strlen(name) - 1) + "2")->Caption());
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->SetName("PopupMenu2");
    for (const char* name : {"WidthSizetoSmallest3", "WidthSizetoLargest3", "HeightSizetoSmallest3",
                             "HeightSizetoLargest3", "WidthSizetoValue3", "HeightSizetoValue3"})
        AddItem(PopupMenu2->Items(), name, FindMenuItem(AnsiString(name).substr(0, strlen(name) - 1) + "2")->Caption());

    PopupMenu4 = new TPopupMenu(this);
    PopupMenu4->SetName("PopupMenu4");
    AddItem(PopupMenu4->Items(), "DeleteTemplateItem2", "Delete Current Template Group Item");

    PopupMenu5 = new TPopupMenu(this);
    PopupMenu5->SetName("PopupMenu5");
    AddItem(PopupMenu5->Items(), "AddPage2", "Add Page");
    AddItem(PopupMenu5->Items(), "DeletePage2", "Delete Current Page");
    AddItem(PopupMenu5->Items(), "CloneCurrentPage2", "Clone Current Page");

    MainMenu1->AttachTo(this);
}

void TMainForm::BuildToolBars()
{
    ToolBar2 = new TToolBar(this);
    ToolBar2->SetName("ToolBar2");
    ToolBar2->SetParent(this);
    ToolBar2->SetFlat(true);
    ToolBar2->SetButtonWidth(39);
    ToolBar2->SetButtonHeight(30);
    ToolBar2->SetShowHint(true);
    auto command = [this](const AnsiString& name, const AnsiString& caption, const AnsiString& hint,
                          TToolButtonStyle style = tbsButton) {
        auto* button = new TToolButton(this);
        button->SetName(name);
        button->SetCaption(caption);
        button->SetHint(hint);
        button->SetStyle(style);
        button->SetParent(ToolBar2);
        return button;
    };
    command("ToolButton_New", "New", "New Project...");
    command("ToolButton_Open", "Open", "Open...");
    command("ToolButton_Save", "Save", "Save Normal");
    command("ToolButton_SaveRun", "Run", "Save Normal and Run...");
    command("ToolButton_SaveExe", "Exe", "Save Single Executable");
    command("ToolButton1", "", "", tbsSeparator);
    command("ToolButton_AddPage", "Add", "Add Page");
    command("ToolButton_DeletePage", "Del", "Delete Page");
    command("ToolButton_ClonePage", "Clone", "Clone Current Page");
    command("ToolButton_PreviewPage", "View", "Preview Page");
    command("ToolButton_GetPage", "Tmpl", "Load From Template...");
    command("ToolButton2", "", "", tbsSeparator);
    command("ToolButton_Copy", "Copy", "Copy");
    command("ToolButton_Paste", "Paste", "Paste");
    command("ToolButton_Delete", "Del", "Delete");
    command("ToolButton_Lock", "Lock", "Lock", tbsCheck);
    command("ToolButton_Align", "Align", "Align", tbsDropDown)->SetDropdownMenu(PopupMenu3);
    command("ToolButton_Size", "Size", "Size", tbsDropDown)->SetDropdownMenu(PopupMenu2);
    command("ToolButton3", "", "", tbsSeparator);
    Image2 = new TImage(this);
    Image2->SetName("Image2");
    Image2->SetHint("CD Icon");
    Image2->SetBounds(0, 0, 32, 30);
    Image2->SetCenter(true);
    Image2->SetParent(ToolBar2);
    ToolButton16 = command("ToolButton16", "Exit", "Exit");
    Panel7 = new TPanel(this);
    Panel7->SetName("Panel7");
    Panel7->SetBevelOuter(bvNone);
    Panel7->SetCaption("");
    Panel7->SetBounds(0, 0, 10, 30);
    Panel7->SetParent(ToolBar2);
    ToolBar2->ArrangeButtons();

    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetTop(ToolBar2->Top() + ToolBar2->Height());
    ToolBar1->SetButtonWidth(31);
    ToolBar1->SetButtonHeight(30);
    ToolBar1->SetShowHint(true);
    for (const TInsertTool& tool : kInsertTools) {
        auto* button = new TToolButton(this);
        button->SetName(tool.Name);
        button->SetHint(tool.Hint);
        button->SetCaption(tool.Kind == okNone ? AnsiString("Select") : AnsiString(tool.Hint).substr(4));
        button->SetStyle(tbsCheck);
        button->SetGrouped(true);
        button->SetParent(ToolBar1);
        const TObjectKind kind = tool.Kind;
        button->OnClick = [this, kind](TComponent*) { InsertToolClick(kind); };
        insertButtons_.push_back(button);
    }
    insertButtons_.front()->SetDown(true);
}

void TMainForm::InsertToolClick(TObjectKind kind)
{
    session_->InsertObjectKind = kind;
    for (size_t i = 0; i < kInsertTools.size(); ++i)
        if (kInsertTools[i].Kind == kind)
            insertButtons_[i]->SetDown(true);
}

void TMainForm::BuildPanels()
{
    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetCaption("");
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetBounds(0, 0, 265, 400);
    Panel2->SetAlign(alLeft);
    Panel2->SetParent(this);
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName("ComboBox1");
    ComboBox1->SetStyle(csOwnerDrawFixed);
    ComboBox1->SetDropDownCount(16);
    ComboBox1->SetItemHeight(17);
    ComboBox1->SetAlign(alTop);
    ComboBox1->SetParent(Panel2);
    ValueEdit = new TPanel(this);
    ValueEdit->SetName("ValueEdit");
    ValueEdit->SetCaption("");
    ValueEdit->SetBevelOuter(bvLowered);
    ValueEdit->SetColor(clWindow);
    ValueEdit->SetAlign(alClient);
    ValueEdit->SetParent(Panel2);
    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetCaption("Multi - Selected");
    Label1->SetBounds(8, 40, 120, 13);
    Label1->SetVisible(false);
    Label1->SetParent(Panel2);
    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetLeft(Panel2->Width());
    Splitter1->SetParent(this);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->AddPanel(201);
    StatusBar1->AddPanel(200);
    StatusBar1->SetParent(this);

    Panel5 = new TPanel(this);
    Panel5->SetName("Panel5");
    Panel5->SetCaption("");
    Panel5->SetBevelOuter(bvNone);
    Panel5->SetBounds(0, 0, 400, 125);
    Panel5->SetAlign(alBottom);
    Panel5->SetParent(this);
    PageControl2 = new TPageControl(this);
    PageControl2->SetName("PageControl2");
    PageControl2->SetAlign(alClient);
    PageControl2->SetParent(Panel5);
    ScrollBox4 = new TScrollBox(this);
    ScrollBox4->SetName("ScrollBox4");
    ScrollBox4->SetColor(clWindow);
    ScrollBox4->SetAlign(alClient);
    ScrollBox4->SetVisible(false);
    ScrollBox4->SetParent(PageControl2);
    Splitter3 = new TSplitter(this);
    Splitter3->SetName("Splitter3");
    Splitter3->SetAlign(alBottom);
    Splitter3->SetBounds(0, 0, 400, 3);
    Splitter3->SetTop(Panel5->Top() - 3);
    Splitter3->SetParent(this);

    PageControl1 = new TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetAlign(alClient);
    PageControl1->SetPopupMenu(PopupMenu5);
    PageControl1->SetParent(this);
    PageControl1->OnChange = [this](TComponent*) { PageControl1Change(); };

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetColor(session_->Options().OptionBackColor);
    ScrollBox1->SetAlign(alClient);
    ScrollBox1->SetVisible(false);
    ScrollBox1->SetParent(this);
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetBounds(0, 0, 10, 10);
    Image1->SetParent(ScrollBox1);
    ScrollBox6 = new TScrollBox(this);
    ScrollBox6->SetName("ScrollBox6");
    ScrollBox6->SetAutoScroll(false);
    ScrollBox6->SetParentColor(true);
    ScrollBox6->SetBounds(0, 0, 10, 10);
    ScrollBox6->SetParent(ScrollBox1);
    Image5 = new TImage(this);
    Image5->SetName("Image5");
    Image5->SetVisible(false);
    Image5->SetParent(ScrollBox6);

    OffscreenEdit = new TEdit(this);
    OffscreenEdit->SetName("OffscreenEdit");
    OffscreenEdit->SetBounds(-200, -200, 20, 20);
    OffscreenEdit->SetParent(this);
}

// ---------------------------------------------------------------- menus wired here

void TMainForm::WireFileMenu()
{
    TDesignerSession& s = *session_;
    auto on = [this](const char* name, std::function<void()> fn) {
        FindMenuItem(name)->OnClick = [fn](TComponent*) { fn(); };
    };
    on("New2", [&s] { New2Click(s); });
    on("Open2", [&s] { Open2Click(s); });
    on("Save2", [&s] { Save2Click(s); });
    on("SaveRun", [&s] { SaveRunClick(s); });
    on("SaveExecutable1", [&s] { SaveExecutable1Click(s); });
    on("SaveSingleExecutableandRun1", [&s] { SaveSingleExecutableandRun1Click(s); });
    on("CDIcon1", [&s] { CDIcon1Click(s); });
    on("ExeFilesSetting1", [&s] { ExeFilesSetting1Click(s); });
    on("Exit1", [this] { Exit1Click(); });
    auto button = [this](const char* name, const char* item) {
        static_cast<TToolButton*>(FindComponent(name))->OnClick = [this, item](TComponent*) {
            FindMenuItem(item)->Click();
        };
    };
    button("ToolButton_New", "New2");
    button("ToolButton_Open", "Open2");
    button("ToolButton_Save", "Save2");
    button("ToolButton_SaveRun", "SaveRun");
    button("ToolButton_SaveExe", "SaveExecutable1");
    button("ToolButton16", "Exit1");
}

void TMainForm::SetViewTarget(TMenuItem& item, std::vector<TControl*> targets)
{
    item.OnClick = [&item, targets](TComponent*) {
        item.SetChecked(!item.Checked());
        for (TControl* target : targets)
            target->SetVisible(item.Checked());
    };
}

void TMainForm::WireViewMenu()
{
    SetViewTarget(*FindMenuItem("Toolbar"), {ToolBar2});
    SetViewTarget(*FindMenuItem("Objects2"), {ToolBar1});
    SetViewTarget(*FindMenuItem("Statusbar2"), {StatusBar1});
    SetViewTarget(*FindMenuItem("PropertyEditor1"), {Panel2});
    SetViewTarget(*FindMenuItem("ObjectTemplates1"), {Panel5, Splitter3});
}

void TMainForm::WireHelpMenu()
{
    FindMenuItem("HelpContents1")->OnClick = [this](TComponent*) {
        platform::Shell().Open(session_->AppFolder() + "\\help.chm", "", "");
    };
    FindMenuItem("echnicSupport1")->OnClick = [](TComponent*) { platform::Shell().Mail(kSupportMail); };
    FindMenuItem("HomePage1")->OnClick = [](TComponent*) { platform::Shell().OpenUrl(kHomePage); };
}

// ---------------------------------------------------------------- creation

TMainForm::TMainForm(TComponent* owner, std::unique_ptr<TDesignerSession> session, std::vector<AnsiString> arguments)
    : TForm(owner), session_(std::move(session)), arguments_(std::move(arguments))
{
    session_->SetWindow(this);
    // Background-picture templates and stored page pictures name the plain picture class.
    RegisterClass(ComponentClassOf<TImage>());
    SetName("MainForm");
    SetCaption("Pelldrin");
    SetKeyPreview(true);
    BuildMenus();
    BuildToolBars();
    BuildPanels();
    Timer2 = new TTimer(this);
    Timer2->SetName("Timer2");
    Timer2->SetInterval(100);
    Timer2->SetEnabled(false);
    Timer2->SetOnTimer([this](TComponent*) { Timer2Timer(); });
    WireFileMenu();
    WireViewMenu();
    WireHelpMenu();
    WirePageMenu();
    WireOptionMenu();
    CreateDialogs();
    if (HasInstallSwitch(arguments_))
        return;  // install mode: only the template converter runs
    session_->InspectorRow = 1;
    session_->InspectorCol = 0;
    // The working folder is emptied only by the designer that holds the folder's lock: a second
    // designer started from the same folder must not take the first one's working copies.
    if (session_->ClaimWorkFolder()) {
        DeleteFolderTree(session_->WorkFolder());
        ForceFolder(session_->WorkFolder());
    }
    LoadSettings();
    SetBounds(0, 0, Screen().Width(), Screen().Height() - 29);
}

TMainForm::~TMainForm()
{
    session_->ForgetPageObjects();
    // The design forms are freed while this is still the main window: they tell it they go.
    for (auto& page : session_->PageList())
        delete page->Form.data();
    session_->SetWindow(nullptr);
}

void TMainForm::SetInspector(IInspectorView* inspector)
{
    inspector_ = inspector;
    if (QWidget* grid = inspector ? inspector->Grid() : nullptr) {
        grid->setParent(ValueEdit);
        grid->setGeometry(0, 0, ValueEdit->Width(), ValueEdit->Height());
        grid->show();
    }
}

void TMainForm::Exit1Click() { Close(); }

void TMainForm::FormResize()
{
    if (!ToolButton16 || !Panel7)
        return;
    const int right = ToolButton16->Left() + ToolButton16->Width() + 10;
    Panel7->SetBounds(right, Panel7->Top(), Width() - right, Panel7->Height());
}

void TMainForm::Resize()
{
    AlignControls();  // the command bar takes its width first, then the filler follows the Exit button
    FormResize();
    TForm::Resize();
}

void TMainForm::FocusOffscreenEdit() { OffscreenEdit->setFocus(); }

}  // namespace designer
