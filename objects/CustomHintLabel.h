#pragma once
// TCustomHintLabel: the project settings holder. It is never shown; it carries the menu title
// (Caption), whether the project uses balloon hints (Enabled), the balloon style, the icon kept with
// the project and the three version texts of the built executable. It is stored as the application
// block of the project file. Its setters store values and never touch the application.
#include "classlib/Graphics.h"
#include "classlib/StdLabel.h"
#include "objects/Customhint.h"

class TCustomHintLabel : public TLabel, public THintLookFields {
    DECLARE_PERSISTENT(TCustomHintLabel, TLabel)
public:
    // The label's creation values, the balloon settings' creation values and an empty icon.
    explicit TCustomHintLabel(TComponent* owner);

    // The setters only store.
    void SetHintFont(const TFont& font) { look_.HintFont = font; }
    void SetHintPauseTime(int value) { look_.HintPauseTime = value; }
    void SetHintHidePauseTime(int value) { look_.HintHidePauseTime = value; }
    void SetHintShortPauseTime(int value) { look_.HintShortPauseTime = value; }
    void SetLook(const THintLook& look) { look_ = look; }

    // The icon shown and kept by the executable information dialog; the built executable takes its
    // icon from the designer's settings instead.
    const TIcon& Ficon() const { return ficon_; }
    TIcon& FiconObject() { return ficon_; }
    void SetFicon(const TIcon& icon) { ficon_.Assign(icon); }

    // The version texts written into the built executable.
    AnsiString FileDescription;
    AnsiString CompanyName;
    AnsiString LegalCopyright;

private:
    TIcon ficon_;
};
