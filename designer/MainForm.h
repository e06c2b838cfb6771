#pragma once
// The designer's main window: menus, the command and insert tool bars, the object selector and
// the inspector's place on the left, the page tabs with the design area, the object template
// panel and the status bar. It owns the designer's state (DesignerSession.h) and carries out the
// window steps that saving, opening and building ask of it.
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "classlib/Forms.h"
#include "designer/DesignerSession.h"
#include "designer/EditFormHost.h"
#include "objects/DesignSite.h"
#include "player/Session.h"

class IInspectorView;
class TEditForm;
class TComboBox;
class TEdit;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TScrollBox;
class TSplitter;
class TStatusBar;
class TTabSheet;
class TSplashForm;
class TSavingForm;
class TSaveChangeForm;
class TInfoNewForm;
class TAboutForm;
class TExeFileForm;
class TGridForm;
class TDesignColorForm;
class TTimer;
class TToolBar;
class TToolButton;

namespace designer {

// The insert tool buttons of ToolBar1 in bar order: component name, hint, kind.
struct TInsertTool {
    const char* Name;
    const char* Hint;
    TObjectKind Kind;
};
extern const std::vector<TInsertTool> kInsertTools;

class TMainForm : public TForm, public TDesignSite, public TEditFormHost {
    DECLARE_PERSISTENT(TMainForm, TForm)
public:
    // FormCreate: `session` is the designer's state, owned by the window from here on; its
    // AppFolder is where the settings file and the working folder live.
    TMainForm(TComponent* owner, std::unique_ptr<TDesignerSession> session, std::vector<AnsiString> arguments = {});
    ~TMainForm() override;

    TDesignerSession& Session() { return *session_; }
    const std::vector<AnsiString>& Arguments() const { return arguments_; }

    // The component of that name among the window's own (menus, items, bars, buttons, panels).
    TComponent* FindNamed(const AnsiString& name) const;
    // The menu item of that component name in the main menu or a pop-up menu; nullptr if none.
    TMenuItem* FindMenuItem(const AnsiString& name) const;

    // ---- components other parts of the designer reach
    TMainMenu* MainMenu1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;  // the design page's
    TPopupMenu* PopupMenu2 = nullptr;  // the Size tool button's
    TPopupMenu* PopupMenu3 = nullptr;  // the Align tool button's
    TPopupMenu* PopupMenu4 = nullptr;  // the template list's
    TPopupMenu* PopupMenu5 = nullptr;  // the page tabs'
    TToolBar* ToolBar2 = nullptr;      // commands
    TToolBar* ToolBar1 = nullptr;      // insert tools
    TImage* Image2 = nullptr;          // the CD icon
    TToolButton* ToolButton16 = nullptr;  // Exit
    TPanel* Panel7 = nullptr;          // filler right of Exit
    TPanel* Panel2 = nullptr;          // left: selector and inspector
    TSplitter* Splitter1 = nullptr;
    TComboBox* ComboBox1 = nullptr;    // the object selector
    TPanel* ValueEdit = nullptr;       // the inspector's place until the inspector is plugged in
    TLabel* Label1 = nullptr;          // "Multi - Selected"
    TPanel* Panel5 = nullptr;          // bottom: object templates
    TSplitter* Splitter3 = nullptr;
    TPageControl* PageControl2 = nullptr;  // object template groups
    TScrollBox* ScrollBox4 = nullptr;      // holds ListView1
    TPageControl* PageControl1 = nullptr;  // page tabs
    TScrollBox* ScrollBox1 = nullptr;      // the design area
    TImage* Image1 = nullptr;              // the design area's background
    TScrollBox* ScrollBox6 = nullptr;      // holds the drop shadow
    TImage* Image5 = nullptr;              // the drop shadow
    TStatusBar* StatusBar1 = nullptr;
    TTimer* Timer2 = nullptr;
    TEdit* OffscreenEdit = nullptr;        // takes the focus away from the design page

    // ---- the small forms the main window shows
    TSplashForm* SplashForm = nullptr;
    TSavingForm* SavingForm = nullptr;
    TSaveChangeForm* SaveChangeForm = nullptr;
    TInfoNewForm* InfoNewForm = nullptr;
    TAboutForm* AboutForm = nullptr;
    TExeFileForm* ExeFileForm = nullptr;
    TGridForm* GridForm = nullptr;
    TDesignColorForm* DesignColorForm = nullptr;

