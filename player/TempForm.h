#pragma once
// TTempForm: an empty hidden window where "Link Page" parks the objects of the page it replaces,
// until they are brought back to their own page's window.
#include "classlib/Forms.h"

class TTempForm : public TForm {
    DECLARE_PERSISTENT(TTempForm, TForm)
public:
    explicit TTempForm(TComponent* owner) : TForm(owner) { SetName("TempForm"); }
};
