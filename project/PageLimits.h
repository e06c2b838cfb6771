#pragma once
// How large one page may be, the same in the designer and the player, so that a page one of them
// takes the other takes too.
#include <cstdint>
#include <string_view>

#include "classlib/Strings.h"
#include "classlib/TextForm.h"

// The largest object text a page may inflate to.
constexpr int64_t kMaxPageTextSize = int64_t(256) << 20;
// The largest page object file: zlib cannot store the largest object text a page may inflate to
// in more bytes than these.
constexpr int64_t kMaxPageFileSize = kMaxPageTextSize + kMaxPageTextSize / 1000 + 4096;

// The most bytes the page files of one project may hold together. The designer reads every page
// file of a project when it opens it, so that a project opens whole or not at all; twelve page
// files each just under the largest once took it to gigabytes. Beyond what a disc of this kind
// (a CD) holds, and far beyond any real menu.
constexpr int64_t kMaxProjectPageBytes = int64_t(1) << 30;

// How many objects a page may hold. The toolkit paints a window's overlapping children by
// recursion, one level per child, so a page of tens of thousands of objects runs out of stack at
// its first paint. The designer and the player hold pages to one limit and refuse a larger page
// when they read it, naming it. Far above any real page (a few hundred objects at most), and room
// for a paste of 500 onto a page of 2,000. Measured by bench/page_stack_bench: the first paint
// takes 359 bytes of stack an object in the designer (the object and its mover; the handles are
// drawn on the page's overlay) and 288 in the player, so a page of 5,000 takes under a quarter of
// the usual 8 MB stack in either (the recursion runs in the toolkit's own code, which no sanitizer
// build enlarges); about 23,000 would overflow it.
constexpr int kMaxPageObjects = 5000;
static_assert(kMaxPageObjects <= kMaxTextObjects, "a block of a page holds no more objects than the page");

// The objects of a page's object text as the page readers make them, so that the designer, its
// readers and the player count alike: what the designer counts on a page is what its file holds.
// Only the object blocks count, cut as the readers cut them (from a line that starts with "object"
// to the next that starts with "end", up to the first NUL), with the objects nested in them; a web
// view's or Flash movie's record is one object, whatever its lines hold. The first holder of each of
// the page's own pictures (a block "object BackImage: TMyImageG", and so for PageIconImage,
// ShapeImage and ShapeImageBmp), which every page file carries and the readers take into the
// page's window, is no object; a second one counts, so a file of holders alone is bounded as well.
// Counting stops once the count passes `stopAbove`.
int CountPageObjects(std::string_view objectText, int stopAbove = kMaxPageObjects);

// Raises EProjectFileError naming the page and `where` (its file, named in the host's form) when
// the text holds more than kMaxPageObjects objects, before anything of it is read or made.
void CheckPageObjectCount(std::string_view objectText, const AnsiString& pageName, const AnsiString& where);
