/*
 * Fills the property grid's rows. ShowObjectRows finds the row table for the exact class name,
 * reads each value through RowValueText, and offers either a fixed pick list or one of the current
 * page's name lists; kinds with actions then get the action rows. ShowPageRows adds the page's
 * fixed rows and then its start-action rows. Both fill through TFill, which clears the rows inside
 * an update and, on any return, keeps the selection inside them and closes the update.
 * ShowActionRows adds the action row, and then a second row and a "Close" row chosen from a table
 * keyed by the exact action text.
 */
#include "inspector/PropertyRows.h"

#include "classlib/SysUtils.h"
#include "designer/ActionNames.h"
#include "designer/PickLists.h"
#include "inspector/ObjectRowTable.h"
#include "inspector/RowValues.h"
#include "objects/Converters.h"

namespace {

// A null list gives an empty item list.
std::vector<AnsiString> ItemsOf(const TStrings* list) { return list ? list->Lines : std::vector<AnsiString>{}; }

// A row's fixed pick list takes precedence over page names; with no current page, a row that needs
// page names is offered nothing.
std::vector<AnsiString> PickFor(const TObjectRowSpec& spec, const A_CForm* page)
{
    if (spec.Pick)
        return PickItems(PickLists().*spec.Pick);
    if (!page)
        return {};
    switch (spec.Names) {
    case TPageNames::CommentViewers:
        return ItemsOf(page->TextViewerNames.get());
    case TPageNames::GraphicViewers:
        return ItemsOf(page->PictureNames.get());
    case TPageNames::None:
        break;
    }
    return {};
}

// The web view's target row: its key is the Style itself, and only three styles have one.
void AddWebTarget(TValueListRows& rows, TPersistent& object, const TObjectRowSpec& spec)
{
    // This reads the "Browser Style" row added earlier in the same fill, so the style row must
    // come before the target row in the table. A missing style or any other style adds no target
    // row; for example, style "Folder" adds a "Folder" row with a typed button.
    const TInspectorRow* style = rows.Find("Browser Style");
    const AnsiString kind = style ? style->Value : AnsiString();
    const AnsiString target = RowValueText(object, spec);
    if (kind == "WebSite")
        rows.Add("WebSite", target, TEditTerm::Plain);
    else if (kind == "File" || kind == "Folder")
        rows.Add(kind, target, TEditTerm::TypedButton);
}

// Builds a one-off Text spec so that any path can be read as plain text.
AnsiString TextAt(TPersistent& object, const char* path)
{
    return RowValueText(object, {"", path, TValueForm::Text, TEditTerm::Plain});
}

// The object-load list as the action rows take it: comma text, trimmed.
AnsiString LoadListText(const TStrings* list) { return list ? Trim(list->CommaText()) : AnsiString(); }

// Whatever the update's end, the rows are closed and the selection kept inside them.
class TFill {
public:
    // The selection is taken before Clear, which would otherwise lose it.
    explicit TFill(TValueListRows& rows) : rows_(rows), remembered_(rows.Selection())
    {
        rows_.BeginUpdate();
        rows_.Clear();
    }
    // Runs on every return path, including the early return for an unknown class, so the update is
    // always closed.
    ~TFill()
    {
        rows_.KeepSelectionInside(remembered_);
        rows_.EndUpdate();
    }
    // Copying is disallowed because a copy would run KeepSelectionInside and EndUpdate a second
    // time.
    TFill(const TFill&) = delete;
    TFill& operator=(const TFill&) = delete;

private:
    TValueListRows& rows_;
    TGridRect remembered_;
};

}  // namespace

void ShowObjectRows(TValueListRows& rows, TPersistent& object, const AnsiString& controlClass,
                    const TActionRowContext& context)
{
    // The guard is created first, so the rows are cleared before any row is added.
    TFill fill(rows);
    const TObjectClassRows* kind = FindObjectRows(controlClass);
    // A class with no table returns here and leaves the grid empty.
    if (!kind)
        return;
    for (const TObjectRowSpec& spec : kind->Rows) {
        if (spec.Form == TValueForm::WebTarget)
            AddWebTarget(rows, object, spec);
        else
            rows.Add(spec.Key, RowValueText(object, spec), spec.Term, PickFor(spec, context.Page));
    }
    if (!kind->Actions)
        return;
    // The cast gives null when ObjectLoadFile is missing or is not a string list, and LoadListText
    // then yields an empty text.
    const auto* loadList = dynamic_cast<const TStrings*>(ObjectAtPath(object, "ObjectLoadFile"));
    // The target text is read from the kind's FilesPath, and Close is read in Boolean form, so it
    // shows "True" or "False".
    ShowActionRows(rows, "Click Action", TextAt(object, "ClickAction"), TextAt(object, kind->FilesPath),
                   RowValueText(object, {"", "Close", TValueForm::Boolean, TEditTerm::Plain}), LoadListText(loadList),
                   context);
}

