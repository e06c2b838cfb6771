/*
 * Edits, in one dialog, the action that runs when the current page starts (mode 0) or when the
 * current object is clicked (mode 1). LoadAction fills the controls from stored values, and LayOut
 * lets LayOutActionControls show the target control that fits the action. ComboBox1Change resets
 * the controls when another action is picked, and Button3Click fills the target through the
 * fitting picker. Button1Click writes the result back and marks the project modified.
 * EditPageStartAction and EditObjectClickAction load the dialog and show it, and the caption
 * carries the mode between these steps.
 */
#include "designer/StartAction.h"

#include "classlib/StdImage.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "designer/ActionControls.h"
#include "designer/ActionNames.h"
#include "designer/CopyFileForm.h"
#include "designer/CopyIn.h"
#include "designer/EditorHost.h"
#include "designer/FileForm.h"
#include "designer/ObjectSettingForm.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"
#include "project/PageRecord.h"

namespace {

// The kinds with a click action of their own, and those that keep its target in ClickFiles.
bool HasClickAction(TObjectKind kind)
{
    // Only these kinds get a click action from this dialog; for any other kind both the editor and
    // the write-back do nothing.
    switch (kind) {
    case okLabel: case okALabel: case okALinkLabel: case okButton: case okImageButton: case okScrollText:
    case okRichText: case okEdit: case okMemo: case okCheckBox: case okRadioButton: case okText: case okImage:
    case okBevel: case okMediaPlayer: case okSlideShow:
        return true;
    default:
        return false;
    }
}

// These kinds keep the click target in ClickFiles, every other kind in Files; both the loading and
// the writing choose the field through this test.
bool TargetInClickFiles(TObjectKind kind) { return kind == okBevel || kind == okMediaPlayer || kind == okSlideShow; }

}  // namespace

const TPropTable& TStartAction::StaticProps() { return TDialogForm::StaticProps(); }

TStartAction::TStartAction(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker, TFileForm& filePicker,
                           TObjectSettingForm& loadListEditor)
    : TDialogForm(owner, "StartAction", "StartAction", 490, 109, bsSingle), host_(host), folderPicker_(folderPicker),
      filePicker_(filePicker), loadListEditor_(loadListEditor)
{
    // Only the system menu icon is shown in the title bar.
    SetBorderIcons(BorderIconBit(biSystemMenu));
    Image1 = Place(new TImage(this), "Image1", 8, 8, 40, 40);
    Image1->SetStretch(true);
    Label1 = AddLabel("Label1", "Start Action", 60, 12);
    ComboBox1 = Place(new TComboBox(this), "ComboBox1", 140, 8, 200, 21);
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetDropDownCount(16);
    ComboBox1->OnClick = [this](TComponent*) { ComboBox1Change(); };
    Label2 = AddLabel("Label2", "File,Url,Mail", 60, 44);
    Edit1 = AddEdit("Edit1", 140, 40, 280);
    // ComboBox2 lies over Edit1 at the same place; the layout shows one of the two for the target.
    ComboBox2 = Place(new TComboBox(this), "ComboBox2", 140, 40, 280, 21);
    ComboBox2->SetStyle(csDropDownList);
    ComboBox2->SetDropDownCount(16);
    ComboBox2->SetVisible(false);
    Button3 = AddButton("Button3", "...", 424, 40, 25, 21);
    Button3->OnClick = [this](TComponent*) { Button3Click(); };
    CheckBox1 = AddCheckBox("CheckBox1", "Close", 420, 10, 60);
    CheckBox1->SetAlignment(taLeftJustify);
    Label4 = AddLabel("Label4", "Parameter", 60, 70);
    Label4->SetVisible(false);
    Edit3 = AddEdit("Edit3", 140, 66, 280);
    Edit3->SetVisible(false);
    Button1 = AddButton("Button1", "Ok", 326, 76);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2 = AddButton("Button2", "Cancel", 407, 76);
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
    OnShow = [this](TComponent*) { ShowApplicationIconIn(*Image1, 40); };
}

