/*
 * Lays out and paints the image button and follows the mouse to choose its look. The mouse
 * handlers keep hovered_ and state_ (up, down or disabled) and move the caption font between
 * FontIn, FontOut and FontDown. Paint reads those two fields to pick the picture and the frame,
 * gets picture and caption corners from PlaceImageButtonContent, and uses FitProportional for a
 * proportional stretch. Setters store their value and repaint at once or schedule an update; one
 * property table serves both this class and TMImageButton.
 */
#include "objects/MyImageButton.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>

#include "classlib/Canvas.h"

// Listed in the order of TImageButtonLayout, so each name's index equals its enum value for the
// enum property.
const std::vector<AnsiString> kImageButtonLayoutNames = {"bbsImageLeft",   "bbsImageRight",  "bbsImageTop",
                                                         "bbsImageBottom", "bbsImageMiddle", "bbsImageStretch"};
// In the order of TImageButtonStyle, for the same index-to-value match.
const std::vector<AnsiString> kImageButtonStyleNames = {"bbsDefault", "bbsFlat", "bbsBorderNone"};

namespace {

// Positions come from stored margins and offsets of any size; beyond this they are off the
// button anyway, and the painter keeps to a range it handles.
constexpr int64_t kCoordLimit = int64_t(1) << 24;
// Clamps to plus or minus 16,777,216 before narrowing, so a 64-bit sum such as a huge margin plus
// a picture width cannot wrap when it becomes an int.
int Coord(int64_t v) { return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit)); }

// A one-pixel frame inside the rectangle: top and left edges in one colour, bottom and right in
// the other, which also takes the bottom-left and top-right corners.
void Frame3D(TCanvas& canvas, const QRect& r, TColor topLeft, TColor bottomRight)
{
    canvas.Pen = TPen{topLeft, 1, psSolid};
    canvas.MoveTo(r.left(), r.bottom());
    canvas.LineTo(r.left(), r.top());
    canvas.LineTo(r.right(), r.top());
    canvas.Pen.Color = bottomRight;
    canvas.MoveTo(r.right(), r.top());
    canvas.LineTo(r.right(), r.bottom());
    // Drawing to left - 1 carries the bottom line through the left column, overdrawing the corner
    // where the top-left stroke began.
    canvas.LineTo(r.left() - 1, r.bottom());
}

// The standard push-button face: raised with a light outer top-left edge, a dark outer
// bottom-right edge and a shadow inside it; sunken with the dark edge top-left.
void DrawButtonFace(TCanvas& canvas, const QRect& r, bool down)
{
    // The face is filled first so the frames lie on top of it; inner is one pixel in on every
    // side, so the two nested frames give a two-pixel edge.
    canvas.Brush = TBrush{clBtnFace, bsSolid};
    canvas.FillRect(r);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (down) {
        Frame3D(canvas, r, cl3DDkShadow, clBtnHighlight);
        Frame3D(canvas, inner, clBtnShadow, clBtnFace);
    } else {
        Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow);
        Frame3D(canvas, inner, clBtnFace, clBtnShadow);
    }
}

}  // namespace

// The sums are done in 64 bits so margins, spacing, text offsets and shift cannot overflow before
// Coord clamps them. The caption starts centred plus TextX, TextY and the shift, and each layout
// overrides what it places. Left layout, button 100x25, picture 16x16, caption 40x13, margin 2,
// spacing 4, no offsets or shift: picture at (2, 4), caption at (22, 6).
TImageButtonPlacement PlaceImageButtonContent(TImageButtonLayout layout, QSize button, QSize picture, QSize caption,
                                              int margin, int spacing, int textX, int textY, int shift)
{
    const int64_t W = button.width(), H = button.height(), pw = picture.width(), ph = picture.height();
    const int64_t tw = caption.width(), th = caption.height(), M = margin, S = spacing, TX = textX, TY = textY;
    const int64_t b = shift;
    // Halves round toward zero, as integer division does.
    int64_t px = 0, py = 0, cx = (W - tw) / 2 + TX + b, cy = (H - th) / 2 + TY + b;
    switch (layout) {
    case bbsImageLeft:
        px = M + b;
        py = (H - ph) / 2 + b;
        cx = M + pw + S + TX + b;
        break;
    case bbsImageRight:
        px = W - pw - M + b;
        py = (H - ph) / 2 + b;
        // The caption ends Spacing pixels before the picture: with W 100, picture 16, margin 2,
        // spacing 4 and caption 40, cx is 38.
        cx = W - pw - M - S - tw + TX + b;
        break;
    case bbsImageTop:
        px = (W - pw) / 2 + b;
        // Picture and caption are centred together as one column, and the caption starts right
        // under the picture with no spacing: H 60, picture 16 high, caption 13 high gives py 15
        // and cy 31.
        py = (H - ph - th) / 2 + b;
        cy = py + ph + TY + b;
        break;
    case bbsImageBottom:
        // The caption comes first here and the picture sits directly below it.
        cy = (H - ph - th) / 2 + TY + b;
        px = (W - pw) / 2 + b;
        py = cy + th + b;
        break;
    case bbsImageMiddle:
        px = (W - pw) / 2 + b;
        py = (H - ph) / 2 + b;
        break;
    // The picture point stays (0, 0), because Paint stretches the picture over the client area
    // instead; the caption keeps its centred default.
    case bbsImageStretch: break;
    }
    return {QPoint(Coord(px), Coord(py)), QPoint(Coord(cx), Coord(cy))};
}

