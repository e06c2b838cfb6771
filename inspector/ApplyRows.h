#pragma once
// Writing an edited grid row back: to the one selected object by its kind, or to the current page
// when nothing is selected. The grid is the edit buffer: a refused value puts the current value
// back into its cell.
#include <optional>

#include "inspector/InspectorHost.h"
#include "inspector/InspectorRows.h"

// Applies data row `row` (1-based). `fromValidate` is true when the cell was committed; numbers of
// position, size and a few other rows are applied only then. Nothing is applied while the grid is
// being filled, or to a multiple selection.
void ApplyPropertyRow(IInspectorHost& host, TValueListRows& rows, bool filling, int row, bool fromValidate);

// The object's row, by the rules of its kind; `object` is the selected object.
void ApplyObjectRow(IInspectorHost& host, TValueListRows& rows, TControl& object, int row, bool fromValidate);
// The page's row, into the current page's record and design form.
void ApplyPageRow(IInspectorHost& host, TValueListRows& rows, int row, bool fromValidate);

// The object's position and size rows show where it stands, once an object that sizes itself has
// taken another size than its rows show.
void ShowObjectBounds(TValueListRows& rows, TControl& object);

// Empties the selected object's click-action target, load list and parameter.
void ClearClickFiles(IInspectorHost& host);

// The class library's integer test: the number, or nullopt for text it refuses.
std::optional<int> TextToInteger(const AnsiString& text);
// The message of a number the designer refuses: " <value>" is invalidation!
void ShowInvalidNumber(const AnsiString& value);
