/*
 * Holds the fixed table that drives LayOutActionControls, one row per action, and finds the row
 * for an action on a given page. The lookup maps every media action to the shared "Play" row and
 * otherwise compares the exact text. Only "Exit/Close" also checks whether the page is a sub page,
 * which picks one of its two rows.
 */
#include "designer/ActionLayout.h"

#include <cstring>

#include "designer/ActionNames.h"

const std::vector<TActionLayout>& ActionLayouts()
{
    using T = TTargetShow;
    using L = TTargetList;
    using P = TPickerShow;
    using C = TCloseShow;
    // The table is built once, on first use. FindActionLayout returns pointers into this vector,
    // which stay valid because the const vector never changes.
    static const std::vector<TActionLayout> rows = {
        {"None", false, "File", T::EmptyGrey, L::None, P::Disabled, false, C::Disabled},
        {"Open File/Run Program", false, "File", T::SetByButton, L::None, P::Enabled, true, C::WithFlag},
        {"Load File For Objects", false, "ObjectSetting", T::SetByButton, L::None, P::Enabled, true, C::Disabled},
        {"Send Email", false, "Email", T::Typed, L::None, P::Disabled, false, C::EnabledUnchecked},
        {"Play Sound", false, "File", T::Typed, L::None, P::Enabled, false, C::Disabled},
        {"Browse Cd/Folder", false, "Folder", T::Typed, L::None, P::Enabled, false, C::WithFlag},
        {"Visit Website", false, "Website", T::Typed, L::None, P::Disabled, false, C::WithFlag},
        {"Show SubPage", false, "SubPage", T::List, L::SubPages, P::Hidden, false, C::Disabled},
        {"Link Page", false, "SubPage", T::List, L::LinkPages, P::Hidden, false, C::Disabled},
        {"Print File", false, "File", T::Typed, L::None, P::Enabled, false, C::WithFlag},
        {"Show Message", false, "Message", T::Typed, L::None, P::Disabled, false, C::WithFlag},
        {"Stop Sound", false, "File", T::EmptyGrey, L::None, P::DisabledKeepVisibility, false, C::Disabled},
        {"StopAll Sound", false, "File", T::EmptyGrey, L::None, P::Disabled, false, C::Disabled},
        {"Play", false, "ObjectName", T::List, L::MediaObjects, P::Hidden, false, C::Disabled},
        {"Minimize", false, "File", T::EmptyGrey, L::None, P::Disabled, false, C::Disabled},
        {"Back MainPage", false, "File", T::EmptyGrey, L::None, P::Disabled, false, C::Disabled},
        {"Exit/Close", false, "File", T::EmptyGrey, L::None, P::Disabled, false, C::Disabled},
        {"Exit/Close", true, "File", T::EmptyGrey, L::None, P::Disabled, false, C::WithFlag},
    };
    return rows;
}

const TActionLayout* FindActionLayout(const AnsiString& action, const AnsiString& tabName)
{
    // Media actions such as "Stop" or "Full Screen" share the "Play" row; any other text is
    // compared as given, case included.
    const AnsiString key = IsMediaAction(action) ? AnsiString("Play") : action;
    const bool subPage = IsSubPageTab(tabName);
    for (const TActionLayout& row : ActionLayouts())
        if (key == row.Action && (key != "Exit/Close" || row.OnSubPage == subPage))
            return &row;
    return nullptr;
}

bool TargetNamesFile(const TActionLayout& row)
{
    // The captions are C strings, so they are compared by content. "File" and "Folder" mark host
    // paths; "Email", "Website", "Message" and the rest do not.
    return std::strcmp(row.TargetCaption, "File") == 0 || std::strcmp(row.TargetCaption, "Folder") == 0;
}
