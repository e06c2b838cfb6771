/*
 * Decides where templates are read and where the user's own are written, and lists groups and
 * items across both places as one library. FindTemplatePlaces checks whether the program folder's
 * two template folders can be written and hands that to ChooseTemplatePlaces. The other functions
 * take the resulting places and read the user's own first, then the shared one when it lies apart.
 * They skip any folder reached through a link or named by a name that is not plain. Listings merge
 * the places by name, so the own entry wins, and are sorted in the platform's listing order.
 */
#include "project/TemplatePlaces.h"

#include <algorithm>
#include <set>

#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "platform/UserFolders.h"
#include "project/FileHelpers.h"

TTemplatePlaces ChooseTemplatePlaces(const AnsiString& appFolder, bool sharedWritable,
                                     const AnsiString& userDataFolder)
{
    // Both fields are the program folder, so Apart() is false and no record is marked Shared.
    if (sharedWritable)
        return {appFolder, appFolder};
    // No data folder leaves Own empty, which PlacesToRead skips and OwnGroupFolder and
    // MakeOwnTemplateFolder report as no place of the user's own.
    return {appFolder, userDataFolder.empty() ? AnsiString() : userDataFolder + "\\Pelldrin"};
}

TTemplatePlaces FindTemplatePlaces(const AnsiString& appFolder)
{
    const bool writable = platform::CanWriteInFolder(appFolder + kPageTemplateFolder) &&
                          platform::CanWriteInFolder(appFolder + kObjectTemplateFolder);
    // The user's data folder is looked up only when the program folder cannot be written.
    return ChooseTemplatePlaces(appFolder, writable, writable ? AnsiString() : platform::UserDataFolder());
}

namespace {

// The group's folder of that kind in the place (TemplateEntry).
AnsiString GroupFolderOf(const AnsiString& place, const AnsiString& kindFolder, const AnsiString& group)
{
    // Any folder but the page one is taken as the object template folder.
    return (kindFolder == kPageTemplateFolder ? PageGroupFolder : ObjectGroupFolder)(place, group);
}

// The places to read, the user's own first; one when they are the same folder.
std::vector<AnsiString> PlacesToRead(const TTemplatePlaces& places)
{
    std::vector<AnsiString> read;
    // The own place comes first, so in ListTemplateGroup its items enter `seen` before the shared
    // ones and hide them.
    if (!places.Own.empty())
        read.push_back(places.Own);
    if (places.Apart())
        read.push_back(places.Shared);
    return read;
}

// The group's folder in the place, or empty when it is no folder of the library: a name that is
// not plain, or a link on the way from the place.
AnsiString GroupFolderIn(const AnsiString& place, const AnsiString& kindFolder, const AnsiString& group)
{
    const AnsiString folder = GroupFolderOf(place, kindFolder, group);
    return IsPlainTemplateName(group) && platform::IsLinkFreeInside(folder, place) ? folder : AnsiString();
}

void SortForListing(std::vector<AnsiString>& names)
{
    // A stable sort keeps the order found for names that ListsBefore ranks alike.
    std::stable_sort(names.begin(), names.end(), [](const AnsiString& a, const AnsiString& b) {
        return platform::ListsBefore(a, b);
    });
}

}  // namespace

TStrings ListTemplateGroups(const TTemplatePlaces& places, const AnsiString& kindFolder)
{
    std::set<AnsiString> seen;
    std::vector<AnsiString> groups;
    for (const AnsiString& place : PlacesToRead(places)) {
        AnsiString library = place + kindFolder;
        // kindFolder ends in a backslash; dropping it gives a folder path such as place +
        // "\Option\Pages".
        library.pop_back();
        if (!platform::IsLinkFreeInside(library, place))
            continue;
        TStrings names;
        ListSubfolders(library, names);
        for (const AnsiString& name : names.Lines)
            if (const AnsiString group = platform::TextOfHostName(name); IsPlainTemplateName(name) && seen.insert(group).second)
                groups.push_back(group);
    }
    SortForListing(groups);
    TStrings result;
    result.Lines = std::move(groups);
    return result;
}

