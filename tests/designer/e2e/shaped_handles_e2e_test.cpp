// The built designer under a virtual X server, driven with real mouse and key events: a label on a
// frameless page shaped to an ellipse, placed so that its selection handles cross the ellipse's
// edge, is moved by typing Left and then Top into the object inspector, into the shape and back.
// After each move no red handle pixel is left at the handles' old places, inside the shape or
// outside it, nor any mark (a handle, the label's dotted frame) anywhere of the page's rectangle
// outside the shape; the handles inside the shape show at the label's new place. Without a window
// manager and under one (icewm).
//
// The outer tests start this same program again under xvfb-run (with the X platform), where the
// inner tests do the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QPainter>

#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"
#include "tests/support/ShapePictures.h"

namespace shaped_handles_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow
const QColor kPageRgb(255, 255, 0);
constexpr TColor kAreaColor = TColor(0x808000);  // the design area's teal
const QColor kAreaRgb(0, 128, 128);
// The label's pressed colour: its inspector row shows a swatch of it, which tells where the rows lie.
constexpr TColor kDownColour = TColor(0xC80000);
const QColor kDownRgb(0, 0, 200);
const QColor kHandleRgb(255, 0, 0);
constexpr int kRowHeight = 18;
constexpr int kLeftBelowSwatch = 17;  // ... Left, Top, Height, Width
constexpr int kTopBelowSwatch = 18;
const QSize kPage(400, 300);
// Its left handles lie outside the ellipse of the 400 x 300 page (at x = 40 the ellipse begins at
// y = 60), its middle ones inside; its moved place lies wholly inside.
const QRect kLabel(40, 40, 80, 20);
const QPoint kMoved(160, 120);


// True for the pixels of the page inside its shape: those of the shape picture that are not white.
bool InEllipse(QPoint p)
{
    static const QImage shape = Ellipse(kPage);
    return shape.rect().contains(p) && shape.pixel(p) != qRgb(255, 255, 255);
}

// The box of the shape on its page.
QRect ShapeBox()
{
    static const QRect box = PatchIn(Ellipse(kPage), Qt::black);
    return box;
}

AnsiString PageObjects()
{
    TForm holder(nullptr);
    auto* shape = new TMyImageG(&holder);
    shape->SetName("ShapeImage");
    shape->SetParent(&holder);
    TBitmap bitmap;
    bitmap.SetImage(Ellipse(kPage));
    shape->Picture().SetGraphic(&bitmap);
    shape->SetBounds(0, 0, kPage.width(), kPage.height());
    auto* label = new TMLabel(&holder);
    label->SetName("Label1");
    label->SetParent(&holder);
    label->SetCaption("Edge");
    label->SetBounds(kLabel.x(), kLabel.y(), kLabel.width(), kLabel.height());
    label->FontDownColor = kDownColour;
    label->CommentName = "Label1";
    return PageObjectEntry(*shape, "Welcome") + "\r\n" + PageObjectEntry(*label, "Welcome") + "\r\n";
}

void WriteShapedProject(const QString& app, const QString& project)
{
    WriteProjectFiles(project, {{"MainPage", "Welcome", kPageColor, PageObjects(), true, kPage.width(), kPage.height(),
                                 "ShapeImageStretch", false}});
    WriteDesignerSettings(app, project, "BackColor=" + std::to_string(int(kAreaColor)) + "\r\n");
}

// The eight handles of the label at `bounds`, on the page at `origin`: 5 x 5 boxes centred on its
// left or top edge, its middle and its last column or row.
std::vector<QRect> HandlesAt(QRect bounds, QPoint origin)
{
    const int columns[] = {bounds.left() - 2, bounds.left() + bounds.width() / 2 - 2, bounds.left() + bounds.width() - 3};
    const int rows[] = {bounds.top() - 2, bounds.top() + bounds.height() / 2 - 2, bounds.top() + bounds.height() - 3};
    std::vector<QRect> rects;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != 1 || column != 1)
                rects.emplace_back(origin + QPoint(columns[column], rows[row]), QSize(5, 5));
    return rects;
}

// The red pixels in the rectangles, as "x,y" for a failure's message.
QStringList RedIn(const QImage& shot, const std::vector<QRect>& rects)
{
    QStringList red;
    for (const QRect& r : rects)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.pixelColor(x, y) == kHandleRgb)
                    red << QString("%1,%2").arg(x).arg(y);
    return red;
}

// The pixels of the page's rectangle at `origin` outside its shape that do not show the design area.
QStringList MarksOutsideTheShape(const QImage& shot, QPoint origin)
{
    QStringList marks;
    for (int y = 0; y < kPage.height(); ++y)
        for (int x = 0; x < kPage.width(); ++x)
            if (!InEllipse(QPoint(x, y)) && shot.pixelColor(origin + QPoint(x, y)) != kAreaRgb)
                marks << QString("%1,%2").arg(x).arg(y);
    return marks;
}

// Types `value` into the inspector's row `rowsBelow` rows below the swatch, then Enter.
void TypeIntoRow(QPoint swatchValue, int rowsBelow, const char* value)
{
    ClickAt(swatchValue + QPoint(0, rowsBelow * kRowHeight));
    Keys({"ctrl+a"});
    Xdo({"type", "--delay", "60", value});
    Keys({"Return"});
}

