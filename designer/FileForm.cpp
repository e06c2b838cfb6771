/*
 * A modal dialog for a file reference and its parameter. Execute fills both edits, shows the
 * dialog and returns Accepted, which only Button1Click sets, storing both texts trimmed in
 * FileName and Parameter. The "..." button opens a file dialog in the project folder and, through
 * CopyIntoProject with the folder picker, writes the returned reference into the file box.
 */
#include "designer/FileForm.h"

#include "classlib/SysUtils.h"
#include "designer/CopyIn.h"
#include "designer/EditorHost.h"

const TPropTable& TFileForm::StaticProps() { return TDialogForm::StaticProps(); }

TFileForm::TFileForm(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker)
    : TDialogForm(owner, "FileForm", "File", 384, 127), host_(host), folderPicker_(folderPicker)
{
    AddLabel("Label1", "File", 12, 20);
    Edit1 = AddEdit("Edit1", 80, 16, 260);
    Edit1->SetHoldsHostPath(true);  // the file, as the host names it
    Button3 = AddButton("Button3", "...", 346, 16, 25, 21);
    Button3->OnClick = [this](TComponent*) { Button3Click(); };
    AddLabel("Label2", "Parameter", 12, 56);
    Edit2 = AddEdit("Edit2", 80, 52, 291);
    Button1 = AddButton("Button1", "&OK", 215, 92);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2 = AddButton("Button2", "&Cancel", 296, 92);
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    SetDefaultButton(Button2);
    SetCancelButton(Button2);
}

bool TFileForm::Execute(const AnsiString& fileReference, const AnsiString& parameter)
{
    // FileName and Parameter keep their earlier values unless OK is pressed.
    Accepted = false;
    Edit1->SetText(fileReference);
    Edit2->SetText(parameter);
    ShowModal();
    return Accepted;
}

void TFileForm::Button1Click()
{
    Accepted = true;
    FileName = Trim(Edit1->Text());
    Parameter = Trim(Edit2->Text());
    CloseWith(mrOk);
}

void TFileForm::Button3Click()
{
    FileDialogOptions options;
    options.InitialDir = host_.ProjectFolder();
    if (!DialogService().OpenFile(options))
        return;
    // When no reference comes back, the file box stays as it was.
    if (const auto reference = CopyIntoProject(options.FileName, host_.ProjectFolder(), folderPicker_))
        Edit1->SetText(*reference);
}
