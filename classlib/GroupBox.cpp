#include "classlib/GroupBox.h"

#include <QGroupBox>

#include "platform/CodePage.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner), frame_(new QGroupBox(this))
{
    // The frame is the box's first child widget, so every control placed in the box lies above it.
    frame_->lower();
    SetBounds(0, 0, 185, 105);
}

TGroupBox::~TGroupBox() { delete frame_; }

const TPropTable& TGroupBox::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropCaption());
        t.Add(PropEnabled());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TGroupBox::ApplyBounds()
{
    TWinControl::ApplyBounds();
    frame_->setGeometry(QWidget::rect());
}

void TGroupBox::TextChanged() { frame_->setTitle(platform::AnsiToQString(Caption())); }