    // ---- the Option menu's own steps
    // Inverts the item's check mark and sets the option to it; the new state.
    bool SwitchOption(TMenuItem& item, bool TDesignOptions::*option);
    // The current handles take the snapping and keep-in-page options.
    void ApplyResizerOptions();
    // "Grid Size": the dialog; on OK the grid steps, the current handles' grid and a repaint.
    void GridSize1Click();
    // "Grid Color" and "Back Color": the colour dialog; the design surface shows the result.
    void GridColor1Click();
    void BackColor1Click();
    // "Design Color": the handle colour dialog; the current handles take the result.
    void DesignColor1Click();
    // Every handle of the current page takes the design-hint option.
    void ApplyDesignHint();
    // The current page's design surface painted again with the current options.
    void RepaintDesignSurface();
    // Opens the help file beside the program; a missing file, or one nothing opens, is said.
    void HelpContents1Click();
    // "What's new": the box with AppFolder + "\Info.rtf", shown without waiting; nothing without
    // the file.
    void Whatsnew1Click();
    void About1Click();
    // A View item: inverts its check mark and shows or hides its targets with it.
    void SwitchView(TMenuItem& item, std::initializer_list<TControl*> targets);

    // ---- start-up and shut-down
    // Reads the settings file into the session and builds the Reopen menu.
    void LoadSettings();
    // The project of ProjectFolder again (its project file, else its single executable), else the
    // new-project wizard.
    void ReopenLastProject();
    // The CD icon image takes the project's icon file; a damaged one is reported and left out.
    void LoadCDIcon(const AnsiString& icon);
    void Timer2Timer();
    // Closing the project and the working folder, after the close query accepted.
    void FormClose();
    void Exit1Click();
    void FormResize();
    void RefreshDesignState() override;

    // The forms other parts of the designer build, plugged in by them: the splash shown modally
    // at start, the what's-new box at the start timer, and the enabling of the edit commands.
    std::function<void()> OnSplash;
    std::function<void()> OnWhatsNew;
    std::function<void()> OnUpdateEditCommands;

    // ---- TDesignSite, for the object factories and naming (the grid steps also for the page form)
    int DesignGridX() const override { return session_->GridX(); }
    int DesignGridY() const override { return session_->GridY(); }
    std::vector<TDesignPageView> DesignPages() const override;
    std::optional<AnsiString> CurrentPageName() const override;
    std::vector<TDesignHandle*> CurrentHandles() const override;
    void SetSelectorItems(const std::vector<AnsiString>& items) override;
    void AppendSelectorItems(const std::vector<AnsiString>& items) override;

    // ---- TEditFormHost, for the current page's design form
    bool OptionSnaptoGrid() const override { return session_->Options().OptionSnaptoGrid; }
    bool OptionKeepInForm() const override { return session_->Options().OptionKeepInForm; }
    bool OptionDesignSound() const override { return session_->Options().OptionDesignSound; }
    bool OptionDesignHint() const override { return session_->Options().OptionDesignHint; }
    bool OptionDisplayGrid() const override { return session_->Options().OptionDisplayGrid; }
    TColor OptionGridColor() const override { return session_->Options().OptionGridColor; }
    TDesignSite& DesignSite() override { return *this; }
    TPageList& PageList() override { return session_->PageList(); }
    A_CForm* CurrentPage() override { return session_->CurrentPage(); }
    int InsertObjectKind() const override { return session_->InsertObjectKind; }
    void ReleaseInsertTool() override;
    TResizer* CurrentResizer() const override { return session_->CurrentResizer; }
    void SetCurrentResizer(TResizer* resizer) override { session_->CurrentResizer = resizer; }
    TMover* CurrentMover() const override;
    void SetCurrentMover(TMover* mover) override;
    TComponent* InspectedItem() const override;
    void SetInspectedItem(TComponent* item) override;
    void SetChangingSelection(bool changing) override { session_->SetChangingSelection(changing); }
    void SetProjectModified(bool modified) override { session_->SetProjectModified(modified); }
    void ShowObjectProperties(TMover& mover) override;
    void ShowSelectionBounds() override;
    void ShowPageProperties(A_CForm& page) override;
    bool InspectorVisible() const override;
    void SetInspectorVisible(bool visible) override;
    int SelectorIndex() const override;
    void SetSelectorIndex(int index) override;
    int SelectorIndexOfObject(const AnsiString& componentName) const override;
    void SelectorClick() override;
    void SetStatusText(const AnsiString& text) override;
    void FocusDesignArea() override;
    void DeleteSelection() override;
    void RestackHandles() override;
    void DrawPageShadow(bool show) override;
    TWinControl* DesignArea() const override;
    TControl* ShadowBox() const override;
    TControl* ShadowImage() const override;
    void PopupPageMenu(QPoint global) override;

    // The design commands' delete and restacking, plugged in by the commands.
    std::function<void()> OnDeleteSelection;
    std::function<void()> OnRestackHandles;
    // Switches the hover sound of every handle of the current page; web views, Flash movies and
    // AVI animations stay silent.
    void SetDesignSound(bool on);

    // ---- the inspector, plugged in by the program body
    void SetInspector(IInspectorView* inspector);
    IInspectorView* Inspector() const { return inspector_; }

