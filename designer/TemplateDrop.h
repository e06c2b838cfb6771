#pragma once
// Object templates dragged from the gallery onto the current page. The gallery's drag carries the
// item files of its selected items under a type of our own; the page's design picture accepts no
// other drag and no drag from another program. Item files are outside input: a damaged one is
// reported in the error box and the items dropped before it stay on the page.
#include <QPoint>
#include <vector>

#include "classlib/Strings.h"

class QMimeData;
class TEditForm;

inline constexpr char kTemplateItemsMime[] = "application/x-pelldrin-template-items";

// The drag data of gallery items: their item files, in list order.
QMimeData* NewTemplateItemsMime(const std::vector<AnsiString>& itemFiles);
// The item files of drag data; none when it is not a gallery drag.
std::vector<AnsiString> TemplateItemsOf(const QMimeData& mime);

// A drop point truncated down to the grid (toward zero), steps held to 2..99.
QPoint TemplateDropPosition(QPoint point, int gridX, int gridY);
