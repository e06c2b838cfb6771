#pragma once
// The ordering passes that number the directories for the path tables. Each sorts elements 1 to
// `last` of a directory order table (element 0, the root, never moves) with one shell sort and then
// renumbers every element by its 1-based position. Because each sort renumbers, a parent's number can
// change after its children were placed; the layout repeats the passes until the order holds.
#include <vector>

struct TDEntry;

void SortDirsByNumber(std::vector<TDEntry*>& table, int last);
void SortDirsByParent(std::vector<TDEntry*>& table, int last);
// Parent number first, then the ISO name (or the Joliet name) compared byte by byte.
void SortDirsByParentAndName(std::vector<TDEntry*>& table, int last, bool useJolietNames);
