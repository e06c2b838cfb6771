/*
 * Keeps the grid's rows in a vector addressed by 1-based data row numbers. Clear, Add,
 * AddReadOnly, SetValue and SetKey report through Changed, which stays silent while an update is
 * open. EndUpdate reports once when the outermost update closes. Setters ignore row numbers out of
 * range.
 */
#include "inspector/InspectorRows.h"

TEditStyle EditStyleOf(TEditTerm term)
{
    switch (term) {
    case TEditTerm::Button:
    case TEditTerm::TypedButton:
        return TEditStyle::Ellipsis;
    case TEditTerm::List:
    case TEditTerm::TypedList:
        return TEditStyle::PickList;
    case TEditTerm::Plain:
        break;
    }
    // Plain, and any value outside the enum, gets a simple cell.
    return TEditStyle::Simple;
}

// The typed forms stay editable.
bool IsReadOnly(TEditTerm term) { return term == TEditTerm::Button || term == TEditTerm::List; }

const TInspectorRow* TValueListRows::Find(const AnsiString& key) const
{
    const int index = IndexOfKey(key);
    // With duplicate keys this finds the first of them.
    return index > 0 ? &rows_[index - 1] : nullptr;
}

int TValueListRows::IndexOfKey(const AnsiString& key) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Key == key)
            return static_cast<int>(i) + 1;
    return 0;
}

void TValueListRows::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never drops below zero.
    if (updates_ > 0 && --updates_ == 0)
        Changed();
}

void TValueListRows::Clear()
{
    rows_.clear();
    // The selection is left unchanged here; KeepSelectionInside moves it after a fill.
    Changed();
}

void TValueListRows::Add(const AnsiString& key, const AnsiString& value, TEditTerm term,
                         const std::vector<AnsiString>& pickList)
{
    rows_.push_back({key, value, term, IsReadOnly(term), pickList});
    Changed();
}

void TValueListRows::AddReadOnly(const AnsiString& key, const AnsiString& value)
{
    rows_.push_back({key, value, TEditTerm::Plain, true, {}});
    Changed();
}

void TValueListRows::SetValue(int dataRow, const AnsiString& value)
{
    if (dataRow < 1 || dataRow > Count())
        return;
    rows_[dataRow - 1].Value = value;
    Changed();
}

void TValueListRows::SetKey(int dataRow, const AnsiString& key)
{
    if (dataRow < 1 || dataRow > Count())
        return;
    rows_[dataRow - 1].Key = key;
    Changed();
}

void TValueListRows::SetShape(int dataRow, TEditTerm term, bool readOnly, const std::vector<AnsiString>& pickList)
{
    if (dataRow < 1 || dataRow > Count())
        return;
    TInspectorRow& row = rows_[dataRow - 1];
    row.Term = term;
    row.ReadOnly = readOnly;
    // Changed is not called, so a change of shape alone is not reported.
    row.PickList = pickList;
}

void TValueListRows::KeepSelectionInside(const TGridRect& remembered)
{
    // For example, with 5 rows and a remembered Bottom of 8, the selection becomes rows 4 to 5 in
    // the remembered columns; with 1 row it becomes rows 1 to 1.
    if (Count() > 0 && Count() < remembered.Bottom)
        selection_ = {remembered.Left, Count() > 1 ? Count() - 1 : 1, remembered.Right, Count()};
}

void TValueListRows::Changed()
{
    // An unset OnChanged is skipped.
    if (updates_ == 0 && OnChanged)
        OnChanged();
}

std::vector<AnsiString> PickItems(const TStrings& list) { return list.Lines; }
