/*
 * Each modal window is recorded in Windows before its loop starts. A zero-delay timer queued on
 * the window takes the next step from Steps, so the step runs once the loop is spinning, and
 * afterwards closes the window if it is still open. The loop's result is then written into the
 * window's record.
 */
#include "tests/support/ScriptedForms.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "classlib/Forms.h"
#include "platform/CodePage.h"

size_t ScriptedForms::Record(QWidget& window)
{
    Windows.push_back({window.objectName().toStdString(), platform::QStringToAnsi(window.windowTitle()), 0});
    // Callers keep an index, not a reference, because a step may show a nested modal window whose
    // Record pushes onto Windows and can move its elements.
    return Windows.size() - 1;
}

void ScriptedForms::ActWhenUp(QWidget& window, const std::function<void()>& closeIfOpen)
{
    std::function<void(QWidget&)> step;
    if (!Steps.empty()) {
        step = std::move(Steps.front());
        Steps.pop_front();
    }
    QPointer<QWidget> alive(&window);
    // With the window as the timer's context, the call is dropped if the window is destroyed
    // before the loop runs it.
    QTimer::singleShot(0, &window, [alive, step, closeIfOpen] {
        if (step) {
            // A failing step fails the test; it never reaches the application's error box.
            try {
                step(*alive);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "a step on a modal window failed: " << e.what();
            }
        }
        if (alive)
            closeIfOpen();
    });
}

int ScriptedForms::ShowModal(TCustomForm& form)
{
    const size_t index = Record(form);
    QPointer<TCustomForm> alive(&form);
    ActWhenUp(form, [alive] {
        // Only a form that is still modal and has no result is closed, so a result the step set is
        // kept.
        if (alive && alive->Modal() && alive->ModalResult() == mrNone)
            alive->Close();
    });
    const int result = form.RunModalLoop();
    Windows[index].Result = result;
    return result;
}

int ScriptedForms::Exec(QDialog& dialog)
{
    const size_t index = Record(dialog);
    QPointer<QDialog> alive(&dialog);
    ActWhenUp(dialog, [alive] {
        if (alive && alive->isVisible())
            alive->reject();
    });
    const int result = dialog.exec();
    Windows[index].Result = result;
    return result;
}

void PressButton(QWidget& window, const QString& nameOrText)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        QString text = button->text();
        // Accelerator markers are removed, so a caption "&OK" matches "OK".
        text.remove(QLatin1Char('&'));
        const QString owner = button->parentWidget() ? button->parentWidget()->objectName() : QString();
        // The first match in findChildren order is clicked, whether it matched by its own name,
        // its parent's name or its text.
        if (button->objectName() == nameOrText || owner == nameOrText || text == nameOrText) {
            button->click();
            return;
        }
    }
    throw std::runtime_error("no button \"" + nameOrText.toStdString() + "\" on the window");
}
