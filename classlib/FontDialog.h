#pragma once
// The class library's font dialog: face, style and size from the toolkit's font chooser, with the
// effects (strikeout, underline) and a colour list beneath it, as the class library's dialog offers
// them. It opens on the font's own style and size, and a value the user leaves alone comes back
// as it was (the stored face name, the exact height, a system colour).
#include <QDialog>
#include <QFont>
#include <memory>
#include <vector>

#include "classlib/Font.h"
#include "platform/ServiceSlot.h"

class QComboBox;
class QFontDialog;

// The colours the dialog lists, in its order: the sixteen standard colours.
const std::vector<TColor>& FontDialogColors();

// The toolkit font the chooser opens on: the drawn family in points at 96 dpi, with the family's
// style that matches the font's weight and slant ("Book" for a regular DejaVu Sans, never
// "Oblique"), so that the chooser selects that style.
QFont FontDialogStart(const TFont& font);
// The font as chosen: `before` with the chosen face, size, styles and colour; each part the user did
// not change (compared with FontDialogStart) stays as `before` has it.
TFont FontDialogResult(const TFont& before, const QFont& chosen, TColor color);

class TFontDialogWindow : public QDialog {
public:
    TFontDialogWindow(const TFont& font, QWidget* parent);

    // The chooser (object name "FontChooser") and the colour list (object name "ColorBox").
    QFontDialog* Chooser() const { return chooser_; }
    QComboBox* ColorList() const { return colors_; }
    // The font as the dialog shows it now.
    TFont Result() const;
    // The chooser's sample text, drawn in the chosen colour (object name "qt_fontDialog_sampleEdit").
    QWidget* Sample() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSampleColour();

    TFont before_;
    QFontDialog* chooser_;
    QComboBox* colors_;
};

// The font dialog behind one service that a test can replace, as the other common dialogs are.
class IFontDialogService {
public:
    virtual ~IFontDialogService() = default;
    // Opens the dialog on the font; false when cancelled, leaving the font unchanged.
    virtual bool PickFont(TFont& font) = 0;
};

IFontDialogService& FontDialogService();
std::unique_ptr<IFontDialogService> SetFontDialogService(std::unique_ptr<IFontDialogService> service);
using ScopedFontDialog = platform::ScopedService<IFontDialogService, &SetFontDialogService>;

// The real one: TFontDialogWindow, modal over the active window.
class QtFontDialogService : public IFontDialogService {
public:
    bool PickFont(TFont& font) override;
};
