/*
 * Writes one edited inspector row back into the current page or the current object.
 * ApplyPropertyRow routes by the selection type: 0 goes to ApplyPageRow; otherwise the current
 * object goes to ApplyObjectRow, which finds its kind's rules and the rule whose key matches the
 * row. A TObjectRow then applies that rule through property paths, reading and writing TextValue,
 * so a path the object lacks is skipped instead of failing. ShowObjectBounds copies the object's
 * position numbers back into the grid, and ClearClickFiles empties an object's click target,
 * parameter and load list.
 */
#include "inspector/ApplyRows.h"

#include <algorithm>

#include "classlib/Colors.h"
#include "classlib/Dialogs.h"
#include "classlib/Exceptions.h"
#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"
#include "classlib/TextForm.h"
#include "designer/ActionNames.h"
#include "inspector/ObjectApplyRules.h"
#include "inspector/RowValues.h"
#include "objects/Converters.h"
#include "objects/MyDropDownList.h"
#include "objects/MyListBox.h"
#include "objects/ObjectKinds.h"

// Any text StrToInt rejects gives nullopt, so its EConvertError never leaves this function.
std::optional<int> TextToInteger(const AnsiString& text)
{
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The message shared by page and object rows for a cell that is no number.
void ShowInvalidNumber(const AnsiString& value)
{
    MessageService().MessageBox("\" " + value + "\" is invalidation!", "Information", MB_OK | MB_ICONINFORMATION);
}

namespace {

// Both take a one-based row, as the grid numbers them.
const AnsiString& CellKey(const TValueListRows& rows, int row) { return rows.Rows()[row - 1].Key; }
const AnsiString& CellValue(const TValueListRows& rows, int row) { return rows.Rows()[row - 1].Value; }

// A null page counts as not being on a sub page.
bool OnSubPage(const A_CForm* page) { return page && IsSubPageTab(page->TabName); }

// One object's row being applied: the object, its rules and the row.
class TObjectRow {
public:
    TObjectRow(IInspectorHost& host, TValueListRows& rows, TControl& object, const TObjectApplyRules& kind, int row)
        : host_(host), rows_(rows), object_(object), kind_(kind), row_(row), value_(CellValue(rows, row))
    {
    }

    void Apply(const TApplyRule& rule, bool fromValidate);

private:
    // Resolves a property path on the object; Info is null when the object has no such property.
    TPropertyAt At(const char* path) { return PropertyAtPath(object_, path); }
    TextValue Get(const char* path)
    {
        const TPropertyAt at = At(path);
        // A missing property or getter reads as an empty TextValue.
        return at.Info && at.Info->Get ? at.Info->Get(*at.Holder) : TextValue{};
    }
    void Set(const char* path, const TextValue& value)
    {
        const TPropertyAt at = At(path);
        // A missing property or setter makes the write do nothing.
        if (at.Info && at.Info->Set)
            at.Info->Set(*at.Holder, value);
    }
    AnsiString GetText(const char* path) { return Get(path).Text; }
    void SetText(const char* path, const AnsiString& text) { Set(path, TextValue::String(text)); }
    bool GetBool(const char* path) { return props::AsBool(Get(path)); }
    int64_t GetInt(const char* path)
    {
        const TPropertyAt at = At(path);
        // Cardinal properties are read as unsigned; a missing property reads as 0.
        return at.Info ? props::AsInt(Get(path), at.Info->TypeName == "Cardinal") : 0;
    }
    void Restore(const AnsiString& text) { rows_.SetValue(row_, text); }
    // Puts the object's current number back into the cell.
    void RestoreInt(const char* path) { Restore(std::to_string(GetInt(path))); }
    // An object without an AutoSize property counts as not auto-sized.
    bool AutoSized() { return At("AutoSize").Info && GetBool("AutoSize"); }

    void After(TAfter after);
    void ApplyInt(const TApplyRule& rule);
    void Rename();
    void ApplyClickAction(const TApplyRule& rule);
    void ApplyPosition(const TApplyRule& rule);
    void ApplyPasswordChar(const TApplyRule& rule);
    void ApplyAviFile(const TApplyRule& rule);
    void ApplyMovie(const TApplyRule& rule);
    void ApplyWebTarget(const TApplyRule& rule);

    IInspectorHost& host_;
    TValueListRows& rows_;
    TControl& object_;
    const TObjectApplyRules& kind_;
    int row_;
    AnsiString value_;
};

// Follow-up for rules whose case in Apply breaks: Repaint updates the object, SizeRefresh also
// realigns the handles and bound rows when the object sizes itself, and Realign only moves the
// handles.
void TObjectRow::After(TAfter after)
{
    switch (after) {
    case TAfter::Nothing:
        return;
    case TAfter::Repaint:
        object_.update();
        return;
    case TAfter::SizeRefresh:
        object_.update();
        if (AutoSized()) {
            host_.AlignHandleToObject();
            ShowObjectBounds(rows_, object_);
        }
        return;
    case TAfter::Realign:
        host_.AlignHandleToObject();
        return;
    }
}

void TObjectRow::Apply(const TApplyRule& rule, bool fromValidate)
{
    // Rules marked ValidateOnly wait for the cell to be committed.
    if (rule.ValidateOnly && !fromValidate)
        return;
    // Cases that return do their own follow-up; only the cases that break reach After(rule.After).
    switch (rule.Rule) {
    case TRule::Text:
    case TRule::Cursor:
        if (GetText(rule.Path) != value_)
            SetText(rule.Path, value_);
        break;
    // An unchanged text does nothing, not even a repaint; a changed one is written to both the
    // rule's path and CaptionBack.
    case TRule::CaptionBack:
        if (GetText(rule.Path) == value_)
            return;
        SetText(rule.Path, value_);
        SetText("CaptionBack", value_);
        object_.update();
        if (AutoSized()) {
            host_.AlignHandleToObject();
            ShowObjectBounds(rows_, object_);
        }
        return;
    case TRule::Bool:
        Set(rule.Path, TextValue::Boolean(TextToBool(value_)));
        break;
    case TRule::Int:
        ApplyInt(rule);
        return;
    case TRule::Enum: {
        // The rule's converter maps the cell text first, and the result is looked up among the
        // property's enum names.
        const TPropertyAt at = At(rule.Path);
        if (at.Info)
            Set(rule.Path, props::EnumValue(rule.Converter(value_), at.Info->Names));
        break;
    }
    case TRule::Colour:
        try {
            Set(rule.Path, props::ColorValue(StringToColor(value_)));
        } catch (const EConvertError&) {
            return;  // only the colour dialog writes these cells; a foreign text changes nothing
        }
        break;
    case TRule::Name:
        Rename();
        return;
    case TRule::EnterSound:
        SetText(rule.Path, value_);
        // The handle's sound follows the cell: a value of "None" turns it off.
        host_.SetHandleSound(value_, value_ != "None");
        return;
    case TRule::ClickAction:
        ApplyClickAction(rule);
        return;
    case TRule::Target:
        SetText(rule.Path, value_);
        return;
    case TRule::FileTarget:
        // Under "Open File/Run Program" the cell only tells whether a program is set; its dialog
        // writes the file, parameter and start folder.
        if (row_ > 1 && CellValue(rows_, row_ - 1) == "Open File/Run Program")
            return;
        SetText(rule.Path, value_);
        // Choosing another file empties the object's load list, when the object has one.
        if (auto* loadList = dynamic_cast<TStrings*>(ObjectAtPath(object_, "ObjectLoadFile")))
            loadList->Clear();
        return;
    case TRule::Position:
        // Positions are applied only on commit.
        if (fromValidate)
            ApplyPosition(rule);
        return;
    case TRule::PasswordChar:
        ApplyPasswordChar(rule);
        return;
    case TRule::AviFile:
        ApplyAviFile(rule);
        return;
    case TRule::Movie:
        ApplyMovie(rule);
        return;
    case TRule::WebTarget:
        ApplyWebTarget(rule);
        return;
    case TRule::DisplayStyle:
        SetText(rule.Path, value_);
        object_.update();
        if (value_ == "AutoSize") {
            // The picture gives the object its size: the handles and the bound rows follow.
            host_.AlignHandleToObject();
            ShowObjectBounds(rows_, object_);
        }
        return;
    case TRule::ListFlag:
        Set(rule.Path, TextValue::Boolean(TextToBool(value_)));
        // Only list boxes and drop-down lists resync their items with their image items.
        if (auto* list = dynamic_cast<TMyListBox*>(&object_))
            list->SyncItemsWithImageItems();
        else if (auto* dropDown = dynamic_cast<TMyDropDownList*>(&object_))
            dropDown->SyncItemsWithImageItems();
        return;
    }
    After(rule.After);
}

// A non-number puts the object's number back. A number is held to the rule's Min to Max; for
// example, with a range of 0 to 255, a typed 300 stores 255 and the cell shows 255.
void TObjectRow::ApplyInt(const TApplyRule& rule)
{
    const std::optional<int> number = TextToInteger(value_);
    if (!number) {
        RestoreInt(rule.Path);
        return;
    }
    const int kept = std::clamp(*number, rule.Min, rule.Max);
    // An unsigned property takes a negative number as its 32-bit pattern, as a typed store would.
    const TPropertyAt at = At(rule.Path);
    const bool cardinal = at.Info && at.Info->TypeName == "Cardinal";
    Set(rule.Path, TextValue::Integer(cardinal ? int64_t(static_cast<uint32_t>(kept)) : kept));
    // A value held to its range shows as kept, so the grid never shows what the object lacks.
    if (kept != *number)
        Restore(std::to_string(kept));
    After(rule.After);
}

// Renames the object's display name in those of the page's name lists its kind belongs to, then in
// the object itself, the handle and the object selector.
void TObjectRow::Rename()
{
    const AnsiString old = GetText("CommentName");
    // Only the lists the object's kind belongs to: another kind may carry the same display name.
    if (A_CForm* page = host_.CurrentPage()) {
        const TObjectKindInfo* info = KindInfoOfClass(object_.ClassName());
        // A kind with no info belongs to no list, so no list entry is renamed.
        const unsigned lists = info ? info->NameLists : 0;
        const std::pair<unsigned, TStrings*> pageLists[] = {{nlTextViewer, page->TextViewerNames.get()},
                                                            {nlPicture, page->PictureNames.get()},
                                                            {nlMedia, page->MediaNames.get()},
                                                            {nlLoadTarget, page->LoadTargetNames.get()}};
        for (const auto& [flag, names] : pageLists) {
            if (!(lists & flag) || !names)
                continue;
            // Searched from the end, and only the last match is renamed, so each list changes at
            // most one entry.
            for (int i = names->Count() - 1; i >= 0; --i) {
                if (names->Lines[i] == old) {
                    names->Lines[i] = value_;
                    break;
                }
            }
        }
    }
    SetText("CommentName", value_);
    host_.SetHandleDisplayName(value_);
    host_.RefillObjectSelector();
    // The placeholders show their address, or their name when they have none.
    if (object_.InheritsFrom("TMPFlash") && LowerCase(GetText("Movie")).find(".swf") == AnsiString::npos)
        object_.SetCaption(value_);
    if (object_.InheritsFrom("TMPHtml") && GetText("Files").empty())
        object_.SetCaption(value_);
}

// With no current page, neither the object nor the cell changes.
void TObjectRow::ApplyClickAction(const TApplyRule& rule)
{
    const A_CForm* page = host_.CurrentPage();
    if (!page)
        return;
    // "Back MainPage" returns from a sub page; anywhere else it would have nowhere to go.
    if (UpperCase(value_) == UpperCase("Back MainPage") && !OnSubPage(page)) {
        MessageService().MessageBox("\" " + value_ + "\"" + kind_.SubPageOnlyText, "Information",
                                    MB_OK | MB_ICONINFORMATION);
        // The refused cell shows the object's current action again.
        Restore(GetText(rule.Path));
        return;
    }
    SetText(rule.Path, value_);
}

// A non-number puts back the stored position, with a message only for kinds whose rules set
// PositionMessage.
void TObjectRow::ApplyPosition(const TApplyRule& rule)
{
    const std::optional<int> number = TextToInteger(value_);
    if (!number) {
        if (kind_.PositionMessage)
            ShowInvalidNumber(value_);
        RestoreInt(rule.Path);
        return;
    }
    // Written as a signed integer; the handles then realign, and the bound rows are read back from
    // the object.
    Set(rule.Path, TextValue::Integer(*number));
    host_.AlignHandleToObject();
    // An object that sizes itself may take another size than the one typed.
    ShowObjectBounds(rows_, object_);
}

// Only one character or none is accepted. More than one restores the cell, an empty cell is stored
// as the NUL character, and a stored NUL shows as an empty cell; for example "ab" restores the old
// character, and "" stores NUL.
void TObjectRow::ApplyPasswordChar(const TApplyRule& rule)
{
    if (value_.size() > 1) {
        const AnsiString current = GetText(rule.Path);
        Restore(current == AnsiString(1, '\0') ? AnsiString() : current);
        return;
    }
    SetText(rule.Path, value_.empty() ? AnsiString(1, '\0') : value_);
}

void TObjectRow::ApplyAviFile(const TApplyRule& rule)
{
    // A name without ".avi" anywhere in it, in any case, empties both the rule's property and
    // FileName.
    if (LowerCase(value_).find(".avi") == AnsiString::npos) {
        SetText(rule.Path, "");
        SetText("FileName", "");
        return;
    }
    SetText(rule.Path, value_);
    // The stored name is relative to the project, beginning with a backslash.
    SetText("FileName", host_.ProjectFolder() + value_);
    host_.AlignHandleToObject();
}

void TObjectRow::ApplyMovie(const TApplyRule& rule)
{
    // A name without ".swf" empties the movie and the object shows its display name; with ".swf"
    // the object shows the file name.
    if (LowerCase(value_).find(".swf") == AnsiString::npos) {
        SetText(rule.Path, "");
        object_.SetCaption(GetText("CommentName"));
        return;
    }
    SetText(rule.Path, value_);
    object_.SetCaption(value_);
    host_.AlignHandleToObject();
}

// The target is written only when it changed, and a change on a row not keyed "WebSite" also
// refills the object selector. The caption then shows the target, or the display name when the
// target is empty.
void TObjectRow::ApplyWebTarget(const TApplyRule& rule)
{
    if (GetText(rule.Path) != value_) {
        SetText(rule.Path, value_);
        if (CellKey(rows_, row_) != "WebSite")
            host_.RefillObjectSelector();
    }
    const AnsiString files = GetText(rule.Path);
    object_.SetCaption(files.empty() ? GetText("CommentName") : files);
}

}  // namespace

// Copies each Position property of the object's kind back into its grid row when the row exists
// and shows something else; unknown kinds, missing rows and missing getters are skipped.
void ShowObjectBounds(TValueListRows& rows, TControl& object)
{
    const TObjectApplyRules* kind = FindApplyRules(object);
    if (!kind)
        return;
    for (const TApplyRule& rule : kind->Rules) {
        if (rule.Rule != TRule::Position)
            continue;
        const int row = rows.IndexOfKey(rule.Key);
        const TPropertyAt at = PropertyAtPath(object, rule.Path);
        if (row < 1 || !at.Info || !at.Info->Get)
            continue;
        // Read as signed, so the cell shows the number the object holds.
        const AnsiString shown = std::to_string(props::AsInt(at.Info->Get(*at.Holder), false));
        if (CellValue(rows, row) != shown)
            rows.SetValue(row, shown);
    }
}

// Only the first rule whose key matches the row's key is applied; a key without a rule is ignored.
void ApplyObjectRow(IInspectorHost& host, TValueListRows& rows, TControl& object, int row, bool fromValidate)
{
    if (row < 1 || row > rows.Count())
        return;
    const TObjectApplyRules* kind = FindApplyRules(object);
    if (!kind)
        return;
    const AnsiString& key = CellKey(rows, row);
    for (const TApplyRule& rule : kind->Rules) {
        if (key == rule.Key) {
            TObjectRow(host, rows, object, *kind, row).Apply(rule, fromValidate);
            return;
        }
    }
}

// While the grid is being filled nothing is applied, so filling neither writes back nor marks the
// project modified.
void ApplyPropertyRow(IInspectorHost& host, TValueListRows& rows, bool filling, int row, bool fromValidate)
{
    if (filling)
        return;
    if (host.UpdateSelectionTypes() == 0) {
        ApplyPageRow(host, rows, row, fromValidate);
    } else if (TControl* object = host.CurrentObject()) {
        ApplyObjectRow(host, rows, *object, row, fromValidate);
    } else {
        return;  // nothing is applied to several objects at once
    }
    // An edit made only in the grid must still make closing ask about saving.
    host.SetProjectModified();
}

// Takes the first FileTarget rule of the object's kind as the target path and leaves kinds without
// one alone. The target and Parameter become empty and the load list is cleared, each only where
// the object has it.
void ClearClickFiles(IInspectorHost& host)
{
    TControl* object = host.CurrentObject();
    if (!object)
        return;
    const TObjectApplyRules* kind = FindApplyRules(*object);
    if (!kind)
        return;
    // Only the kinds with click-action rows have a target to clear.
    const auto target = std::find_if(kind->Rules.begin(), kind->Rules.end(),
                                     [](const TApplyRule& rule) { return rule.Rule == TRule::FileTarget; });
    if (target == kind->Rules.end())
        return;
    if (const TPropertyAt at = PropertyAtPath(*object, target->Path); at.Info && at.Info->Set)
        at.Info->Set(*at.Holder, TextValue::String(""));
    if (auto* loadList = dynamic_cast<TStrings*>(ObjectAtPath(*object, "ObjectLoadFile")))
        loadList->Clear();
    if (const TPropertyAt at = PropertyAtPath(*object, "Parameter"); at.Info && at.Info->Set)
        at.Info->Set(*at.Holder, TextValue::String(""));
}
