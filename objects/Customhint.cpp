/*
 * Places, styles and draws balloon hints. A TCustomhint owned by the main form holds the look,
 * pushes its timings into the application's hint settings and makes TNewHint the hint window
 * class. When a hint is due, TNewHint::ActivateHint copies the current style's look, chooses a
 * direction and corner with PlaceHint, sets its bounds and grabs the form pixels beneath it. Paint
 * then rebuilds the whole balloon image in Compose from that snapshot. Without a hint style, the
 * balloon uses THintLook's creation values.
 */
#include "objects/Customhint.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPainterPath>

#include "classlib/Application.h"
#include "classlib/Canvas.h"
#include "classlib/Forms.h"
#include "classlib/Screen.h"
#include "platform/CodePage.h"

// Indexed by THintDirection, so the names must stay in the enum's order.
const std::vector<AnsiString> kHintDirectionNames = {"hdUpRight", "hdUpLeft", "hdDownRight", "hdDownLeft"};

THintLook::THintLook()
{
    HintFont.Name = "MS   Sans   Serif";
    HintFont.SetSize(12);
    HintFont.Color = clBlue;
    HintFont.Pitch = fpDefault;
    // Style is a bit set indexed by the style values; |= keeps any bits TFont already had and adds
    // bold and italic.
    HintFont.Style |= (1u << fsBold) | (1u << fsItalic);
}

// ---------------------------------------------------------------- placement

namespace {

bool IsUp(THintDirection d) { return d == hdUpRight || d == hdUpLeft; }
bool IsRight(THintDirection d) { return d == hdUpRight || d == hdDownRight; }

// The placement that the horizontal and the vertical test send a balloon on to.
THintDirection OtherSide(THintDirection d)
{
    switch (d) {
    case hdUpRight: return hdUpLeft;
    case hdUpLeft: return hdUpRight;
    case hdDownRight: return hdDownLeft;
    case hdDownLeft: return hdDownRight;
    }
    // Reached only for a value outside the four enumerators.
    return d;
}

THintDirection OtherHeight(THintDirection d)
{
    switch (d) {
    case hdUpRight: return hdDownRight;
    case hdUpLeft: return hdDownLeft;
    case hdDownRight: return hdUpRight;
    case hdDownLeft: return hdUpLeft;
    }
    return d;
}

}  // namespace

// A 100 x 40 hint rectangle gives a 116 x 60 balloon pointing up, or 116 x 69 pointing down.
QSize BalloonSize(THintDirection direction, int w, int h) { return QSize(w + 16, h + (IsUp(direction) ? 20 : 29)); }

// Example: screen 800 x 600, cursor (780, 100), 100 x 40 text, preferred hdUpRight. 780 + 116 >
// 800, so it turns to hdUpLeft. 780 + 6 - 116 = 670 >= 0 and 100 - 5 - 60 = 35 >= 0, so the result
// is hdUpLeft at (670, 35), 116 x 60.
THintPlace PlaceHint(THintDirection preferred, const QPoint& cursor, int w, int h, const QSize& screen)
{
    // The placements hand the balloon on to each other; where that would come back to a placement
    // already tried, the test that sent it on is given up and the current placement stays.
    unsigned tried = 0;  // bit d: direction d was tried
    bool ignoreSide = false, ignoreHeight = false;
    THintDirection d = preferred;
    // Every continue moves to a direction whose bit is not yet set, so the loop runs at most four
    // times.
    for (;;) {
        tried |= 1u << d;
        const QSize size = BalloonSize(d, w, h);
        // Right directions start at the pointer's x and must end within the screen width. Left
        // directions end 6 pixels right of the pointer and must start at x >= 0.
        const bool fitsSide = IsRight(d) ? cursor.x() + size.width() <= screen.width() : cursor.x() + 6 - size.width() >= 0;
        if (!ignoreSide && !fitsSide) {
            if (!(tried & (1u << OtherSide(d)))) {
                d = OtherSide(d);
                continue;
            }
            // Both sides have been tried, so the side test is off for the rest of the search. A
            // balloon wider than the screen keeps its current side.
            ignoreSide = true;
        }
        // Up directions end 5 pixels above the pointer and need their top at y >= 0. Down
        // directions start 15 pixels below it and need their bottom within the screen height.
        const bool fitsHeight = IsUp(d) ? cursor.y() - 5 - size.height() >= 0 : cursor.y() + 15 + size.height() <= screen.height();
        if (!ignoreHeight && !fitsHeight) {
            if (!(tried & (1u << OtherHeight(d)))) {
                // After this turn, the side test runs again on the new direction unless it was
                // already given up.
                d = OtherHeight(d);
                continue;
            }
            ignoreHeight = true;
        }
        const int x = IsRight(d) ? cursor.x() : cursor.x() + 6 - size.width();
        const int y = IsUp(d) ? cursor.y() - 5 - size.height() : cursor.y() + 15;
        return {d, QPoint(x, y), size};
    }
}

