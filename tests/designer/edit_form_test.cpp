// The page design form on screen: rubber-band selection, the insert tool, how each selection is
// published to the main window, the Delete key, closing with every reference into the page
// cleared, the page shape, the drop shadow following the form and the frame of each border style.
#include "tests/designer/DesignPageFixture.h"

#include <QImage>

#include "classlib/Graphics.h"
#include "classlib/ScrollBox.h"
#include "designer/DesignOverlay.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyMediaPlayer.h"
#include "objects/ObjectKinds.h"
#include "tests/support/ScriptedMessages.h"

namespace {

TEST_F(DesignPageTest, RubberBandSelectsTheObjectsItMeetsWhicheverWayItIsDrawn)
{
    TMover* a = AddButton("A", 100, 100);  // 100..180 x 100..130
    TMover* b = AddButton("B", 300, 100);
    TMover* c = AddButton("C", 100, 300);
    host.SelectorObjects = {"Main", "A", "B", "C"};
    struct Case {
        const char* Name;
        QPoint From, To;
        std::vector<bool> Selected;
    };
    const Case cases[] = {
        {"over A and B", {90, 90}, {310, 110}, {true, true, false}},
        {"the same band drawn backwards", {310, 110}, {90, 90}, {true, true, false}},
        {"edges touching A only", {180, 130}, {250, 250}, {false, false, false}},
        {"a click without a drag", {50, 50}, {50, 50}, {false, false, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Drag(form->ImageDesign, test.From, test.To);
        EXPECT_EQ((std::vector<bool>{a->Selected, b->Selected, c->Selected}), test.Selected);
        EXPECT_FALSE(form->BandActive);
        EXPECT_FALSE(form->Overlay->Band().has_value());
    }
}

TEST_F(DesignPageTest, BandShowsItsNormalisedRectangleWhileTheButtonIsHeld)
{
    QTest::mousePress(form->ImageDesign, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(form->ImageDesign, QPoint(120, 170));
    EXPECT_TRUE(form->BandActive);
    EXPECT_EQ(form->BandRect, (TRect{120, 150, 200, 170}));
    ASSERT_TRUE(form->Overlay->Band().has_value());
    EXPECT_EQ(*form->Overlay->Band(), form->BandRect);
    QTest::mouseRelease(form->ImageDesign, Qt::LeftButton, {}, QPoint(120, 170));
}

TEST_F(DesignPageTest, EachSelectionSizeIsPublishedToTheMainWindow)
{
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
        AddButton(name, 100 + 90 * (name[0] - 'A'), 100);
    host.SelectorObjects = {"Main", "A", "B", "C", "D", "E", "F", "G"};

    // One object: its rows, its selector entry and "Objects 3/7 Properties".
    host.Calls.clear();
    Drag(form->ImageDesign, QPoint(270, 90), QPoint(290, 140));
    EXPECT_EQ(host.Status, "Objects 3/7 Properties");
    EXPECT_EQ(host.Selector, 3);
    ASSERT_TRUE(host.Mover);
    EXPECT_EQ(host.Mover->ControlName(), "C");
    EXPECT_EQ(host.Inspected, host.Mover->Control());
    EXPECT_TRUE(host.Inspector);
    EXPECT_FALSE(host.Changing);
    EXPECT_EQ(host.Calls.front(), "ShowObjectProperties C");

    // Two or more: no rows, "All Properties".
    Drag(form->ImageDesign, QPoint(90, 90), QPoint(290, 140));
    EXPECT_EQ(host.Status, "All Properties");
    EXPECT_FALSE(host.Inspector);
    EXPECT_EQ(host.Selector, -1);
    EXPECT_FALSE(host.Mover);

    // None: the page's rows, once only while the page stays the inspected item.
    host.Calls.clear();
    QTest::mouseClick(form->ImageDesign, Qt::LeftButton, {}, QPoint(50, 500));
    EXPECT_EQ(host.Status, "Main Properties");
    EXPECT_EQ(host.Inspected, form);
    EXPECT_EQ(host.Selector, 0);
    EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), "ShowPageProperties Main"), 1);
    QTest::mouseClick(form->ImageDesign, Qt::LeftButton, {}, QPoint(60, 500));
    EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), "ShowPageProperties Main"), 1);
}

