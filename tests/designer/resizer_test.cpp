// Selection handles driven by real mouse events on a page: selecting by click and Ctrl-click, move
// drags of the selection with the grid, handle drags with their eligibility, locked objects, handle
// colours by selection type, hints and hover sounds.
#include "tests/designer/DesignPageFixture.h"

#include <QImage>
#include <QScreen>

#include "objects/ObjectFactories.h"
#include "tests/support/RecordingSound.h"

namespace {

TEST_F(DesignPageTest, ClickSelectsOneObjectAndCtrlClickTogglesItInTheSelection)
{
    // A plain click selects only A, and the end of that click reports OnMoved with A as the
    // sender. A Ctrl-click on B adds it, firing OnMoved once with the resizer as the sender, and
    // UpdateSelectionTypes then returns 2 for the two selected objects. A second Ctrl-click on A
    // removes it and moves nothing.
    TMover* a = AddButton("A", 100, 100);
    TMover* b = AddButton("B", 300, 100);
    int moved = 0;
    TComponent* sender = nullptr;
    // The comma operator counts the call and records the sender in one statement.
    resizer->OnMoved = [&](TComponent* s) { ++moved, sender = s; };

    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(a->Selected);
    EXPECT_FALSE(b->Selected);
    EXPECT_EQ(sender, a) << "the end of a click reports the first selected mover";

    moved = 0;
    QTest::mouseClick(b, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(a->Selected);
    EXPECT_TRUE(b->Selected);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(sender, resizer);
    EXPECT_EQ(resizer->UpdateSelectionTypes(), 2);
    EXPECT_EQ(a->SelType(), 1);

    QTest::mouseClick(a, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
    EXPECT_EQ(Bounds(*a->Control()), QRect(100, 100, 80, 30)) << "a Ctrl-click starts no drag";
}

TEST_F(DesignPageTest, DragOfASelectedObjectSnapsTheOffsetToTheGrid)
{
    resizer->SnaptoGrid = true;
    resizer->GridX = resizer->GridY = 8;
    TMover* a = AddButton("A", 100, 100);
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(a->Selected);

    // The grid is 8, and the drag from (10,10) to (23,5) is the offset (13,-5). That offset
    // becomes (8,0): each part drops to a whole number of grid steps towards zero. So the outline
    // and then the object land at left 108, top 100.
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(a, QPoint(23, 5));
    // While the button is held only the outline moves.
    EXPECT_EQ(a->DragRect, BoundsRect(108, 100, 80, 30));
    EXPECT_TRUE(form->Overlay->HasOutline(a));
    EXPECT_EQ(Bounds(*a->Control()), QRect(100, 100, 80, 30));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(23, 5));

    EXPECT_EQ(Bounds(*a->Control()), QRect(108, 100, 80, 30));
    EXPECT_EQ(Bounds(*a), QRect(108, 100, 80, 30));
    EXPECT_FALSE(form->Overlay->HasOutline(a));
    EXPECT_FALSE(a->Moving);
}

TEST_F(DesignPageTest, TheEndOfAMoveIsReportedWithTheObjectsInTheirNewPlaces)
{
    resizer->SnaptoGrid = false;
    TMover* a = AddButton("A", 100, 100);
    a->Selected = true;
    QRect seen;
    int moved = 0;
    // OnMoved fires once, after the object already has its new bounds. With no grid, the offset
    // (20,30) puts it at (120,130).
    resizer->OnMoved = [&](TComponent*) { ++moved, seen = Bounds(*a->Control()); };
    Drag(a, QPoint(10, 10), QPoint(30, 40));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(seen, QRect(120, 130, 80, 30)) << "the inspector reads the bounds in this event";
}

TEST_F(DesignPageTest, ARightClickSelectsTheObjectBeforeItsMenuOpens)
{
    TMover* a = AddButton("A", 100, 100);
    TMover* b = AddButton("B", 300, 100);
    a->Selected = true;
    std::vector<std::string> events;
    // Each event records what it saw, so the expected list proves two things: the right press
    // moved the selection from A to B first, and the popup came second, for B.
    resizer->OnMoved = [&](TComponent*) {
        events.push_back(std::string("moved:") + (b->Selected && !a->Selected ? "B" : "?"));
    };
    resizer->OnPopup = [&](TMover* mover, QPoint) { events.push_back(mover == b ? "menu:B" : "menu:?"); };
    QTest::mousePress(b, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"moved:B", "menu:B"}));
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(Bounds(*b->Control()), QRect(300, 100, 80, 30)) << "a right click moves nothing";
}

