#pragma once
// The "New Page" dialog: adds a page of a chosen kind to the open project, blank, from a page
// template or as a clone of the current page. Kinds that a project has once are offered only while
// the project has no page of that kind.
#include <functional>
#include <optional>

#include "designer/DialogForm.h"
#include "project/PageKind.h"

class IDesignerSession;
class TGroupBox;
class TRadioButton;

class TSelectPageForm : public TDialogForm {
public:
    TSelectPageForm(TComponent* owner, IDesignerSession& session);

    // Prepares the kind buttons, shows the dialog modally, then refreshes the designer's state.
    void Execute();
    // OK: carries out the chosen way of making the page; the project is modified afterwards.
    void Button1Click();

    // The page template gallery, opened on a group for a new page: the chosen template's file, or
    // nothing when the user cancelled. Set by the main window.
    std::function<std::optional<AnsiString>(int templateGroup)> ChoosePageTemplate;

    TGroupBox* GroupBox1;  // "Page"
    TRadioButton* RadioButton1;  // "Sub Page"
    TRadioButton* RadioButton2;  // "Splash Screen"
    TRadioButton* RadioButton3;  // "Screen Background"
    TRadioButton* RadioButton4;  // "Agreement Page"
    TRadioButton* RadioButton5;  // "Security Page"
    TRadioButton* RadioButton6;  // "Info Page"
    TRadioButton* RadioButton7;  // "Exit Page"
    TGroupBox* GroupBox2;  // "Create Page"
    TRadioButton* RadioButton8;   // "Blank Page"
    TRadioButton* RadioButton9;   // "Select From Template.."
    TRadioButton* RadioButton10;  // "Clone Current Page"
    TButton* Button1;  // "OK"
    TButton* Button2;  // "Cancel"

    // The kind of the selected kind button.
    TPageKind SelectedKind() const;

private:
    void PrepareKinds();
    void FromTemplate(TPageKind kind);
    void BlankPage(TPageKind kind);
    void CloneCurrentPage(TPageKind kind);
    // The names of a new page of the kind ("SubPage" pages take the next free sub-page name);
    // false with a message when no sub-page name is free.
    bool NewPageNames(TPageKind kind, AnsiString& pageName, AnsiString& tabName);
    TRadioButton* KindButton(TPageKind kind) const;

    IDesignerSession& session_;
};