TEST_F(DesignPageTest, LabelToolCreatesOneSelectedLabelOnTheGridAndReturnsToSelect)
{
    host.InsertKind = okLabel;
    host.DesignHint = true;
    // A right click creates nothing and keeps the tool.
    QTest::mouseClick(form->ImageDesign, Qt::RightButton, {}, QPoint(101, 203));
    EXPECT_EQ(resizer->MoverCount(), 0);
    EXPECT_EQ(host.InsertKind, okLabel);
    EXPECT_EQ(host.Calls.back(), "PopupPageMenu") << "the page's pop-up menu opens instead";

    QTest::mouseClick(form->ImageDesign, Qt::LeftButton, {}, QPoint(101, 203));
    ASSERT_EQ(resizer->MoverCount(), 1);
    TMover* mover = resizer->Movers()[0];
    EXPECT_EQ(mover->ControlClass(), "TMLabel");
    EXPECT_EQ(mover->ControlName(), "Label1");
    EXPECT_EQ(mover->DisplayName(), "Label1");
    EXPECT_EQ(mover->Control()->Left(), 104);
    EXPECT_EQ(mover->Control()->Top(), 200);
    EXPECT_TRUE(mover->Selected);
    EXPECT_TRUE(mover->ShowHint());
    EXPECT_EQ(host.InsertKind, 0);
    EXPECT_TRUE(host.Modified);
    EXPECT_EQ(host.Mover, mover);
    ASSERT_TRUE(host.Current->TextViewerNames);
    EXPECT_EQ(host.Current->TextViewerNames->Text(), "Label1\r\n");
    resizer->RefreshHandles();
    EXPECT_TRUE(mover->Handle(0)->isVisible());
}

TEST_F(DesignPageTest, InsertedObjectsGetTheSoundAndNameListsOfTheirKind)
{
    host.DesignSound = true;
    struct Case {
        TObjectKind Kind;
        bool SoundEnabel;
        AnsiString SoundType;
        bool InLoadTargets;
        bool InMedia;
    };
    const Case cases[] = {
        {okButton, true, "None", false, false},
        {okMemo, true, "None", true, false},
        {okMediaPlayer, false, "None", true, true},
        {okAvi, false, "None", true, false},
    };
    int y = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        TMover* mover = form->InsertObject(c.Kind, QPoint(20, y));
        y += 100;
        ASSERT_TRUE(mover);
        EXPECT_EQ(mover->SoundEnabel(), c.SoundEnabel);
        EXPECT_EQ(mover->SoundType(), c.SoundType);
        const AnsiString name = mover->ControlName() + "\r\n";
        const AnsiString loads = host.Current->LoadTargetNames ? host.Current->LoadTargetNames->Text() : "";
        const AnsiString media = host.Current->MediaNames ? host.Current->MediaNames->Text() : "";
        EXPECT_EQ(loads.find(name) != AnsiString::npos, c.InLoadTargets);
        EXPECT_EQ(media.find(name) != AnsiString::npos, c.InMedia);
    }
    EXPECT_EQ(form->InsertObject(10, QPoint(0, 0)), nullptr) << "code 10 has no kind";
}

TEST_F(DesignPageTest, DeleteKeyRunsTheDeleteCommand)
{
    TMover* a = AddButton("A", 100, 100);
    a->Selected = true;
    form->setFocus();
    QTest::keyClick(form, Qt::Key_Delete);
    EXPECT_NE(std::find(host.Calls.begin(), host.Calls.end(), "DeleteSelection"), host.Calls.end());
}

