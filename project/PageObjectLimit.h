#pragma once
// How many objects a page may hold. The toolkit paints a window's overlapping children by
// recursion, one level per child, so a page of tens of thousands of objects runs out of stack at
// its first paint. The designer and the player hold pages to one limit and refuse a larger page
// when they read it, naming it.
#include <string_view>

#include "classlib/Strings.h"

// Far above any real page (a few hundred objects at most). The designer, whose objects each carry
// a selection handle, paints 2,000 within a sixth of the usual 8 MB stack; 5,000 overflow a third.
constexpr int kMaxPageObjects = 2000;

// The object blocks of a page's object text as the page readers cut them (a line beginning with
// "object" opens one, the next line beginning with "end" closes it), up to the first NUL. Counting
// stops once the count passes `stopAbove`.
int CountObjectBlocks(std::string_view objectText, int stopAbove = kMaxPageObjects);

// Raises EProjectFileError naming the page and `where` (its file) when the text holds more than
// kMaxPageObjects object blocks.
void CheckPageObjectCount(std::string_view objectText, const AnsiString& pageName, const AnsiString& where);