    // ---- the window steps of saving, opening and building
    void ClearDesignArea();
    void ReleasePageWindows(A_CForm& page);
    void EndClosePages();
    void AddTabSheet(A_CForm& page);
    void AddTabSheetsAtOnce(const std::function<void()>& addThem);
    void ShowFirstPage();
    void ShowOpenedProject();
    // The wide panel of the status bar: a text that names host paths.
    void ShowStatusPathText(const AnsiString& text);
    void FocusOffscreenEdit();

    // ---- page tabs
    void PageControl1Change();
    TTabSheet* TabSheetOf(const A_CForm& page) const;
    // Builds the design form of the page with exactly this PageName and TabName from its working
    // copy; a page without a working copy gets an empty one. A damaged working copy raises its
    // error, naming the page, after an empty form was made.
    void LoadDesignPage(const AnsiString& pageName, const AnsiString& tabName);
    // Frees the page's design form with its objects and name lists, after every reference to them
    // is cleared.
    void ReleaseDesignForm(A_CForm& page);
    // Shows the page's design form with its background painted, and puts the selector and the
    // inspector on the page: after a page switch and after the form was built again.
    void PresentDesignPage(A_CForm& page);

    // ---- object templates dropped from the gallery
    // Makes the form's design picture take drags of gallery items.
    void AcceptTemplateDrops(TEditForm& form);
    // The item files as new objects at the point truncated to the grid, each selected in turn; a
    // background-picture template becomes the page's back image and ends the drop. A damaged item
    // raises its error after the items before it were placed.
    void DropTemplateItems(TEditForm& form, const std::vector<AnsiString>& itemFiles, QPoint point);

    // ---- page commands
    void DeletePage1Click();
    void CloneCurrentPage1Click();
    // A copy of the current page under the first free "SubPage" name, with clones of its objects,
    // made current; refused with a message when no name is free.
    void ClonePage();
    // Clones of the clipboard's objects onto the page's design form, which the clipboard then lists.
    void CopyObjectsToPage(A_CForm& page);
    // Shows the current page in a player window until the window is closed.
    void PreviewPage2Click();

    // ---- pages made by the page dialogs and from templates (MainFormTemplates.cpp)
    // Makes the page's tab active and runs the page switch.
    void ShowPage(A_CForm& page);
    // A new design form for the page on the design surface, which moves onto the page's tab.
    TEditForm* NewDesignFormOnTab(A_CForm& page);
    // A handle and the name lists for an object read onto the page's design form.
    void AddPageObject(A_CForm& page, TControl& object);
    // "Load From Template...": the current page's objects and settings replaced by the template at
    // `path`; the page keeps its names. A template that cannot be read leaves the page as it was
    // and raises its error.
    void LoadPageTemplate(const AnsiString& path);

protected:
    void DoShow() override;
    void DoClose(TCloseAction& action) override;
    bool CloseQuery() override;
    void Resize() override;

private:
    void BuildMenus();
    void BuildToolBars();
    void BuildPanels();
    void CreateDialogs();
    void CreateOptionForms();
    // The main window's colour dialog, preset to the colour last chosen in it; true when accepted.
    bool PickDialogColor();
    void ShowPageInInspector();
    // The page objects of a design form in the order of their handles.
    std::vector<TControl*> PageObjectsInOrder(TForm& form) const;
    TMenuItem* AddItem(TMenuItem& parent, const AnsiString& name, const AnsiString& caption,
                       const AnsiString& shortCut = "");
    // A copy of the item and its sub-items under the parent, named with the number in place of
    // the name's last digit; a click on the copy clicks the item.
    void CopyMenuItem(TMenuItem& parent, TMenuItem& source, char number);
    void InsertToolClick(TObjectKind kind);
    void BuildReopenMenu();
    TEditForm* NewDesignForm(A_CForm& page);
    void PlaceDesignForm(TForm& form);
    // Places the object a block of a page's text describes on the form (its names listed); the
    // object, which still needs its mover, or none.
    TControl* PlaceReadBlock(A_CForm& page, TEditForm& form, std::string_view block);
    // Wraps a page object of the form in a handle with the sound and display name of its kind.
    void AddObjectMover(TEditForm& form, TControl& object);
    void AddToNameLists(A_CForm& page, TControl& object);
    // Every handle of the current page takes the handle colours where they differ.
    void ApplyHandleColours();

    std::unique_ptr<TDesignerSession> session_;
    // The last page shadow of one colour made, kept for the next page of its size and colour: a
    // picture of a page's size is megabytes of new memory to fill at every page shown.
    QImage plainShadow_;
    std::vector<AnsiString> arguments_;
    IInspectorView* inspector_ = nullptr;
    std::vector<TToolButton*> insertButtons_;
    std::unique_ptr<TPlayerSession> previewSession_;  // outlives the preview window
    TColor lastDialogColor_ = clBlack;
};

// True when an argument, lower-cased, is the install-mode switch.
bool HasInstallSwitch(const std::vector<AnsiString>& arguments);
constexpr char kInstallSwitch[] = "prepareprepareprepare5316";

}  // namespace designer