TEST_F(DesignPageTest, ResizeByHandlesRefreshesTheRowsAndModifiesTheProject)
{
    TMover* a = AddButton("A", 100, 100);
    host.SelectorObjects = {"Main", "A"};
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    resizer->RefreshHandles();
    host.Modified = false;
    host.Calls.clear();
    Drag(a->Handle(4), QPoint(2, 2), QPoint(18, 2));
    EXPECT_EQ(a->Control()->Width(), 96);
    EXPECT_TRUE(host.Modified);
    EXPECT_EQ(host.Calls, std::vector<std::string>{"ShowSelectionBounds"});
}

TEST_F(DesignPageTest, ClosingNeedsPermissionAndClearsEveryReferenceIntoThePage)
{
    TMover* a = AddButton("A", 100, 100);
    QPointer<TControl> object = a->Control();
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(host.Mover, a);
    ASSERT_EQ(host.Resizer, resizer);

    form->Close();
    EXPECT_TRUE(object) << "a close without permission is refused";
    EXPECT_EQ(host.Mover, a);

    form->AllowClose = true;
    form->Close();
    EXPECT_FALSE(object);
    EXPECT_EQ(host.Mover, nullptr);
    EXPECT_EQ(host.Resizer, nullptr);
    EXPECT_EQ(host.Inspected, nullptr);
    EXPECT_EQ(resizer->MoverCount(), 0);
    QPointer<TEditForm> released = form;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(released);
    EXPECT_FALSE(host.Current->Form);
}

// The region lies over the whole outer rectangle: on a framed page the frame and title bar are cut
// by it, and the client area by the part of it that lies over the client.
TEST_F(DesignPageTest, ShapeNormalTakesThePictureSizeAndItsRegion)
{
    QImage shape(300, 200, QImage::Format_RGB32);
    shape.fill(Qt::white);  // the key colour, from pixel (0, 0)
    for (int y = 10; y < 150; ++y)
        for (int x = 1; x < 200; ++x)
            shape.setPixel(x, y, qRgb(255, 0, 0));
    TBitmap bitmap;
    bitmap.SetImage(shape);
    form->ShapeImage->SetAutoSize(true);
    form->ShapeImage->Picture().SetGraphic(&bitmap);
    host.Current->Shadow = true;
    const QRegion outer(1, 10, 199, 140);
    struct Case {
        TFormBorderStyle Style;
        QPoint Client;  // the client area's place in the outer rectangle
    };
    for (const Case& c : {Case{bsNone, {0, 0}}, Case{bsSingle, {3, 22}}, Case{bsSizeable, {4, 23}}}) {
        SCOPED_TRACE(int(c.Style));
        form->SetBorderStyle(c.Style);
        form->SetBounds(0, 0, 800, 600);
        form->ApplyPageShape("ShapeImageNormal");

        EXPECT_EQ(QSize(form->Width(), form->Height()), QSize(300, 200));
        EXPECT_EQ(form->LastWidth, 300);
        EXPECT_EQ(form->Overlay->PageCut().Shown(), outer.translated(-c.Client) & form->rect());
        EXPECT_EQ(host.Current->ShapeRegion, outer);
        if (c.Style != bsNone) {
            EXPECT_EQ(form->FrameCut().Shown(), outer);
        }
        EXPECT_EQ(host.Calls.back(), "DrawPageShadow shown");
        // Cut by painting over, never by the toolkit's clipping, which costs at every repaint.
        EXPECT_TRUE(form->mask().isEmpty());

        form->ApplyPageShape("Normal");
        EXPECT_FALSE(form->Overlay->PageCut().IsCut());
        EXPECT_FALSE(form->FrameCut().IsCut());
    }
}

