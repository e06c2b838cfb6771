#pragma once
// Balloon hints: the hint style TCustomhint (direction, colours, font and timings of the balloons)
// and the balloon window TNewHint, a rounded body with a pointer in one of four directions and a
// stippled shadow, drawn over a snapshot of the form beneath it.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>
#include <vector>

#include "classlib/HintWindow.h"
#include "classlib/PropBuilders.h"

// Where the balloon lies relative to the pointer: hdUpRight is above and to the right, with the
// balloon's pointer at its bottom left corner.
enum THintDirection { hdUpRight, hdUpLeft, hdDownRight, hdDownLeft };
extern const std::vector<AnsiString> kHintDirectionNames;

using TOnSelectHintDirection = std::function<void(TControl* HintControl, THintDirection& HintDirection)>;

// The balloon settings that the hint style and the project settings holder both carry, with their
// creation values.
struct THintLook {
    THintLook();
    THintDirection HintDirection = hdUpRight;
    TColor HintColor = clYellow;
    TColor HintBorderColor = clRed;
    TColor HintShadowColor = clPurple;
    TFont HintFont;  // "MS   Sans   Serif", 12 points, blue, bold and italic
    int HintPauseTime = 600;
    int HintHidePauseTime = 1000;
    int HintShortPauseTime = 100;
};

// The eight balloon settings as a class carries them: every getter, the setters that only store,
// and the whole look. Each carrier adds the font and pause setters as it needs them to act.
class THintLookFields {
public:
    THintDirection HintDirection() const { return look_.HintDirection; }
    void SetHintDirection(THintDirection value) { look_.HintDirection = value; }
    TColor HintColor() const { return look_.HintColor; }
    void SetHintColor(TColor value) { look_.HintColor = value; }
    TColor HintBorderColor() const { return look_.HintBorderColor; }
    void SetHintBorderColor(TColor value) { look_.HintBorderColor = value; }
    TColor HintShadowColor() const { return look_.HintShadowColor; }
    void SetHintShadowColor(TColor value) { look_.HintShadowColor = value; }
    const TFont& HintFont() const { return look_.HintFont; }
    TFont& HintFontObject() { return look_.HintFont; }
    int HintPauseTime() const { return look_.HintPauseTime; }
    int HintHidePauseTime() const { return look_.HintHidePauseTime; }
    int HintShortPauseTime() const { return look_.HintShortPauseTime; }
    const THintLook& Look() const { return look_; }

protected:
    THintLook look_;
};

// The published entries of the eight balloon settings, in their stored order, for a class C with
// the accessors HintDirection() / SetHintDirection() ... HintShortPauseTime() and a HintFontObject().
template <class C>
void PublishHintLook(TPropTable& t)
{
    const THintLook defaults;
    t.Add(props::Enum<C>("HintDirection", "THintDirection", kHintDirectionNames, PROP_ACCESS(C, HintDirection),
                         static_cast<int>(defaults.HintDirection)));
    t.Add(props::Color<C>("HintColor", PROP_ACCESS(C, HintColor), defaults.HintColor));
    t.Add(props::Color<C>("HintBorderColor", PROP_ACCESS(C, HintBorderColor), defaults.HintBorderColor));
    t.Add(props::Color<C>("HintShadowColor", PROP_ACCESS(C, HintShadowColor), defaults.HintShadowColor));
    t.Add(props::Object<C>("HintFont", "TFont", [](C& c) { return &c.HintFontObject(); }));
    t.Add(props::Int<C>("HintPauseTime", PROP_ACCESS(C, HintPauseTime), defaults.HintPauseTime));
    t.Add(props::Int<C>("HintHidePauseTime", PROP_ACCESS(C, HintHidePauseTime), defaults.HintHidePauseTime));
    t.Add(props::Int<C>("HintShortPauseTime", PROP_ACCESS(C, HintShortPauseTime), defaults.HintShortPauseTime));
}

// ---------------------------------------------------------------- placement

// A balloon's place: the direction chosen, its top-left corner on the screen and its size.
struct THintPlace {
    THintDirection Direction = hdUpRight;
    QPoint Corner;
    QSize Size;
};

// The balloon's size for the class library's hint rectangle of w x h: 16 pixels wider, 20 higher
// with the pointer at the bottom (up directions), 29 with it at the top.
QSize BalloonSize(THintDirection direction, int w, int h);

// Places a balloon for the pointer at `cursor`, starting from `preferred` and turning to the other
// side where it would leave the screen: horizontally first, then vertically. A balloon that fits
// on no side keeps the last direction tried instead of turning back and forth.
THintPlace PlaceHint(THintDirection preferred, const QPoint& cursor, int w, int h, const QSize& screen);

// ---------------------------------------------------------------- the hint style

class TCustomhint : public TComponent, public THintLookFields {
    DECLARE_PERSISTENT(TCustomhint, TComponent)
public:
    // Sets the creation values, copies the three timings into the application and installs the balloon.
    explicit TCustomhint(TComponent* owner);

    // Both setters act: the font installs the balloon again; a pause setter acts only on a new
    // value, storing it and giving it to the application.
    void SetHintFont(const TFont& font);
    void SetHintPauseTime(int value);
    void SetHintHidePauseTime(int value);
    void SetHintShortPauseTime(int value);
    // Takes all eight settings at once: a timing that changes goes to the application as its
    // setter gives it, and the balloon is installed again once, with the new font.
    void SetLook(const THintLook& look);

    // Lets the program choose the direction per balloon.
    TOnSelectHintDirection OnSelectHintDirection;

    // Makes TNewHint the application's hint window class, renews the application's hint window and
    // gives it the hint font to measure texts in.
    void InstallBalloon();

    void Loaded() override;

private:
    void ApplyHintFont();
};

// The first hint style owned by the application's main form; none without one.
TCustomhint* FindHintStyle();

// The standard hint look: info-tip colour, 500 ms pause, 2000 ms hide pause, plain hint windows.
void ResetHintStyle();

// ---------------------------------------------------------------- the balloon window

class TNewHint : public THintWindow {
    DECLARE_PERSISTENT(TNewHint, THintWindow)
public:
    // Gives itself and the application's hint colour the desktop colour (clBackground).
    explicit TNewHint(TComponent* owner);

    // The direction of the balloon shown now.
    THintDirection Direction = hdUpRight;

    // Places the balloon for the mouse pointer, takes a snapshot of the form beneath it and shows it.
    void ActivateHint(const QRect& rect, const AnsiString& hint) override;

protected:
    void Paint(QPainter& canvas) override;

private:
    // The balloon as Paint draws it: the snapshot with shadow, body, pointer and the whole text.
    QImage Compose() const;
    THintPlace ChooseHintPlace(const QRect& rect, const QPoint& cursor) const;
    QImage TakeSnapshot(const QPoint& corner, const QSize& size) const;

    THintLook look_;  // the hint style's settings at activation
    QImage snapshot_;
};
