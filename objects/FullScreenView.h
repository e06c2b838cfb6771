#pragma once
// A control of an object that can leave the object to fill the whole screen: its window becomes a
// frameless, topmost top-level window at the screen's size, while the control stays the object's
// child in the control tree, so it goes with the object (and the object's page) like any other
// part. Coming back puts its window into the object again.
#include <QWidget>

#include "classlib/Controls.h"
#include "classlib/Screen.h"

template <class Base>
class TFullScreenView : public Base {
public:
    using Base::Base;

    bool OnScreen() const { return onScreen_; }

    // The window leaves the parent and covers the screen at (0, 0).
    void ToScreen()
    {
        if (onScreen_ || !this->Parent())
            return;
        onScreen_ = true;
        this->WithQtInternal([this] {
            this->QWidget::setParent(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        });
        this->SetBounds(0, 0, Screen().Width(), Screen().Height());
        this->ApplyShowing();
        if (this->Visible())
            this->WithQtInternal([this] { this->QWidget::raise(); });
    }

    // The window goes back into its parent, where the caller aligns it again.
    void ToParent()
    {
        if (!onScreen_)
            return;
        onScreen_ = false;
        this->WithQtInternal([this] { this->QWidget::setParent(this->Parent()); });
        this->ApplyBounds();
        this->ApplyShowing();
    }

private:
    bool onScreen_ = false;
};
