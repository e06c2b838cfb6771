#pragma once
// The new-project wizard: the base folder that becomes the project folder, the menu title, and for
// the main page and each special page a blank page, a page template or nothing. Finish closes the
// open project and builds the new page list, which the next save writes; a base folder that is
// not there is made when the user agrees. Cancel keeps the open project, or leaves one blank main
// page when none is open and none waits on disc.
#include <array>

#include "designer/DialogForm.h"
#include "project/PageKind.h"

class IDesignerSession;
class TGroupBox;
class TImageList;
class TListView;
class TPageControl;
class TPanel;
class TProjectOptionsForm;
class TTabSheet;

class TNewProjectForm : public TDialogForm {
public:
    TNewProjectForm(TComponent* owner, IDesignerSession& session);

    // Shows the wizard modally; `reset` first clears the template choices and the base folder and
    // ticks only the main page's "Blank Page", as the New Project command does. A `folder` given
    // becomes the base folder's text.
    void Execute(bool reset, const AnsiString& folder = AnsiString());
    void Button7Click();  // "&Finish"
    void Button8Click();  // "&Cancel"
    void ListView1DblClick();
    void CheckBox16Click();  // "All Blank Page Checked"
    // "Blank Page" of the page kind on tab `tab` (0 main ... 6 exit) clicked.
    void BlankClick(int tab);
    void WizardPageChange();

    // The part of a template panel's text before its first backslash (the whole text without one).
    static AnsiString TemplateGroupOf(const AnsiString& text);

    // The options dialog its "Project Options" button opens; none: the button does nothing.
    TProjectOptionsForm* OptionsForm = nullptr;
    bool ButtonClosed = false;

    TPanel* Panel1;  // the header line
    TGroupBox* GroupBox1;
    TEdit* Edit1;    // the base folder
    TButton* Button1;  // "Select Folder..."
    TEdit* Edit2;    // the title
    TButton* Button2;  // "Project Options"
    TGroupBox* GroupBox2;
    TPageControl* WizardPage;
    std::array<TTabSheet*, 8> Tabs;
    TListView* ListView1;
    TImageList* ImageList1;
    // Per page kind, in tab order (main, splash, screen background, agreement, security, info,
    // exit): the hidden include box, the "Blank Page" box and the panel showing the chosen template.
    std::array<TCheckBox*, 7> Include;
    std::array<TCheckBox*, 7> Blank;
    std::array<TPanel*, 7> TemplatePanel;
    TCheckBox* CheckBox15;  // "Sub Pages", disabled
    TCheckBox* CheckBox16;  // "All Blank Page Checked"
    TButton* Button5;  // "&Previous"
    TButton* Button6;  // "&Next"
    TButton* Button7;  // "&Finish"
    TButton* Button8;  // "&Cancel"

protected:
    void DoShow() override;
    bool CloseQuery() override;

private:
    void ShowTemplateTab(int index);
    void SelectFolder();
    void ProjectOptionsClick();
    void ResetChoices();
    // Asks whether the base folder that is not there is to be made, and makes it; true when it is there.
    bool MakeBaseFolder(const AnsiString& folder);
    void AddChosenPage(int tab, const AnsiString& pageName, const AnsiString& tabName, bool selected);

    IDesignerSession& session_;
    AnsiString folderAtShow_;  // ProjectFolder when the wizard opened, put back by Cancel
};

// The page kinds of the wizard's first seven tabs, in tab order.
inline constexpr std::array<TPageKind, 7> kWizardKinds = {pkMain,     pkSplash, pkScreen, pkAgreement,
                                                           pkSecurity, pkInfo,   pkExit};
