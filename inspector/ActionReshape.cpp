/*
 * Maps each action name to the shape its target and option rows must take, and applies that shape
 * through TValueListRows. ReshapeActionRows looks the action up in the kShapes table. It then sets
 * the target row's edit term, read-only flag and pick list, and replaces the row's key and value
 * where they do not fit. Last, it shapes the option row by the entry's option. ReshapeWebTarget
 * does the same for a web view's single target row, chosen by its style; both count rows from one,
 * so row n is Rows()[n - 1].
 */
#include "inspector/ActionReshape.h"

#include <initializer_list>
#include <optional>

#include "classlib/SysUtils.h"
#include "designer/ActionNames.h"
#include "designer/PickLists.h"

namespace {

// Where a re-shaped row takes its list from.
enum class TPick { None, Bool, SubPages, LinkPages, Media };

// Pick defaults to None, so the shorthand shapes below carry no pick list.
struct TShape {
    TEditTerm Term;
    bool ReadOnly;
    TPick Pick = TPick::None;
};

// How the option row under the target is shaped: plain read-only, a read-only yes/no list, that
// list only on a sub page, or the list keeping the row's current read-only flag.
enum class TOption { PlainReadOnly, BoolList, BoolListIfSubPage, BoolListKeepReadOnly };

// One table entry: every spelling of the action it covers, the key the target row must carry, that
// row's shape, and how the option row is shaped.
struct TActionShape {
    std::initializer_list<const char*> Actions;
    const char* TargetKey;
    TShape Target;
    TOption Option;
};

const TShape kPlainReadOnly{TEditTerm::Plain, true};
const TShape kPlain{TEditTerm::Plain, false};
const TShape kTypedButton{TEditTerm::TypedButton, false};

// An action name found in no entry leaves the rows as they are; several spellings may share one
// entry, as "Stop Sound" and "StopAll Sound" do.
const TActionShape kShapes[] = {
    {{"None"}, "File", kPlainReadOnly, TOption::PlainReadOnly},
    {{"Send Email", "SendEmail"}, "Email", kPlain, TOption::BoolList},
    {{"Browse Cd/Folder", "BrowseCd"}, "Folder", kTypedButton, TOption::BoolList},
    {{"Play Sound", "PlaySound"}, "File", kTypedButton, TOption::PlainReadOnly},
    {{"Print File", "PrintFile"}, "File", kTypedButton, TOption::BoolList},
    {{"Visit Website"}, "Website", kPlain, TOption::BoolList},
    {{"Exit/Close"}, "File", kPlainReadOnly, TOption::BoolListIfSubPage},
    {{"Show SubPage"}, "SubPage", {TEditTerm::List, true, TPick::SubPages}, TOption::PlainReadOnly},
    {{"Link Page"}, "Page", {TEditTerm::List, true, TPick::LinkPages}, TOption::PlainReadOnly},
    {{"Open File/Run Program"}, "File", kTypedButton, TOption::BoolListKeepReadOnly},
    {{"Show Message"}, "Message", kPlain, TOption::BoolList},
    {{"Stop Sound", "StopAll Sound"}, "File", kPlainReadOnly, TOption::PlainReadOnly},
    {{"Play", "Stop", "Pause", "Previous", "Next", "First/Back", "Last/Step", "Full Screen"},
     "ObjectName",
     {TEditTerm::TypedList, false, TPick::Media},
     TOption::PlainReadOnly},
    {{"Minimize"}, "File", kPlainReadOnly, TOption::PlainReadOnly},
    {{"Load File For Objects"}, "ObjectSetting", {TEditTerm::Button, true}, TOption::PlainReadOnly},
    {{"Back MainPage"}, "File", kPlainReadOnly, TOption::PlainReadOnly},
};

// Linear search over every name of every entry; the first exact, case-sensitive match wins, and
// nullptr means the action has no entry.
const TActionShape* ShapeOf(const AnsiString& action)
{
    for (const TActionShape& shape : kShapes)
        for (const char* name : shape.Actions)
            if (action == name)
                return &shape;
    return nullptr;
}

// A missing list gives an empty pick list rather than failing.
std::vector<AnsiString> Items(const TStrings* list) { return list ? list->Lines : std::vector<AnsiString>{}; }

// Builds a row's pick list from the shared yes/no list, the context's sub-page or link-page names,
// or the current page's media names; None, a missing page or a missing list gives an empty list.
std::vector<AnsiString> PickOf(TPick pick, const TActionRowContext& context)
{
    switch (pick) {
    case TPick::Bool:
        return PickLists().BoolPickList.Lines;
    case TPick::SubPages:
        return Items(context.SubPageNames);
    case TPick::LinkPages:
        return Items(context.LinkPageNames);
    case TPick::Media:
        return Items(context.Page ? context.Page->MediaNames.get() : nullptr);
    case TPick::None:
        break;
    }
    return {};
}

}  // namespace

