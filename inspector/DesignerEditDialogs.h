/*
 * Declares the designer's implementation of both edit-button interfaces. It holds references, not
 * ownership, to the main window and the shared dialog set, so both must outlive it. Each editor
 * method returns the edited value, or reports a cancel with nullopt or false. SetPageIcon is the
 * only member of the page interface.
 */
#pragma once
// The edit buttons' editors over the designer's own dialogs, and the page icon over its design
// form and the disc icon.
#include "designer/DesignerDialogs.h"
#include "designer/MainForm.h"
#include "inspector/EditButtons.h"

class TDesignerEditDialogs : public IEditButtonDialogs, public IEditButtonPage {
public:
    TDesignerEditDialogs(designer::TMainForm& main, TDesignerDialogs& dialogs) : main_(main), dialogs_(dialogs) {}

    std::optional<TColor> EditColour(TColor start) override;
    std::optional<std::unique_ptr<TGraphic>> EditPicture(const TGraphic* current, int filterKind) override;
    std::optional<TStrings> EditLines(const TStrings& lines) override;
    std::optional<AnsiString> EditText(const AnsiString& text) override;
    bool EditFont(TFont& font) override;
    std::optional<AnsiString> ChooseFile(const AnsiString& filter, const AnsiString& current) override;
    std::optional<AnsiString> CopyIntoProject(const AnsiString& path) override;
    std::optional<AnsiString> ChooseFolder() override;
    std::optional<AnsiString> ChooseFolderToCopyIn() override;
    std::optional<std::pair<AnsiString, AnsiString>> EditProgram(const AnsiString& file,
                                                                 const AnsiString& parameter) override;
    std::optional<TStrings> EditLoadList(const TStrings& pairs) override;
    bool EditRichText(TControl& richText) override;
    bool EditItems(TControl& list) override;

    void SetPageIcon(const TGraphic* icon) override;

private:
    // Used to reach the session's project folder and current page.
    designer::TMainForm& main_;
    // Holds the forms that each editor opens.
    TDesignerDialogs& dialogs_;
};