// ---------------------------------------------------------------- the hint style

TCustomhint::TCustomhint(TComponent* owner) : TComponent(owner)
{
    // The pause setters ignore a value equal to the stored one, so only this copy gives the
    // application the creation timings.
    TApplicationHints& hints = ApplicationHints();
    hints.HintPause = look_.HintPauseTime;
    hints.HintHidePause = look_.HintHidePauseTime;
    hints.HintShortPause = look_.HintShortPauseTime;
    InstallBalloon();
}

const TPropTable& TCustomhint::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TComponent::StaticProps());
        PublishHintLook<TCustomhint>(t);
        return t;
    }();
    return table;
}

void TCustomhint::SetHintFont(const TFont& font)
{
    // No equality check: every font set reinstalls the balloon.
    look_.HintFont = font;
    InstallBalloon();
}

void TCustomhint::SetHintPauseTime(int value)
{
    // The application's value is written only on a change.
    if (value == look_.HintPauseTime)
        return;
    look_.HintPauseTime = value;
    ApplicationHints().HintPause = value;
}

void TCustomhint::SetHintHidePauseTime(int value)
{
    if (value == look_.HintHidePauseTime)
        return;
    look_.HintHidePauseTime = value;
    ApplicationHints().HintHidePause = value;
}

void TCustomhint::SetHintShortPauseTime(int value)
{
    if (value == look_.HintShortPauseTime)
        return;
    look_.HintShortPauseTime = value;
    ApplicationHints().HintShortPause = value;
}

void TCustomhint::SetLook(const THintLook& look)
{
    // The five look fields are copied directly. The timings go through their setters so that only
    // changed ones reach the application, and the balloon is installed once at the end rather than
    // once per setting.
    look_.HintDirection = look.HintDirection;
    look_.HintColor = look.HintColor;
    look_.HintBorderColor = look.HintBorderColor;
    look_.HintShadowColor = look.HintShadowColor;
    look_.HintFont = look.HintFont;
    SetHintPauseTime(look.HintPauseTime);
    SetHintHidePauseTime(look.HintHidePauseTime);
    SetHintShortPauseTime(look.HintShortPauseTime);
    InstallBalloon();
}

void TCustomhint::InstallBalloon()
{
    HintWindowClass() = HintWindowClassOf<TNewHint>();
    // Switching hints off and on again drops the old hint window; while hints are on a new one of
    // the balloon class is made at once.
    TApplicationHints& hints = ApplicationHints();
    // Each call flips the current value, so the pair leaves ShowHint as it was, whether on or off.
    hints.SetShowHint(!hints.ShowHint());
    hints.SetShowHint(!hints.ShowHint());
    // This comes after the renewal so the font reaches the new window and not the dropped one.
    ApplyHintFont();
}

void TCustomhint::ApplyHintFont()
{
    TApplication& app = Application();
    // Only the first TNewHint among the application's components gets the font. With none there
    // (hints off), nothing changes.
    for (int i = 0; i < app.ComponentCount(); ++i)
        if (auto* balloon = dynamic_cast<TNewHint*>(app.Components(i))) {
            balloon->CanvasFont = look_.HintFont;
            return;
        }
}

void TCustomhint::Loaded()
{
    TComponent::Loaded();
    // Runs after the base class has finished loading, so the class and font are in place once all
    // stored properties are set.
    InstallBalloon();
}

TCustomhint* FindHintStyle()
{
    auto* form = Application().MainForm();
    if (!form)
        return nullptr;
    // Only direct components of the main form are searched, and the first match wins.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* style = dynamic_cast<TCustomhint*>(form->Components(i)))
            return style;
    return nullptr;
}

void ResetHintStyle()
{
    TApplicationHints& hints = ApplicationHints();
    hints.SetHintColor(clInfoBk);
    hints.HintPause = 500;
    hints.HintHidePause = 2000;
    HintWindowClass() = HintWindowClassOf<THintWindow>();
}

// ---------------------------------------------------------------- the balloon window

