// The Option menu: the design switches, the grid, the design area's colours and the handles'
// colours. The options change in memory; the save commands write them to the settings file.
#include "classlib/Dialogs.h"
#include "classlib/Menus.h"
#include "classlib/ScrollBox.h"
#include "designer/DesignColorForm.h"
#include "designer/EditForm.h"
#include "designer/GridForm.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"

namespace designer {

void TMainForm::CreateOptionForms()
{
    // Both dialogs are owned by the main form, which is passed as their owner.
    GridForm = new TGridForm(this);
    DesignColorForm = new TDesignColorForm(this);
}

bool TMainForm::SwitchOption(TMenuItem& item, bool TDesignOptions::*option)
{
    // The pointer to member lets one handler flip any bool option. The menu check is toggled first
    // and then stored, and the new state is returned so the caller can react to it.
    item.SetChecked(!item.Checked());
    session_->Options().*option = item.Checked();
    return item.Checked();
}

void TMainForm::ApplyResizerOptions()
{
    // Without a current resizer, only the stored options change.
    if (TResizer* resizer = session_->CurrentResizer) {
        resizer->SnaptoGrid = session_->Options().OptionSnaptoGrid;
        resizer->KeepInParent = session_->Options().OptionKeepInForm;
    }
}

void TMainForm::GridColor1Click()
{
    // A cancelled dialog leaves the colour unchanged, but the surface is still repainted.
    if (PickDialogColor())
        session_->Options().OptionGridColor = lastDialogColor_;
    RepaintDesignSurface();
}

void TMainForm::BackColor1Click()
{
    if (PickDialogColor())
        session_->Options().OptionBackColor = lastDialogColor_;
    ScrollBox1->SetColor(session_->Options().OptionBackColor);
    // The page shadow is drawn again so that it matches the new background colour.
    if (A_CForm* page = session_->CurrentPage())
        DrawPageShadow(page->Shadow);
}

void TMainForm::DesignColor1Click()
{
    TDesignOptions& options = session_->Options();
    DesignColorForm->Execute(options.MoverNormalColor, options.MoverMultiColor, options.MoverLockColor);
    RefreshDesignState();
}

bool TMainForm::PickDialogColor()
{
    // The main window's colour dialog opens with the colour last chosen in it.
    TColor color = lastDialogColor_;
    // PickColor edits `color` in place, so a cancel leaves lastDialogColor_ untouched.
    if (!DialogService().PickColor(color))
        return false;
    lastDialogColor_ = color;
    return true;
}

void TMainForm::GridSize1Click()
{
    TDesignOptions& o = session_->Options();
    // Works on copies, so a cancelled grid dialog changes nothing.
    int x = o.DesignGridX, y = o.DesignGridY;
    if (!GridForm->Execute(x, y))
        return;
    o.DesignGridX = x;
    o.DesignGridY = y;
    // The live resizer takes the new step too, so snapping uses it at once.
    if (TResizer* resizer = session_->CurrentResizer) {
        resizer->GridX = x;
        resizer->GridY = y;
    }
    RepaintDesignSurface();
}

void TMainForm::RepaintDesignSurface()
{
    A_CForm* page = session_->CurrentPage();
    auto* form = page ? dynamic_cast<TEditForm*>(page->Form.data()) : nullptr;
    // Only pages whose form is a TEditForm are repainted.
    if (!form)
        return;
    form->RepaintAtItsSize();
}

}  // namespace designer
