#include "objects/ObjectFactories.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "classlib/Exceptions.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyAvi.h"
#include "objects/MyBevel.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyDropDownList.h"
#include "objects/MyEdit.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyImageButton.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "objects/MyRadioButton.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"
#include "objects/ObjectNames.h"

namespace {

// The grid dialog keeps the steps within these.
constexpr int kMinGridStep = 2;
constexpr int kMaxGridStep = 99;

// Creates the kind class on the page; the tab settings of the kinds that set them come first.
template <class C>
std::unique_ptr<C> Make(TWinControl& page)
{
    return std::make_unique<C>(&page);
}

template <class C>
std::unique_ptr<C> MakeWithoutTabStop(TWinControl& page, int tabOrder)
{
    auto object = std::make_unique<C>(&page);
    object->SetTabStop(false);
    object->SetTabOrder(tabOrder);
    return object;
}

// Left and Top on the design grid, the page as parent. Tips start off, except on web views and
// Flash movies, which keep their class's.
void Place(TDesignSite& site, TControl& object, QPoint point, TWinControl& page, bool clearTip = true)
{
    object.SetBounds(SnapToDesignGrid(point.x(), site.DesignGridX()), SnapToDesignGrid(point.y(), site.DesignGridY()),
                     object.Width(), object.Height());
    object.SetParent(&page);
    if (clearTip) {
        object.SetShowHint(false);
        object.SetHint("");
    }
}

template <class C>
TControl* Finish(std::unique_ptr<C> object)
{
    object->SetVisible(true);
    return object.release();
}

std::optional<int> InputOrderOf(const TControl* control)
{
    if (auto* edit = dynamic_cast<const TMyEdit*>(control))
        return edit->TOrder();
    if (auto* check = dynamic_cast<const TMyCheckBox*>(control))
        return check->TOrder();
    if (auto* radio = dynamic_cast<const TMyRadioButton*>(control))
        return radio->TOrder();
    return std::nullopt;
}

// One more than the greatest input order among the current page's handled objects, or 0. The new
// object has no handle yet, so it does not count itself.
int NextInputOrder(const TDesignSite& site)
{
    std::optional<int> greatest;
    for (const TDesignHandle* handle : site.CurrentHandles())
        if (const std::optional<int> order = InputOrderOf(handle->Control()))
            greatest = std::max(greatest.value_or(INT_MIN), *order);
    // An order read from a damaged file at the top of the range stays there.
    return greatest ? (*greatest == INT_MAX ? INT_MAX : *greatest + 1) : 0;
}

TStrings OneLine(const AnsiString& line)
{
    TStrings lines;
    lines.Add(line);
    return lines;
}

}  // namespace

int SnapToDesignGrid(int value, int step)
{
    step = std::clamp(step, kMinGridStep, kMaxGridStep);
    const int remainder = value % step;  // takes the sign of the value
    // With an odd step the remainder of the last pixels before a grid line reaches two half steps;
    // the object still moves to the nearer line only.
    const int steps = std::clamp(remainder / (step / 2), -1, 1);
    const int64_t snapped = int64_t(value) - remainder + int64_t(steps) * step;
    return int(std::clamp<int64_t>(snapped, INT_MIN, INT_MAX));
}

TControl* CreateNewLabel(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto label = Make<TMLabel>(page);
    Place(site, *label, point, page);
    label->SetCaption("New Label");
    label->CaptionBack = "New Label";
    return Finish(std::move(label));
}

TControl* CreateNewButton(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto button = Make<TMButton>(page);
    Place(site, *button, point, page);
    button->SetTabStop(false);
    button->SetTabOrder(-1);
    button->SetCaption("New Button");
    return Finish(std::move(button));
}

TControl* CreateNewImageButton(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto button = Make<TMImageButton>(page);
    Place(site, *button, point, page);
    button->SetCaption("New ImageButton");
    return Finish(std::move(button));
}

TControl* CreateNewImage(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto image = Make<TMImage>(page);
    Place(site, *image, point, page);
    return Finish(std::move(image));
}

TControl* CreateNewMediaPlayer(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto player = MakeWithoutTabStop<TMMediaPlayer>(page, -1);
    Place(site, *player, point, page);
    return Finish(std::move(player));
}

