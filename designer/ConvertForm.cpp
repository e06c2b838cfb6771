#include "designer/ConvertForm.h"

#include "classlib/Dialogs.h"
#include "classlib/ProgressBar.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "designer/FormBuilder.h"

TConvertForm::TConvertForm(TComponent* owner) : TForm(owner)
{
    SetName("ConvertForm");
    SetCaption("Convert Template");
    SetBorderStyle(bsSingle);
    SetBorderIcons(BorderIconBit(biSystemMenu));
    SetFormStyle(fsStayOnTop);
    SetPosition(poDesktopCenter);
    SetClientWidth(435);
    SetClientHeight(111);

    Label1 = PlaceControl<TLabel>(*this, *this, "Label1", 8, 8, 240, 13);
    Label2 = PlaceControl<TLabel>(*this, *this, "Label2", 8, 28, 240, 13);
    Label3 = PlaceControl<TLabel>(*this, *this, "Label3", 8, 54, 17, 13, "All:");
    ProgressBar1 = PlaceControl<TProgressBar>(*this, *this, "ProgressBar1", 64, 52, 361, 16);
    Label4 = PlaceControl<TLabel>(*this, *this, "Label4", 8, 82, 40, 13, "Current:");
    ProgressBar2 = PlaceControl<TProgressBar>(*this, *this, "ProgressBar2", 64, 80, 361, 16);
    Button2 = PlaceControl<TButton>(*this, *this, "Button2", 264, 8, 81, 25, "Text To Temp");
    Button1 = PlaceControl<TButton>(*this, *this, "Button1", 352, 8, 75, 25, "To Text");
    Button2->OnClick = [this](TComponent*) { Button2Click(); };
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
}

TConvertReport TConvertForm::PackTemplates(const AnsiString& appFolder)
{
    return ::PackTemplates(appFolder, *this);
}

void TConvertForm::Button2Click() { ShowReport(PackTemplates(AppFolder)); }

void TConvertForm::Button1Click() { ShowReport(UnpackTemplates(AppFolder, *this)); }

void TConvertForm::ShowSection(const AnsiString& caption)
{
    Label1->SetCaption(caption);
    Label1->repaint();
}

void TConvertForm::ShowGroup(const AnsiString& group)
{
    Label2->SetCaption(group);
    Label2->repaint();
}

void TConvertForm::ShowGroupBar(bool visible)
{
    Label2->SetVisible(visible);
    Label4->SetVisible(visible);
    ProgressBar2->SetVisible(visible);
}

void TConvertForm::SetAllProgress(int position, int max)
{
    ProgressBar1->SetMax(max);
    ProgressBar1->SetPosition(position);
}

void TConvertForm::SetCurrentProgress(int position, int max)
{
    ProgressBar2->SetMax(max);
    ProgressBar2->SetPosition(position);
}

AnsiString ConvertReportText(const TConvertReport& report)
{
    if (report.Failed.empty())
        return {};
    AnsiString text = "These files were not converted:";
    for (const AnsiString& line : report.Failed)
        text += "\r\n" + line;
    return text;
}

void TConvertForm::ShowReport(const TConvertReport& report)
{
    const AnsiString text = ConvertReportText(report);
    if (!text.empty())
        MessageService().MessageBox(text, "ERROR", MB_OK | MB_ICONERROR);
}
