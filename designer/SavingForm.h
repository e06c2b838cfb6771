#pragma once
// TSavingForm: the borderless "Saving Project ... ..." indicator shown without waiting while a
// project is saved, built or opened, painted before the work starts. Image1 is the saving
// picture, Image2 the opening one.
#include "classlib/Forms.h"
#include "classlib/Progress.h"
#include "classlib/StdImage.h"
#include "classlib/StdLabel.h"

// It is also where the work reports how far it is: a line below the picture shows the step and
// the share done, repainted at once since the work runs on the window's own thread.
class TSavingForm : public TForm, public IProgress {
    DECLARE_PERSISTENT(TSavingForm, TForm)
public:
    explicit TSavingForm(TComponent* owner);

    TImage* Image1;
    TImage* Image2;
    TLabel* ProgressLabel;

    // Shows the indicator with only the picture of the work at hand; CloseWork hides it again at
    // the work's end. A message box takes it off the screen while the work waits for the answer;
    // the work's next report brings it back.
    void ShowSaving();
    void ShowOpening();
    void CloseWork();

    void ReportProgress(int64_t position, int64_t total) override;
    void ReportText(const AnsiString& text) override;
    bool CancelRequested() const override { return false; }  // saving is never left half done

private:
    void ShowState();
    void ShowAtOnce();  // shows the window, painted, before the work goes on
    TProgressState state_;
    bool working_ = false;
};
