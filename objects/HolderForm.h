#pragma once
// The parent of an object with a window of its own (memo, rich text, the lists) that has no page
// yet (read from an object block, or made without an owner that is a control): a hidden form of
// its own, so the object always has a window. The object keeps the form while it sits on it and
// frees it when it is placed on a page or freed itself, so no form outlives its object.
#include <memory>

#include "classlib/Controls.h"

class TForm;

class THolderParent {
public:
    THolderParent();
    ~THolderParent();
    THolderParent(const THolderParent&) = delete;
    THolderParent& operator=(const THolderParent&) = delete;

    // Gives a control without a parent its owner as parent when the owner is a control, else the
    // hidden form.
    void Attach(TControl& control);
    // After the control's parent changed: the hidden form goes once the control has left it.
    void ParentChanged(TControl& control);
    // Before the control is freed: it leaves the hidden form, which goes.
    void Release(TControl& control);

    TWinControl* Form() const;

private:
    std::unique_ptr<TForm> form_;
};