TEST_F(DesignPageTest, PlainClickOnAMemberDragsTheWholeSelectionButNotLockedMembers)
{
    resizer->SnaptoGrid = false;
    TMover* a = AddButton("A", 100, 100);
    TMover* b = AddButton("B", 300, 100);
    TMover* locked = AddButton("L", 500, 100);
    a->Selected = b->Selected = locked->Selected = true;
    locked->Locked = true;

    // Dragging B moves every unlocked member of the selection by the same (20,30). The locked
    // member stays at 500,100, and all three remain selected.
    Drag(b, QPoint(10, 10), QPoint(30, 40));

    EXPECT_EQ(Bounds(*a->Control()), QRect(120, 130, 80, 30));
    EXPECT_EQ(Bounds(*b->Control()), QRect(320, 130, 80, 30));
    EXPECT_EQ(Bounds(*locked->Control()), QRect(500, 100, 80, 30));
    EXPECT_TRUE(a->Selected && b->Selected && locked->Selected);
}

TEST_F(DesignPageTest, MovingEventMayChangeTheDragPosition)
{
    resizer->SnaptoGrid = false;
    TMover* a = AddButton("A", 100, 100);
    a->Selected = true;
    // OnMoving gets the new left and top by reference. Setting both to 0 puts the object at the
    // origin whatever the drag was.
    resizer->OnMoving = [](TResizer*, int& left, int& top) { left = 0, top = 0; };
    Drag(a, QPoint(10, 10), QPoint(30, 30));
    EXPECT_EQ(Bounds(*a->Control()), QRect(0, 0, 80, 30));
}

TEST_F(DesignPageTest, DroppedBeyondThePageLandsAsTheReleaseRuleSays)
{
    resizer->SnaptoGrid = false;
    resizer->KeepInParent = false;
    TMover* a = AddButton("A", 700, 100);
    a->Selected = true;
    // The two landings show a client width of 800. With KeepInParent off, a left of 900 lies
    // wholly outside and is put at left 800, on the client edge. With it on, 600 + 300 = 900
    // becomes 720 = 800 - 80, so the right edge sits on the client edge.
    Drag(a, QPoint(10, 10), QPoint(210, 10));  // left 900, wholly past the right edge
    EXPECT_EQ(Bounds(*a->Control()), QRect(800, 100, 80, 30));

    resizer->KeepInParent = true;
    TMover* b = AddButton("B", 600, 300);
    a->Selected = false;
    b->Selected = true;
    Drag(b, QPoint(10, 10), QPoint(310, 10));
    EXPECT_EQ(Bounds(*b->Control()), QRect(720, 300, 80, 30)) << "kept inside: right edge on the client edge";
}

TEST_F(DesignPageTest, HandleSevenDragWidensAndHeightensBySnappedOffsets)
{
    resizer->SnaptoGrid = true;
    resizer->GridX = resizer->GridY = 8;
    TMover* a = AddButton("A", 100, 100);
    int sized = 0;
    resizer->OnSized = [&](TComponent*) { ++sized; };
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    resizer->RefreshHandles();
    ASSERT_TRUE(a->Handle(7)->isVisible());
    // Handle 7 sits 3 pixels inside the object's bottom-right corner at (180,130), which gives
    // (177,127). The drag offset (13,-5) snaps to (8,0), so the width grows from 80 to 88, the
    // height stays 30, and the handle follows to 185.
    EXPECT_EQ(Bounds(*a->Handle(7)), QRect(177, 127, 5, 5));

    Drag(a->Handle(7), QPoint(2, 2), QPoint(15, -3));

    EXPECT_EQ(Bounds(*a->Control()), QRect(100, 100, 88, 30));
    EXPECT_EQ(sized, 1);
    EXPECT_EQ(Bounds(*a->Handle(7)), QRect(185, 127, 5, 5)) << "the handles follow the new bounds";
}

