#pragma once
// Building a dialog's controls in code as its form resource lays them out: each control is owned
// by the form, placed on its parent at its designed bounds and carries its component name, so that
// tests and screenshots find it by that name.
#include "classlib/Controls.h"

template <class C>
C* PlaceControl(TComponent& form, TWinControl& parent, const char* name, int left, int top, int width, int height,
                const AnsiString& caption = {})
{
    auto* control = new C(&form);
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    if (!caption.empty())
        control->SetCaption(caption);
    control->SetParent(&parent);
    return control;
}
