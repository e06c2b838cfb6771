#pragma once
// TCustomHintLabel: the project settings holder. It is never shown; it carries the menu title
// (Caption), whether the project uses balloon hints (Enabled), the balloon style, the icon kept with
// the project and the three version texts of the built executable. It is stored as the application
// block of the project file. Its setters store values and never touch the application.
#include "classlib/Graphics.h"
#include "classlib/StdLabel.h"
#include "objects/Customhint.h"

class TCustomHintLabel : public TLabel {
    DECLARE_PERSISTENT(TCustomHintLabel, TLabel)
public:
    // The label's creation values, the balloon settings' creation values and an empty icon.
    explicit TCustomHintLabel(TComponent* owner);

    THintDirection HintDirection() const { return look_.HintDirection; }
    void SetHintDirection(THintDirection value) { look_.HintDirection = value; }
    TColor HintColor() const { return look_.HintColor; }
    void SetHintColor(TColor value) { look_.HintColor = value; }
    TColor HintBorderColor() const { return look_.HintBorderColor; }
    void SetHintBorderColor(TColor value) { look_.HintBorderColor = value; }
    TColor HintShadowColor() const { return look_.HintShadowColor; }
    void SetHintShadowColor(TColor value) { look_.HintShadowColor = value; }
    const TFont& HintFont() const { return look_.HintFont; }
    void SetHintFont(const TFont& font) { look_.HintFont = font; }
    TFont& HintFontObject() { return look_.HintFont; }
    int HintPauseTime() const { return look_.HintPauseTime; }
    void SetHintPauseTime(int value) { look_.HintPauseTime = value; }
    int HintHidePauseTime() const { return look_.HintHidePauseTime; }
    void SetHintHidePauseTime(int value) { look_.HintHidePauseTime = value; }
    int HintShortPauseTime() const { return look_.HintShortPauseTime; }
    void SetHintShortPauseTime(int value) { look_.HintShortPauseTime = value; }
    // The eight balloon settings at once.
    const THintLook& Look() const { return look_; }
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
    THintLook look_;
    TIcon ficon_;
};
