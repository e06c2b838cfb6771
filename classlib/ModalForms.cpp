#include "classlib/ModalForms.h"

#include <QDialog>

#include "classlib/Forms.h"

namespace {
std::unique_ptr<IModalForms>& slot()
{
    static std::unique_ptr<IModalForms> service;
    return service;
}
}  // namespace

IModalForms& ModalForms()
{
    if (!slot())
        slot() = std::make_unique<EventLoopModalForms>();
    return *slot();
}

std::unique_ptr<IModalForms> SetModalForms(std::unique_ptr<IModalForms> service)
{
    std::unique_ptr<IModalForms> previous = std::move(slot());
    slot() = std::move(service);
    return previous;
}

int EventLoopModalForms::ShowModal(TCustomForm& form)
{
    return form.RunModalLoop();
}

int EventLoopModalForms::Exec(QDialog& dialog)
{
    return dialog.exec();
}
