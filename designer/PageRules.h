#pragma once
// The rules of the page tabs that need no window: names of new sub pages, the pick lists of page
// names, the order of cloned objects, the page's place in the design area, the template group of
// a page and the colour of the design-time drop shadow.
#include <QPoint>
#include <QSize>
#include <string_view>
#include <vector>

#include "classlib/Colors.h"
#include "classlib/Strings.h"
#include "project/PageRecord.h"

class TWinControl;

// The first "SubPage" + n, n = 0 .. 1000, that no page uses as TabName (exact comparison); empty
// when all 1001 are taken.
AnsiString NewSubPageName(const TPageList& pages);

// -1, 0 or 1 as a's tab order is smaller than, equal to or greater than b's.
int CompareTabOrder(const TWinControl& a, const TWinControl& b);

// The pick lists of the pages other than `current`, in page order: SubPageNames takes the PageName
// of every sub page (TabName beginning "SUB", any case), LinkPageNames those and the main page.
// With only one page both stay empty.
void BuildPagePickLists(const TPageList& pages, const A_CForm* current, TStrings& subPageNames,
                        TStrings& linkPageNames);

// Where a design form of `form` size goes in a design area of `box` size: centred on each axis
// where it is smaller than the box, at 0, 0 when it is at least as large on both.
QPoint DesignFormPlace(QSize box, QSize form);

// The page template group of a page: 1 SplashPage, 2 ScreenPage, 3 AgreementPage,
// 4 SecurityPage, 5 ExitPage, 6 InfoPage (exact comparison); 0 for the main and sub pages and any
// other name.
int PageTemplateGroup(const AnsiString& tabName);

// The drop shadow's colour: per channel the truncation of (back * (2 - a) + shadow * a) / 2 with
// a = alpha / 50 in single precision; system colours are resolved first.
TColor PageShadowColor(TColor back, TColor shadow, int alphaPercent);

// A page's object text cut into object blocks: a line starting "object" opens a block, a line
// starting "end" closes the open one (both at the very start of the line, so the indented lines of
// nested parts never match); lines outside blocks are dropped. Each block is the stretch of `text`
// from its "object" line to the end of its "end" line, line breaks as they stand; the text ends at
// its first NUL.
std::vector<std::string_view> ObjectBlocks(const AnsiString& text);
// A block as the component reader takes it: its lines but the event lines, each ended by CR LF;
// empty when no line is left.
AnsiString ReadableBlockText(std::string_view block);
