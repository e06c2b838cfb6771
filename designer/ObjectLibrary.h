#pragma once
// The object template library in the main window's bottom strip: one tab per group folder of
// "\Option\Objects\" in the shared install and in the user's own place (TemplatePlaces.h), and on
// the active tab the group's templates as 64 x 48 icons that the user drags onto the current page.
// The Tools menu and the list's pop-up menu add the selected object or the page's back picture to
// the active group, delete items, and create and delete groups; what they write goes to the user's
// own place, and the shared install's templates and groups are not deleted.
//
// Group and item names come from folder listings and from typing: a name is used only when it is
// one plain name, and no file is written or deleted outside the group's folder or through a link.
#include <QImage>
#include <QObject>

#include "classlib/Strings.h"

class TControl;
class TImageList;
class TListView;
class TObjectGroupForm;

namespace designer {

class TMainForm;
class TTempForm;

class TObjectLibrary : public QObject {
public:
    // Builds the list on the window's ScrollBox4 and wires the window's menus; owned by the window.
    explicit TObjectLibrary(TMainForm& window);

    TListView* ListView1;           // large icons, no border, drags automatically
    TImageList* ObjectImages;       // the list's 64 x 48 pictures
    TImageList* GroupTabImages;     // the group tabs' small picture
    TObjectGroupForm* ObjectGroupForm;
    TTempForm* TempForm;            // the hidden form the snapshots are built on

    // The caption of the tab that holds the list's scroll box; empty when none does.
    AnsiString ActiveGroup() const;

    // One tab per group folder, in sorted order, and the first group shown.
    void ShowGroupTabs();
    // For the active tab: the scroll box moves onto it and fills it, and the list shows its group.
    void ShowObjectLibraryGroup(int tabIndex);
    // The list emptied and filled with the group's items; each icon that is a readable bitmap of
    // exactly 64 x 48 becomes its item's picture.
    void FillObjectLibraryView(const AnsiString& group);
    // The active tab's group shown, under the hourglass.
    void PageControl2Change();

    // Stores the object as a new template of the active group, with its icon, in the group's folder
    // of the user's own place; false when nothing was written (no group, no free name, a folder
    // that cannot be made there or is not the group's own).
    bool AddObjectToTemplateGroup(TControl& object);

    // ---- the commands
    void SaveObjectToLib1Click();    // the one selected object
    void Add1Click();                // the current page's back picture
    void DeleteTemplateItem1Click(); // the selected item with the highest index, after asking
    void CreateNewLibPage1Click();   // a new group from the typed name
    void DeleteLibPage1Click();      // the active group, to the trash, while more than two remain
    // The page commands are enabled only while a page is open.
    void UpdateCommands();

private:
    TMainForm& window_;
};

// Makes the library, owned by the window, and shows the groups of its AppFolder.
TObjectLibrary& PlugObjectLibrary(TMainForm& window);

// Writes the object's template text (zlib, the fastest level) to the path, replacing the file.
void SaveObjectTemplate(const AnsiString& path, TControl& object);

// The saved icon of an object template: the thumbnail drawn on 64 x 48 with the button-face frame.
QImage ObjectTemplateIcon(TTempForm& tempForm, const TControl& object);

// Moves the folder with all it holds to the desktop's trash, without asking; a folder that cannot
// go stays, unreported.
void ShellDeleteFolder(const AnsiString& folder);

}  // namespace designer