void TStartAction::LoadAction(int mode, const AnsiString& action, const AnsiString& target, const AnsiString& parameter,
                              bool close, const AnsiString& loadList)
{
    // Any other mode, such as the -1 passed by ComboBox1Change, keeps the controls as they are and
    // only lays them out again.
    if (mode == 0 || mode == 1) {
        const AnsiString title = mode == 0 ? "Start Action" : "Click Action";
        SetCaption(title);
        Label1->SetCaption(title);
        // The run file and the load list of the previous run are cleared, so neither carries over
        // into this one.
        LoadFileList.Clear();
        RunFile.clear();
        Edit1->SetText("");
        Edit3->SetText("");
        ComboBox1->SetItems(ActionNames());
        ComboBox1->SetItemIndex(IndexOfExact(ActionNames(), action));
        Edit3->SetText(parameter);
        CheckBox1->SetChecked(close);
        ComboBox2->SetItems(TStrings());
        // List actions keep the target as a name in ComboBox2. The open-file and load-list actions
        // keep the real value in RunFile or LoadFileList and only show it in Edit1. Any other
        // action edits the target text in Edit1 directly.
        if (IsListAction(action)) {
            FillTargetList(action);
            Edit1->SetText("");
            ComboBox2->SetItemIndex(IndexOfExact(ComboBox2->Items(), target));
        } else if (action == "Open File/Run Program") {
            RunFile = target;
            Edit1->SetText(SettingOrNone(target));
        } else if (action == "Load File For Objects") {
            LoadFileList.SetCommaText(loadList);
            Edit1->SetText(SettingOrNone(loadList));
        } else {
            Edit1->SetText(target);
        }
    }
    LayOut(action, close);
}

void TStartAction::FillTargetList(const AnsiString& action)
{
    ComboBox2->SetItems(ActionTargetNames(host_, action));
}

void TStartAction::LayOut(const AnsiString& action, bool close)
{
    // With no current page the layout gets an empty tab name.
    const A_CForm* page = host_.CurrentPage();
    LayOutActionControls({Label2, Edit1, ComboBox2, Button3, Edit3, CheckBox1}, action,
                         page ? page->TabName : AnsiString(), close);
}

void TStartAction::ComboBox1Change()
{
    const AnsiString action = ComboBox1->Text();
    Edit1->SetText("");
    Edit3->SetText("");
    ComboBox2->SetItemIndex(-1);
    RunFile.clear();
    LoadFileList.Clear();
    // "Back MainPage" is refused, and the first item selected again, on a page whose tab is not a
    // sub-page tab, or when the page's start action is being edited.
    if (A_CForm* page = host_.CurrentPage(); page && SameText(action, "Back MainPage")) {
        if (!IsSubPageTab(page->TabName) || Label1->Caption() == "Start Action") {
            MessageService().MessageBox(BackMainPageRefusal(action), "Information", MB_OK | MB_ICONINFORMATION);
            ComboBox1->SetItemIndex(0);
        }
    }
    if (action == "None")
        ComboBox2->SetItems(TStrings());
    else if (IsListAction(action))
        FillTargetList(action);
    else if (action == "Open File/Run Program" || action == "Load File For Objects")
        Edit1->SetText("[None]");
    ComboBox2->SetItemIndex(-1);
    // Mode -1 only lays out the controls again for the new action, with close passed as false.
    LoadAction(-1, action, "", "", false, "");
}

void TStartAction::Button3Click()
{
    const AnsiString project = host_.ProjectFolder();
    const AnsiString action = ComboBox1->Text();
    // The layout sets this caption; the folder branch is tested before any of the action tests
    // below.
    if (Label2->Caption() == "Folder") {
        // Accepted without a folder, or with one outside the project, counts as Cancel.
        if (!folderPicker_.Execute(project, "1") || folderPicker_.SelectedFolder.empty() ||
            !IsInsideProject(folderPicker_.SelectedFolder, project))
            return;
        const AnsiString reference = ProjectReference(folderPicker_.SelectedFolder, project);
        // An empty reference is shown as a single backslash.
        Edit1->SetText(reference.empty() ? "\\" : reference);
    } else if (action == "Load File For Objects") {
        if (!loadListEditor_.Execute(LoadFileList))
            return;
        // Only an accepted edit replaces the list; on Cancel LoadFileList and Edit1 stay as they
        // were.
        LoadFileList = loadListEditor_.Settings;
        Edit1->SetText(SettingOrNone(LoadFileList.Text()));
    } else if (action == "Open File/Run Program") {
        // The picker starts from the current run file and the trimmed parameter; on accept it
        // gives back both the file and the parameter.
        if (!filePicker_.Execute(RunFile, Trim(Edit3->Text())))
            return;
        RunFile = filePicker_.FileName;
        Edit3->SetText(filePicker_.Parameter);
        Edit1->SetText(SettingOrNone(filePicker_.FileName));
    } else {
        FileDialogOptions options;
        options.InitialDir = project;
        if (!DialogService().OpenFile(options))
            return;
        // Any other action picks a file starting in the project folder and copies it in; with no
        // reference back, Edit1 is unchanged.
        if (const auto reference = CopyIntoProject(options.FileName, project, folderPicker_))
            Edit1->SetText(*reference);
    }
}

