#pragma once
// The property grid's rows, apart from any widget: what each row shows and how it may be edited.
// Row 0 of the grid is its title row ("Name", "Value"); data row n is Rows()[n - 1]. A fill runs
// inside one update, and the rows' owner hears of it once, when the outermost update ends.
#include <functional>
#include <vector>

#include "classlib/Strings.h"

// How a row's value is edited: typed in the cell, through a dialog behind a button, or picked
// from a list. "Button" and "List" rows cannot be typed into; their typed forms can.
enum class TEditTerm { Plain, Button, TypedButton, List, TypedList };

enum class TEditStyle { Simple, Ellipsis, PickList };

TEditStyle EditStyleOf(TEditTerm term);
bool IsReadOnly(TEditTerm term);

struct TInspectorRow {
    AnsiString Key;
    AnsiString Value;
    TEditTerm Term = TEditTerm::Plain;
    bool ReadOnly = false;              // set from Term; a read-only plain row cannot be typed
    std::vector<AnsiString> PickList;  // copied when the row is made, never shared with its source
};

// The grid's selection, in grid rows and columns (row 0 is the title row).
struct TGridRect {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;
    bool operator==(const TGridRect&) const = default;
};

class TValueListRows {
public:
    const std::vector<TInspectorRow>& Rows() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    // The row of that exact key; null when there is none.
    const TInspectorRow* Find(const AnsiString& key) const;
    int IndexOfKey(const AnsiString& key) const;  // data row number (1-based), 0 when absent

    void BeginUpdate() { ++updates_; }
    void EndUpdate();
    void Clear();
    // A row with its term's read-only flag and a copy of the pick list.
    void Add(const AnsiString& key, const AnsiString& value, TEditTerm term = TEditTerm::Plain,
             const std::vector<AnsiString>& pickList = {});
    // A plain row that cannot be typed into.
    void AddReadOnly(const AnsiString& key, const AnsiString& value);
    void SetValue(int dataRow, const AnsiString& value);
    void SetKey(int dataRow, const AnsiString& key);
    // The row's edit term, read-only flag and pick list (copied).
    void SetShape(int dataRow, TEditTerm term, bool readOnly, const std::vector<AnsiString>& pickList = {});

    const TGridRect& Selection() const { return selection_; }
    void SetSelection(const TGridRect& rect) { selection_ = rect; }
    // After a fill: a selection below the last row moves up to the last two rows; otherwise it stays.
    void KeepSelectionInside(const TGridRect& remembered);

    // Called when the outermost update ends, and after every SetValue outside an update.
    std::function<void()> OnChanged;

private:
    void Changed();
    std::vector<TInspectorRow> rows_;
    TGridRect selection_;
    int updates_ = 0;
};

// A pick list as a row keeps it.
std::vector<AnsiString> PickItems(const TStrings& list);