// A picture with no positive side gets the whole client area, which also avoids dividing by zero
// in the ratio.
QRect FitProportional(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return QRect(0, 0, clientWidth, clientHeight);
    // A wider picture fills the width first, any other fills the height first, and the other side
    // shrinks if it overflows. For 200x100 in 150x60: r is 2, height 75 exceeds 60, so the result
    // is 120x60 at (15, 0). Sizes are truncated by the casts.
    const double r = double(pictureWidth) / double(pictureHeight);
    int width = 0, height = 0;
    if (pictureHeight < pictureWidth) {
        width = clientWidth;
        height = static_cast<int>(clientWidth / r);
        if (height > clientHeight) {
            width = static_cast<int>(clientHeight * r);
            height = clientHeight;
        }
    } else {
        width = static_cast<int>(clientHeight * r);
        height = clientHeight;
        if (width > clientWidth) {
            width = clientWidth;
            height = static_cast<int>(clientWidth / r);
        }
    }
    return QRect((clientWidth - width) / 2, (clientHeight - height) / 2, width, height);
}

// ================================================================ TMyImageButton

TMyImageButton::TMyImageButton(TComponent* owner) : TGraphicControl(owner)
{
    // Starts at 100x25 with the not-hovered font; CommentName takes the Name the control has at
    // construction.
    SetBounds(0, 0, 100, 25);
    SetFont(FontOut);
    CommentName = Name();
}

