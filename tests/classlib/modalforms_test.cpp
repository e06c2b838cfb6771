// The modal-form service: forms, message boxes and common dialogs are all shown through it, and the
// test fake acts on each loaded window (types into it, presses its buttons) in the order they come.
#include "classlib/ModalForms.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/StdControls.h"
#include "tests/support/ScriptedForms.h"
#include "tests/support/TestApp.h"

namespace {

// Sends one KeyPress per character straight to the widget, with key code 0 and the character as
// the event's text and no release; a line edit inserts the text of a press, so "Disc 1" arrives as
// six presses.
void TypeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// A small dialog as the programs build them: an edit and an OK and a Cancel button.
struct NameDialog {
    TForm Form{nullptr};
    TEdit* Edit1;
    TButton* Button1;
    TButton* Button2;
    // Written only by the step wrapper in the first test, so it stays false when no step runs and
    // otherwise tells whether the form was shown and modal at the moment the fake acted on it.
    bool VisibleWhenActedOn = false;

    NameDialog()
    {
        Form.SetName("NameForm");
        Form.SetCaption("Volume name");
        Edit1 = new TEdit(&Form);
        Edit1->SetName("Edit1");
        Edit1->SetParent(&Form);
        Button1 = new TButton(&Form);
        Button1->SetName("Button1");
        Button1->SetCaption("OK");
        Button1->SetParent(&Form);
        // The handlers capture this, so a NameDialog must stay where it was made; the tests only
        // build it as a local.
        Button1->OnClick = [this](TComponent*) { Form.SetModalResult(mrOk); };
        Button2 = new TButton(&Form);
        Button2->SetName("Button2");
        Button2->SetCaption("Cancel");
        Button2->SetParent(&Form);
        Button2->OnClick = [this](TComponent*) { Form.SetModalResult(mrCancel); };
    }
};

class ModalFormsTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
    ScriptedForms& Script() { return *script_; }

private:
    // Declared before scope_ so it exists when scope_ is built; the unique_ptr handed over takes
    // ownership, and this pointer is kept only so Script() can reach the fake.
    ScriptedForms* script_ = new ScriptedForms;
    ScopedModalForms scope_{std::unique_ptr<IModalForms>(script_)};
};

TEST_F(ModalFormsTest, AStepActsOnTheShownFormAndItsButtonsGiveTheResult)
{
    struct Case {
        const char* name;
        std::function<void(QWidget&)> step;  // null: no step
        int result;
        AnsiString text;
    } cases[] = {
        {"typed and OK", [](QWidget& w) { TypeInto(w.findChild<QLineEdit*>(), "Disc 1"); PressButton(w, "Button1"); },
         mrOk, "Disc 1"},
        {"pressed by caption", [](QWidget& w) { PressButton(w, "Cancel"); }, mrCancel, ""},
        {"left open", [](QWidget&) {}, mrCancel, ""},
        {"no step", nullptr, mrCancel, ""},
    };
    // Windows is cleared per case so each check sees one form, but Steps is not: each pushed step
    // must be used up by its own ShowModal, which the check after the loop confirms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NameDialog dialog;
        Script().Windows.clear();
        if (c.step)
            Script().Steps.push_back([&](QWidget& w) {
                dialog.VisibleWhenActedOn = dialog.Form.Visible() && dialog.Form.isVisible() && dialog.Form.Modal();
                c.step(w);
            });
        EXPECT_EQ(dialog.Form.ShowModal(), c.result);
        EXPECT_EQ(dialog.Edit1->Text(), c.text);
        EXPECT_EQ(dialog.VisibleWhenActedOn, c.step != nullptr);
        EXPECT_FALSE(dialog.Form.Visible());
        ASSERT_EQ(Script().Windows.size(), 1u);
        EXPECT_EQ(Script().Windows[0].Name, "NameForm");
        EXPECT_EQ(Script().Windows[0].Caption, "Volume name");
        EXPECT_EQ(Script().Windows[0].Result, c.result);
    }
    EXPECT_TRUE(Script().Steps.empty());
}

TEST_F(ModalFormsTest, MessageBoxesAreShownThroughTheServiceAndAnsweredByTheirButtons)
{
    struct Case {
        int flags;
        const char* press;  // null: closed without a button
        int answer;
    } cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, "Yes", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, nullptr, IDNO},  // no Cancel button: closing answers as Enter
        {MB_OKCANCEL, nullptr, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONERROR, "Retry", IDRETRY},
        {MB_OK, "OK", IDOK},
    };
    QtMessageService messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Script().Windows.clear();
        if (c.press)
            Script().Steps.push_back([&](QWidget& w) { PressButton(w, c.press); });
        EXPECT_EQ(messages.MessageBox("Replace the file?", "Pelldrin", c.flags), c.answer);
        ASSERT_EQ(Script().Windows.size(), 1u);
        EXPECT_EQ(Script().Windows[0].Caption, "Pelldrin");
    }
}

// The first step presses Button1, whose handler opens a question; the second step then answers
// that question, not the form, with No, so no modal result is set and, with no steps left, the
// form closes as mrCancel. Windows lists both in the order they opened.
TEST_F(ModalFormsTest, AFormAndTheQuestionItAsksAreActedOnInTurn)
{
    NameDialog dialog;
    QtMessageService messages;
    dialog.Button1->OnClick = [&](TComponent*) {
        if (messages.MessageBox("Keep the name?", "Confirm", MB_YESNO) == IDYES)
            dialog.Form.SetModalResult(mrOk);
    };
    Script().Steps.push_back([](QWidget& w) { PressButton(w, "Button1"); });
    Script().Steps.push_back([](QWidget& w) { PressButton(w, "No"); });
    EXPECT_EQ(dialog.Form.ShowModal(), mrCancel);  // refused, then left open: closed as by its close box
    ASSERT_EQ(Script().Windows.size(), 2u);
    EXPECT_EQ(Script().Windows[0].Name, "NameForm");
    EXPECT_EQ(Script().Windows[1].Caption, "Confirm");
}

TEST_F(ModalFormsTest, CommonDialogsAreShownThroughTheService)
{
    QtDialogService dialogs;
    TColor color = clBlack;
    // dynamic_cast to a reference throws if the shown window is not a colour dialog, which fails
    // the test instead of acting on the wrong window.
    Script().Steps.push_back([](QWidget& w) {
        auto& dialog = dynamic_cast<QColorDialog&>(w);
        dialog.setCurrentColor(QColor(255, 0, 0));
        dialog.accept();
    });
    EXPECT_TRUE(dialogs.PickColor(color));
    EXPECT_EQ(color, clRed);

    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
    const std::string before = folder;
    EXPECT_FALSE(dialogs.SelectFolder("Choose the disc folder", folder));  // no step: cancelled
    EXPECT_EQ(folder, before);
    // Windows is not cleared between the two dialogs, so the folder dialog is the second entry,
    // after the colour dialog.
    ASSERT_EQ(Script().Windows.size(), 2u);
    EXPECT_EQ(Script().Windows[1].Caption, "Choose the disc folder");
}

TEST(ModalFormsService, ProductionRunsTheFormsOwnLoop)
{
    // A plain TEST has no ModalFormsTest fixture and so no ScopedModalForms alive; the service
    // seen then is expected to be the event-loop one.
    EXPECT_NE(dynamic_cast<EventLoopModalForms*>(&ModalForms()), nullptr);
}

}  // namespace
