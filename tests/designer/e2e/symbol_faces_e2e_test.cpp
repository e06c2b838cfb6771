// The built designer under a virtual X server: labels that ask for the dingbat faces Wingdings and
// Webdings show pictures, not letters, on the design page, while two text faces the system lacks
// (Tahoma, Verdana) show the same word as letters alike. The screen's pixels tell: the ink of each
// label is laid over the ink of the Tahoma label.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QSet>
#include <algorithm>

#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace symbol_faces_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow
const QRgb kPageRgb = qRgb(255, 255, 0);
constexpr int kLabelHeight = 60;

struct Face {
    const char* name;
    QRect place;
};
const Face kFaces[] = {
    {"Tahoma", QRect(20, 20, 360, kLabelHeight)},
    {"Verdana", QRect(20, 90, 360, kLabelHeight)},
    {"Wingdings", QRect(20, 160, 360, kLabelHeight)},
    {"Webdings", QRect(20, 230, 360, kLabelHeight)},
};

AnsiString LabelEntry(int index, const Face& face)
{
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);
    const AnsiString name = "Label" + std::to_string(index + 1);
    label->SetName(name);
    label->SetParent(&holder);
    label->SetCaption("Pelldrin");
    label->SetBounds(face.place.x(), face.place.y(), face.place.width(), face.place.height());
    TFont font = label->Font();
    font.Name = face.name;
    font.Height = -40;
    font.Color = clBlack;
    label->SetFont(font);
    label->SetFontOut(font);
    label->CommentName = name;
    return PageObjectEntry(*label, "Welcome") + "\r\n";
}

// The dark pixels of the area, as points from the top-left corner of their own bounding box.
std::vector<QPoint> Ink(const QImage& shot, QRect area)
{
    std::vector<QPoint> ink;
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 96) {
                ink.emplace_back(x, y);
                box |= QRect(x, y, 1, 1);
            }
    for (QPoint& p : ink)
        p -= box.topLeft();
    return ink;
}

// The share of the smaller ink that lies on the other: near 1 for the same word in look-alike
// faces, low for pictures against letters.
double Overlap(const std::vector<QPoint>& a, const std::vector<QPoint>& b)
{
    if (a.empty() || b.empty())
        return 0;
    QSet<quint64> cells;
    for (const QPoint& p : a)
        cells.insert(quint64(quint32(p.x())) << 32 | quint32(p.y()));
    int shared = 0;
    for (const QPoint& p : b)
        shared += cells.contains(quint64(quint32(p.x())) << 32 | quint32(p.y()));
    return double(shared) / double(std::min(a.size(), b.size()));
}

TEST(SymbolFacesEndToEnd, DingbatFacesShowPicturesAndTextFacesLetters)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    const QStringList families = QFontDatabase::families();
    if (std::none_of(families.begin(), families.end(), [](const QString& f) { return f.startsWith("D050000L"); }))
        GTEST_SKIP() << "fonts-urw-base35 is not installed (scripts/setup.sh installs it)";
    RunInnerTests("SymbolFacesOnScreen.*");
}

TEST(SymbolFacesOnScreen, FourLabels)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by SymbolFacesEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    AnsiString objects;
    for (size_t i = 0; i < std::size(kFaces); ++i)
        objects += LabelEntry(static_cast<int>(i), kFaces[i]);
    WriteOnePageProject(run.App, run.Project, TColor(kPageColor), objects);
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb, 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QRect last = kFaces[std::size(kFaces) - 1].place.translated(page->topLeft());
    const QImage shot = ScreenWhen([&](const QImage& s) { return InkIn(s, last) > 100; }, 10000);

    const std::vector<QPoint> letters = Ink(shot, kFaces[0].place.translated(page->topLeft()));
    ASSERT_GT(letters.size(), 300u) << "the Tahoma label shows no word";
    const struct {
        const char* face;
        bool lettersAlike;
    } expected[] = {{"Verdana", true}, {"Wingdings", false}, {"Webdings", false}};
    for (size_t i = 1; i < std::size(kFaces); ++i) {
        const std::vector<QPoint> ink = Ink(shot, kFaces[i].place.translated(page->topLeft()));
        ASSERT_GT(ink.size(), 300u) << kFaces[i].name << " shows nothing";
        const double overlap = Overlap(letters, ink);
        if (expected[i - 1].lettersAlike) {
            EXPECT_GT(overlap, 0.8) << kFaces[i].name << " does not show the letters";
        } else {
            EXPECT_LT(overlap, 0.5) << kFaces[i].name << " shows letters, not pictures";
        }
    }
}

}  // namespace

}  // namespace symbol_faces_e2e
