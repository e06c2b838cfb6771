/*
 * Holds the page and object template lists and turns template group and item names into folders,
 * paths and new names. Names go between a folder's text and its host name through
 * platform::TextOfHostName and HostNameOfText. IsPlainTemplateName screens every name taken from a
 * listing. The list functions fill one list for one group from names the caller listed, and
 * FindTemplateRecord and the name makers search those same lists. LoadCompressedText reads a
 * stored template as lines, with RemoveEventLines applied.
 */
#include "project/TemplateFiles.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/FileHelpers.h"
#include "project/ProjectText.h"

TTemplateList& PageTemplateList()
{
    // A function-local static: made on the first call, and every caller gets the same list until
    // the program ends.
    static TTemplateList list;
    return list;
}

TTemplateList& ObjectTemplateList()
{
    static TTemplateList list;
    return list;
}

bool IsPlainTemplateName(const AnsiString& name)
{
    // "." and ".." name the folder itself or its parent, so they are refused like separators.
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so names in the code page's upper half are kept.
        return c == '\\' || c == '/' || byte < 0x20 || byte == 0x7F;
    });
}

AnsiString TemplateEntry(const AnsiString& folder, const AnsiString& name)
{
    return folder + "\\" + platform::HostNameOfText(name);
}

namespace {

// A kind's template folder under a place, without its trailing backslash.
AnsiString KindFolder(const AnsiString& place, const AnsiString& kindFolder)
{
    // Drops kindFolder's last character, its trailing backslash: "\X\" under "C:\D" gives
    // "C:\D\X".
    return place + kindFolder.substr(0, kindFolder.size() - 1);
}

// The group's folder in the kind's folder (TemplateEntry). A folder another program named with
// letters the code page lacks lists by its text, which names no folder: it is found among the
// kind's folders by that text.
AnsiString GroupFolderIn(const AnsiString& kindFolder, const AnsiString& group)
{
    const AnsiString folder = TemplateEntry(kindFolder, group);
    // The direct name wins. When nothing matches, the direct path is still returned, so a group
    // not yet made gets the path it would have.
    if (platform::DirectoryExists(folder))
        return folder;
    TStrings names;
    ListSubfolders(kindFolder, names);
    for (const AnsiString& name : names.Lines)
        if (IsPlainTemplateName(name) && platform::TextOfHostName(name) == group)
            return kindFolder + "\\" + name;
    return folder;
}

}  // namespace

AnsiString PageGroupFolder(const AnsiString& appFolder, const AnsiString& group)
{
    return GroupFolderIn(KindFolder(appFolder, kPageTemplateFolder), group);
}

AnsiString ObjectGroupFolder(const AnsiString& appFolder, const AnsiString& group)
{
    return GroupFolderIn(KindFolder(appFolder, kObjectTemplateFolder), group);
}

namespace {

void ListTemplates(const AnsiString& groupFolder, TTemplateList& list, const AnsiString& group, const TStrings& names)
{
    // Cleared first, so afterwards the list holds only this group's records.
    list.clear();
    for (const AnsiString& name : names.Lines)
        if (IsPlainTemplateName(name))
            list.push_back(std::make_unique<TTemplateRecord>(
                TTemplateRecord{group, platform::TextOfHostName(name), groupFolder + "\\" + name}));
}

}  // namespace

void ListPageTemplates(const AnsiString& appFolder, TTemplateList& list, const AnsiString& group, const TStrings& names)
{
    ListTemplates(PageGroupFolder(appFolder, group), list, group, names);
}

void ListObjectTemplates(const AnsiString& appFolder, TTemplateList& list, const AnsiString& group, const TStrings& names)
{
    ListTemplates(ObjectGroupFolder(appFolder, group), list, group, names);
}

TTemplateRecord* FindTemplateRecord(TTemplateList& list, const AnsiString& group, const AnsiString& item)
{
    // Searching from the back returns the record added last when a group and item repeat.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->Group == group && (*it)->Item == item)
            return it->get();
    return nullptr;
}

TStrings LoadCompressedText(const AnsiString& path)
{
    TStrings lines;
    if (!ProjectFileThere(path))
        return lines;
    lines.SetText(ReadProjectFile(path, "template").Text);
    RemoveEventLines(lines);
    return lines;
}

AnsiString TemplateNumber(int n)
{
    AnsiString digits = std::to_string(n);
    // Pads to three digits: 7 gives "007", 42 gives "042", 1234 stays "1234".
    return AnsiString(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

namespace {

AnsiString FirstFreeName(const TTemplateList& list, const AnsiString& group, const AnsiString& prefix)
{
    // Tries 1 up to kMaxTemplateItems, so the lowest free number is reused. With "001" and "003"
    // taken it gives "002"; with all taken it gives an empty name.
    for (int n = 1; n <= kMaxTemplateItems; ++n) {
        const AnsiString item = prefix + TemplateNumber(n);
        const bool taken = std::any_of(list.begin(), list.end(),
                                       [&](const auto& record) { return record->Group == group && record->Item == item; });
        if (!taken)
            return item;
    }
    return {};
}

}  // namespace

AnsiString NextTemplateName(const TTemplateList& list, const AnsiString& group)
{
    return FirstFreeName(list, group, "");
}

AnsiString TemplateKindWord(TObjectKind kind)
{
    // The page's back picture has no object word of its own, yet it may be kept as a template.
    return kind == okPageImage ? AnsiString("BackImage") : KindWord(kind);
}

AnsiString NewTemplateItemName(const TTemplateList& list, const AnsiString& group, TObjectKind kind)
{
    const AnsiString word = TemplateKindWord(kind);
    // An empty kind word gives an empty name without a search. For a word W with "W001" taken, the
    // result is "W002".
    return word.empty() ? AnsiString() : FirstFreeName(list, group, word);
}