TEST_F(DesignPageTest, APressOnTheCentrePixelOfEveryHandleResizesAndNeverMoves)
{
    resizer->SnaptoGrid = false;
    TMover* a = AddButton("A", 200, 200, 80, 30);
    // A neighbour whose mover lies over the outer part of the right-hand handles.
    AddButton("B", 281, 180, 60, 80);
    // Each handle dragged from its centre pixel by (8, 6): the edges of the handle table move.
    const QRect expected[8] = {{208, 206, 72, 24}, {200, 206, 80, 24}, {200, 206, 88, 24}, {208, 200, 72, 30},
                               {200, 200, 88, 30}, {208, 200, 72, 36}, {200, 200, 80, 36}, {200, 200, 88, 36}};
    // The expected rectangles give the handle order. 0, 1 and 2 are top left, middle and right; 3
    // and 4 are the middle left and right; 5, 6 and 7 are the bottom left, middle and right. Each
    // pass restores the bounds and reselects by clicking the object's centre at (240,215).
    for (int index = 0; index < 8; ++index) {
        a->SetBounds(200, 200, 80, 30);
        ClickOnPage(QPoint(240, 215));
        ASSERT_TRUE(a->Selected) << index;
        resizer->RefreshHandles();
        a->AlignToControl();  // a command that lays the mover over its object again
        Drag(a->Handle(index), QPoint(2, 2), QPoint(10, 8));
        EXPECT_EQ(Bounds(*a->Control()), expected[index]) << "handle " << index;
        EXPECT_FALSE(a->Sizing || a->Moving) << index;
    }
}

TEST_F(DesignPageTest, ThePointerOverAHandleShowsTheHandlesCursor)
{
    TMover* a = AddButton("A", 200, 200, 80, 30);
    ClickOnPage(QPoint(240, 215));
    resizer->RefreshHandles();
    QWindow* window = area->windowHandle();
    // The pointer is moved 2 pixels inside each chosen handle in window coordinates. The window's
    // cursor must match the handle's cursor, and over the object's centre the move cursor comes
    // back.
    for (int index : {0, 1, 2, 3, 7}) {
        const TSizer* handle = a->Handle(index);
        QTest::mouseMove(window, form->mapTo(area, QPoint(handle->Left() + 2, handle->Top() + 2)));
        EXPECT_EQ(window->cursor().shape(), CursorShapeOf(HandleCursor(index)).value()) << index;
    }
    QTest::mouseMove(window, form->mapTo(area, QPoint(240, 215)));
    EXPECT_EQ(window->cursor().shape(), Qt::SizeAllCursor) << "the selected object's own cursor again";
}

TEST_F(DesignPageTest, HandleDragsSkipObjectsTheirKindKeepsFromResizing)
{
    resizer->SnaptoGrid = false;
    // An auto-sized label cannot be resized by a handle. Dragging the button's top-middle handle
    // up by 20 makes the button 50 high from top 280. The label keeps its bounds and gets no drag
    // outline.
    TMover* button = AddButton("B", 300, 300);
    TMover* label = AddAutoSizeLabel("L", 100, 100);
    const QRect labelBounds = Bounds(*label->Control());
    button->Selected = label->Selected = true;
    resizer->RefreshHandles();

    // The top-middle handle of the button resizes the button only.
    Drag(button->Handle(1), QPoint(2, 2), QPoint(2, -18));
    EXPECT_EQ(Bounds(*button->Control()), QRect(300, 280, 80, 50));
    EXPECT_EQ(Bounds(*label->Control()), labelBounds);
    EXPECT_FALSE(form->Overlay->HasOutline(label));
}

TEST_F(DesignPageTest, HandleDraggedPastTheOppositeCornerGivesANormalRectangle)
{
    resizer->SnaptoGrid = false;
    TMover* a = AddButton("A", 100, 100, 50, 40);
    a->Selected = true;
    resizer->RefreshHandles();
    // The top-left corner dragged to (180,160) passes the opposite corner at (150,140). The result
    // is still a normal rectangle, 30 by 20, from (150,140).
    Drag(a->Handle(0), QPoint(2, 2), QPoint(82, 62));  // top-left corner to (180, 160)
    EXPECT_EQ(Bounds(*a->Control()), QRect(150, 140, 30, 20));
}

