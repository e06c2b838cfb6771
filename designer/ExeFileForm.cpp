/*
 * A modal dialog that edits the icon file and the three version texts of a built executable.
 * Execute fills the edits and Image1, shows the dialog and copies the edits back into the fields
 * only when OK set Accepted. Leaving any edit, or choosing a file with "...", loads the icon box's
 * file into Image1 through ShowIconFile, which refuses a path that is not an existing, readable
 * file. OK itself only checks that the file exists.
 */
#include "designer/ExeFileForm.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "classlib/Application.h"
#include "classlib/Panel.h"
#include "classlib/StdImage.h"
#include "classlib/SysUtils.h"
#include "platform/Files.h"

namespace {

// Runs `onExit` whenever the watched edit loses the focus.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> onExit) : QObject(parent), onExit_(std::move(onExit)) {}
    // Returns false in every case, so the edit still receives its focus-out after the callback has
    // run.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only a move to another control of the dialog counts; a message box taking the focus
        // away from the window would otherwise ask again and again.
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                CallGuarded(onExit_);
        }
        return false;
    }

private:
    std::function<void()> onExit_;
};

}  // namespace

const TPropTable& TExeFileForm::StaticProps() { return TDialogForm::StaticProps(); }

TExeFileForm::TExeFileForm(TComponent* owner) : TDialogForm(owner, "ExeFileForm", "Executable File Infomation", 548, 212)
{
    Panel1 = Place(new TPanel(this), "Panel1", 8, 8, 532, 160);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvLowered);
    Label1 = AddLabel("Label1", "File Icon:", 16, 24, Panel1);
    Image1 = Place(new TImage(this), "Image1", 120, 8, 48, 48, Panel1);
    Image1->SetTransparent(true);
    Image1->SetStretch(true);
    Edit1 = AddEdit("Edit1", 180, 20, 300, Panel1);
    Edit1->SetHoldsHostPath(true);
    SpeedButton1 = AddButton("SpeedButton1", "...", 484, 20, 23, 21, Panel1);
    SpeedButton1->OnClick = [this](TComponent*) { SpeedButton1Click(); };
    AddLabel("Label2", "File Description:", 16, 72, Panel1);
    Edit2 = AddEdit("Edit2", 120, 68, 400, Panel1);
    AddLabel("Label3", "Company Name:", 16, 100, Panel1);
    Edit3 = AddEdit("Edit3", 120, 96, 400, Panel1);
    AddLabel("Label4", "Legal Copyright:", 16, 128, Panel1);
    Edit4 = AddEdit("Edit4", 120, 124, 400, Panel1);
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
        edit->SetMaxLength(100);
        // The filter's parent is the edit, so it is freed with it; an edit with no inner line edit
        // gets no exit check.
        if (auto* line = edit->findChild<QLineEdit*>())
            line->installEventFilter(new FocusOutFilter(edit, [this] { EditExit(); }));
    }
    // This runs after the loop, so the icon box alone ends with a length setting of 0 instead of
    // 100.
    Edit1->SetMaxLength(0);
    Button1 = AddButton("Button1", "&OK", 384, 180);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2 = AddButton("Button2", "&Cancel", 465, 180);
    // Cancel clears Accepted, so Execute leaves the fields as they were.
    Button2->OnClick = [this](TComponent*) {
        Accepted = false;
        CloseWith(mrCancel);
    };
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
}

bool TExeFileForm::Execute(TExeFileFields& fields)
{
    // Reset here, so a dialog closed other than by OK returns false and leaves the fields
    // untouched.
    Accepted = false;
    Edit2->SetText(fields.FileDescription);
    Edit3->SetText(fields.CompanyName);
    Edit4->SetText(fields.LegalCopyright);
    if (!fields.IconPath.empty()) {
        Edit1->SetText(fields.IconPath);
        // Cleared first, so a missing file shows an empty picture rather than the previous one or
        // the application icon.
        Image1->Picture().Clear();
        if (platform::FileExists(fields.IconPath)) {
            try {
                Image1->Picture().LoadFromFile(fields.IconPath);
            } catch (const Exception&) {
                Image1->Picture().Clear();  // an unreadable icon shows nothing, as a missing one
            }
        }
    } else {
        ShowApplicationIcon();
    }
    ShowModal();
    if (Accepted) {
        // Only the icon path is trimmed; it is the same trimmed text that Button1Click checked.
        fields.IconPath = Trim(Edit1->Text());
        fields.FileDescription = Edit2->Text();
        fields.CompanyName = Edit3->Text();
        fields.LegalCopyright = Edit4->Text();
    }
    return Accepted;
}

void TExeFileForm::ShowApplicationIcon()
{
    Image1->Picture().Clear();
    // 48 matches Image1's 48 x 48 bounds.
    ShowApplicationIconIn(*Image1, 48);
}

bool TExeFileForm::ShowIconFile()
{
    const AnsiString path = Trim(Edit1->Text());
    // An empty box is valid and means no icon file.
    if (path.empty()) {
        ShowApplicationIcon();
        return true;
    }
    if (platform::FileExists(path)) {
        try {
            // On a refusal Image1 is not cleared and keeps what it showed.
            Image1->Picture().LoadFromFile(path);
            return true;
        } catch (const Exception&) {
            // not an icon the picture reader knows: refused like a missing file
        }
    }
    // The focus is moved back to Edit1 from whichever edit was left, which is why EditExit guards
    // against re-entry.
    MessageService().MessageBox("This File Exits!", "Error", MB_OK | MB_ICONERROR);
    FocusOn(*Edit1);
    return false;
}

void TExeFileForm::Button1Click()
{
    const AnsiString path = Trim(Edit1->Text());
    // OK accepts an empty box or any existing file; whether the file reads as an icon is not
    // checked here.
    if (path.empty() || platform::FileExists(path)) {
        Accepted = true;
        CloseWith(mrOk);
        return;
    }
    MessageService().MessageBox("This File Exits!", "Error", MB_OK | MB_ICONERROR);
    FocusOn(*Edit1);
}

void TExeFileForm::SpeedButton1Click()
{
    FileDialogOptions options;
    options.Filter = "Icons (*.ico)|*.ico";
    // A cancelled file dialog leaves both the box and the picture unchanged.
    if (!DialogService().OpenFile(options))
        return;
    Edit1->SetText(options.FileName);
    // The result is not needed: a refusal has already shown its message and moved the focus.
    ShowIconFile();
}

void TExeFileForm::EditExit()
{
    // There is no check while the dialog is hidden; inExit_ stops the focus-out caused by
    // FocusOn(*Edit1) from starting a second check.
    if (!Visible() || inExit_)
        return;
    inExit_ = true;
    ShowIconFile();
    inExit_ = false;
}
