#pragma once
// The designer's editors and the design commands, made once when the main window is made and
// kept until it goes, plugged into the places of the main window that use them: the action
// editor with its pickers behind "&Start Action" and "&Click Action", the content, item and rich
// text editors, the picture editor of the CD icon, and the Edit menu, pop-up menu, tool buttons
// and keys of the design commands with their enabling. (The splash, progress, save-changes,
// what's-new, about and executable information forms are the main window's own.)
#include <QObject>
#include <memory>

#include "designer/DesignRules.h"
#include "designer/EditorHost.h"

class TColorForm;
class TCopyControlForm;
class TCopyFileForm;
class TDesignCommands;
class TDesignerSession;
class TFileForm;
class TImageEditorForm;
class TItemEditorForm;
class TObjectSettingForm;
class TObjectSizeForm;
class TPublishForm;
class TRichTextBoxForm;
class TSelectObjectForm;
class TStartAction;
class TTextForm;
namespace designer {
class TMainForm;
}

class TDesignerDialogs : public QObject, public IEditorHost {
public:
    // Makes every editor (owned by the window, as the program body's forms are) and plugs them in.
    explicit TDesignerDialogs(designer::TMainForm& window);
    ~TDesignerDialogs() override;

    TCopyControlForm* CopyControlForm;
    TCopyFileForm* CopyFileForm;
    TFileForm* FileForm;
    TSelectObjectForm* SelectObjectForm;
    TObjectSettingForm* ObjectSettingForm;
    TStartAction* StartAction;
    TColorForm* ColorForm;
    TImageEditorForm* ImageEditorForm;
    TTextForm* TextForm;
    TObjectSizeForm* ObjectSizeForm;
    TItemEditorForm* ItemEditorForm;
    TRichTextBoxForm* RichTextBoxForm;
    TPublishForm* PublishForm;  // "Publish CD": save, then the CD writer
    TDesignCommands& Commands() { return *commands_; }

    // The edit commands' menu items and tool buttons enabled for the selection (UpdateEditCommands).
    void UpdateEditCommands();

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
    void PlugMenus();
    void PlugCommands();
    // A command of the Edit menu, the pop-up menu and (where named) the tool button.
    void OnCommand(std::initializer_list<const char*> names, std::function<void()> run);
    void FillObjectComboKeepingIndex();
    bool InspectorHasFocus() const;

    designer::TMainForm& window_;
    TDesignerSession& session_;
    std::unique_ptr<TDesignCommands> commands_;
};

// Makes the editors and commands for the window; they live as long as it does.
TDesignerDialogs& PlugDesignerDialogs(designer::TMainForm& window);