TEST_F(DesignPageTest, LockedObjectShowsLockColourAndNeitherMovesNorResizes)
{
    TMover* a = AddButton("A", 100, 100);
    // A locked object gets red handles. Neither a drag on its body nor a drag on handle 7 changes
    // its bounds.
    a->Locked = true;
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    resizer->UpdateSelectionTypes();
    resizer->RefreshHandles();
    EXPECT_EQ(a->Handle(0)->Color(), clRed);
    Drag(a, QPoint(10, 10), QPoint(60, 60));
    Drag(a->Handle(7), QPoint(2, 2), QPoint(42, 42));
    EXPECT_EQ(Bounds(*a->Control()), QRect(100, 100, 80, 30));
}

TEST_F(DesignPageTest, HandlesShowInTheColourOfTheSelectionTypeOnScreen)
{
    TMover* a = AddButton("A", 100, 100);
    TMover* b = AddButton("B", 300, 100);
    a->SetMultiColor(clBlue);
    b->SetMultiColor(clBlue);
    // The pixel read is 2 pixels inside the handle, on a fresh grab of the page area.
    auto pixelAt = [&](const TSizer* handle) {
        const QImage shot = area->grab().toImage();
        return shot.pixelColor(handle->Left() + 2, handle->Top() + 2);
    };
    a->Selected = true;
    resizer->UpdateSelectionTypes();
    resizer->RefreshHandles();
    // Both movers have MultiColor set to blue, so black for one selected object, blue for two and
    // red once A is locked tell the three colours apart. Unselecting A hides its handles and
    // leaves B's shown.
    EXPECT_EQ(pixelAt(a->Handle(0)), QColor(0, 0, 0)) << "single selection: NormalColor";

    b->Selected = true;
    resizer->UpdateSelectionTypes();
    resizer->RefreshHandles();
    EXPECT_EQ(pixelAt(a->Handle(0)), QColor(0, 0, 255)) << "one of several: MultiColor";

    a->Locked = true;
    resizer->UpdateSelectionTypes();
    resizer->RefreshHandles();
    EXPECT_EQ(pixelAt(a->Handle(3)), QColor(255, 0, 0)) << "locked: LockColor";

    a->Selected = false;
    resizer->RefreshHandles();
    EXPECT_FALSE(a->Handle(0)->isVisible());
    EXPECT_TRUE(b->Handle(0)->isVisible());
}

// The paint events that reach the page's objects and movers (not its overlay) while it watches.
class ObjectPaints : public QObject {
public:
    ObjectPaints(QWidget& page, QWidget& overlay) : page_(page), overlay_(overlay)
    {
        // The filter is installed on the whole application, so it sees paint events for every
        // widget. It only counts those whose widget lies under the page and is not the overlay.
        // Returning false lets each event through.
        QCoreApplication::instance()->installEventFilter(this);
    }
    // The destructor removes the filter, so it is not called once the counter is gone.
    ~ObjectPaints() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && watched != &overlay_ &&
            page_.isAncestorOf(static_cast<QWidget*>(watched)))
            ++Count;
        return false;
    }
    int Count = 0;

private:
    QWidget& page_;
    QWidget& overlay_;
};

