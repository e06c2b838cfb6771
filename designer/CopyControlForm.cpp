/*
 * Sets up the hidden form that parks copied controls, and lists or frees its children by index.
 */
#include "designer/CopyControlForm.h"

const TPropTable& TCopyControlForm::StaticProps() { return TForm::StaticProps(); }

TCopyControlForm::TCopyControlForm(TComponent* owner) : TForm(owner)
{
    SetName("CopyControlForm");
    SetCaption("CopyControlForm");
    SetVisible(false);
}

std::vector<TControl*> TCopyControlForm::ParkedControls() const
{
    std::vector<TControl*> parked;
    for (int i = 0; i < ControlCount(); ++i)
        parked.push_back(Controls(i));
    return parked;
}

void TCopyControlForm::FreeParkedControls()
{
    // Runs from the last index down, so indices still to visit stay valid if a deletion drops a
    // child from the list.
    for (int i = ControlCount() - 1; i >= 0; --i)
        delete Controls(i);
}
