/*
 * Lets the user pair one object name of the current page with a file or folder reference. Execute
 * fills the controls and runs the dialog modally. The Ok handler checks the input and fills
 * Accepted, ObjectName and FileName, which the caller reads after Execute returns. The two pick
 * buttons write a project reference into Edit1.
 */
#include "designer/SelectObjectForm.h"

#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "designer/CopyFileForm.h"
#include "designer/CopyIn.h"
#include "designer/EditorHost.h"
#include "project/PageRecord.h"

const TPropTable& TSelectObjectForm::StaticProps() { return TDialogForm::StaticProps(); }

TSelectObjectForm::TSelectObjectForm(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker)
    : TDialogForm(owner, "SelectObjectForm", "Select Object to Setting", 452, 162), host_(host),
      folderPicker_(folderPicker)
{
    AddLabel("Label1", "ObjectName", 12, 20);
    ComboBox1 = Place(new TComboBox(this), "ComboBox1", 90, 16, 200, 21);
    ComboBox1->SetStyle(csDropDownList);
    AddLabel("Label2", "File/Folder", 12, 56);
    Edit1 = AddEdit("Edit1", 90, 52, 350);
    Edit1->SetHoldsHostPath(true);  // the file or folder, as the host names it
    Button3 = AddButton("Button3", "&Select File", 90, 84, 100);
    Button3->OnClick = [this](TComponent*) { Button3Click(); };
    Button4 = AddButton("Button4", "Select &Folder", 196, 84, 100);
    Button4->OnClick = [this](TComponent*) { Button4Click(); };
    Button2 = AddButton("Button2", "&Ok", 284, 128);
    Button2->OnClick = [this](TComponent*) { Button2Click(); };
    Button1 = AddButton("Button1", "&Cancel", 365, 128);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    SetDefaultButton(Button2);
    SetCancelButton(Button1);
}

// Every call clears the previous result first, so a run ended by Cancel leaves Accepted false and
// both names empty.
bool TSelectObjectForm::Execute(const AnsiString& objectName, const AnsiString& reference)
{
    Accepted = false;
    ObjectName.clear();
    FileName.clear();
    Edit1->SetText(reference);
    TStrings names;
    // With no current page, or a page without LoadTargetNames, the list stays empty and Ok can
    // never accept.
    if (A_CForm* page = host_.CurrentPage(); page && page->LoadTargetNames)
        names = *page->LoadTargetNames;
    ComboBox1->SetItems(names);
    // The first exact match of objectName is preselected; with no match the index stays -1 and no
    // item shows.
    int index = -1;
    for (int i = 0; i < names.Count() && index < 0; ++i)
        if (names[i] == objectName)
            index = i;
    ComboBox1->SetItemIndex(index);
    ShowModal();
    return Accepted;
}

void TSelectObjectForm::Button1Click()
{
    Accepted = false;
    CloseWith(mrCancel);
}

void TSelectObjectForm::Button2Click()
{
    // Both a selected object and a reference are needed; a reference of spaces alone counts as
    // blank.
    if (ComboBox1->ItemIndex() < 0 || Trim(Edit1->Text()).empty())
        return;  // the dialog stays open, without a word
    ObjectName = ComboBox1->Items()[ComboBox1->ItemIndex()];
    FileName = Trim(Edit1->Text());
    Accepted = true;
    CloseWith(mrOk);
}

void TSelectObjectForm::Button3Click()
{
    FileDialogOptions options;
    options.InitialDir = host_.ProjectFolder();
    if (!DialogService().OpenFile(options))
        return;
    // When CopyIntoProject yields no reference, Edit1 keeps its old text.
    if (const auto reference = CopyIntoProject(options.FileName, host_.ProjectFolder(), folderPicker_))
        Edit1->SetText(*reference);
}

void TSelectObjectForm::Button4Click()
{
    if (!folderPicker_.Execute(host_.ProjectFolder(), "1") || folderPicker_.SelectedFolder.empty())
        return;
    // The chosen folder is written as a reference relative to the project folder.
    Edit1->SetText(ProjectReference(folderPicker_.SelectedFolder, host_.ProjectFolder()));
}