// Built once on first call and chained to TGraphicControl's table.
const TPropTable& TMyImageButton::StaticProps()
{
    using B = TMyImageButton;
    static const TPropTable table = [] {
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(PropFont());
        t.Add(PropVisible());
        t.Add(props::Object<B>("FontIn", "TFont", [](B& c) { return &c.FontIn; }));
        t.Add(props::Object<B>("FontOut", "TFont", [](B& c) { return &c.FontOut; }));
        t.Add(props::Object<B>("FontDown", "TFont", [](B& c) { return &c.FontDown; }));
        t.Add(props::Enum<B>("ButtonLayout", "TImageButtonLayout", kImageButtonLayoutNames, PROP_ACCESS(B, ButtonLayout)));
        t.Add(props::Str<B>("Caption", PROP_ACCESS(B, Caption)));
        t.Add(props::Object<B>("ImageNormal", "TPicture", [](B& c) { return &c.ImageNormal; }));
        t.Add(props::Object<B>("ImageDown", "TPicture", [](B& c) { return &c.ImageDown; }));
        t.Add(props::Object<B>("ImageOver", "TPicture", [](B& c) { return &c.ImageOver; }));
        t.Add(props::Enum<B>("ButtonStyle", "TImageButtonStyle", kImageButtonStyleNames, PROP_ACCESS(B, ButtonStyle)));
        // Margin and Spacing start at 0 but the class library's declared default is 2, which it
        // would leave unwritten and read back as 0: declared without a default, every value is
        // written and survives a reload.
        t.Add(props::Int<B>("Margin", PROP_ACCESS(B, Margin)));
        t.Add(props::Int<B>("Spacing", PROP_ACCESS(B, Spacing)));
        t.Add(props::Int<B>("TextX", PROP_ACCESS(B, TextX)));
        t.Add(props::Int<B>("TextY", PROP_ACCESS(B, TextY)));
        PublishBehaviour<B>(t, kSoundMembers);
        PublishBehaviour<B>(t, kCommentMembers);
        PublishBehaviour<B>(t, {"CursorFile"});
        t.Add(props::Bool<B>("Slide", PROP_FIELD(B, Slide)));
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<B>(t, {"PageName"});
        // A plain field published under its own name; the button itself does not read it.
        t.Add(props::Str<B>("ButtomType", PROP_FIELD(B, ButtomType)));
        PublishBehaviour<B>(t, {"ClickAction", "Files", "Parameter", "StartDirectory", "Close"});
        t.Add(PropEnabled());
        PublishBehaviour<B>(t, {"CommentName", "ObjectLoadFile"});
        t.Add(props::Bool<B>("Proportional", PROP_ACCESS(B, Proportional)));
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------- setters

void TMyImageButton::SetImageNormal(const TPicture& picture)
{
    // Picture, layout, style and caption setters copy or store and repaint at once, even when the
    // value has not changed.
    ImageNormal.Assign(picture);
    repaint();
}

void TMyImageButton::SetImageDown(const TPicture& picture)
{
    ImageDown.Assign(picture);
    repaint();
}

void TMyImageButton::SetImageOver(const TPicture& picture)
{
    ImageOver.Assign(picture);
    repaint();
}

void TMyImageButton::SetButtonLayout(TImageButtonLayout value)
{
    layout_ = value;
    repaint();
}

void TMyImageButton::SetButtonStyle(TImageButtonStyle value)
{
    style_ = value;
    repaint();
}

void TMyImageButton::SetCaption(const AnsiString& value)
{
    caption_ = value;
    repaint();
}

void TMyImageButton::SetMargin(int value)
{
    // Negative or unchanged margins are ignored; update schedules a repaint instead of painting
    // now.
    if (value == margin_ || value < 0)
        return;
    margin_ = value;
    update();
}

void TMyImageButton::SetSpacing(int value)
{
    // Spacing has no lower bound: a negative value pulls the caption back over the picture in the
    // left and right layouts.
    if (value == spacing_)
        return;
    spacing_ = value;
    update();
}

void TMyImageButton::SetTextX(int value)
{
    if (value == textX_)
        return;
    textX_ = value;
    update();
}

void TMyImageButton::SetTextY(int value)
{
    if (value == textY_)
        return;
    textY_ = value;
    update();
}

void TMyImageButton::SetProportional(bool value)
{
    if (value == proportional_)
        return;
    proportional_ = value;
    update();
}

// Any integer is stored as given; Paint only treats StateDown and StateDisabled specially.
void TMyImageButton::SetState(int state)
{
    state_ = state;
    repaint();
}

// ---------------------------------------------------------------- mouse and state

void TMyImageButton::MouseEnter()
{
    // MouseMove also calls this while a press is held, so whichever of it or the platform reports
    // the entry first runs the base handler and font switch; the second is dropped.
    if (hovered_)
        return;  // already entered while a press was dragged back in
    TGraphicControl::MouseEnter();
    hovered_ = true;
    SetFont(FontIn);
    repaint();
}

void TMyImageButton::MouseLeave()
{
    if (!hovered_)
        return;  // already left while a press was dragged off
    TGraphicControl::MouseLeave();
    hovered_ = false;
    SetFont(FontOut);
    repaint();
}

// The base handler runs first in every case; only a plain left press moves the button down and
// switches to FontDown.
void TMyImageButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    // The second press of a double click is a double-click message, which does not press the button.
    if (button != mbLeft || (shift & ShiftBit(ssDouble)))
        return;
    SetState(StateDown);
    SetFont(FontDown);
    repaint();
}

void TMyImageButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Any left release returns the state to up and selects FontIn, wherever the pointer is.
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    SetState(StateUp);
    SetFont(FontIn);
    repaint();
}

// While the button is held the pointer stays with it; the pointer leaving and coming back are
// reported as they happen, so a press dragged off shows the button released.
void TMyImageButton::MouseMove(TShiftState shift, int x, int y)
{
    // The base handler may run user code that frees the button, so the guard is checked before any
    // member is read.
    QPointer<TMyImageButton> self(this);
    TGraphicControl::MouseMove(shift, x, y);
    if (!self || state_ != StateDown)
        return;
    // Coordinates are local to the control; tracking only happens while the state is down.
    const bool inside = rect().contains(x, y);
    if (inside && !hovered_)
        MouseEnter();
    else if (!inside && hovered_)
        MouseLeave();
}

