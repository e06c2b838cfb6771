#pragma once
// The "..." button of a grid row: the editor that belongs to the row's key opens on the selected
// object or the current page, and a confirmed result is stored there and shown in the cell. A
// cancelled editor changes nothing.
#include <memory>
#include <optional>

#include "classlib/Font.h"
#include "classlib/Graphics.h"
#include "inspector/InspectorHost.h"
#include "inspector/InspectorRows.h"

// The editors the buttons open; the designer's dialogs stand behind them, tests script them.
class IEditButtonDialogs {
public:
    virtual ~IEditButtonDialogs() = default;
    // The colour editor from `start`; the chosen colour.
    virtual std::optional<TColor> EditColour(TColor start) = 0;
    // The picture editor (filter 0 icons, 1 all pictures); on OK the picture, which is null when
    // the user cleared it.
    virtual std::optional<std::unique_ptr<TGraphic>> EditPicture(const TGraphic* current, int filterKind) = 0;
    virtual std::optional<TStrings> EditLines(const TStrings& lines) = 0;
    virtual std::optional<AnsiString> EditText(const AnsiString& text) = 0;
    // The font dialog on a copy of `font`; true with `font` changed when confirmed.
    virtual bool EditFont(TFont& font) = 0;
    // The open dialog in the project folder with `filter`, starting at `current` (a reference);
    // the chosen file's path.
    virtual std::optional<AnsiString> ChooseFile(const AnsiString& filter, const AnsiString& current) = 0;
    // The copy-in rule for a chosen file: its project reference, or nothing when declined.
    virtual std::optional<AnsiString> CopyIntoProject(const AnsiString& path) = 0;
    // The folder picker over the project folder: the chosen folder's full path.
    virtual std::optional<AnsiString> ChooseFolder() = 0;
    // A folder chosen anywhere, starting in the project folder; one outside the project is copied
    // in with the user's consent. The full path of the folder in the project.
    virtual std::optional<AnsiString> ChooseFolderToCopyIn() = 0;
    // The program and parameter editor; the new program and parameter.
    virtual std::optional<std::pair<AnsiString, AnsiString>> EditProgram(const AnsiString& file,
                                                                         const AnsiString& parameter) = 0;
    // The object-load list editor ("object name=file" pairs).
    virtual std::optional<TStrings> EditLoadList(const TStrings& pairs) = 0;
    // The rich text editor on the object; true when it was confirmed and wrote the object.
    virtual bool EditRichText(TControl& richText) = 0;
    // The item editor on a list box or drop-down list; true when it was confirmed and wrote it.
    virtual bool EditItems(TControl& list) = 0;
};

// What the handler needs of the page's design surface beside the inspector host.
class IEditButtonPage {
public:
    virtual ~IEditButtonPage() = default;
    // The page's icon: the design form's icon picture and window icon, and for the main page the
    // disc icon too; null clears them back to the designer's own icon.
    virtual void SetPageIcon(const TGraphic* icon) = 0;
};

// Runs the button of grid row `gridRow`. Confirmed edits set ProjectModified.
void ValueEditEditButtonClick(IInspectorHost& host, IEditButtonDialogs& dialogs, IEditButtonPage& page,
                              TValueListRows& rows, int gridRow);

// The open dialog's filters of the file rows.
extern const char kCursorFilter[];
extern const char kAviFilter[];
extern const char kFlashFilter[];
extern const char kMediaFilter[];
extern const char kWebFileFilter[];
