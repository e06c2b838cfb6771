/*
 * Applies an action's layout row to the shared target controls and provides small helpers the
 * action editors use around them. The helpers are the text for a setting kept behind a button, a
 * case-sensitive list search, and the names a list action picks from. LayOutActionControls first
 * sets captions, visibility, enabled state and colour from the row. Only then does it clear
 * whatever ended up disabled, so the two phases must stay in this order.
 */
#include "designer/ActionControls.h"

#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "designer/ActionLayout.h"
#include "designer/ActionNames.h"
#include "designer/EditorHost.h"
#include "project/PageRecord.h"

bool LayOutActionControls(const TActionControls& c, const AnsiString& action, const AnsiString& tabName, bool close)
{
    const TActionLayout* row = FindActionLayout(action, tabName);
    if (!row)
        return false;
    c.TargetCaption->SetCaption(row->TargetCaption);
    // For a list action the combo box replaces the edit box. Only Typed rows enable the edit box,
    // so SetByButton rows leave it disabled but white.
    const bool list = row->Target == TTargetShow::List;
    c.Target->SetVisible(!list);
    c.TargetList->SetVisible(list);
    c.Target->SetEnabled(row->Target == TTargetShow::Typed);
    // A file or folder shows as the host names it and is kept as typed in the host's form; an
    // address or a message is the project's text.
    c.Target->SetHoldsHostPath(TargetNamesFile(*row));
    c.Target->SetColor(row->Target == TTargetShow::EmptyGrey ? clBtnFace : clWindow);
    switch (row->Picker) {
    case TPickerShow::Enabled: c.Picker->SetVisible(true); c.Picker->SetEnabled(true); break;
    case TPickerShow::Disabled: c.Picker->SetVisible(true); c.Picker->SetEnabled(false); break;
    case TPickerShow::Hidden: c.Picker->SetVisible(false); break;
    case TPickerShow::DisabledKeepVisibility: c.Picker->SetEnabled(false); break;
    }
    c.Parameter->SetEnabled(row->ParameterEnabled);
    c.Close->SetEnabled(row->Close != TCloseShow::Disabled);
    // Close is checked only on WithFlag rows when the caller's flag is set; EnabledUnchecked rows
    // always start unchecked.
    c.Close->SetChecked(row->Close == TCloseShow::WithFlag && close);
    // What a disabled control shows is emptied, so nothing stale reaches "Ok".
    if (!c.Target->Enabled() && c.Target->Color() == clBtnFace)
        c.Target->SetText("");
    if (!c.Parameter->Enabled())
        c.Parameter->SetText("");
    if (!c.Close->Enabled())
        c.Close->SetChecked(false);
    // A hidden list drops its selection, so a list target left by a previous action does not
    // linger.
    if (!c.TargetList->Visible())
        c.TargetList->SetItemIndex(-1);
    return true;
}

// Because of Trim, text made only of spaces counts as no setting.
AnsiString SettingOrNone(const AnsiString& text) { return Trim(text).empty() ? "[None]" : "[Setting]"; }

int IndexOfExact(const TStrings& list, const AnsiString& text)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == text)
            return i;
    return -1;
}

bool IsListAction(const AnsiString& action)
{
    return action == "Show SubPage" || action == "Link Page" || IsMediaAction(action);
}

TStrings ActionTargetNames(IEditorHost& host, const AnsiString& action)
{
    if (action == "Show SubPage")
        return host.SubPageNames();
    if (action == "Link Page")
        return host.LinkPageNames();
    // Media actions read the current page's media names; with no current page or no media list the
    // result is empty.
    if (IsMediaAction(action))
        if (A_CForm* page = host.CurrentPage(); page && page->MediaNames)
            return *page->MediaNames;
    return {};
}