// Outside its shape a page shows the design area beneath it, its objects and handles included, and
// the drop shadow where that lies beneath; a press there selects nothing, as beside the page.
TEST_F(DesignPageTest, CutAwayPartsShowWhatLiesBeneathAndTakeNoPress)
{
    area->SetColor(TColor(0x00FF00));  // green
    auto* box = new TScrollBox(area);
    box->SetParent(area);
    box->SetParentColor(true);
    box->SetBounds(0, 0, 900, 700);
    auto* shadow = new TMyImageG(area);
    shadow->SetParent(box);
    QImage black(800, 600, QImage::Format_RGB32);
    black.fill(Qt::black);
    TBitmap shadowPicture;
    shadowPicture.SetImage(black);
    shadow->Picture().SetGraphic(&shadowPicture);
    shadow->SetBounds(30, 30, 800, 600);
    box->lower();
    host.ShadowBoxControl = box;
    host.ShadowImageControl = shadow;
    // The shape: the page's left half.
    QImage shape(800, 600, QImage::Format_RGB32);
    shape.fill(Qt::white);
    for (int y = 0; y < 600; ++y)
        for (int x = 1; x < 400; ++x)
            shape.setPixel(x, y, qRgb(255, 0, 0));
    TBitmap bitmap;
    bitmap.SetImage(shape);
    form->ShapeImage->Picture().SetGraphic(&bitmap);
    TMover* inside = AddButton("Inside", 100, 100);
    TMover* across = AddButton("Across", 380, 200, 100, 30);
    const auto shown = [&](QPoint at) { return area->grab().toImage().pixelColor(form->mapTo(area, at)); };
    const QColor page = shown(QPoint(600, 10));
    ASSERT_NE(page, QColor(0, 255, 0));
    form->ApplyPageShape("ShapeImageStretch");
    ASSERT_TRUE(form->Overlay->PageCut().IsCut());
    QTest::mouseClick(inside, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(host.Mover, inside);

    struct Case {
        QPoint At;  // in the page
        QColor Expected;
    };
    for (const Case& c : {Case{{0, 300}, QColor(0, 255, 0)},      // the shape's cut left column, left of the shadow
                          Case{{600, 10}, QColor(0, 255, 0)},     // right of the shape, above the shadow
                          Case{{600, 300}, QColor(0, 0, 0)},      // right of the shape, over the shadow
                          Case{{470, 215}, QColor(0, 0, 0)},      // the button's part outside the shape
                          Case{{390, 215}, QColor()},             // its part inside, not cut
                          Case{{200, 300}, page}}) {              // the page inside its shape
        SCOPED_TRACE(testing::Message() << c.At.x() << "," << c.At.y());
        if (c.Expected.isValid())
            EXPECT_EQ(shown(c.At), c.Expected);
        else
            EXPECT_NE(shown(c.At), QColor(0, 0, 0));
    }
    // A press on the cut-away part of an object, or of the page, is nobody's.
    ClickOnPage(QPoint(470, 215));
    EXPECT_EQ(host.Mover, inside);
    ClickOnPage(QPoint(395, 215));
    EXPECT_EQ(host.Mover, across);

    // A frameless object moved across the shape's edge as the object inspector moves it: its
    // mover's dotted frame shows nothing on the cut part either.
    auto* moved = new TMLabel(form);
    moved->SetName("Moved");
    moved->SetParent(form);
    moved->SetCaption("Moved");
    moved->SetBounds(100, 400, 80, 20);
    TMover* label = resizer->AddMover(moved, false, false, "None", "Moved");
    moved->SetBounds(360, 400, 80, 20);
    label->AlignToControl();
    const QImage after = area->grab().toImage();
    for (int x = 401; x < 440; ++x)
        for (const int y : {400, 419}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(after.pixelColor(form->mapTo(area, QPoint(x, y))), QColor(0, 0, 0));
        }

    form->ApplyPageShape("Normal");
    EXPECT_EQ(shown(QPoint(600, 10)), page);
}

TEST_F(DesignPageTest, DropShadowFollowsTheFormInTheDesignArea)
{
    auto* box = new TMyImageG(area);
    box->SetParent(area);
    box->SetBounds(10, 20, 5, 5);
    auto* shadow = new TMyImageG(area);
    shadow->SetParent(area);
    shadow->SetBounds(0, 0, 800, 600);
    host.ShadowBoxControl = box;
    host.ShadowImageControl = shadow;
    host.Current->ShadowXoff = 7;
    host.Current->ShadowYoff = 9;
    form->SetBounds(40, 50, 800, 600);
    EXPECT_EQ(shadow->Left(), 7 + 40 - 10);
    EXPECT_EQ(shadow->Top(), 9 + 50 - 20);
}

TEST_F(DesignPageTest, FrameAndTitleBarAreDrawnByTheBorderStyle)
{
    form->SetCaption("Page");
    struct Case {
        TFormBorderStyle Style;
        int Frame, Caption;
    };
    const Case cases[] = {{bsSingle, 3, 19}, {bsDialog, 3, 19}, {bsSizeable, 4, 19}, {bsToolWindow, 3, 15},
                          {bsSizeToolWin, 4, 15}, {bsNone, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Style));
        form->SetBorderStyle(c.Style);
        form->SetBounds(20, 20, 400, 300);
        EXPECT_EQ(form->geometry(), QRect(20 + c.Frame, 20 + c.Frame + c.Caption, 400 - 2 * c.Frame,
                                          300 - 2 * c.Frame - c.Caption));
        const QImage shot = area->grab().toImage();
        if (c.Frame == 0) {
            EXPECT_FALSE(form->FrameWidget()->isVisible());
            continue;
        }
        // The title bar in the active caption colour, the frame in the button face colour, the
        // outer edge light at the top left and dark at the bottom right.
        EXPECT_EQ(shot.pixelColor(20 + 200, 20 + c.Frame + 1), ToQColor(clActiveCaption));
        EXPECT_EQ(shot.pixelColor(20 + c.Frame - 1, 20 + 150), ToQColor(clBtnFace));
        EXPECT_EQ(shot.pixelColor(20, 20 + 150), ToQColor(cl3DLight));
        EXPECT_EQ(shot.pixelColor(20 + 399, 20 + 150), ToQColor(cl3DDkShadow));
        EXPECT_NE(shot.pixelColor(20 + 200, 20 + c.Frame + c.Caption + 2), ToQColor(clActiveCaption));
    }
}

}  // namespace