TControl* CreateNewRichText(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto rich = MakeWithoutTabStop<TMRichTextBox>(page, 0);
    Place(site, *rich, point, page);
    rich->SetLines(OneLine("New RichText"));
    return Finish(std::move(rich));
}

TControl* CreateNewBrowser(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto browser = MakeWithoutTabStop<TMPHtml>(page, -1);
    Place(site, *browser, point, page, false);
    return Finish(std::move(browser));
}

TControl* CreateNewScrollText(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto scroll = Make<TMScrollText>(page);
    Place(site, *scroll, point, page);
    scroll->Text().Lines = OneLine("New ScrollText");
    scroll->TextBack = scroll->Text().Lines.Text();
    return Finish(std::move(scroll));
}

TControl* CreateNewAvi(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto avi = MakeWithoutTabStop<TMAvi>(page, -1);
    Place(site, *avi, point, page);
    return Finish(std::move(avi));
}

TControl* CreateNewALabel(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto label = Make<TMALabel>(page);
    Place(site, *label, point, page);
    label->SetCaption("New ALabel");
    label->CaptionBack = "New ALabel";
    return Finish(std::move(label));
}

TControl* CreateNewALinkLabel(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto link = Make<TMALinkLabel>(page);
    Place(site, *link, point, page);
    link->SetCaption("New ALinkLabel");
    link->CaptionBack = "New ALinkLabel";
    return Finish(std::move(link));
}

TControl* CreateNewEdit(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto edit = Make<TMEdit>(page);
    Place(site, *edit, point, page);
    edit->SetText("New Edit");
    edit->SetTOrder(NextInputOrder(site));
    return Finish(std::move(edit));
}

TControl* CreateNewMemo(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto memo = Make<TMMemo>(page);
    Place(site, *memo, point, page);
    memo->SetLines(OneLine("New Memo"));
    memo->TextBack = memo->Lines().Text();
    return Finish(std::move(memo));
}

TControl* CreateNewText(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto text = Make<TMText>(page);
    Place(site, *text, point, page);
    text->Text().Lines = OneLine("New Text");
    text->TextBack = text->Text().Lines.Text();
    return Finish(std::move(text));
}

TControl* CreateNewRadioButton(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto radio = Make<TMRadioButton>(page);
    Place(site, *radio, point, page);
    radio->SetCaption("New RadioButton");
    radio->SetTOrder(NextInputOrder(site));
    return Finish(std::move(radio));
}

TControl* CreateNewCheckBox(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto check = Make<TMCheckBox>(page);
    Place(site, *check, point, page);
    check->SetCaption("New CheckBox");
    check->SetTOrder(NextInputOrder(site));
    return Finish(std::move(check));
}

TControl* CreateNewSlideShow(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto show = MakeWithoutTabStop<TMSlideShow>(page, -1);
    Place(site, *show, point, page);
    return Finish(std::move(show));
}

TControl* CreateNewFlash(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto flash = Make<TMPFlash>(page);
    Place(site, *flash, point, page, false);
    flash->Loop = false;
    flash->Movie.clear();
    return Finish(std::move(flash));
}

TControl* CreateNewBevel(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto bevel = Make<TMBevel>(page);
    Place(site, *bevel, point, page);
    return Finish(std::move(bevel));
}

TControl* CreateNewDropDownList(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto list = Make<TMDropDownList>(page);
    Place(site, *list, point, page);
    return Finish(std::move(list));
}

TControl* CreateNewListBox(TDesignSite& site, QPoint point, TWinControl& page)
{
    auto list = Make<TMListBox>(page);
    Place(site, *list, point, page);
    return Finish(std::move(list));
}

TControl* CreateObjectOfKind(TDesignSite& site, TObjectKind kind, QPoint point, TWinControl& page)
{
    const TObjectKindInfo* info = KindInfo(kind);
    if (!info || !info->Create)
        return nullptr;
    std::unique_ptr<TControl> object(info->Create(site, point, page));
    const AnsiString name = NewObjectName(site, kind);
    object->SetName(name);
    AppendObjectEntry(site, kind, name);
    if (auto* behaviour = dynamic_cast<TObjectBehaviour*>(object.get()))
        behaviour->CommentName = name;
    return object.release();
}
