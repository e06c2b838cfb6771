#include "designer/ConvertForm.h"

#include <QCoreApplication>

#include "classlib/Dialogs.h"
#include "classlib/ProgressBar.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"

TConvertForm::TConvertForm(TComponent* owner) : TDialogForm(owner, "ConvertForm", "Convert Template", 435, 111, bsSingle)
{
    SetBorderIcons(BorderIconBit(biSystemMenu));
    SetFormStyle(fsStayOnTop);

    Label1 = AddLabel("Label1", "", 8, 8);
    Label2 = AddLabel("Label2", "", 8, 28);
    Label3 = AddLabel("Label3", "All:", 8, 54);
    ProgressBar1 = Place(new TProgressBar(this), "ProgressBar1", 64, 52, 361, 16);
    Label4 = AddLabel("Label4", "Current:", 8, 82);
    ProgressBar2 = Place(new TProgressBar(this), "ProgressBar2", 64, 80, 361, 16);
    Button2 = AddButton("Button2", "Text To Temp", 264, 8, 81);
    Button1 = AddButton("Button1", "To Text", 352, 8);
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
    ServePaint();
}

void TConvertForm::ShowGroup(const AnsiString& group)
{
    Label2->SetCaption(group);
    ServePaint();
}

void TConvertForm::ShowGroupBar(bool visible)
{
    Label2->SetVisible(visible);
    Label4->SetVisible(visible);
    ProgressBar2->SetVisible(visible);
    ServePaint();
}

void TConvertForm::SetAllProgress(int position, int max)
{
    ProgressBar1->SetMax(max);
    ProgressBar1->SetPosition(position);
    ServePaint();
}

void TConvertForm::SetCurrentProgress(int position, int max)
{
    ProgressBar2->SetMax(max);
    ProgressBar2->SetPosition(position);
    ServePaint();
}

void TConvertForm::ServePaint()
{
    // A run goes on between files without the message loop (in install mode there is none yet), so
    // the window would show nothing until the end: the window system's requests (showing the
    // window, painting it) are served between files, a few times a second at most. The user's
    // input waits for the end of the run, so nothing else starts in its middle.
    if (!isVisible() || (sincePaint_.isValid() && sincePaint_.elapsed() < kPaintIntervalMs))
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePaint_.start();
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
