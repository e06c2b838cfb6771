/*
 * Wraps a Qt combo box as a colour picker control: entry 0 holds a custom colour, and the rest
 * follow ColorNames with "cl" cut off. SetSelected and the user's choice both go through
 * ShowEntry, which keeps shown_ and the combo's current row equal. Only a choice arriving through
 * the activated signal runs OnChange.
 */
#include "classlib/ColorBox.h"

#include <QComboBox>

#include "classlib/Application.h"
#include "classlib/ColorSwatch.h"
#include "classlib/Dialogs.h"
#include "classlib/DropDownRows.h"
#include "classlib/PropBuilders.h"
#include "platform/CodePage.h"

AnsiString ColorBoxName(TColor color)
{
    const auto ident = ColorToIdent(color);
    if (!ident)
        return {};
    // clBtnFace gives "BtnFace"; a name without the prefix is kept whole.
    return ident->compare(0, 2, "cl") == 0 ? ident->substr(2) : *ident;
}

TColorBox::TColorBox(TComponent* owner) : TWinControl(owner), combo_(new QComboBox(this))
{
    // Entry 0 is the custom slot; its colour starts as clBlack and is overwritten each time a
    // custom colour is set or picked.
    entries_.push_back({"Custom...", clBlack});
    for (const auto& [name, color] : ColorNames())
        entries_.push_back({name.compare(0, 2, "cl") == 0 ? name.substr(2) : name, color});
    for (const auto& [name, color] : entries_)
        combo_->addItem(ColorSwatch(color), platform::AnsiToQString(name));
    SetDropDownRows(*combo_, 16);
    combo_->setCurrentIndex(shown_);
    SetBounds(0, 0, 145, 22);
    SetTabStop(true);
    QObject::connect(combo_, &QComboBox::activated, this, [this](int index) { CallGuarded([&] { Chosen(index); }); });
}

TColorBox::~TColorBox() { delete combo_; }

const TPropTable& TColorBox::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropEnabled());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

int TColorBox::ItemIndex() const { return shown_; }

TColor TColorBox::Selected() const { return entries_.at(size_t(shown_)).second; }

void TColorBox::SetSelected(TColor color)
{
    // Starts at 1 so a colour is matched only against named entries; one that matches none lands
    // in the custom entry.
    for (size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].second == color) {
            ShowEntry(int(i));
            return;
        }
    entries_[0].second = color;
    combo_->setItemIcon(0, ColorSwatch(color));
    ShowEntry(0);
}

void TColorBox::ShowEntry(int index)
{
    shown_ = index;
    combo_->setCurrentIndex(index);
}

void TColorBox::Chosen(int index)
{
    if (index < 0 || index >= ItemCount())
        return;
    if (index == 0) {
        // The custom entry asks for its colour; a cancelled dialog leaves the choice as it was.
        TColor color = entries_[0].second;
        if (!DialogService().PickColor(color)) {
            // The combo already shows the custom row at this point, so the previous entry is shown
            // again.
            ShowEntry(shown_);
            return;
        }
        entries_[0].second = color;
        combo_->setItemIcon(0, ColorSwatch(color));
    }
    ShowEntry(index);
    if (OnChange)
        OnChange(this);
}

QWidget* TColorBox::FocusWidget() { return combo_; }

void TColorBox::ApplyBounds()
{
    TWinControl::ApplyBounds();
    combo_->setGeometry(QWidget::rect());
}
