#pragma once
// The object selector above the grid: how an entry is drawn (the kind's icon, the display name,
// the kind in grey), and the inspector's panel plugged into the designer's main window.
#include <QRect>

#include "classlib/Canvas.h"
#include "classlib/Strings.h"

class TDesignerDialogs;
namespace designer {
class TMainForm;
}

// Draws one selector entry into `rect` with the canvas's brush and font.
void DrawObjectSelectorEntry(TCanvas& canvas, const AnsiString& entry, const QRect& rect);

// Builds the inspector for the main window and plugs it in: its grid takes the inspector's place,
// its host is the main window, its "..." buttons open the designer's dialogs, and the object
// selector draws its entries. The main window owns it.
void PlugObjectInspector(designer::TMainForm& main, TDesignerDialogs& dialogs);
