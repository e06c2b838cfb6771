#pragma once
// When the user picks another action (or another web view style), the rows under it change
// their key, shape and value to fit it, and the data the old action left behind is cleared.
#include <functional>

#include "inspector/InspectorRows.h"
#include "inspector/PropertyRows.h"

struct TReshapeContext {
    TActionRowContext Rows;    // the page and the sub-page and link-page lists
    bool ObjectSelected = false;
    // The action's data goes: an object's target, parameter and load list, or the page's target
    // and parameter (and its load list for "Load File For Objects").
    std::function<void(const AnsiString& action)> ClearActionData;
    // The page is inspected and its start action changed: its target, parameter and close flag reset.
    std::function<void()> ResetPageAction;
};

// Re-shapes the target row (actionRow + 1) and option row (actionRow + 2) for the action in the
// value of `actionRow`. Every step tests before it changes, so the change notices it raises find
// nothing more to do.
void ReshapeActionRows(TValueListRows& rows, int actionRow, const TReshapeContext& context);

// Re-shapes the web view's target row (styleRow + 1) for the style in the value of `styleRow`;
// `clearTarget` empties the web view's address when the row takes another key.
void ReshapeWebTarget(TValueListRows& rows, int styleRow, const std::function<void()>& clearTarget);