namespace {

// A main window whose inspector fails while it fills the rows.
class FailingInspectorHost : public FakeEditFormHost {
public:
    void ShowObjectProperties(TMover&) override { throw Exception("The rows cannot be shown"); }
};

TEST(DesignPageFailures, AFailingHandlerIsReportedAndLeavesTheSelectionFlagDown)
{
    TestAppWithObjects();
    auto messages = std::make_unique<ScriptedMessages>();
    ScriptedMessages& prompts = *messages;
    ScopedMessages scope(std::move(messages));
    FailingInspectorHost host;
    TForm area(nullptr);
    area.SetBorderStyle(bsNone);
    area.SetBounds(0, 0, 500, 400);
    auto* form = new TEditForm(nullptr, host);
    host.AddCurrentPage("Main", form);
    form->SetParent(&area);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    area.Show();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    auto* button = new TMButton(form);
    button->SetParent(form);
    button->SetBounds(50, 50, 80, 30);
    TMover* mover = form->Resizer1->AddMover(button, false, false, "None", "B");

    QTest::mouseClick(mover, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(form->ImageDesign, Qt::LeftButton, {}, QPoint(60, 55));  // a band: the same failure

    ASSERT_EQ(prompts.Prompts.size(), 2u);
    EXPECT_EQ(prompts.Prompts[0].Text, "The rows cannot be shown.");
    EXPECT_FALSE(host.Changing);
    EXPECT_FALSE(form->BandActive);

    // A drag whose end is reported as failed still ends: the object moved, no drag left open.
    mover->Selected = true;
    form->Resizer1->SnaptoGrid = false;
    QTest::mousePress(mover, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(mover, QPoint(25, 15));
    QTest::mouseRelease(mover, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(prompts.Prompts.size(), 3u);
    EXPECT_EQ(button->Left(), 70);
    EXPECT_FALSE(mover->Moving);
    EXPECT_FALSE(form->Overlay->HasOutline(mover));
}

}  // namespace
