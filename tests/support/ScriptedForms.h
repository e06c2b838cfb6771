#pragma once
// The fake modal-form service: each window shown modally runs its real modal loop, and as soon as
// it is up the next step of the script acts on it (fills its edits, presses its buttons). A window
// that its step left open is closed as by its close box, so no test waits for a user.
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

#include "classlib/ModalForms.h"
#include "platform/SysException.h"

class ScriptedForms : public IModalForms {
public:
    struct Shown {
        AnsiString Name;     // the form's name, or the dialog's object name
        AnsiString Caption;  // its window title, as ANSI text
        int Result = 0;      // the modal result, or what QDialog::exec returned
    };
    std::vector<Shown> Windows;
    // One step per window, in the order they are shown; a window without a step is closed at once.
    std::deque<std::function<void(QWidget&)>> Steps;

    int ShowModal(TCustomForm& form) override;
    int Exec(QDialog& dialog) override;

private:
    size_t Record(QWidget& window);
    void ActWhenUp(QWidget& window, const std::function<void()>& closeIfOpen);
};

// Clicks the window's push button or class-library button whose object name (the component name)
// or text (the caption, without its '&') is `nameOrText`; fails the test when there is none.
void PressButton(QWidget& window, const QString& nameOrText);
