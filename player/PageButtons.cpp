// The page buttons: OK and Cancel accept or refuse the agreement, security and exit pages; Submit
// checks the page's inputs and accepts it only when every one holds the expected answer.
#include <QPointer>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "objects/MyCheckBox.h"
#include "objects/MyEdit.h"
#include "objects/MyRadioButton.h"
#include "player/AutoRunForm.h"

namespace {

void SetAccepted(player::A_CForm& page, bool value)
{
    page.SecurityAccepted = value;
    page.AgreementAccepted = value;
}

void ShowError(const AnsiString& text, const AnsiString& title)
{
    MessageService().MessageBox(text, title, MB_OK | MB_ICONERROR);
}

// The verdict on one input of the page.
enum class TInputCheck { Skipped, Passed, Wrong, Failed };

// A check box or radio button that must be ticked.
template <class Box>
TInputCheck CheckTick(const Box& box)
{
    if (!box.NeedCheck)
        return TInputCheck::Skipped;
    if (box.Checked())
        return TInputCheck::Passed;
    ShowError(box.ErrorCaption, box.ErrorInformation);
    return TInputCheck::Wrong;
}

// An entry box: the text must equal AccurateText exactly. With a RetryTime, every wrong answer
// counts; the answer after RetryTime wrong ones is the last (RetryTime 2: the third ends).
TInputCheck CheckEntry(TMyEdit& edit)
{
    if (edit.Text() == edit.AccurateText)
        return TInputCheck::Passed;
    if (edit.RetryTime != 0 && ++edit.WrongAnswers > edit.RetryTime) {
        ShowError(edit.FailedCaption, edit.FailedInformation);
        return TInputCheck::Failed;
    }
    ShowError(edit.ErrorCaption, edit.ErrorInformation);
    return TInputCheck::Wrong;
}

TInputCheck CheckInput(TControl* control)
{
    if (auto* box = dynamic_cast<TMyCheckBox*>(control))
        return CheckTick(*box);
    if (auto* radio = dynamic_cast<TMyRadioButton*>(control))
        return CheckTick(*radio);
    if (auto* edit = dynamic_cast<TMyEdit*>(control))
        return CheckEntry(*edit);
    return TInputCheck::Skipped;
}

}  // namespace

void TAutoRunForm::PageButtonClick(const AnsiString& kind)
{
    const AnsiString button = UpperCase(kind);
    // An exit page that waits for its answer: no stay time and no click to continue.
    const bool askingExitPage =
        UpperCase(PageRecord.TabName) == "EXITPAGE" && PageRecord.Staytime == 0 && !PageRecord.ClickContinue;
    if (button == "OK") {
        SetAccepted(PageRecord, true);
        if (askingExitPage) {
            PageRecord.ExitAccepted = true;
            Close();
            if (session_.RunsAsAutorun())
                Application().Terminate();
        }
        // Every page closes; a window that the exit page's answer closed already stays closed.
        if (Visible())
            Close();
    } else if (button == "CANCEL") {
        if (askingExitPage) {
            PageRecord.ExitAccepted = false;
            Close();
        } else {
            Close();
            if (session_.RunsAsAutorun())
                Application().Terminate();
        }
    } else if (button == "SUBMIT") {
        // The inputs in the order of the window's controls; the first wrong one ends the check. A
        // message box runs a nested loop in which the window may close, so it is watched.
        QPointer<TAutoRunForm> self(this);
        for (int i = 0; i < ControlCount(); ++i) {
            const TInputCheck check = CheckInput(Controls(i));
            if (!self)
                return;
            if (check == TInputCheck::Passed) {
                SetAccepted(PageRecord, true);
            } else if (check == TInputCheck::Wrong) {
                SetAccepted(PageRecord, false);
                return;
            } else if (check == TInputCheck::Failed) {
                SetAccepted(PageRecord, false);
                Close();
                if (session_.RunsAsAutorun())
                    Application().Terminate();
                return;
            }
        }
        Close();
    }
}