void HandlesLeaveNoMark()
{
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteShapedProject(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    // The page, once it is shaped: its colour covers the shape's box, whose corners show the design
    // area.
    const std::optional<QRect> rough = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(rough) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QRect around = rough->adjusted(-8, -8, 8, 8);
    const auto shaped = [&](const QImage& shot) {
        const QRect box = PatchIn(shot, kPageRgb, around);
        return box.size() == ShapeBox().size() && shot.pixelColor(box.topLeft() + QPoint(3, 3)) == kAreaRgb;
    };
    const QImage first = ScreenWhen(shaped, 20000);
    if (!shaped(first)) {
        const QString file = QDir::tempPath() + QString("/pelldrin-shaped-%1.png").arg(QCoreApplication::applicationPid());
        first.save(file);
        const QRect box = PatchIn(first, kPageRgb, around);
        FAIL() << "no page shaped to the ellipse: its colour covers " << box.width() << " x "
               << box.height() << " at " << box.x() << "," << box.y() << ", as " << file.toStdString() << " shows";
    }
    const QRect page = PatchIn(first, kPageRgb, around);
    const QPoint origin = page.topLeft() - ShapeBox().topLeft();
    ASSERT_TRUE(InEllipse(kLabel.topLeft() + QPoint(kLabel.width() / 2, 2)));
    ASSERT_FALSE(InEllipse(kLabel.topLeft()));

    // The label, selected by a click on its part inside the shape; the handles inside the shape show.
    const std::vector<QRect> old = HandlesAt(kLabel, origin);
    const std::vector<QRect> oldInside = {old[1], old[6]};  // top and bottom middle
    ClickAt(origin + kLabel.topLeft() + QPoint(kLabel.width() / 2, kLabel.height() / 2));
    const QImage selected = ScreenWhen([&](const QImage& shot) { return !RedIn(shot, oldInside).isEmpty(); }, 10000);
    ASSERT_FALSE(RedIn(selected, oldInside).isEmpty()) << "the label's handles do not show";
    const std::optional<QRect> swatch = FindPatch(kDownRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000));
    ASSERT_TRUE(swatch) << "the inspector shows no MouseDownFontBackColor row";
    const QPoint swatchValue(swatch->left() + 40, swatch->center().y());

    // Left, then Top, typed into the inspector: into the shape, then back across its edge, where
    // the label's dotted frame and its handles outside the shape are cut away with the page.
    const auto moveFrom = [&](const QRect& from, QPoint to, const char* what) {
        SCOPED_TRACE(what);
        TypeIntoRow(swatchValue, kLeftBelowSwatch, std::to_string(to.x()).c_str());
        TypeIntoRow(swatchValue, kTopBelowSwatch, std::to_string(to.y()).c_str());
        const QRect moved(to, kLabel.size());
        std::vector<QRect> shownNow;
        for (const QRect& r : HandlesAt(moved, origin))
            if (InEllipse(r.topLeft() - origin) && InEllipse(r.bottomRight() - origin))
                shownNow.push_back(r);
        std::vector<QRect> left;  // the old handles that the new ones do not cover
        for (const QRect& r : HandlesAt(from, origin))
            if (std::none_of(shownNow.begin(), shownNow.end(), [&](const QRect& n) { return n.intersects(r); }))
                left.push_back(r);
        // The label's dotted frame may cross its handles: each new handle shows red, not all of it.
        const auto shownAtNewPlace = [&](const QImage& shot) {
            return std::all_of(shownNow.begin(), shownNow.end(), [&](const QRect& r) { return !RedIn(shot, {r}).isEmpty(); });
        };
        const auto settled = [&](const QImage& shot) {
            return shownAtNewPlace(shot) && RedIn(shot, left).isEmpty() && MarksOutsideTheShape(shot, origin).isEmpty();
        };
        const QImage shot = ScreenWhen(settled, 10000);
        if (settled(shot))
            return true;
        const QString file = QDir::tempPath() + QString("/pelldrin-handles-%1.png").arg(QCoreApplication::applicationPid());
        shot.save(file);
        EXPECT_TRUE(shownAtNewPlace(shot)) << "the handles do not show at the label's new place";
        EXPECT_EQ(RedIn(shot, left).join(" ").toStdString(), "") << "handle red left at the old places";
        const QStringList marks = MarksOutsideTheShape(shot, origin);
        EXPECT_TRUE(marks.isEmpty()) << marks.size() << " pixels outside the shape do not show the design area, the first "
                                     << marks.mid(0, 10).join(" ").toStdString() << " (page coordinates)";
        ADD_FAILURE() << "the page at " << origin.x() << "," << origin.y() << " as " << file.toStdString() << " shows";
        return false;
    };
    ASSERT_GE(std::count_if(old.begin(), old.end(), [&](const QRect& r) { return !InEllipse(r.topLeft() - origin); }), 3);
    if (moveFrom(kLabel, kMoved, "into the shape"))
        moveFrom(QRect(kMoved, kLabel.size()), kLabel.topLeft(), "back across its edge");
}

SCREEN_OUTER_TEST(ShapedHandlesEndToEnd, ShapedHandlesOnScreen, WithoutAWindowManager)
{
    SCREEN_INNER_ONLY();
    HandlesLeaveNoMark();
}

SCREEN_OUTER_TEST(ShapedHandlesEndToEnd, ShapedHandlesOnScreen, UnderIceWM)
{
    SCREEN_INNER_ONLY();
    UnderWindowManager(EWindowManager::IceWM, HandlesLeaveNoMark);
}

}  // namespace

}  // namespace shaped_handles_e2e
