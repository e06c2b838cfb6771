#pragma once
// The designer's dialogs, each made once when the main window is made and kept until it goes, and
// plugged into the places of the main window and of its state that show them: the splash and the
// what's-new box at start-up, the saving indicator, the save-changes prompt and the executable
// information dialog for saving and building, the about box, the action editor with its pickers
// behind "&Start Action" and "&Click Action", and the content editors.
#include <QObject>

#include "designer/EditorHost.h"

class TAboutForm;
class TColorForm;
class TImageEditorForm;
class TObjectSizeForm;
class TTextForm;
class TCopyControlForm;
class TCopyFileForm;
class TDesignerSession;
class TExeFileForm;
class TFileForm;
class TInfoNewForm;
class TObjectSettingForm;
class TSaveChangeForm;
class TSavingForm;
class TSelectObjectForm;
class TSplashForm;
class TStartAction;
namespace designer {
class TMainForm;
}

class TDesignerDialogs : public QObject, public IEditorHost {
public:
    // Makes every dialog (owned by the window, as the program body's forms are) and plugs them in.
    explicit TDesignerDialogs(designer::TMainForm& window);

    TSplashForm* SplashForm;
    TAboutForm* AboutForm;
    TInfoNewForm* InfoNewForm;
    TSavingForm* SavingForm;
    TSaveChangeForm* SaveChangeForm;
    TCopyControlForm* CopyControlForm;
    TExeFileForm* ExeFileForm;
    TCopyFileForm* CopyFileForm;
    TFileForm* FileForm;
    TSelectObjectForm* SelectObjectForm;
    TObjectSettingForm* ObjectSettingForm;
    TStartAction* StartAction;
    TColorForm* ColorForm;
    TImageEditorForm* ImageEditorForm;
    TTextForm* TextForm;
    TObjectSizeForm* ObjectSizeForm;

    // ---- IEditorHost, over the designer's state
    AnsiString ProjectFolder() const override;
    A_CForm* CurrentPage() override;
    TControl* CurrentObject() override;
    std::optional<QSize> CurrentHandleSize() override;
    const TStrings& SubPageNames() override;
    const TStrings& LinkPageNames() override;
    int DesignGridX() const override;
    int DesignGridY() const override;
    void SetProjectModified(bool modified) override;
    void ShowPageProperties() override;
    void ShowObjectProperties() override;

private:
    void PlugStartUp();
    void PlugSaving();
    void PlugMenus();

    designer::TMainForm& window_;
    TDesignerSession& session_;
};

// Makes the dialogs for the window; they live as long as it does.
TDesignerDialogs& PlugDesignerDialogs(designer::TMainForm& window);
