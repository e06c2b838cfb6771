#pragma once
// TCopyControlForm: the never-shown form that owns the objects copied by the design commands. The
// copies are its children (owned and parented), in the order they were copied; they live until
// the next Copy frees them or the program ends.
#include <vector>

#include "classlib/Forms.h"

class TCopyControlForm : public TForm {
    DECLARE_PERSISTENT(TCopyControlForm, TForm)
public:
    explicit TCopyControlForm(TComponent* owner);

    // The parked copies in their order on the form.
    std::vector<TControl*> ParkedControls() const;
    // Frees every parked copy.
    void FreeParkedControls();
};
