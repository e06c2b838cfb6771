/*
 * Draws the entries of the object selector and builds the designer's inspector.
 * DrawObjectSelectorEntry splits an entry at its first '[' into a display name, drawn after the
 * kind's icon, and the kind text, drawn in grey. PlugObjectInspector makes the inspector, hands it
 * to the main window, and installs an owner-draw handler on the selector combo box that draws its
 * entries through DrawObjectSelectorEntry.
 */
#include "inspector/ObjectSelector.h"

#include "classlib/StdLists.h"
#include "designer/MainForm.h"
#include "inspector/DesignerEditDialogs.h"
#include "inspector/DesignerInspectorHost.h"
#include "inspector/EditButtons.h"
#include "inspector/GridRules.h"
#include "inspector/InspectorIcons.h"
#include "inspector/ObjectInspector.h"
#include "objects/ObjectNames.h"

void DrawObjectSelectorEntry(TCanvas& canvas, const AnsiString& entry, const QRect& rect)
{
    canvas.FillRect(rect);
    const size_t bracket = entry.find('[');
    // The name is the text before the first '['; an entry with no '[' draws no name, though its
    // kind text is still drawn.
    const AnsiString name = bracket == AnsiString::npos ? AnsiString() : entry.substr(0, bracket);
    const int icon = SelectorIconIndex(ComboEntryClassName(entry));
    // Icon space is reserved only when the class has an icon, so without one the name starts 4
    // pixels from the left edge.
    const int iconWidth = icon >= 0 ? kInspectorIconSize : 0;
    if (icon >= 0)
        canvas.Painter().drawPixmap(rect.left() + 2, rect.top(), InspectorIcon(icon));
    canvas.TextOut(rect.left() + iconWidth + 4, rect.top(), name);
    // The font colour is saved and restored after the grey kind text, so whatever the canvas draws
    // next keeps the caller's colour.
    const TColor nameColour = canvas.Font.Color;
    canvas.Font.Color = TColor(0x808080);
    canvas.TextOut(SelectorKindTextX(rect.left(), iconWidth, canvas.TextWidth(name)), rect.top(),
                   ComboEntryKindText(entry));
    canvas.Font.Color = nameColour;
}

namespace {

// The inspector with the host and the editors it works through, which live exactly as long as it does.
struct TDesignerHostHolder {
    TDesignerHostHolder(designer::TMainForm& main, TDesignerDialogs& dialogs) : Host(main), Dialogs(main, dialogs) {}
    TDesignerInspectorHost Host;
    TDesignerEditDialogs Dialogs;
};

// Bases are built in the order they are listed, so the holder's Host and Dialogs exist before
// TObjectInspector is given a reference to Host.
class TDesignerInspector : private TDesignerHostHolder, public TObjectInspector {
public:
    TDesignerInspector(designer::TMainForm& main, TDesignerDialogs& dialogs)
        : TDesignerHostHolder(main, dialogs), TObjectInspector(Host)
    {
        // The handler reads Rows() at click time, so it acts on the rows shown when the button is
        // pressed.
        OnEditButton = [this](int gridRow) { ValueEditEditButtonClick(Host, Dialogs, Dialogs, Rows(), gridRow); };
    }
};

}  // namespace

void PlugObjectInspector(designer::TMainForm& main, TDesignerDialogs& dialogs)
{
    // The grid becomes a child of the main window's inspector place, which frees it with the window.
    auto* inspector = new TDesignerInspector(main, dialogs);
    main.SetInspector(inspector);
    TComboBox* selector = main.ComboBox1;
    selector->OnDrawItem = [selector](TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState) {
        const TStrings& items = selector->Items();
        // An index outside the item list, such as -1, only clears the rectangle.
        if (index >= 0 && index < items.Count())
            DrawObjectSelectorEntry(canvas, items[index], rect);
        else
            canvas.FillRect(rect);
    };
}
