#pragma once
// What the dialog tests share: a fixture that puts the scripted fakes of the modal-form, message
// and file-dialog services in place, and helpers that act on a shown dialog as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "classlib/Dialogs.h"
#include "classlib/ModalForms.h"
#include "classlib/StdControls.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedForms.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

class DialogTest : public ::testing::Test {
protected:
    // The application exists before any member of a derived fixture makes a window.
    DialogTest() { TestAppWithObjects(); }
    ScriptedForms& Script() { return *script_; }
    ScriptedMessages& Messages() { return *messages_; }
    ScriptedDialogs& Dialogs() { return *dialogs_; }

private:
    ScriptedForms* script_ = new ScriptedForms;
    ScopedModalForms formScope_{std::unique_ptr<IModalForms>(script_)};
    ScriptedMessages* messages_ = new ScriptedMessages;
    ScopedMessages messageScope_{std::unique_ptr<IMessageService>(messages_)};
    ScriptedDialogs* dialogs_ = new ScriptedDialogs;
    ScopedDialogs dialogScope_{std::unique_ptr<IDialogService>(dialogs_)};
};

// The control of that component name on the window.
template <class T>
T* Find(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return found;
}

// Replaces an edit box's (or a spin box's) text as typing would (its change handler runs).
inline void TypeText(QWidget& edit, const QString& text)
{
    QLineEdit* line = edit.findChild<QLineEdit*>();
    line->selectAll();
    line->insert(text);
}

// A key pressed in the focused control of the window.
inline void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || !window.isAncestorOf(target))
        target = &window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

// Picks the entry of a drop-down list as the user does (its change handler runs).
#include <QComboBox>
#include "classlib/ColorBox.h"
#include "classlib/StdLists.h"
#include "platform/CodePage.h"
inline void ChooseItem(QComboBox* combo, const AnsiString& text)
{
    const int index = combo->findText(platform::AnsiToQString(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
inline void ChooseItem(TComboBox& box, const AnsiString& text) { ChooseItem(box.ComboWidget(), text); }
// A colour box's entry by its readable name ("Red", "BtnFace").
inline void ChooseItem(TColorBox& box, const AnsiString& name) { ChooseItem(box.ComboWidget(), name); }
