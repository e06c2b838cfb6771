#pragma once
// Where the designer reads its templates from and where the user's own go.
//
// The templates the program ships with lie in its own folder (AppFolder). Where the user can write
// there (a build of one's own, an install in one's home) the user's templates go there too, beside
// them. Where the user cannot (installed for all users, a read-only mount), they go to the user's
// data folder, "$XDG_DATA_HOME/Pelldrin" ("~/.local/share/Pelldrin"), in the same sub-layout
// ("\Option\Pages\" + group, "\Option\Objects\" + group), and the designer shows both places as one
// library: a group found in both is one group holding both sets, and an item found in both is the
// user's own. The shared templates are then read-only: they are neither renamed nor deleted.
//
// A folder reached through a link below either place is no part of the library, as a link inside
// the program folder never was.
#include <optional>

#include "classlib/Strings.h"
#include "project/TemplateFiles.h"

struct TTemplatePlaces {
    AnsiString Shared;  // the program folder, without trailing backslash
    // Where the user's templates go, without trailing backslash: Shared where it can be written,
    // else the user's data folder's "Pelldrin"; empty when the user has no data folder either.
    AnsiString Own;

    // True when the shared templates are not the user's to change.
    bool Apart() const { return Own != Shared; }
};

// The places for a program folder the user can or cannot write, and the user's data folder (empty
// for none).
TTemplatePlaces ChooseTemplatePlaces(const AnsiString& appFolder, bool sharedWritable,
                                     const AnsiString& userDataFolder);
// The places of this user for the program folder: its template folders written where they can be.
TTemplatePlaces FindTemplatePlaces(const AnsiString& appFolder);

// The groups of one kind (`kindFolder`: kPageTemplateFolder or kObjectTemplateFolder) in both
// places, each name once as the system's text (a folder named in UTF-8 and one an earlier designer
// named in the code page read alike), in listing order.
TStrings ListTemplateGroups(const TTemplatePlaces& places, const AnsiString& kindFolder);

// Empties the list and lists the group's items of both places into it, in listing order; an item
// of the user's own place hides a shared one of the same name. Records of the shared place are
// marked Shared when the places lie apart.
void ListTemplateGroup(const TTemplatePlaces& places, const AnsiString& kindFolder, TTemplateList& list,
                       const AnsiString& group);

// The record's icon file ("ICONS" beside the template, under the template file's name); none when
// that folder is reached through a link.
std::optional<AnsiString> TemplateIconFile(const TTemplatePlaces& places, const TTemplateRecord& record);

// The template file of the group's item: the user's own where it is there, else the shared one.
AnsiString TemplateFileOf(const TTemplatePlaces& places, const AnsiString& kindFolder, const AnsiString& group,
                          const AnsiString& item);

// The group's folder in the user's own place (TemplateEntry), where new templates of the group are
// written; empty when the user has no place for templates.
AnsiString OwnGroupFolder(const TTemplatePlaces& places, const AnsiString& kindFolder, const AnsiString& group);

// Makes the folder `folder` of the user's own place (the group's "ICONS", say) with its missing
// parents. Empty when it is there; otherwise the message that says why not: no place of the
// user's own, a link on the way, or the system's reason, naming the folder.
AnsiString MakeOwnTemplateFolder(const TTemplatePlaces& places, const AnsiString& folder);

// The message for a shared template or group the user tried to change: it names the folder and
// says it belongs to the shared install.
AnsiString SharedTemplateMessage(const AnsiString& what, const AnsiString& folder);