namespace {

// A Windows region as a path; a pixel belongs to it when its centre lies inside.
bool Contains(const QPainterPath& region, int x, int y) { return region.contains(QPointF(x + 0.5, y + 0.5)); }

QPainterPath RoundRectRegion(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    QPainterPath path;
    // Qt takes corner radii, so the Windows-style corner sizes are halved: 8 gives a radius of 4.
    path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), cornerWidth / 2.0, cornerHeight / 2.0);
    return path;
}

QPainterPath PolygonRegion(const QPoint& a, const QPoint& b, const QPoint& c)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF({QPointF(a), QPointF(b), QPointF(c)}));
    path.closeSubpath();
    return path;
}

// Sets the pixels of the region inside the box whose x + y is even: a checkerboard.
void Stipple(QImage& image, const QPainterPath& region, int x1, int y1, int x2, int y2, QRgb color)
{
    // The bounds are inclusive and clipped to the image, since callers pass x2 = W, one column
    // past the last.
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if ((x + y) % 2 == 0 && image.rect().contains(x, y) && Contains(region, x, y))
                image.setPixel(x, y, color);
}

// The control under the point, disabled ones included.
TControl* ControlAt(const QPoint& point)
{
    for (QWidget* w = QApplication::widgetAt(point); w; w = w->parentWidget())
        if (auto* control = dynamic_cast<TControl*>(w))
            return control;
    return nullptr;
}

}  // namespace

TNewHint::TNewHint(TComponent* owner) : THintWindow(owner)
{
    // The window system's shadow is off; Compose draws the balloon's own stippled shadow.
    setWindowFlag(Qt::NoDropShadowWindowHint);
    ApplicationHints().SetHintColor(clBackground);
    SetColor(clBackground);
}

const TPropTable& TNewHint::StaticProps() { return THintWindow::StaticProps(); }

THintPlace TNewHint::ChooseHintPlace(const QRect& rect, const QPoint& cursor) const
{
    THintDirection direction = look_.HintDirection;
    // The handler may change the direction through its reference. The control it gets is null when
    // none lies under the pointer.
    if (TCustomhint* style = FindHintStyle(); style && style->OnSelectHintDirection)
        style->OnSelectHintDirection(ControlAt(cursor), direction);
    return PlaceHint(direction, cursor, rect.width(), rect.height(), QSize(Screen().Width(), Screen().Height()));
}

QImage TNewHint::TakeSnapshot(const QPoint& corner, const QSize& size) const
{
    // Where no form lies beneath, the balloon shows the desktop colour around its body.
    QImage shot(size, QImage::Format_RGB32);
    shot.fill(ToQColor(clBackground));
    TCustomForm* form = nullptr;
    QWidget* w = QApplication::widgetAt(QCursor::pos());
    // The balloon itself is skipped, so it never snapshots its own window.
    if (w && w->window() == this)
        w = nullptr;
    // The control under the pointer, then up to four of its ancestors.
    for (int level = 0; w && level < 5 && !form; ++level, w = w->parentWidget())
        form = dynamic_cast<TCustomForm*>(w);
    // Falls back to the active window when no form is found within five levels.
    if (!form)
        form = dynamic_cast<TCustomForm*>(QApplication::activeWindow());
    if (form) {
        const QPoint origin = form->mapFromGlobal(corner);
        // Only the part of the balloon's box inside the form is grabbed. A corner 20 pixels left
        // of the form gives origin.x = -20, and the grab is drawn at x = 20 in the shot.
        const QRect have = QRect(origin, size) & form->rect();
        if (!have.isEmpty()) {
            QPainter painter(&shot);
            painter.drawPixmap(have.topLeft() - origin, form->grab(have));
        }
    }
    return shot;
}

void TNewHint::ActivateHint(const QRect& rect, const AnsiString& hint)
{
    // Cleared first, so any paint before the new snapshot is taken shows the plain background, not
    // the previous balloon's image.
    snapshot_ = QImage();
    SetCaption(hint);
    const TCustomhint* style = FindHintStyle();
    // A copy, so later style changes reach the balloon only on its next activation.
    look_ = style ? style->Look() : THintLook();
    const THintPlace place = ChooseHintPlace(rect, QCursor::pos());
    Direction = place.Direction;
    SetBounds(place.Corner.x(), place.Corner.y(), place.Size.width(), place.Size.height());
    // Taken once the bounds are final, so its size matches the window and Compose uses it.
    snapshot_ = TakeSnapshot(place.Corner, place.Size);
    SetVisible(true);
    repaint();
}

