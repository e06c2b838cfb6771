/*
 * Builds the names of new objects and the text of the designer's object selector, and reads that
 * text back. Names come from TObjectNamer: NewObjectName makes a new namer for each call, so each
 * call scans the Selected pages again, while a namer kept across a paste scans each kind only
 * once. FillObjectCombo rebuilds the whole selector from the current page's handles.
 * SplitSelectorEntry reverses ObjectSelectorEntry by searching for the markers from the end.
 */
#include "objects/ObjectNames.h"

#include <optional>

#include "classlib/Controls.h"
#include "objects/Converters.h"
#include "objects/ObjectBehaviour.h"

namespace {

// The blanks that push the component name and class out of the selector's visible width.
const AnsiString kNameMarker = AnsiString(222, ' ') + "::<::";
// It follows the component name, and SplitSelectorEntry looks for it first.
const AnsiString kClassMarker = "::>::";

// The number a name of the kind's word stands for: the word followed by a number from 1 written
// without a leading zero, compared exactly; none for every other name.
std::optional<long long> NumberOfName(const AnsiString& word, const AnsiString& name)
{
    // Eighteen nines still fit in a long long, so the sum below cannot overflow.
    constexpr size_t kMaxDigits = 18;  // more never equals a name the search can reach
    // The name must be longer than the word, so a bare "Label" gives no number.
    if (name.size() <= word.size() || name.size() - word.size() > kMaxDigits || name.compare(0, word.size(), word) != 0)
        return std::nullopt;
    long long n = 0;
    for (size_t i = word.size(); i < name.size(); ++i) {
        const char c = name[i];
        // For the word "Label", "Label12" gives 12, but "Label012" and "Label1a" give none, so
        // "Label01" never blocks the number 1.
        if (c < '0' || c > '9' || (i == word.size() && c == '0'))
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

AnsiString ObjectSelectorEntry(const AnsiString& displayName, const AnsiString& kindText, const AnsiString& name,
                               const AnsiString& className)
{
    return displayName + "[ " + kindText + " ]" + kNameMarker + name + kClassMarker + className;
}

// A new namer is made for each call, so nothing is cached between calls.
AnsiString NewObjectName(const TDesignSite& site, TObjectKind kind)
{
    return TObjectNamer(site).Next(kind);
}

// The kind's set is created before the scan and reused by later calls on this namer; a page added
// after that is not seen.
TObjectNamer::TTaken& TObjectNamer::TakenOf(TObjectKind kind)
{
    if (auto it = taken_.find(kind); it != taken_.end())
        return it->second;
    TTaken& taken = taken_[kind];
    const AnsiString word = KindWord(kind);
    for (const TDesignPageView& page : site_.DesignPages()) {
        if (!page.Selected || !page.Form)
            continue;
        for (int i = 0; i < page.Form->ControlCount(); ++i) {
            const TControl* control = page.Form->Controls(i);
            // Both tests must pass, so a Button named "Label3" does not block Label3.
            if (const std::optional<long long> n = NumberOfName(word, control->Name()); n && ObjectKindOf(control) == kind)
                taken.Numbers.insert(*n);
        }
    }
    return taken;
}

AnsiString TObjectNamer::Next(TObjectKind kind)
{
    TTaken& taken = TakenOf(kind);
    // Each control blocks at most one number, so the search ends.
    while (taken.Numbers.count(taken.NextFree))
        ++taken.NextFree;
    // Both the counter and the set record n, so the number is not given out again even if the
    // search restarts below it.
    const long long n = taken.NextFree++;
    taken.Numbers.insert(n);
    // A kind without a row has an empty word, which gives the bare number.
    return KindWord(kind) + std::to_string(n);
}

void TObjectNamer::KeepEntry(TObjectKind kind, const AnsiString& name)
{
    // A kind without a row keeps no entry.
    if (const TObjectKindInfo* info = KindInfo(kind))
        entries_.push_back(ObjectSelectorEntry(name, info->Word, name, info->ClassName));
}

void TObjectNamer::AppendEntries(TDesignSite& site)
{
    // The kept entries are cleared after appending, so a second call never appends them twice.
    if (!entries_.empty())
        site.AppendSelectorItems(entries_);
    entries_.clear();
}

void AppendObjectEntry(TDesignSite& site, TObjectKind kind, const AnsiString& name)
{
    if (const TObjectKindInfo* info = KindInfo(kind))
        site.AppendSelectorItems({ObjectSelectorEntry(name, info->Word, name, info->ClassName)});
}

AnsiString MakeObjectName(TDesignSite& site, TObjectKind kind)
{
    AnsiString name = NewObjectName(site, kind);
    // The entry is appended at once, which costs one selector update per name.
    AppendObjectEntry(site, kind, name);
    return name;
}

void FillObjectCombo(TDesignSite& site)
{
    std::vector<AnsiString> items;
    if (const std::optional<AnsiString> page = site.CurrentPageName()) {
        // The page entry uses the page name for the display name, the kind and the component name.
        items.push_back(ObjectSelectorEntry(*page, *page, *page, "TForm"));
        for (TDesignHandle* handle : site.CurrentHandles()) {
            AnsiString kindText;
            // A handle of no kind class keeps its display name and gets empty kind text.
            if (const TObjectKindInfo* info = KindInfoOfClass(handle->ControlClass())) {
                if (auto* object = dynamic_cast<const TObjectBehaviour*>(handle->Control()))
                    handle->SetDisplayName(object->CommentName);
                kindText = info->Word;
            }
            items.push_back(ObjectSelectorEntry(handle->DisplayName(), kindText, handle->ControlName(),
                                                handle->ControlClass()));
        }
    }
    site.SetSelectorItems(items);
}

TObjectSelectorParts SplitSelectorEntry(const AnsiString& entry)
{
    TObjectSelectorParts parts;
    AnsiString head = entry;
    if (const size_t cls = entry.rfind(kClassMarker); cls != AnsiString::npos) {
        parts.ClassName = Trim(entry.substr(cls + kClassMarker.size()));
        head = entry.substr(0, cls);
        // The marker's blanks stay at the end of head and are trimmed away with the display name.
        if (const size_t name = head.rfind("::<::"); name != AnsiString::npos) {
            // Five is the length of "::<::".
            parts.ObjectName = Trim(head.substr(name + 5));
            head = head.substr(0, name);
        }
    }
    // The kind sits in the last bracket pair, so brackets in a display name stay in it.
    if (const size_t open = head.rfind('['); open != AnsiString::npos) {
        // If no closing bracket follows, the kind text runs to the end of head.
        const size_t close = head.find(']', open);
        parts.KindText = Trim(head.substr(open + 1, close == AnsiString::npos ? AnsiString::npos : close - open - 1));
        head = head.substr(0, open);
    }
    // For example, "Label1[ Label ]", the blanks and "::<::Label1::>::TMLabel" split into Label1,
    // Label, Label1 and TMLabel.
    parts.DisplayName = Trim(head);
    return parts;
}

// Each of these parses the whole entry again.
AnsiString ComboEntryDisplayName(const AnsiString& entry) { return SplitSelectorEntry(entry).DisplayName; }
AnsiString ComboEntryKindText(const AnsiString& entry) { return SplitSelectorEntry(entry).KindText; }
AnsiString ComboEntryObjectName(const AnsiString& entry) { return SplitSelectorEntry(entry).ObjectName; }
AnsiString ComboEntryClassName(const AnsiString& entry) { return SplitSelectorEntry(entry).ClassName; }
