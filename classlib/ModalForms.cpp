/*
 * The modal-form service lives in one lazily built slot that falls back to the event-loop
 * implementation; the free functions read or swap it.
 */
#include "classlib/ModalForms.h"

#include <QDialog>

#include "classlib/Forms.h"

namespace {
platform::ServiceSlot<IModalForms, EventLoopModalForms>& ModalFormsSlot()
{
    // The slot is a function-local static, so it is built on first use.
    static platform::ServiceSlot<IModalForms, EventLoopModalForms> service;
    return service;
}
}  // namespace

IModalForms& ModalForms()
{
    return ModalFormsSlot().Get();
}

std::unique_ptr<IModalForms> SetModalForms(std::unique_ptr<IModalForms> service)
{
    return ModalFormsSlot().Set(std::move(service));
}

int EventLoopModalForms::ShowModal(TCustomForm& form)
{
    return form.RunModalLoop();
}

int EventLoopModalForms::Exec(QDialog& dialog)
{
    return dialog.exec();
}