void ShowPageRows(TValueListRows& rows, const TPageRowSource& page, const TActionRowContext& context)
{
    TFill fill(rows);
    const A_CForm& r = page.Record;
    const TPickLists& lists = PickLists();
    // The tab name is compared exactly against the two names.
    const bool splashOrExit = r.TabName == "SplashPage" || r.TabName == "ExitPage";
    const auto num = [](int value) { return AnsiString(std::to_string(value)); };
    const auto list = [](const TStringList& items) { return PickItems(items); };

    rows.Add("Page name", r.PageName);
    rows.Add("Caption", page.DesignForm.Caption());
    // A picture row shows the graphic's class name in brackets, or the given text when the picture
    // has no graphic.
    rows.Add("PageIcon", PictureText(page.PageIcon, "[Defaut]"), TEditTerm::Button);
    rows.Add("PageShape", r.PageShape, TEditTerm::List, list(lists.PageShapePickList));
    rows.Add("ShapeImage", PictureText(page.ShapeImage, "[Defaut]"), TEditTerm::Button);
    rows.Add("BorderStyle", r.BorderStyle, TEditTerm::List, list(lists.PageBorderStylePickList));
    // Only a splash or exit page closes by itself, so only there are its stay time and click
    // option open to change.
    if (splashOrExit)
        rows.Add("Staytime(s)", num(r.Staytime));
    else
        rows.AddReadOnly("Staytime(s)", num(r.Staytime));
    // On other pages the ClickContinue row offers no choices.
    rows.Add("ClickContinue", BoolToText(r.ClickContinue), TEditTerm::List,
             splashOrExit ? list(lists.BoolPickList) : std::vector<AnsiString>{});
    rows.Add("BackColor", ColorText(page.DesignForm.Color()), TEditTerm::Button);
    rows.Add("BackImage", PictureText(page.BackImage), TEditTerm::Button);
    rows.Add("BackImageStyle", r.BackImageStyle, TEditTerm::List, list(lists.BackImageStylePickList));
    rows.Add("GradualStyle", r.GradualStyle, TEditTerm::List, list(lists.GradualStylePickList));
    rows.Add("GradualColor", ColorText(r.GradualColor), TEditTerm::Button);
    rows.Add("TransparentColor", BoolToText(page.DesignForm.TransparentColor()), TEditTerm::List,
             list(lists.BoolPickList));
    rows.Add("TransparentColorValue", ColorText(page.DesignForm.TransparentColorValue()), TEditTerm::Button);
    rows.Add("Shadow", BoolToText(r.Shadow), TEditTerm::List, list(lists.BoolPickList));
    rows.Add("Shadow Color", ColorText(r.ShadowColor), TEditTerm::Button);
    rows.Add("Shadow OffsetX", num(r.ShadowXoff));
    rows.Add("Shadow OffsetY", num(r.ShadowYoff));
    rows.Add("Shadow Alpha(%)", num(r.ShadowAlpha));
    rows.Add("FadeIn", BoolToText(r.FadeIn), TEditTerm::List, list(lists.BoolPickList));
    rows.Add("FadeInDelay(ms)", num(r.FadeInDelay));
    rows.Add("FadeInStep(%)", num(r.FadeInStep));
    rows.Add("FadeOut", BoolToText(r.FadeOut), TEditTerm::List, list(lists.BoolPickList));
    rows.Add("FadeOutDelay(ms)", num(r.FadeOutDelay));
    rows.Add("FadeOutStep(%)", num(r.FadeOutStep));
    // A cursor file that is blank after trimming, such as "  ", is shown as empty; otherwise it is
    // shown untrimmed.
    rows.Add("Cursor", Trim(r.CursorFile).empty() ? AnsiString() : r.CursorFile, TEditTerm::TypedButton);
    rows.Add("Hint", r.CursorHint);
    rows.Add("ShowHint", BoolToText(r.CursorShowHint), TEditTerm::List, list(lists.BoolPickList));
    // Left and Top are shown read-only, while Height and Width can be edited.
    rows.AddReadOnly("Left", num(page.DesignForm.Left()));
    rows.AddReadOnly("Top", num(page.DesignForm.Top()));
    rows.Add("Height", num(page.DesignForm.Height()));
    rows.Add("Width", num(page.DesignForm.Width()));
    // The record's own load list is passed by address, so LoadListText never sees null here.
    ShowActionRows(rows, "Start Action", r.StartAction, r.Files, r.Closeb, LoadListText(&r.ObjectLoadFile), context);
}