void ListTemplateGroup(const TTemplatePlaces& places, const AnsiString& kindFolder, TTemplateList& list,
                       const AnsiString& group)
{
    // Clearing frees the records of the previous listing, so pointers handed out before become
    // invalid.
    list.clear();
    std::set<AnsiString> seen;
    for (const AnsiString& place : PlacesToRead(places)) {
        const AnsiString folder = GroupFolderIn(place, kindFolder, group);
        if (folder.empty())
            continue;
        TStrings names;
        ListFiles(folder, names);
        // The icon folder is no item, also when it is a link, which the listing takes for a file;
        // an item of the user's own hides the shared one of the same name, in either form.
        std::erase_if(names.Lines, [&](const AnsiString& name) {
            return SameText(name, kTemplateIconFolder) || !seen.insert(platform::TextOfHostName(name)).second;
        });
        TTemplateList listed;
        (kindFolder == kPageTemplateFolder ? ListPageTemplates : ListObjectTemplates)(place, listed, group, names);
        for (auto& record : listed) {
            // Only records from the shared place are marked, and only when it differs from the
            // user's own.
            record->Shared = places.Apart() && place == places.Shared;
            list.push_back(std::move(record));
        }
    }
    // The merged list is sorted by Item, so own and shared items interleave.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return platform::ListsBefore(a->Item, b->Item); });
}

std::optional<AnsiString> TemplateIconFile(const TTemplatePlaces& places, const TTemplateRecord& record)
{
    const size_t slash = record.Path.find_last_of('\\');
    // A path with no backslash has no folder beside it, so there is no icon.
    if (slash == AnsiString::npos)
        return std::nullopt;
    // The substring taken below starts with the backslash, so a template at "...\Main Page\001"
    // gets the icon "...\Main Page\ICONS\001".
    const AnsiString icons = record.Path.substr(0, slash) + "\\" + kTemplateIconFolder;
    // The icon folder is checked against the place the record came from. That is Shared for shared
    // records, and for every record when there is no own place.
    const AnsiString& place = record.Shared || places.Own.empty() ? places.Shared : places.Own;
    if (!platform::IsLinkFreeInside(icons, place))
        return std::nullopt;
    // The icon bears the template file's own name.
    return icons + record.Path.substr(slash);
}

AnsiString TemplateFileOf(const TTemplatePlaces& places, const AnsiString& kindFolder, const AnsiString& group,
                          const AnsiString& item)
{
    // The first place where the file exists wins, so the user's own copy comes before the shared
    // one.
    for (const AnsiString& place : PlacesToRead(places)) {
        const AnsiString folder = GroupFolderIn(place, kindFolder, group);
        if (folder.empty())
            continue;
        if (const AnsiString file = TemplateEntry(folder, item); platform::FileExists(file))
            return file;
    }
    // Without a file in either place, the shared place's path is returned anyway, without the
    // checks GroupFolderIn makes.
    return TemplateEntry(GroupFolderOf(places.Shared, kindFolder, group), item);
}

AnsiString OwnGroupFolder(const TTemplatePlaces& places, const AnsiString& kindFolder, const AnsiString& group)
{
    return places.Own.empty() ? AnsiString() : GroupFolderOf(places.Own, kindFolder, group);
}

AnsiString MakeOwnTemplateFolder(const TTemplatePlaces& places, const AnsiString& folder)
{
    // The checks run in order: no own place, then a link on the way, then creating the folder.
    if (places.Own.empty())
        return "Your own templates have no place: the program folder \"" + platform::ShownPath(places.Shared) +
               "\" belongs to the shared install and cannot be written, and there is no data folder of yours "
               "(XDG_DATA_HOME or HOME).";
    const AnsiString shown = platform::ShownPath(folder);
    if (!platform::IsLinkFreeInside(folder, places.Own))
        return "The folder \"" + shown + "\" is reached through a link and lies outside the library.";
    // An existing folder is left as it is; otherwise the folder is created along with its missing
    // parents, and a failure is reported with the system's error text.
    if (!platform::DirectoryExists(folder) && !platform::ForceDirectories(folder))
        return "The folder \"" + shown + "\" could not be created: " + platform::LastErrorText() + ".";
    return {};
}

AnsiString SharedTemplateMessage(const AnsiString& what, const AnsiString& folder)
{
    return what + " lies in \"" + platform::ShownPath(folder) +
           "\", which belongs to the shared install and cannot be changed.";
}
