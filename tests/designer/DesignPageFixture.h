#pragma once
// A design page on screen for widget-level tests: a borderless design area holding a page form of
// 800 x 600 (no frame) whose host is a recording fake, and helpers that put objects on it and drive
// it with real mouse events, as a user would.
#include <QTest>
#include <gtest/gtest.h>

#include "designer/DesignOverlay.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "designer/Sizer.h"
#include "objects/MyButton.h"
#include "objects/MyLabel.h"
#include "tests/support/FakeEditFormHost.h"
#include "tests/support/TestApp.h"

class DesignPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestAppWithObjects();
        area = new TForm(nullptr);
        area->SetBorderStyle(bsNone);
        area->SetBounds(0, 0, 900, 700);
        host.Area = area;
        form = new TEditForm(nullptr, host);
        form->SetName("MainPage");
        host.AddCurrentPage("Main", form);
        form->SetParent(area);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 800, 600);
        area->Show();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area));
        resizer = form->Resizer1;
    }

    void TearDown() override
    {
        delete area;  // frees the page form with it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A button object on the page and its mover.
    TMover* AddButton(const char* name, int left, int top, int width = 80, int height = 30)
    {
        auto* button = new TMButton(form);
        button->SetName(name);
        button->SetParent(form);
        button->SetBounds(left, top, width, height);
        return resizer->AddMover(button, false, false, "None", name);
    }

    TMover* AddAutoSizeLabel(const char* name, int left, int top)
    {
        auto* label = new TMLabel(form);
        label->SetName(name);
        label->SetParent(form);
        label->SetCaption("Label");
        label->SetAutoSize(true);
        label->SetBounds(left, top, label->Width(), label->Height());
        return resizer->AddMover(label, false, false, "None", name);
    }

    static QRect Bounds(const TControl& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); }
    static QRect Bounds(const TSizer& h) { return QRect(h.Left(), h.Top(), h.Width(), h.Height()); }

    // A press at `from` in `widget`, moves to `to` in two steps and a release there.
    static void Drag(QWidget* widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(widget, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(widget, (from + to) / 2);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, modifiers, to);
    }

    // A click at a point of the page, delivered to the window as the window system delivers it, so
    // that Qt finds the widget under that point (what a user's click meets).
    void ClickOnPage(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(area->windowHandle(), Qt::LeftButton, modifiers, form->mapTo(area, at));
    }

    // The same on a grab handle, which the page's overlay draws: the press lands where the handle
    // lies on the window, `from` being a point of the handle's 5 x 5 box.
    void Drag(const TSizer* handle, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QWindow* window = area->windowHandle();
        const QPoint origin = form->mapTo(area, QPoint(handle->Left(), handle->Top()));
        QTest::mousePress(window, Qt::LeftButton, modifiers, origin + from);
        QTest::mouseMove(window, origin + (from + to) / 2);
        QTest::mouseMove(window, origin + to);
        QTest::mouseRelease(window, Qt::LeftButton, modifiers, origin + to);
    }

    FakeEditFormHost host;
    TForm* area = nullptr;
    TEditForm* form = nullptr;
    TResizer* resizer = nullptr;
};
