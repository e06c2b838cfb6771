// The main window's components and menus, and the handlers that belong to the window itself.
#include "designer/MainForm.h"

#include <QComboBox>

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
#include "designer/ApplicationIcon.h"
#include "designer/CDIconImage.h"
#include "designer/InspectorView.h"
#include "designer/ToolGlyphs.h"
#include "project/FileHelpers.h"

namespace designer {

// The order of this table is the order of ToolBar1's buttons and of insertButtons_;
// InsertToolClick relies on the two sharing the same index. Each kind appears exactly once.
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

// Only the argument is lower-cased before the comparison, and the first match ends the scan.
bool HasInstallSwitch(const std::vector<AnsiString>& arguments)
{
    for (const AnsiString& argument : arguments)
        if (LowerCase(argument) == kInstallSwitch)
            return true;
    return false;
}

const TPropTable& TMainForm::StaticProps()
{
    // Built once, on first call, and chained to TForm's table so inherited properties are still
    // found.
    static const TPropTable table(&TForm::StaticProps());
    return table;
}

TComponent* TMainForm::FindNamed(const AnsiString& name) const
{
    // The window's own components are searched before menu items, so a component shadows a menu
    // item of the same name.
    if (TComponent* own = FindComponent(name))
        return own;
    return FindMenuItem(name);
}

TMenuItem* TMainForm::FindMenuItem(const AnsiString& name) const
{
    // Menus are searched in this order, main menu first. Menus not yet built are skipped, and the
    // first item found wins.
    for (const TMenu* menu : {static_cast<const TMenu*>(MainMenu1), static_cast<const TMenu*>(PopupMenu1),
                              static_cast<const TMenu*>(PopupMenu2), static_cast<const TMenu*>(PopupMenu3),
                              static_cast<const TMenu*>(PopupMenu4), static_cast<const TMenu*>(PopupMenu5)})
        if (menu)
            if (TMenuItem* item = menu->Find(name))
                return item;
    return nullptr;
}

// ---------------------------------------------------------------- layout

namespace {

// The button shows its picture in place of its caption; the hint keeps the command's name.
void ShowGlyph(TToolButton& button)
{
    const QImage glyph = ToolGlyph(button.Name());
    // A button with no glyph keeps showing its caption.
    if (!glyph.isNull())
        button.Glyph().SetImage(glyph);
}

}  // namespace

void TMainForm::BuildToolBars()
{
    ToolBar2 = new TToolBar(this);
    ToolBar2->SetName("ToolBar2");
    ToolBar2->SetParent(this);
    ToolBar2->SetFlat(true);
    ToolBar2->SetButtonWidth(39);
    ToolBar2->SetButtonHeight(30);
    ToolBar2->SetShowHint(true);
    // A command button runs its menu item, so that whoever plugs a command into the item plugs it
    // into the button too; the edit buttons are plugged by the design commands themselves.
    struct TCommandButton {
        const char* Name;
        const char* Caption;
        const char* Hint;
        const char* MenuItem;
        TToolButtonStyle Style = tbsButton;
    };
    static const TCommandButton kCommandButtons[] = {
        {"ToolButton_New", "New", "New Project...", "New2"},
        {"ToolButton_Open", "Open", "Open...", "Open2"},
        {"ToolButton_Save", "Save", "Save Normal", "Save2"},
        {"ToolButton_SaveRun", "Run", "Save Normal and Run...", "SaveRun"},
        {"ToolButton_SaveExe", "Exe", "Save Single Executable", "SaveExecutable1"},
        {"ToolButton_SaveExeRun", "ExeRun", "Save Single Executable and Run...", "SaveSingleExecutableandRun1"},
        {"ToolButton1", "", "", nullptr, tbsSeparator},
        {"ToolButton_AddPage", "Add", "Add Page", "AddPage1"},
        {"ToolButton_DeletePage", "Del", "Delete Page", "DeletePage1"},
        {"ToolButton_ClonePage", "Clone", "Clone Current Page", "CloneCurrentPage1"},
        {"ToolButton_PreviewPage", "View", "Preview Page", "PreviewPage2"},
        {"ToolButton_GetPage", "Tmpl", "Load From Template...", "GetPage1"},
        {"ToolButton2", "", "", nullptr, tbsSeparator},
        {"ToolButton_Copy", "Copy", "Copy", nullptr},
        {"ToolButton_Paste", "Paste", "Paste", nullptr},
        {"ToolButton_Delete", "Del", "Delete", nullptr},
        {"ToolButton_Lock", "Lock", "Lock", nullptr, tbsCheck},
        {"ToolButton_Align", "Align", "Align", nullptr, tbsDropDown},
        {"ToolButton_Size", "Size", "Size", nullptr, tbsDropDown},
        {"ToolButton3", "", "", nullptr, tbsSeparator},
        {"ToolButton16", "Exit", "Exit", "Exit1"},  // after the CD icon
    };
    for (const TCommandButton& entry : kCommandButtons) {
        // The CD icon is parented just before the Exit button, so it sits between the last
        // separator and Exit on the bar.
        if (std::string_view(entry.Name) == "ToolButton16") {  // the CD icon stands before Exit
            Image2 = new TCDIconImage(this, session_->DesignerIconFile());
            Image2->SetName("Image2");
            Image2->SetHint("CD Icon");
            Image2->SetBounds(0, 0, 32, 30);
            Image2->SetCenter(true);
            Image2->SetParent(ToolBar2);
        }
        auto* button = new TToolButton(this);
        button->SetName(entry.Name);
        button->SetCaption(entry.Caption);
        button->SetHint(entry.Hint);
        button->SetStyle(entry.Style);
        ShowGlyph(*button);
        button->SetParent(ToolBar2);
        if (const char* item = entry.MenuItem)
            button->OnClick = [this, item](TComponent*) { FindMenuItem(item)->Click(); };
    }
    // Both casts expect the buttons made in the loop above; PopupMenu3 drops down from Align and
    // PopupMenu2 from Size.
    static_cast<TToolButton*>(FindComponent("ToolButton_Align"))->SetDropdownMenu(PopupMenu3);
    static_cast<TToolButton*>(FindComponent("ToolButton_Size"))->SetDropdownMenu(PopupMenu2);
    // Kept so that FormResize can stretch Panel7 from Exit's right edge.
    ToolButton16 = static_cast<TToolButton*>(FindComponent("ToolButton16"));
    Panel7 = new TPanel(this);
    Panel7->SetName("Panel7");
    Panel7->SetBevelOuter(bvNone);
    Panel7->SetCaption("");
    Panel7->SetBounds(0, 0, 10, 30);
    Panel7->SetParent(ToolBar2);
    // The buttons are laid out only after every child, the CD icon and filler included, has been
    // added.
    ToolBar2->ArrangeButtons();

    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    // The insert bar starts where the command bar ends.
    ToolBar1->SetTop(ToolBar2->Top() + ToolBar2->Height());
    ToolBar1->SetButtonWidth(31);
    ToolBar1->SetButtonHeight(30);
    ToolBar1->SetShowHint(true);
    for (const TInsertTool& tool : kInsertTools) {
        auto* button = new TToolButton(this);
        button->SetName(tool.Name);
        button->SetHint(tool.Hint);
        // The caption drops the first four characters of the hint, so "Add Label" becomes "Label";
        // the okNone entry is captioned "Select".
        button->SetCaption(tool.Kind == okNone ? AnsiString("Select") : AnsiString(tool.Hint).substr(4));
        button->SetStyle(tbsCheck);
        // Grouped check buttons keep at most one tool pressed at a time.
        button->SetGrouped(true);
        ShowGlyph(*button);
        button->SetParent(ToolBar1);
        const TObjectKind kind = tool.Kind;
        button->OnClick = [this, kind](TComponent*) { InsertToolClick(kind); };
        insertButtons_.push_back(button);
    }
    // The Select tool starts pressed, matching no object kind being chosen.
    insertButtons_.front()->SetDown(true);
}

void TMainForm::InsertToolClick(TObjectKind kind)
{
    // The kind is stored even if no button matches it; in that case no button's state changes.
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
    // The width of 265 is a minimum: SetInspector may widen the panel for its grid, but never
    // narrows it.
    Panel2->SetBounds(0, 0, 265, 400);
    Panel2->SetAlign(alLeft);
    Panel2->SetParent(this);
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName("ComboBox1");
    // Rows are drawn by the owner at a fixed height of 17, with up to 16 shown when dropped down.
    ComboBox1->SetStyle(csOwnerDrawFixed);
    ComboBox1->SetDropDownCount(16);
    ComboBox1->SetItemHeight(17);
    ComboBox1->SetAlign(alTop);
    ComboBox1->SetParent(Panel2);
    // Choosing an entry by mouse or by keyboard selects its object, or the page; the selector keeps
    // the keyboard (filling the rows gives it away), so the arrow keys go on choosing.
    ComboBox1->OnClick = [this](TComponent*) {
        SelectorClick();
        ComboBox1->ComboWidget()->setFocus(Qt::OtherFocusReason);
    };
    // The inspector's grid is later reparented into this panel and sized to fill it.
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
    // The splitter sits at Panel2's right edge, so dragging it resizes the left panel.
    Splitter1->SetLeft(Panel2->Width());
    Splitter1->SetParent(this);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    // Two status panels, 201 and 200 wide.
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
    // Panel5's top less the splitter's height of 3 puts the splitter directly above the template
    // panel.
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
    // The design area's colour comes from the options loaded with the session.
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
    // No autoscroll here, so the shadow box never shows scroll bars of its own.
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
    // Placed off-screen at −200, −200, so it can take the keyboard focus away from the design page
    // without being seen.
    OffscreenEdit->SetBounds(-200, -200, 20, 20);
    OffscreenEdit->SetParent(this);
}

// ---------------------------------------------------------------- creation

TMainForm::TMainForm(TComponent* owner, std::unique_ptr<TDesignerSession> session, std::vector<AnsiString> arguments)
    : TForm(owner), session_(std::move(session)), arguments_(std::move(arguments))
{
    // The session learns of its window first, since later steps may reach the window through it.
    session_->SetWindow(this);
    // The designer's icon on every window it opens, this one first.
    InstallApplicationIcon();
    // Background-picture templates and stored page pictures name the plain picture class.
    RegisterClass(ComponentClassOf<TImage>());
    SetName("MainForm");
    SetCaption("Pelldrin");
    SetKeyPreview(true);
    // Menus are built before the tool bars because the command buttons' drop-down menus and menu
    // lookups need them. Panels come after because PageControl1 takes PopupMenu5.
    BuildMenus();
    BuildToolBars();
    BuildPanels();
    Timer2 = new TTimer(this);
    Timer2->SetName("Timer2");
    // The timer ticks every 100 ms once enabled; it starts disabled.
    Timer2->SetInterval(100);
    Timer2->SetEnabled(false);
    Timer2->SetOnTimer([this](TComponent*) { Timer2Timer(); });
    CreateOptionForms();
    CreateDialogs();
    // In install mode the window is returned before the settings load and before its size is set.
    if (HasInstallSwitch(arguments_))
        return;  // install mode: only the template converter runs
    session_->InspectorRow = 1;
    session_->InspectorCol = 0;
    // The working folder is emptied only by the designer that holds the folder's lock: a second
    // designer started from the same folder must not take the first one's working copies.
    if (session_->ClaimWorkFolder() == TDesignerSession::TWorkClaim::Held) {
        // Deleting and recreating the folder leaves an empty working folder that still exists.
        DeleteFolderTree(session_->WorkFolder());
        ForceFolder(session_->WorkFolder());
    }
    LoadSettings();
    // The window covers the whole screen width, and its height less 29 pixels.
    SetBounds(0, 0, Screen().Width(), Screen().Height() - 29);
}

TMainForm::~TMainForm()
{
    // The page objects are forgotten before their forms are deleted, so the session holds no
    // references to freed controls.
    session_->ForgetPageObjects();
    // The design forms are freed while this is still the main window: they tell it they go.
    for (auto& page : session_->PageList())
        delete page->Form.data();
    // The window is cleared from the session last, after the forms that report to it are gone.
    session_->SetWindow(nullptr);
}

void TMainForm::SetInspector(IInspectorView* inspector)
{
    inspector_ = inspector;
    // A null inspector, or one without a grid, only records the pointer.
    if (QWidget* grid = inspector ? inspector->Grid() : nullptr) {
        // The left panel is wide enough for the grid to show names and values whole.
        if (inspector->PreferredWidth() > Panel2->Width())
            Panel2->SetWidth(inspector->PreferredWidth());
        grid->setParent(ValueEdit);
        // The grid fills ValueEdit as it is at the moment it is plugged in.
        grid->setGeometry(0, 0, ValueEdit->Width(), ValueEdit->Height());
        grid->show();
    }
}

void TMainForm::Exit1Click() { Close(); }

void TMainForm::FormResize()
{
    // Resize events can arrive before BuildToolBars has created these controls, so a missing one
    // skips the layout.
    if (!ToolButton16 || !Panel7)
        return;
    // For example, with Exit at left 700 and width 39, right is 749; in a 1024-wide window, Panel7
    // is then 275 wide.
    const int right = ToolButton16->Left() + ToolButton16->Width() + 10;
    Panel7->SetBounds(right, Panel7->Top(), Width() - right, Panel7->Height());
}

void TMainForm::Resize()
{
    AlignControls();  // the command bar takes its width first, then the filler follows the Exit button
    // The filler is placed only after the bars have been aligned, because it depends on Exit's
    // final position.
    FormResize();
    TForm::Resize();
}

// The focus goes to an edit the user cannot see, which takes it away from the design page.
void TMainForm::FocusOffscreenEdit() { OffscreenEdit->setFocus(); }

}  // namespace designer
