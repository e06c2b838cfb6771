#pragma once
// The page template gallery: the templates of one of the seven page template groups as large
// thumbnails. It manages the library (the current page kept as a template, delete, rename,
// preview) and lets the user choose a template for a new page or for replacing the current one.
// It is made once with the main window; each caller sets its buttons before showing it.
#include <QPointer>
#include <array>
#include <memory>

#include "designer/DialogForm.h"
#include "project/TemplateFiles.h"

class TDesignerSession;
class TImageList;
class TListView;
class TPageControl;
class TPanel;
struct TPlayerSession;
class TTabSheet;

class TPageGroupForm : public TDialogForm {
public:
    TPageGroupForm(TComponent* owner, TDesignerSession& session);
    ~TPageGroupForm() override;

    // Who shows the gallery: a new page (1), the current page replaced (2), the library managed (3).
    enum TGalleryMode { NewPage = 1, LoadIntoPage = 2, Manage = 3 };

    // Shows the group of that tab (0..6) modally; true when it was left with OK and, outside
    // managing, an item was chosen (ChosenTemplate).
    bool ExecutePageTemplates(int tab, int mode);

    bool Accepted = false;
    int Mode = Manage;
    // The item chosen with OK: its group, item and path (a copy: the listing it came from is
    // rebuilt by the next one).
    mt_PageBack ChosenTemplate;
    // The image-list index of the icon written last by SavePageTemplate.
    int IconIndex = -1;

    // ---- handlers
    // A tab made active: the list moves onto it and shows its group, under the hourglass.
    void PageControl1Change();
    void Button1Click();  // "OK"
    void Button3Click();  // "Preview Page"
    // "Add Current": the current page kept as the group's next numbered template, in the group's
    // folder of the user's own place (TemplatePlaces.h); nothing without a current page, a message
    // when all 999 names of the group are taken or when that folder or its "ICONS" cannot be made
    // or is reached through a link (nothing is written then).
    void Button4Click();
    // "Delete": the selected item with the highest index, its template file and icon; no question.
    // A template of the shared install is not deleted: a message names its folder.
    void Button5Click();
    // "Rename": caption editing starts on the first selected item; for a template of the shared
    // install a message names its folder instead.
    void Button6Click();
    // The edited caption: true when the item and its files took the name `text`, the files' name
    // made in UTF-8 as the host names files.
    bool ListView1Edited(int index, AnsiString& text);

    // Writes the current page as a page template at `path` and its icon as `folder`\ICONS\`item`,
    // which the image list takes too (IconIndex). A file that cannot be written raises its error;
    // the template is then not left without its icon.
    void SavePageTemplate(const AnsiString& path, const AnsiString& folder, const AnsiString& item);
    // Shows the template in a player page window until the window is closed; nothing for a missing
    // file or one without page block.
    void PreviewPageTemplate(const AnsiString& path);

    // The group of the tab that holds the list.
    AnsiString ActiveGroup() const;

    TPanel* Panel1 = nullptr;  // the strip at the top
    TPanel* Panel2 = nullptr;  // the buttons
    TPageControl* PageControl1 = nullptr;
    std::array<TTabSheet*, 7> Tabs{};
    TListView* ListView1 = nullptr;
    TImageList* ImageList1 = nullptr;
    TButton* Button1 = nullptr;  // "OK"
    TButton* Button2 = nullptr;  // "Cancel"
    TButton* Button3 = nullptr;  // "Preview Page"
    TButton* Button4 = nullptr;  // "Add Current"
    TButton* Button5 = nullptr;  // "Delete"
    TButton* Button6 = nullptr;  // "Rename"

protected:
    void Resize() override;
    // Enter and Esc end a caption edit in the list instead of closing the dialog.
    void KeyDown(uint16_t& key, TShiftState shift) override;

private:
    void ShowGroupTab(TTabSheet* sheet);
    void PlaceButtons();
    // The record of the list item, or null.
    TTemplateRecord* RecordOf(int index) const;
    void AddTemplateEntry(const AnsiString& path, const AnsiString& item, const AnsiString& folder);
    // Renames the item's icon and then its file, both named `from` on the disc, to `to`; false (and
    // nothing renamed) when either fails.
    bool RenameTemplateFiles(const AnsiString& folder, const AnsiString& from, const AnsiString& to);

    TDesignerSession& session_;
    std::unique_ptr<TPlayerSession> previewSession_;  // outlives the preview window
};
