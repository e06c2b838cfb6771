/*
 * Shows the "What's new" text on a white panel with the application icon, a bold title and a
 * read-only rich edit, with a "Show on Start" check box below. LoadInfo fills the rich edit from a
 * file, or returns a message naming the file when it is missing or cannot be read. FormShow draws
 * the icon each time the form is shown. "Ok" hands the check box state to the SaveShowOnStart
 * callback, when one is set, and then closes.
 */
#include "designer/InfoNewForm.h"


#include "classlib/Panel.h"
#include "classlib/StdImage.h"
#include "classlib/StdRichEdit.h"
#include "classlib/Streams.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

const TPropTable& TInfoNewForm::StaticProps() { return TDialogForm::StaticProps(); }

TInfoNewForm::TInfoNewForm(TComponent* owner) : TDialogForm(owner, "InfoNewForm", "What's new", 480, 360, bsSingle)
{
    // Only the system menu's border icon is kept.
    SetBorderIcons(BorderIconBit(biSystemMenu));
    SetFormStyle(fsStayOnTop);
    Panel1 = Place(new TPanel(this), "Panel1", 0, 0, 480, 320);
    Panel1->SetCaption("");
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(bvNone);
    Image1 = Place(new TImage(this), "Image1", 12, 8, 32, 32, Panel1);
    Image1->SetStretch(true);
    Label1 = AddLabel("Label1", "What's new?", 56, 16, Panel1);
    TFont bold = Label1->Font();
    // The style is replaced by the bold bit alone, so any other style in the label's font is
    // dropped.
    bold.Style = 1u << fsBold;
    bold.Height = -16;
    Label1->SetFont(bold);
    RichEdit1 = Place(new TRichEdit(this), "RichEdit1", 12, 48, 456, 264, Panel1);
    RichEdit1->SetReadOnly(true);
    RichEdit1->SetScrollBars(ssVertical);
    CheckBox1 = AddCheckBox("CheckBox1", "Show on Start", 12, 330, 120);
    // Checked by default, so a plain "Ok" keeps the box showing on start.
    CheckBox1->SetChecked(true);
    BitBtn1 = AddButton("BitBtn1", "Ok", 393, 327);
    BitBtn1->OnClick = [this](TComponent*) { BitBtn1Click(); };
    SetDefaultButton(BitBtn1);
    OnShow = [this](TComponent*) { FormShow(); };
}

AnsiString TInfoNewForm::LoadInfo(const AnsiString& fileName)
{
    // The quoted display path is built once and used in both failure messages.
    const AnsiString shown = "\"" + platform::ShownPath(fileName) + "\"";
    // A missing file is reported as text rather than read, so the rich edit keeps its previous
    // contents.
    if (!platform::FileExists(fileName))
        return "No what's-new notes come with Pelldrin: there is no " + shown + ".";
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(fileName);
    } catch (const std::exception& e) {
        return shown + " cannot be read: " + e.what();
    }
    TMemoryStream stream(std::move(bytes));
    // The text is replaced only after the whole file was read; the empty return tells the caller
    // it is in.
    RichEdit1->LoadLinesFromStream(stream);
    return {};
}

void TInfoNewForm::FormShow()
{
    ShowApplicationIconIn(*Image1, 32);
}

void TInfoNewForm::BitBtn1Click()
{
    // Without a callback the choice is dropped, but the form still closes.
    if (SaveShowOnStart)
        SaveShowOnStart(CheckBox1->Checked());
    Close();
}
