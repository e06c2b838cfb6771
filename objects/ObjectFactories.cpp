#include "objects/ObjectFactories.h"

#include <QFontMetricsF>
#include <algorithm>
#include <climits>
#include <cmath>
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
#include "platform/CodePage.h"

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

enum class TTip { Cleared, Kept };

// Left and Top on the design grid, the page as parent, the kind's first settings, and shown. Tips
// start off, except on web views and Flash movies, which keep their class's.
template <class C, class Setup>
TControl* Placed(TDesignSite& site, QPoint point, TWinControl& page, std::unique_ptr<C> object, Setup setup,
                 TTip tip = TTip::Cleared)
{
    object->SetBounds(SnapToDesignGrid(point.x(), site.DesignGridX()), SnapToDesignGrid(point.y(), site.DesignGridY()),
                      object->Width(), object->Height());
    object->SetParent(&page);
    if (tip == TTip::Cleared) {
        object->SetShowHint(false);
        object->SetHint("");
    }
    setup(*object);
    object->SetVisible(true);
    return object.release();
}

template <class C>
TControl* Placed(TDesignSite& site, QPoint point, TWinControl& page, std::unique_ptr<C> object,
                 TTip tip = TTip::Cleared)
{
    return Placed(site, point, page, std::move(object), [](C&) {}, tip);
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

// What `text` needs to show whole on one line in the installed face of `font`.
QSize TextFit(const TFont& font, const AnsiString& text)
{
    const QFontMetricsF metrics(font.ToQFont());
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(platform::AnsiToQString(text)))),
                 static_cast<int>(std::ceil(metrics.height())));
}

// What a kind's first caption needs to show whole.
QSize CaptionFit(const TMLabel& label) { return TextFit(label.Font(), label.Caption()); }

QSize CaptionFit(const TAALabel& label) { return label.FittingSize(); }

QSize CaptionFit(const TButtonControl& button) { return button.FittingSize(); }

// The image button draws its caption in the middle of its face, whose bevel takes 2 pixels on each
// side; the caption keeps 2 more from it.
QSize CaptionFit(const TMImageButton& button)
{
    constexpr int kAround = 2 * (2 + 2);
    return TextFit(button.Font(), button.Caption()) + QSize(kAround, kAround);
}

// The class's size holds its first caption in the face it was made for; where the installed face
// draws wider or taller, the new object grows to show the caption whole, never below that size.
template <class C>
void GrowToShowCaption(C& object)
{
    const QSize fit = CaptionFit(object);
    object.SetBounds(object.Left(), object.Top(), std::max(object.Width(), fit.width()),
                     std::max(object.Height(), fit.height()));
}

// The labels keep their first caption as the text they go back to.
template <class C>
TControl* CreateCaptioned(TDesignSite& site, QPoint point, TWinControl& page, const char* caption)
{
    return Placed(site, point, page, Make<C>(page), [caption](C& label) {
        label.SetCaption(caption);
        label.CaptionBack = caption;
        GrowToShowCaption(label);
    });
}

// The radio button and the check box come after the page's other entries in input order.
template <class C>
TControl* CreateChoice(TDesignSite& site, QPoint point, TWinControl& page, const char* caption)
{
    return Placed(site, point, page, Make<C>(page), [&site, caption](C& choice) {
        choice.SetCaption(caption);
        choice.SetTOrder(NextInputOrder(site));
        GrowToShowCaption(choice);
    });
}

// The anti-aliased texts keep their first line as the text they go back to.
template <class C>
TControl* CreatePackText(TDesignSite& site, QPoint point, TWinControl& page, const char* line)
{
    return Placed(site, point, page, Make<C>(page), [line](C& text) {
        text.Text().Lines = OneLine(line);
        text.TextBack = text.Text().Lines.Text();
    });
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
    return CreateCaptioned<TMLabel>(site, point, page, "New Label");
}

TControl* CreateNewButton(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMButton>(page), [](TMButton& button) {
        button.SetTabStop(false);
        button.SetTabOrder(-1);
        button.SetCaption("New Button");
        GrowToShowCaption(button);
    });
}

TControl* CreateNewImageButton(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMImageButton>(page),
                  [](TMImageButton& button) {
                      button.SetCaption("New ImageButton");
                      GrowToShowCaption(button);
                  });
}

TControl* CreateNewImage(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMImage>(page));
}

TControl* CreateNewMediaPlayer(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, MakeWithoutTabStop<TMMediaPlayer>(page, -1));
}

TControl* CreateNewRichText(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, MakeWithoutTabStop<TMRichTextBox>(page, 0),
                  [](TMRichTextBox& rich) { rich.SetLines(OneLine("New RichText")); });
}

TControl* CreateNewBrowser(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, MakeWithoutTabStop<TMPHtml>(page, -1), TTip::Kept);
}

TControl* CreateNewScrollText(TDesignSite& site, QPoint point, TWinControl& page)
{
    return CreatePackText<TMScrollText>(site, point, page, "New ScrollText");
}

TControl* CreateNewAvi(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, MakeWithoutTabStop<TMAvi>(page, -1));
}

TControl* CreateNewALabel(TDesignSite& site, QPoint point, TWinControl& page)
{
    return CreateCaptioned<TMALabel>(site, point, page, "New ALabel");
}

TControl* CreateNewALinkLabel(TDesignSite& site, QPoint point, TWinControl& page)
{
    return CreateCaptioned<TMALinkLabel>(site, point, page, "New ALinkLabel");
}

TControl* CreateNewEdit(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMEdit>(page), [&site](TMEdit& edit) {
        edit.SetText("New Edit");
        edit.SetTOrder(NextInputOrder(site));
    });
}

TControl* CreateNewMemo(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMMemo>(page), [](TMMemo& memo) {
        memo.SetLines(OneLine("New Memo"));
        memo.TextBack = memo.Lines().Text();
    });
}

TControl* CreateNewText(TDesignSite& site, QPoint point, TWinControl& page)
{
    return CreatePackText<TMText>(site, point, page, "New Text");
}

TControl* CreateNewRadioButton(TDesignSite& site, QPoint point, TWinControl& page)
{
    return CreateChoice<TMRadioButton>(site, point, page, "New RadioButton");
}

TControl* CreateNewCheckBox(TDesignSite& site, QPoint point, TWinControl& page)
{
    return CreateChoice<TMCheckBox>(site, point, page, "New CheckBox");
}

TControl* CreateNewSlideShow(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, MakeWithoutTabStop<TMSlideShow>(page, -1));
}

TControl* CreateNewFlash(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(
        site, point, page, Make<TMPFlash>(page),
        [](TMPFlash& flash) {
            flash.Loop = false;
            flash.Movie.clear();
        },
        TTip::Kept);
}

TControl* CreateNewBevel(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMBevel>(page));
}

TControl* CreateNewDropDownList(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMDropDownList>(page));
}

TControl* CreateNewListBox(TDesignSite& site, QPoint point, TWinControl& page)
{
    return Placed(site, point, page, Make<TMListBox>(page));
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
