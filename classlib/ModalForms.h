#pragma once
// The modal-form service: every window shown modally goes through it, the program's own forms
// (TCustomForm::ShowModal) as well as message boxes and the common dialogs. Production runs the
// window's modal loop until the user closes it; a test installs a fake that acts on the loaded,
// visible window (fills its edits, presses its buttons) instead of waiting for a user.
#include <memory>

#include "platform/ServiceSlot.h"

class QDialog;
class TCustomForm;

class IModalForms {
public:
    virtual ~IModalForms() = default;
    // Shows the form modally and returns its modal result. TCustomForm::ShowModal has checked that
    // the form may be shown; the service runs it with TCustomForm::RunModalLoop.
    virtual int ShowModal(TCustomForm& form) = 0;
    // Runs a Qt dialog (a message box, a file, colour or font dialog) modally; returns what
    // QDialog::exec returns.
    virtual int Exec(QDialog& dialog) = 0;
};

IModalForms& ModalForms();
// Installs a replacement and returns the previous service; nullptr brings back the modal loops.
std::unique_ptr<IModalForms> SetModalForms(std::unique_ptr<IModalForms> service);
using ScopedModalForms = platform::ScopedService<IModalForms, &SetModalForms>;

// The windows' own modal loops, until the user closes them.
class EventLoopModalForms : public IModalForms {
public:
    int ShowModal(TCustomForm& form) override;
    int Exec(QDialog& dialog) override;
};