void TStartAction::Button1Click()
{
    const AnsiString action = ComboBox1->Text();
    // The target as the layout shows it; `files` is stored, the load list replaced only for its action.
    auto writeTarget = [&](AnsiString& files, TStrings& objectLoadFile, bool trimmed) {
        // A hidden Edit1 means ComboBox2 holds the target. The open-file action clears the load
        // list, and the load-list action clears the files.
        if (!Edit1->Visible()) {
            files = ComboBox2->Text();
        } else if (action == "Open File/Run Program") {
            files = RunFile;
            objectLoadFile.Clear();
        } else if (action == "Load File For Objects") {
            objectLoadFile = LoadFileList;
            files.clear();
        } else {
            // Page targets are trimmed; object targets are stored as typed.
            files = trimmed ? Trim(Edit1->Text()) : Edit1->Text();
        }
    };
    // The mode is read back from the caption that LoadAction set.
    if (Caption() == "Start Action") {
        if (A_CForm* page = host_.CurrentPage()) {
            page->StartAction = action;
            writeTarget(page->Files, page->ObjectLoadFile, true);
            page->Parameter = Edit3->Text();
            // The page keeps Close as the text "True" or "False", the object as a bool.
            page->Closeb = CheckBox1->Checked() ? "True" : "False";
            host_.ShowPageProperties();
            host_.SetProjectModified(true);
        }
    } else if (TControl* object = host_.CurrentObject()) {
        const TObjectKind kind = ObjectKindOf(object);
        auto* behaviour = dynamic_cast<TObjectBehaviour*>(object);
        // An object outside the click-action kinds, or without TObjectBehaviour, gets nothing
        // written, yet the dialog still closes with OK.
        if (behaviour && HasClickAction(kind)) {
            behaviour->ClickAction = action;
            writeTarget(TargetInClickFiles(kind) ? behaviour->ClickFiles : behaviour->Files, behaviour->ObjectLoadFile,
                        false);
            behaviour->Parameter = Edit3->Text();
            behaviour->Close = CheckBox1->Checked();
            host_.ShowObjectProperties();
            host_.SetProjectModified(true);
        }
    }
    CloseWith(mrOk);
}

void EditPageStartAction(TStartAction& editor, IEditorHost& host)
{
    A_CForm* page = host.CurrentPage();
    if (!page)
        return;
    // Closeb is compared without regard to case, so "true" also ticks Close; the load list is
    // passed as trimmed comma text.
    editor.LoadAction(0, page->StartAction, page->Files, page->Parameter, SameText(page->Closeb, "True"),
                      Trim(page->ObjectLoadFile.CommaText()));
    editor.ShowModal();
}

void EditObjectClickAction(TStartAction& editor, IEditorHost& host)
{
    TControl* object = host.CurrentObject();
    if (!object)
        return;
    const TObjectKind kind = ObjectKindOf(object);
    // These three kinds are refused with a message; other kinds without a click action return
    // without one.
    if (kind == okBrowser || kind == okFlash || kind == okAvi) {
        MessageService().MessageBox("Browser,Flash do not Action!", "Information", MB_OK | MB_ICONINFORMATION);
        return;
    }
    auto* behaviour = dynamic_cast<TObjectBehaviour*>(object);
    if (!behaviour || !HasClickAction(kind))
        return;
    editor.LoadAction(1, behaviour->ClickAction, TargetInClickFiles(kind) ? behaviour->ClickFiles : behaviour->Files,
                      behaviour->Parameter, behaviour->Close, Trim(behaviour->ObjectLoadFile.CommaText()));
    editor.ShowModal();
}
