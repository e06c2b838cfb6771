#pragma once
// The property grid's rules that need no widget: which rows take digits only, which rows Enter
// applies, the icon a key or a selector entry is drawn with, and how a value cell is drawn.
#include "inspector/InspectorRows.h"

// Rows that take only digits, "-", "." and backspace while typed.
bool IsNumericRow(const AnsiString& key);
// Rows that Enter applies at once: the numeric rows and the list rows' sizes and index.
bool IsAppliedOnEnter(const AnsiString& key);
// Whether a typed character passes on a row; `ch` is the character's code (backspace is 8).
bool KeyPasses(const AnsiString& key, int ch);

// The icon of a key cell by grid row (1 is the first data row) and key; -1 for none.
int KeyIconIndex(int gridRow, const AnsiString& key);
// The icon of a selector entry by its class name ("TForm" for the page); -1 for none.
int SelectorIconIndex(const AnsiString& className);
// Where the grey kind text of a selector entry starts: 12 pixels after the name, but never left
// of x = 100 within the entry.
int SelectorKindTextX(int itemLeft, int iconWidth, int nameWidth);

// How a value cell is drawn.
enum class TValueLook { Text, Swatch, Disabled, FontSample, DefaultCursor };

// What the drawing rules read beside the rows: the current page's kind and whether an object is
// selected.
struct TLookContext {
    AnsiString PageTabName;
    bool ObjectSelected = false;
};

// The look of the value cell of grid row `gridRow` (1-based) among `rows`.
TValueLook ValueLook(const TValueListRows& rows, int gridRow, const TLookContext& context);
