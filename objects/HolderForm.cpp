/*
 * Keeps a control without a parent inside a window: its owner if that owner is a control, or else
 * a hidden form held here and freed once the control leaves it or is released.
 */
#include "objects/HolderForm.h"

#include "classlib/Forms.h"

THolderParent::THolderParent() = default;
THolderParent::~THolderParent() = default;

TWinControl* THolderParent::Form() const { return form_.get(); }

void THolderParent::Attach(TControl& control)
{
    if (control.Parent())
        return;
    if (auto* owner = dynamic_cast<TWinControl*>(control.Owner())) {
        control.SetParent(owner);
        return;
    }
    // This is reached only while the control has no parent, and it replaces any hidden form made
    // earlier.
    form_ = std::make_unique<TForm>(nullptr);
    control.SetParent(form_.get());
}

void THolderParent::ParentChanged(TControl& control)
{
    if (form_ && control.Parent() != form_.get())
        form_.reset();
}

void THolderParent::Release(TControl& control)
{
    if (form_ && control.Parent() == form_.get())
        control.SetParent(nullptr);
    form_.reset();
}
