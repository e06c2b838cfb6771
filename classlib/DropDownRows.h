#pragma once
// How many rows a drop-down list shows when it opens.
class QComboBox;

// The class library's default number of rows of a drop-down list (DropDownCount, DropDownRows).
constexpr int kDefaultDropDownRows = 8;

// The list opens below the box with at most `rows` rows and a scroll bar for the rest, as the
// class library's drop-down lists do. Styles that open a non-editable list as a pop-up over the box
// (Fusion, the default here) show every entry at once and ignore the row count; the box is given a
// style that keeps the class library's list. The list opens at least as wide as its widest entry.
void SetDropDownRows(QComboBox& combo, int rows);
