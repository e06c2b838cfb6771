/*
 * Builds a stay-on-top prompt with a gradient, shadowed label and four answer buttons. Each button
 * stores its answer code and closes the dialog with mrOk. Execute resets the code, shows the
 * dialog modally and returns the stored code.
 */
#include "designer/SaveChangeForm.h"

#include "packs/AALabel.h"

const TPropTable& TSaveChangeForm::StaticProps() { return TDialogForm::StaticProps(); }

TSaveChangeForm::TSaveChangeForm(TComponent* owner)
    : TDialogForm(owner, "SaveChangeForm", "Information", 412, 96)
{
    SetFormStyle(fsStayOnTop);
    AALabel1 = new TAALabel(this);
    AALabel1->SetName("AALabel1");
    AALabel1->SetAutoSize(false);
    AALabel1->SetBounds(8, 8, 396, 40);
    AALabel1->SetCaption("Save changes to File?");
    TFont font = AALabel1->Font();
    font.Height = -16;
    AALabel1->SetFont(font);
    AALabel1->Effect().Alignment = taCenter;
    AALabel1->Effect().Layout = tlCenter;
    AALabel1->Effect().Transparent = true;
    AALabel1->Effect().FontEffect.Gradual.Enabled = true;
    AALabel1->Effect().FontEffect.Gradual.StartColor = clBlue;
    AALabel1->Effect().FontEffect.Gradual.EndColor = clNavy;
    AALabel1->Effect().FontEffect.Shadow.Enabled = true;
    AALabel1->Effect().FontEffect.Shadow.OffsetX = 13;
    AALabel1->Effect().FontEffect.Shadow.OffsetY = 5;
    AALabel1->SetParent(this);

    Button1 = AddButton("Button1", "&Save Normal", 8, 60, 90);
    Button2 = AddButton("Button2", "Save Single &Executable", 104, 60, 140);
    Button3 = AddButton("Button3", "&No Save", 250, 60, 75);
    Button4 = AddButton("Button4", "&Cancel", 331, 60, 75);
    // The codes run 1 to 4 in button order.
    const std::pair<TButton*, int> answers[] = {{Button1, 1}, {Button2, 2}, {Button3, 3}, {Button4, 4}};
    for (const auto& [button, code] : answers)
        button->OnClick = [this, code = code](TComponent*) {
            result_ = code;
            CloseWith(mrOk);
        };
    // Cancel is both the default and the cancel button, so neither Enter nor Escape saves.
    SetDefaultButton(Button4);
    SetCancelButton(Button4);
}

int TSaveChangeForm::Execute()
{
    // The reset makes a close without any button return -1 rather than an earlier run's answer.
    result_ = -1;
    ShowModal();
    return result_;
}
