#pragma once
// The image button: a self-drawn push button with normal, hover and pressed pictures and fonts,
// six ways of placing picture and caption, three frame styles, and a slide effect that shifts the
// content while pressed. It has no window of its own and paints on its parent.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

#include "classlib/Controls.h"
#include "objects/ObjectBehaviour.h"

enum TImageButtonLayout { bbsImageLeft, bbsImageRight, bbsImageTop, bbsImageBottom, bbsImageMiddle, bbsImageStretch };
enum TImageButtonStyle { bbsDefault, bbsFlat, bbsBorderNone };

extern const std::vector<AnsiString> kImageButtonLayoutNames;
extern const std::vector<AnsiString> kImageButtonStyleNames;

// The top-left corners of picture and caption in a button of the given size. `shift` is the slide
// offset (2 while sliding, else 0). The stretch layout places only the caption.
struct TImageButtonPlacement {
    QPoint Picture;
    QPoint Caption;
};
TImageButtonPlacement PlaceImageButtonContent(TImageButtonLayout layout, QSize button, QSize picture, QSize caption,
                                              int margin, int spacing, int textX, int textY, int shift);

// The largest rectangle of the picture's proportions centred in the client area; the whole client
// area for a picture without a positive size.
QRect FitProportional(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight);

class TMyImageButton : public TGraphicControl, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyImageButton, TGraphicControl)
public:
    enum { StateUp = 0, StateDown = 1, StateDisabled = 2 };

    explicit TMyImageButton(TComponent* owner);

    TFont FontIn;    // caption font while the mouse is over the button
    TFont FontOut;   // caption font while it is not
    TFont FontDown;  // caption font while the left button is held on it
    void SetFontIn(const TFont& font) { FontIn.Assign(font); }
    void SetFontOut(const TFont& font) { FontOut.Assign(font); }
    void SetFontDown(const TFont& font) { FontDown.Assign(font); }

    TPicture ImageNormal;
    TPicture ImageDown;
    TPicture ImageOver;
    void SetImageNormal(const TPicture& picture);
    void SetImageDown(const TPicture& picture);
    void SetImageOver(const TPicture& picture);

    TImageButtonLayout ButtonLayout() const { return layout_; }
    void SetButtonLayout(TImageButtonLayout value);
    TImageButtonStyle ButtonStyle() const { return style_; }
    void SetButtonStyle(TImageButtonStyle value);
    // The caption the button draws itself.
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& value);
    int Margin() const { return margin_; }
    void SetMargin(int value);  // a negative margin is ignored
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    int TextX() const { return textX_; }
    void SetTextX(int value);
    int TextY() const { return textY_; }
    void SetTextY(int value);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);

    bool Slide = false;                // while pressed, picture and caption move 2 pixels right and down
    AnsiString ButtomType = "Normal";  // "Normal", "Ok", "Cancel" or "Submit"

    bool Hovered() const { return hovered_; }
    int State() const { return state_; }
    void SetState(int state);  // repaints at once

protected:
    void Paint(QPainter& painter) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void Click() override;
    void changeEvent(QEvent* event) override;

private:
    TImageButtonLayout layout_ = bbsImageStretch;
    TImageButtonStyle style_ = bbsDefault;
    AnsiString caption_;
    int margin_ = 0;
    int spacing_ = 0;
    int textX_ = 0;
    int textY_ = 0;
    bool proportional_ = false;
    bool hovered_ = false;
    int state_ = StateUp;
};

class TMImageButton : public TMyImageButton {
    DECLARE_PERSISTENT(TMImageButton, TMyImageButton)
public:
    explicit TMImageButton(TComponent* owner) : TMyImageButton(owner) {}
};