void ReshapeActionRows(TValueListRows& rows, int actionRow, const TReshapeContext& context)
{
    if (actionRow < 1 || actionRow > rows.Count())
        return;
    const AnsiString action = rows.Rows()[actionRow - 1].Value;
    // The page's start action is reset before the table lookup, so this happens even for an action
    // without an entry or without a target row.
    if (!context.ObjectSelected && context.ResetPageAction)
        context.ResetPageAction();
    const TActionShape* shape = ShapeOf(action);
    const int target = actionRow + 1;
    const int option = actionRow + 2;
    if (!shape || target > rows.Count())
        return;
    // These two actions start their target row at "[None]"; every other action starts it empty.
    const AnsiString start =
        action == "Open File/Run Program" || action == "Load File For Objects" ? "[None]" : "";
    // A context without ClearActionData only reshapes the rows and clears no data.
    const auto clear = [&] {
        if (context.ClearActionData)
            context.ClearActionData(action);
    };
    // The shape is set unconditionally, before the key test, so a row that already has the right
    // key still gets its pick list refreshed.
    rows.SetShape(target, shape->Target.Term, shape->Target.ReadOnly, PickOf(shape->Target.Pick, context.Rows));
    // A different key means another action owned the row: it takes the new key, the start value,
    // and the old action's data is cleared.
    if (rows.Rows()[target - 1].Key != shape->TargetKey) {
        rows.SetKey(target, shape->TargetKey);
        rows.SetValue(target, start);
        clear();
    }
    // With the right key already in place, any value other than the start text is still reset and
    // the action's data cleared.
    if (rows.Rows()[target - 1].Value != start) {
        rows.SetValue(target, start);
        clear();
    }
    // Without an option row the reshape stops after the target.
    if (option > rows.Count())
        return;
    const std::vector<AnsiString> boolList = PickLists().BoolPickList.Lines;
    switch (shape->Option) {
    case TOption::PlainReadOnly:
        rows.SetShape(option, TEditTerm::Plain, true);
        break;
    case TOption::BoolList:
        rows.SetShape(option, TEditTerm::List, true, boolList);
        break;
    case TOption::BoolListIfSubPage: {
        // Only "Exit/Close" uses this option; its option row becomes a yes/no list only when the
        // current page's tab is a sub-page tab.
        const bool sub = context.Rows.Page && IsSubPageTab(context.Rows.Page->TabName);
        if (sub)
            rows.SetShape(option, TEditTerm::List, true, boolList);
        else
            rows.SetShape(option, TEditTerm::Plain, true);
        break;
    }
    case TOption::BoolListKeepReadOnly:
        // Gives the row the yes/no list but keeps whatever read-only flag it already had.
        rows.SetShape(option, TEditTerm::List, rows.Rows()[option - 1].ReadOnly, boolList);
        break;
    }
}

// Only the styles "WebSite", "File" and "Folder" reshape the row. For example, style "File" with a
// row below keyed "WebSite" gives that row key "File" and a typed button edit, clears the address
// and empties the value.
void ReshapeWebTarget(TValueListRows& rows, int styleRow, const std::function<void()>& clearTarget)
{
    if (styleRow < 1 || styleRow + 1 > rows.Count())
        return;
    const AnsiString style = rows.Rows()[styleRow - 1].Value;
    const int target = styleRow + 1;
    TEditTerm term;
    if (style == "WebSite")
        term = TEditTerm::Plain;
    else if (style == "File" || style == "Folder")
        term = TEditTerm::TypedButton;
    else
        return;
    // The row below already carrying the style as its key means the style did not change.
    const AnsiString& below = rows.Rows()[target - 1].Key;
    if (below == style)
        return;
    // A web view whose stored style is none of the three has no target row: the row below is its
    // position, which must keep its key. The next fill brings the target row.
    if (below != "WebSite" && below != "File" && below != "Folder")
        return;
    rows.SetKey(target, style);
    rows.SetShape(target, term, false);
    if (clearTarget)
        clearTarget();
    rows.SetValue(target, "");
}
