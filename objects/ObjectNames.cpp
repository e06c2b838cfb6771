#include "objects/ObjectNames.h"

#include "classlib/Controls.h"
#include "objects/Converters.h"
#include "objects/ObjectBehaviour.h"

namespace {

// The blanks that push the component name and class out of the selector's visible width.
const AnsiString kNameMarker = AnsiString(222, ' ') + "::<::";
const AnsiString kClassMarker = "::>::";

bool NameTaken(const TDesignSite& site, TObjectKind kind, const AnsiString& name)
{
    for (const TDesignPageView& page : site.DesignPages()) {
        if (!page.Selected || !page.Form)
            continue;
        for (int i = 0; i < page.Form->ControlCount(); ++i) {
            const TControl* control = page.Form->Controls(i);
            if (control->Name() == name && ObjectKindOf(control) == kind)
                return true;
        }
    }
    return false;
}

}  // namespace

AnsiString ObjectSelectorEntry(const AnsiString& displayName, const AnsiString& kindText, const AnsiString& name,
                               const AnsiString& className)
{
    return displayName + "[ " + kindText + " ]" + kNameMarker + name + kClassMarker + className;
}

AnsiString NewObjectName(const TDesignSite& site, TObjectKind kind)
{
    const AnsiString word = KindWord(kind);
    // Each control blocks at most one candidate, so the search ends.
    for (long long n = 1;; ++n) {
        AnsiString name = word + std::to_string(n);
        if (!NameTaken(site, kind, name))
            return name;
    }
}

void AppendObjectEntry(TDesignSite& site, TObjectKind kind, const AnsiString& name)
{
    if (const TObjectKindInfo* info = KindInfo(kind))
        site.AppendSelectorItem(ObjectSelectorEntry(name, info->Word, name, info->ClassName));
}

AnsiString MakeObjectName(TDesignSite& site, TObjectKind kind)
{
    AnsiString name = NewObjectName(site, kind);
    AppendObjectEntry(site, kind, name);
    return name;
}

void FillObjectCombo(TDesignSite& site)
{
    std::vector<AnsiString> items;
    if (const std::optional<AnsiString> page = site.CurrentPageName()) {
        items.push_back(ObjectSelectorEntry(*page, *page, *page, "TForm"));
        for (TDesignHandle* handle : site.CurrentHandles()) {
            AnsiString kindText;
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
        if (const size_t name = head.rfind("::<::"); name != AnsiString::npos) {
            parts.ObjectName = Trim(head.substr(name + 5));
            head = head.substr(0, name);
        }
    }
    // The kind sits in the last bracket pair, so brackets in a display name stay in it.
    if (const size_t open = head.rfind('['); open != AnsiString::npos) {
        const size_t close = head.find(']', open);
        parts.KindText = Trim(head.substr(open + 1, close == AnsiString::npos ? AnsiString::npos : close - open - 1));
        head = head.substr(0, open);
    }
    parts.DisplayName = Trim(head);
    return parts;
}

AnsiString ComboEntryDisplayName(const AnsiString& entry) { return SplitSelectorEntry(entry).DisplayName; }
AnsiString ComboEntryKindText(const AnsiString& entry) { return SplitSelectorEntry(entry).KindText; }
AnsiString ComboEntryObjectName(const AnsiString& entry) { return SplitSelectorEntry(entry).ObjectName; }
AnsiString ComboEntryClassName(const AnsiString& entry) { return SplitSelectorEntry(entry).ClassName; }
