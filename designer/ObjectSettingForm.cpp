/*
 * Lets the user edit a list of name=value pairs, shown as two-column rows. Execute splits each
 * incoming pair, fills the rows and shows the dialog modally. Add and Edit go through the shared
 * object-selection dialog and write a row only when no other row has the chosen name; Delete
 * removes the selected row. OK rebuilds Settings from the rows in their shown order and sets
 * Accepted, while Cancel or closing the window leaves Accepted false and Settings empty, so
 * callers read Settings only after Execute returns true.
 */
#include "designer/ObjectSettingForm.h"

#include "designer/ReportList.h"
#include "designer/SelectObjectForm.h"

namespace {

// A pair's name is what comes before its first "=", its value everything after.
std::pair<AnsiString, AnsiString> SplitPair(const AnsiString& pair)
{
    const size_t eq = pair.find('=');
    // For example "Pic=a=b.jpg" splits into "Pic" and "a=b.jpg", while a pair with no "=" becomes
    // a name with an empty value.
    if (eq == AnsiString::npos)
        return {pair, ""};
    return {pair.substr(0, eq), pair.substr(eq + 1)};
}

}  // namespace

const TPropTable& TObjectSettingForm::StaticProps() { return TDialogForm::StaticProps(); }

TObjectSettingForm::TObjectSettingForm(TComponent* owner, TSelectObjectForm& selectObject)
    : TDialogForm(owner, "ObjectSettingForm", "Object Setting", 459, 277), selectObject_(selectObject)
{
    ListView1 = Place(new TReportList(this), "ListView1", 8, 8, 443, 220);
    ListView1->SetColumns({{"ObjectName", 100}, {"File/Folder", 300, true}});
    // A double-click on a row does the same as the Edit button.
    ListView1->OnRowDblClick = [this](TComponent*) { Button5Click(); };
    Button3 = AddButton("Button3", "Add", 8, 240);
    Button3->OnClick = [this](TComponent*) { Button3Click(); };
    Button4 = AddButton("Button4", "Delete", 89, 240);
    Button4->OnClick = [this](TComponent*) { Button4Click(); };
    Button5 = AddButton("Button5", "Edit", 170, 240);
    Button5->OnClick = [this](TComponent*) { Button5Click(); };
    Button2 = AddButton("Button2", "&Ok", 295, 240);
    Button2->OnClick = [this](TComponent*) { Button2Click(); };
    Button1 = AddButton("Button1", "&Cancel", 376, 240);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    SetDefaultButton(Button2);
    SetCancelButton(Button1);
}

bool TObjectSettingForm::Execute(const TStrings& pairs)
{
    // Both are reset on every run, so an OK from an earlier run cannot leak into this one and a
    // cancelled run leaves Settings empty.
    Accepted = false;
    ListView1->Clear();
    Settings.Clear();
    for (const AnsiString& pair : pairs.Lines) {
        const auto [name, value] = SplitPair(pair);
        ListView1->AddRow({name, value});
    }
    ShowModal();
    return Accepted;
}

bool TObjectSettingForm::IsDuplicate(const AnsiString& objectName, int except)
{
    // The comparison is an exact match on the first column. Passing -1 excludes no row, which is
    // how Add checks; Edit passes its own row so that keeping the same name is allowed.
    for (int row = 0; row < ListView1->RowCount(); ++row)
        if (row != except && ListView1->Cell(row, 0) == objectName) {
            MessageService().MessageBox("The object \" " + objectName + "\" exists, please select the other object.",
                                        "Information", MB_OK | MB_ICONINFORMATION);
            return true;
        }
    return false;
}

void TObjectSettingForm::Button3Click()
{
    // Opens the selection dialog with empty fields; if it is cancelled, no row is added.
    if (!selectObject_.Execute("", ""))
        return;
    if (IsDuplicate(selectObject_.ObjectName, -1))
        return;
    ListView1->AddRow({selectObject_.ObjectName, selectObject_.FileName});
}

void TObjectSettingForm::Button5Click()
{
    const int row = ListView1->Selected();
    // A negative index means no row is selected, and nothing happens.
    if (row < 0)
        return;
    // The selection dialog opens pre-filled with the row's current name and file, and the row
    // stays unchanged if that dialog is cancelled.
    if (!selectObject_.Execute(ListView1->Cell(row, 0), ListView1->Cell(row, 1)))
        return;
    if (IsDuplicate(selectObject_.ObjectName, row))
        return;
    ListView1->SetCell(row, 0, selectObject_.ObjectName);
    ListView1->SetCell(row, 1, selectObject_.FileName);
}

void TObjectSettingForm::Button4Click()
{
    // Does nothing when no row is selected.
    if (const int row = ListView1->Selected(); row >= 0)
        ListView1->DeleteRow(row);
}

void TObjectSettingForm::Button2Click()
{
    // Each row becomes a "name=value" line, so a name containing "=" would split differently when
    // it is read back through SplitPair.
    Settings.Clear();
    for (int row = 0; row < ListView1->RowCount(); ++row)
        Settings.Add(ListView1->Cell(row, 0) + "=" + ListView1->Cell(row, 1));
    Accepted = true;
    CloseWith(mrOk);
}

void TObjectSettingForm::Button1Click()
{
    Accepted = false;
    CloseWith(mrCancel);
}
