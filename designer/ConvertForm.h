#pragma once
// The template converter's window: which section and group are being converted, a bar for the
// whole section and one for the current group, and the two directions as buttons. Install mode
// hides the buttons and packs the designer's own folder.
#include <QElapsedTimer>

#include "designer/DialogForm.h"
#include "project/TemplateConverter.h"

class TButton;
class TLabel;
class TProgressBar;

class TConvertForm : public TDialogForm, public IConvertView {
public:
    explicit TConvertForm(TComponent* owner);

    // Packs the text files of the template and project folders under the folder in place.
    TConvertReport PackTemplates(const AnsiString& appFolder);
    // "Text To Temp" and "To Text": the two directions over the designer's folder, each ending with
    // a message naming the files that could not be converted.
    void Button2Click();
    void Button1Click();
    // The designer's own folder, which the buttons convert.
    AnsiString AppFolder;

    TLabel* Label1;  // the section
    TLabel* Label2;  // the group
    TLabel* Label3;  // "All:"
    TLabel* Label4;  // "Current:"
    TProgressBar* ProgressBar1;  // the whole section
    TProgressBar* ProgressBar2;  // the current group
    TButton* Button1;  // "To Text"
    TButton* Button2;  // "Text To Temp"

    // IConvertView
    void ShowSection(const AnsiString& caption) override;
    void ShowGroup(const AnsiString& group) override;
    void ShowGroupBar(bool visible) override;
    void SetAllProgress(int position, int max) override;
    void SetCurrentProgress(int position, int max) override;

private:
    void ShowReport(const TConvertReport& report);
    void ServePaint();

    static constexpr int kPaintIntervalMs = 40;
    QElapsedTimer sincePaint_;  // since the window's requests were served last
};

// The message that names the files a run skipped; empty when none was.
AnsiString ConvertReportText(const TConvertReport& report);