TEST_F(DesignPageTest, HandlesShownAreDrawnOnTheWindowWithoutRepaintingTheObjectsBeneath)
{
    std::vector<TMover*> movers;
    for (int i = 0; i < 4; ++i)
        movers.push_back(AddButton(("B" + std::to_string(i)).c_str(), 100 + i * 120, 100));
    for (TMover* mover : movers)
        mover->SetMultiColor(clBlue);
    QCoreApplication::processEvents();
    // What the window shows, read from its picture as the window system gets it.
    auto shown = [&](const TSizer* handle) {
        const QPoint at = form->mapTo(area, QPoint(handle->Left() + 2, handle->Top() + 2));
        return QGuiApplication::primaryScreen()->grabWindow(area->winId()).toImage().pixelColor(at);
    };
    const QColor page = shown(movers[0]->Handle(0));  // nothing there yet
    ASSERT_NE(page, QColor(0, 0, 255));

    // Shown and hidden again before the window was drawn: never drawn.
    movers[3]->Selected = true;
    resizer->RefreshHandles();
    movers[3]->Selected = false;
    resizer->RefreshHandles();

    ObjectPaints paints(*form, *form->Overlay);
    for (size_t i = 0; i < 3; ++i)
        movers[i]->Selected = true;
    resizer->UpdateSelectionTypes();
    resizer->RefreshHandles();
    QCoreApplication::processEvents();
    for (size_t i = 0; i < 3; ++i)
        for (int index = 0; index < 8; ++index)
            EXPECT_EQ(shown(movers[i]->Handle(index)), QColor(0, 0, 255)) << "mover " << i << ", handle " << index;
    // The paint counter covers only the span where three selections got their handles. No object
    // or mover under the page may have been repainted while the handles appeared.
    EXPECT_EQ(paints.Count, 0) << "the objects beneath the new handles were painted again";
    EXPECT_EQ(shown(movers[3]->Handle(0)), page) << "a set hidden before it was drawn";

    // Taken away, the handles leave the page as it was: what lay beneath them is painted again.
    for (TMover* mover : movers)
        mover->Selected = false;
    resizer->RefreshHandles();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(movers[0]->Handle(0)), page);
    EXPECT_EQ(shown(movers[2]->Handle(7)), page);

    // While a drag shows its outlines, new handles are painted as every other change is, and show.
    movers[0]->Selected = true;
    // With an outline showing for movers[1], the new handles of the single selected movers[0] must
    // still appear in the normal black colour. The outline is hidden again at the end of the test.
    form->Overlay->ShowOutline(movers[1], TRect{10, 10, 50, 50});
    resizer->UpdateSelectionTypes();
    resizer->RefreshHandles();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(movers[0]->Handle(4)), QColor(0, 0, 0));
    form->Overlay->HideOutline(movers[1]);
}

TEST_F(DesignPageTest, HintsAndHoverSoundsFollowTheMover)
{
    // ScopedSound puts a recording sound in place for this test. The static_cast holds because the
    // sound installed here is a RecordingSound.
    platform::ScopedSound sound(std::make_unique<platform::RecordingSound>());
    auto& calls = static_cast<platform::RecordingSound&>(platform::Sound()).Calls;
    TMover* a = AddButton("Button1", 10, 20, 100, 30);
    a->SetDisplayName("OK button");
    a->SetShowHint(true);
    a->SetSoundEnabel(true);
    a->SetSoundType("Sound3");
    // An enter event builds the hint from the display name and the bounds, and plays the chosen
    // sound once. With the sound turned off, a second enter adds no call.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(a, &enter);
    EXPECT_EQ(a->Hint(), "OK button\r\nOrigin: 10,20;Size: 100x30\r\n");
    EXPECT_EQ(calls, std::vector<std::string>{"play Sound3"});

    a->SetSoundEnabel(false);
    QApplication::sendEvent(a, &enter);
    EXPECT_EQ(calls.size(), 1u);

    // After SetBounds the expected hint uses the object's name and puts the size on a line of its
    // own.
    a->SetBounds(12, 22, 100, 30);
    EXPECT_EQ(a->Hint(), "Button1\r\nOrigin: 12,22\r\nSize: 100x30\r\n");
}

TEST_F(DesignPageTest, FreeingAnObjectOrItsMoverKeepsTheListTrue)
{
    TMover* a = AddButton("A", 100, 100);
    TMover* b = AddButton("B", 300, 100);
    // FreeMoverAndControl takes A out of the mover list, leaving B as the only mover.
    resizer->FreeMoverAndControl(a);
    ASSERT_EQ(resizer->MoverCount(), 1);
    EXPECT_EQ(resizer->Movers()[0], b);
    TControl* object = b->Control();
    delete object;  // the mover outlives its object: it ignores sizes and stops refreshing
    // B's object was deleted while its mover lived on. Setting bounds and selecting B must not
    // fail, and RefreshHandles reports false.
    b->SetBounds(0, 0, 10, 10);
    b->Selected = true;
    EXPECT_FALSE(b->RefreshHandles());
}

}  // namespace