QImage TNewHint::Compose() const
{
    const int W = Width(), H = Height();
    // A snapshot of another size is ignored, and the background colour fills the image instead.
    QImage image = snapshot_.size() == QSize(W, H) ? snapshot_.copy() : QImage(W, H, QImage::Format_RGB32);
    if (snapshot_.size() != QSize(W, H))
        image.fill(ToQColor(clBackground));
    const bool up = IsUp(Direction);
    // The vertical offset of body and text for down directions, whose pointer fills the top 15
    // rows.
    const int T = up ? 0 : 15;
    const QRgb shadow = ToQColor(look_.HintShadowColor).rgb();

    QPoint p0, p1, p2;
    // p0 and p1 are the pointer's 10-pixel base on the body's edge, and p2 is its tip. hdUpLeft's
    // tip at x = W - 6 lands on the pointer's x, because PlaceHint put the left edge at cursor.x +
    // 6 - W.
    switch (Direction) {
    case hdUpRight: p0 = {10, H - 15}; p1 = {20, H - 15}; p2 = {0, H}; break;
    case hdUpLeft: p0 = {W - 26, H - 15}; p1 = {W - 16, H - 15}; p2 = {W - 6, H}; break;
    case hdDownRight: p0 = {10, 15}; p1 = {20, 15}; p2 = {0, 0}; break;
    case hdDownLeft: p0 = {W - 26, 15}; p1 = {W - 16, 15}; p2 = {W - 6, 0}; break;
    }

    // The body's shadow along the right and bottom edges.
    if (up) {
        // The shadow region is the body shifted 10 right and 8 down, and only its right and bottom
        // strips are stippled.
        const QPainterPath region = RoundRectRegion(10, 8, W, H - 9, 8, 8);
        Stipple(image, region, W - 14, 8, W, H - 14, shadow);
        Stipple(image, region, 10, H - 14, W, H - 9, shadow);
    } else {
        const QPainterPath region = RoundRectRegion(10, 23, W, H - 2, 8, 8);
        Stipple(image, region, W - 14, 23, W, H - 8, shadow);
        Stipple(image, region, 10, H - 8, W, H - 2, shadow);
    }
    // The pointer's shadow, for a pointer at the bottom.
    if (up) {
        const QPoint s0 = Direction == hdUpRight ? QPoint(12, H - 15) : QPoint(W - 33, H - 15);
        const QPoint s1 = Direction == hdUpRight ? QPoint(25, H - 15) : QPoint(W - 11, H - 15);
        const QPoint s2 = Direction == hdUpRight ? QPoint(12, H) : QPoint(W - 6, H);
        Stipple(image, PolygonRegion(s0, s1, s2), s0.x(), s0.y(), s1.x(), s2.y(), shadow);
    }

    {
        TCanvas canvas(image);
        canvas.Pen.Color = look_.HintBorderColor;
        canvas.Brush.Color = look_.HintColor;
        canvas.Brush.Style = bsSolid;
        if (up)
            canvas.RoundRect(0, 0, W - 6, H - 14, 9, 9);
        else
            canvas.RoundRect(0, 15, W - 6, H - 8, 9, 9);
        // The pointer: its base line, then its fill, which opens the body's outline into it.
        canvas.MoveTo(p0.x(), p0.y());
        canvas.LineTo(p1.x(), p1.y());
        QPainter& painter = canvas.Painter();
        const QPainterPath pointer = PolygonRegion(p0, p1, p2);
        // p1 shares p0's row, so the rows from p0 to p2 cover the whole triangle.
        for (int y = std::min(p0.y(), p2.y()); y <= std::max(p0.y(), p2.y()); ++y)
            for (int x = std::min({p0.x(), p1.x(), p2.x()}); x <= std::max({p0.x(), p1.x(), p2.x()}); ++x)
                if (image.rect().contains(x, y) && Contains(pointer, x, y))
                    painter.fillRect(x, y, 1, 1, ToQColor(look_.HintColor));
        // The slanted sides are drawn after the fill so the fill does not cover them.
        canvas.LineTo(p2.x(), p2.y());
        canvas.LineTo(p0.x(), p0.y());

        // The whole text, word-wrapped; "&" is drawn like any other character.
        painter.setFont(look_.HintFont.ToQFont());
        painter.setPen(ToQColor(look_.HintFont.Color));
        // Text starts 8 pixels in and 3 + T down: row 3 for up directions, row 18 below the
        // pointer for down ones.
        painter.drawText(QRect(8, 3 + T, W - 8, H - 3 - T), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         platform::AnsiToQString(Caption()));
    }
    return image;
}

// The balloon is rebuilt from the snapshot on every paint.
void TNewHint::Paint(QPainter& canvas) { canvas.drawImage(0, 0, Compose()); }