namespace {

// The second row an action text adds and how its "Close" row may be edited.
enum class TSecond { None, ReadOnlyFile, SubPages, LinkPages, Email, Folder, File, Website, Program, Message, Media, Load };

// The result of an action lookup: which second row the action adds, and whether the "Close" row is
// editable.
struct TActionShape {
    TSecond Second;
    bool CloseListed;  // the "Close" row offers True / False
};

// By the action text, compared exactly; nullopt for any text the table does not name.
std::optional<TActionShape> ActionShape(const AnsiString& action)
{
    struct Entry {
        const char* Action;
        TActionShape Shape;
    };
    // Some actions appear under two spellings that share one shape, for example "Send Email" and
    // "SendEmail"; each text matches at most one entry, so the order does not matter.
    static const Entry table[] = {
        {"None", {TSecond::ReadOnlyFile, false}},
        {"Show SubPage", {TSecond::SubPages, false}},
        {"Link Page", {TSecond::LinkPages, false}},
        {"Send Email", {TSecond::Email, true}},
        {"SendEmail", {TSecond::Email, true}},
        {"Browse Cd/Folder", {TSecond::Folder, true}},
        {"BrowseCd", {TSecond::Folder, true}},
        {"Play Sound", {TSecond::File, false}},
        {"PlaySound", {TSecond::File, false}},
        {"Print File", {TSecond::File, true}},
        {"PrintFile", {TSecond::File, true}},
        {"Visit Website", {TSecond::Website, true}},
        {"OpenUrl", {TSecond::Website, true}},
        {"Exit/Close", {TSecond::ReadOnlyFile, false}},  // listed only on a sub page, decided below
        {"Open File/Run Program", {TSecond::Program, true}},
        {"Show Message", {TSecond::Message, true}},
        {"Stop Sound", {TSecond::ReadOnlyFile, false}},
        {"StopAll Sound", {TSecond::ReadOnlyFile, false}},
        {"Minimize", {TSecond::ReadOnlyFile, false}},
        {"Back MainPage", {TSecond::ReadOnlyFile, false}},
        {"Play", {TSecond::Media, false}},
        {"Stop", {TSecond::Media, false}},
        {"Pause", {TSecond::Media, false}},
        {"Previous", {TSecond::Media, false}},
        {"Next", {TSecond::Media, false}},
        {"First/Back", {TSecond::Media, false}},
        {"Last/Step", {TSecond::Media, false}},
        {"Full Screen", {TSecond::Media, false}},
        {"Load File For Objects", {TSecond::Load, false}},
    };
    for (const Entry& entry : table)
        if (action == entry.Action)
            return entry.Shape;
    // For an unknown action text, only the action row itself is shown.
    return std::nullopt;
}

// The text is not trimmed: "" gives "[None]", but " " gives "[Setting]".
AnsiString SettingOrNone(const AnsiString& text) { return text.empty() ? "[None]" : "[Setting]"; }

}  // namespace

void ShowActionRows(TValueListRows& rows, const AnsiString& key, const AnsiString& action, const AnsiString& files,
                    const AnsiString& closeText, const AnsiString& loadList, const TActionRowContext& context)
{
    const TPickLists& lists = PickLists();
    // The action row is added before the lookup, so even an unknown action is still shown and can
    // be picked.
    rows.Add(key, action, TEditTerm::List, PickItems(lists.ActionNames));
    std::optional<TActionShape> shape = ActionShape(action);
    if (!shape)
        return;
    switch (shape->Second) {
    case TSecond::ReadOnlyFile:
        rows.AddReadOnly("File", files);
        break;
    case TSecond::SubPages:
        rows.Add("SubPage", files, TEditTerm::List, ItemsOf(context.SubPageNames));
        break;
    case TSecond::LinkPages:
        rows.Add("SubPage", files, TEditTerm::List, ItemsOf(context.LinkPageNames));
        break;
    case TSecond::Email:
        rows.Add("Email", files);
        break;
    case TSecond::Folder:
        rows.Add("Folder", files, TEditTerm::TypedButton);
        break;
    case TSecond::File:
        rows.Add("File", files, TEditTerm::TypedButton);
        break;
    case TSecond::Website:
        rows.Add("Website", files);
        break;
    case TSecond::Program:
        // A program action shows only "[Setting]" or "[None]", and its text is edited through the
        // button.
        rows.Add("File", SettingOrNone(files), TEditTerm::Button);
        break;
    case TSecond::Message:
        rows.Add("Message", files);
        break;
    case TSecond::Media:
        rows.Add("ObjectName", files, TEditTerm::TypedList,
                 ItemsOf(context.Page ? context.Page->MediaNames.get() : nullptr));
        break;
    case TSecond::Load:
        // The load action reads the object-load list, not the files text.
        rows.Add("ObjectSetting", SettingOrNone(loadList), TEditTerm::Button);
        break;
    case TSecond::None:
        break;
    }
    // "Exit/Close" closes a sub page back to its caller, so only there may it choose not to.
    if (action == "Exit/Close")
        shape->CloseListed = context.Page && IsSubPageTab(context.Page->TabName);
    // Every known action adds a "Close" row, either as a True/False list or as read-only text.
    if (shape->CloseListed)
        rows.Add("Close", closeText, TEditTerm::List, PickItems(lists.BoolPickList));
    else
        rows.AddReadOnly("Close", closeText);
}