namespace {

// Every kind made by its factory, as the insert tool makes it.
TControl* MakeKind(TObjectKind kind, TWinControl& page, FakeDesignSite& site)
{
    // Each object is made through the same factory call the insert tool uses, at (0,0) on the
    // page.
    return CreateObjectOfKind(site, kind, QPoint(0, 0), page);
}

TEST_F(DesignPageTest, KindsDecideOutlinesAndWhichHandlesResizeThem)
{
    struct Case {
        TObjectKind Kind;
        bool AutoSize;
        bool Frameless;
        bool ByCornerHandle;  // crSizeNWSE
        bool ByMiddleHandle;  // crSizeWE
    };
    const Case cases[] = {
        {okLabel, true, true, false, false},    {okLabel, false, true, true, true},
        {okImage, true, true, false, false},    {okImage, false, true, true, true},
        {okText, false, true, true, true},      {okALabel, false, true, true, true},
        {okALinkLabel, false, true, true, true}, {okEdit, true, false, false, true},
        {okEdit, false, false, true, true},     {okDropDownList, false, false, false, true},
        {okButton, false, false, true, true},   {okMemo, false, false, true, true},
    };
    // For each case, AutoSize is set only when the kind has that property; Find returns null
    // otherwise. The case then checks the frameless flag, resizing by a corner handle (crSizeNWSE)
    // and resizing by a middle handle (crSizeWE). An auto-sized edit still resizes by its middle
    // handles, and a drop-down list only by them.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Kind) << (c.AutoSize ? " auto-sized" : ""));
        std::unique_ptr<TControl> object(MakeKind(c.Kind, *form, host.Site));
        ASSERT_TRUE(object);
        if (const TPropInfo* p = object->Props().Find("AutoSize"))
            p->Set(*object, TextValue::Boolean(c.AutoSize));
        EXPECT_EQ(IsFramelessObject(*object), c.Frameless);
        EXPECT_EQ(CanResizeByHandle(*object, crSizeNWSE), c.ByCornerHandle);
        EXPECT_EQ(CanResizeByHandle(*object, crSizeWE), c.ByMiddleHandle);
    }
}

TEST_F(DesignPageTest, EmptyPictureShowsItsPlaceholderAndADottedOutline)
{
    // The empty picture is 120 by 90 at (200,200). The ground colour is read at (150,150), outside
    // it. At least 30 pixels down its left edge from y 220 must differ from the ground, the centre
    // must match it, and more than 20 pixels near the top-left corner must be the placeholder
    // text.
    std::unique_ptr<TControl> image(MakeKind(okImage, *form, host.Site));
    image->SetBounds(200, 200, 120, 90);
    resizer->AddMover(image.get(), false, false, "None", "Image1");
    const QImage shot = form->grab().toImage();
    const QColor ground = shot.pixelColor(150, 150);
    int dots = 0;
    for (int y = 220; y < 290; ++y)
        dots += shot.pixelColor(200, y) != ground;
    EXPECT_GE(dots, 30) << "the dotted outline down the left edge";
    EXPECT_EQ(shot.pixelColor(260, 250), ground) << "the inside shows the page";
    int text = 0;
    for (int y = 201; y < 215; ++y)
        for (int x = 201; x < 250; ++x)
            text += shot.pixelColor(x, y) != ground;
    EXPECT_GT(text, 20) << "\"[Image]\" written in the top-left corner";
}

}  // namespace

namespace {

TEST_F(DesignPageTest, OutlinesShowAboveObjectsBroughtToTheFrontAfterTheirMovers)
{
    resizer->SnaptoGrid = false;
    TMover* a = AddButton("A", 100, 100);
    TMover* b = AddButton("B", 300, 100);
    // B is raised above the overlay after the overlay was last raised. A is then dragged 200 to
    // the right, so its outline runs over B along y 100 between x 300 and 380. More than 20 of
    // those pixels must differ from the still picture, which shows the outline drawn above B.
    b->Control()->raise();  // a command's bring-to-front, after the overlay was last raised
    a->Selected = true;
    const QImage still = form->grab().toImage();
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(a, QPoint(205, 5));  // the outline now lies over B
    const QImage shot = form->grab().toImage();
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(205, 5));
    int changed = 0;
    for (int x = 300; x < 380; ++x)
        changed += shot.pixelColor(x, 100) != still.pixelColor(x, 100);
    EXPECT_GT(changed, 20) << "the dotted top edge of the outline shows over B";
}

}  // namespace