void TMyImageButton::Click()
{
    // The state goes back to up before the base Click runs, so anything it triggers sees a
    // released button.
    if (state_ == StateDown)
        SetState(StateUp);
    TGraphicControl::Click();
}

void TMyImageButton::changeEvent(QEvent* event)
{
    TGraphicControl::changeEvent(event);
    // Re-enabling always yields StateUp, even if the button had been held down when it was
    // disabled.
    if (event->type() == QEvent::EnabledChange)
        SetState(Enabled() ? StateUp : StateDisabled);
}

// ---------------------------------------------------------------- painting

void TMyImageButton::Paint(QPainter& painter)
{
    // The canvas takes the current Font, which the mouse handlers switch among FontIn, FontOut and
    // FontDown.
    TCanvas canvas(painter);
    canvas.Font = Font();
    const int W = Width(), H = Height();
    const QRect client(0, 0, W, H);

    // Pressed needs both the down state and the pointer over the button, so a press dragged off
    // draws released. ImageDown is used when pressed, else ImageOver when hovered and enabled, and
    // a picture with no graphic falls back to ImageNormal.
    const bool pressed = state_ == StateDown && hovered_;
    const TPicture* source = &ImageNormal;
    if (pressed && ImageDown.Graphic())
        source = &ImageDown;
    else if (hovered_ && ImageOver.Graphic() && Enabled())
        source = &ImageOver;
    const TGraphic* picture = source->Graphic();
    std::unique_ptr<TGraphic> transparentCopy;  // the page shows through the bitmap's bottom-left colour
    // Only flat and borderless buttons with an opaque bitmap take this path; the clone is made
    // transparent so the stored picture is left as it is, and it lives until Paint returns.
    if (picture && (style_ == bbsFlat || style_ == bbsBorderNone) && dynamic_cast<const TBitmap*>(picture) &&
        !picture->Transparent()) {
        transparentCopy = picture->Clone();
        transparentCopy->SetTransparent(true);
        picture = transparentCopy.get();
    }

    // A missing picture or empty caption measures 0x0, so placement treats it as taking no room.
    const QSize pictureSize = picture ? QSize(picture->Width(), picture->Height()) : QSize();
    const QSize captionSize = caption_.empty() ? QSize() : QSize(canvas.TextWidth(caption_), canvas.TextHeight(caption_));
    // The 2-pixel slide applies only while the button is really pressed.
    const int shift = Slide && pressed ? 2 : 0;
    const TImageButtonPlacement place =
        PlaceImageButtonContent(layout_, QSize(W, H), pictureSize, captionSize, margin_, spacing_, textX_, textY_, shift);

    switch (style_) {
    case bbsDefault: DrawButtonFace(canvas, client, pressed); break;
    case bbsFlat:
        // A disabled flat button has no frame; otherwise pressed draws it sunken, hovered or held
        // draws it raised, and an idle one has none.
        if (state_ == StateDisabled)
            break;
        if (pressed)
            Frame3D(canvas, client, clBtnShadow, clBtnHighlight);
        else if (hovered_ || state_ == StateDown)
            Frame3D(canvas, client, clBtnHighlight, clBtnShadow);
        break;
    case bbsBorderNone: break;
    }

    // A clear brush lets the picture and caption text show over the face without a filled
    // background.
    canvas.Brush.Style = bsClear;
    if (picture) {
        // The stretch layout ignores the placement's picture point and fills the client area, or
        // its proportional rectangle when Proportional is on.
        if (layout_ == bbsImageStretch)
            canvas.StretchDraw(proportional_ ? FitProportional(pictureSize.width(), pictureSize.height(), W, H) : client,
                               *picture);
        else
            canvas.Draw(place.Picture.x(), place.Picture.y(), *picture);
    }
    // A disabled button writes its caption in clGrayText.
    if (state_ == StateDisabled)
        canvas.Font.Color = clGrayText;
    canvas.TextOut(place.Caption.x(), place.Caption.y(), caption_);
}

// TMImageButton returns the same table, so both classes publish identical properties.
const TPropTable& TMImageButton::StaticProps() { return TMyImageButton::StaticProps(); }
