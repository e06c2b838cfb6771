/*
 * Writes one edited inspector row of the current page back into its A_CForm record and, when the
 * page has a design form, into that window as well. ApplyPageRow checks the page and the row
 * index, then a short-lived TPageRow copies the row's key and value and dispatches on the key.
 * Text that is refused is replaced in the grid by the record's value, so the grid and the record
 * agree. Sizes, shadow numbers and fade numbers are applied only when fromValidate is set; every
 * other row applies on each call.
 */
#include <functional>

#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "inspector/ApplyRows.h"
#include "objects/Converters.h"

namespace {

// Tail of the message shown when a page is given "Back MainPage" as its start action.
const char kSubPageOnly[] = " only for click action of the objects in subpages.";

void Inform(const AnsiString& text) { MessageService().MessageBox(text, "Information", MB_OK | MB_ICONINFORMATION); }

// One page row being applied into the current page's record and design form.
class TPageRow {
public:
    // Key and value are copied here, so a later Restore on the row does not change what Apply
    // compares.
    TPageRow(IInspectorHost& host, TValueListRows& rows, A_CForm& page, int row)
        : host_(host), rows_(rows), page_(page), row_(row), key_(rows.Rows()[row - 1].Key),
          value_(rows.Rows()[row - 1].Value)
    {
    }

    void Apply(bool fromValidate);

private:
    // Writes the record's value back into this row's grid cell.
    void Restore(const AnsiString& text) { rows_.SetValue(row_, text); }
    void Restore(int number) { Restore(AnsiString(std::to_string(number))); }
    // A typed number of a row applied on commit; a text that is no number is answered and restored.
    std::optional<int> CommittedNumber(int current);
    void ApplyPageName();
    void ApplySize(bool height);
    void ApplyShadowNumber(int& field, bool percent);

    IInspectorHost& host_;
    TValueListRows& rows_;
    A_CForm& page_;
    int row_;
    AnsiString key_;
    AnsiString value_;
};

// Returns the parsed number, or nullopt after telling the user and writing `current` back into the
// cell; for example "12a" with current 300 shows the message, and the cell reads 300 again.
std::optional<int> TPageRow::CommittedNumber(int current)
{
    const std::optional<int> number = TextToInteger(value_);
    if (!number) {
        ShowInvalidNumber(value_);
        Restore(current);
    }
    return number;
}

void TPageRow::Apply(bool fromValidate)
{
    TForm* form = page_.Form;
    // Parsed once for the flag rows; the other rows ignore it.
    const bool flag = TextToBool(value_);
    if (key_ == "Page name") {
        ApplyPageName();
    } else if (key_ == "Caption") {
        // The design form may be absent; the record is updated either way.
        if (form)
            form->SetCaption(value_);
        page_.Caption = value_;
    } else if (key_ == "PageShape" || key_ == "BorderStyle") {
        // Shape and border are fixed when a window is built, so the design form is built again.
        (key_ == "PageShape" ? page_.PageShape : page_.BorderStyle) = value_;
        host_.RebuildDesignForm();
    } else if (key_ == "Staytime(s)") {
        // A negative stay time or a non-number is refused without a message and the stored stay
        // time is put back; 0 is kept.
        const std::optional<int> seconds = TextToInteger(value_);
        if (seconds && *seconds >= 0)
            page_.Staytime = *seconds;
        else
            Restore(page_.Staytime);
    } else if (key_ == "ClickContinue") {
        page_.ClickContinue = flag;
    } else if (key_ == "BackImageStyle" || key_ == "GradualStyle") {
        (key_ == "BackImageStyle" ? page_.BackImageStyle : page_.GradualStyle) = value_;
        // A new background style repaints the design form's background through the host.
        host_.PaintFormBackground();
    } else if (key_ == "TransparentColor") {
        if (form)
            form->SetTransparentColor(flag);
        page_.TransparentColor = flag;
    } else if (key_ == "Shadow") {
        page_.Shadow = flag;
        // The shadow is drawn or removed according to the new flag.
        host_.DrawPageShadow(flag);
    } else if (key_ == "FadeIn" || key_ == "FadeOut") {
        (key_ == "FadeIn" ? page_.FadeIn : page_.FadeOut) = flag;
    } else if (key_ == "Cursor") {
        page_.CursorFile = value_;
    } else if (key_ == "Hint") {
        page_.CursorHint = value_;
    } else if (key_ == "ShowHint") {
        page_.CursorShowHint = flag;
    } else if (key_ == "Start Action") {
        // A page never starts by going back: only an object on a sub page may.
        if (UpperCase(value_) == UpperCase("Back MainPage")) {
            Inform("\" " + value_ + "\"" + kSubPageOnly);
            Restore(page_.StartAction);
        } else {
            page_.StartAction = value_;
        }
    } else if (key_ == "Folder" || key_ == "Message" || key_ == "Website" || key_ == "Email" || key_ == "SubPage" ||
               key_ == "Page" || key_ == "ObjectName") {
        // All these target keys store into the single Files field; which key the row carries
        // depends on the start action.
        page_.Files = value_;
    } else if (key_ == "File") {
        // Under "Open File/Run Program" in the row above, this cell is not applied; row_ > 1 keeps
        // that look-back inside the grid. Any other file also empties the page's load list.
        if (row_ > 1 && rows_.Rows()[row_ - 2].Value == "Open File/Run Program")
            return;
        page_.Files = value_;
        page_.ObjectLoadFile.Clear();
    } else if (key_ == "Close") {
        // The "Close" row's text is stored as it is.
        page_.Closeb = value_;
    } else if (!fromValidate) {
        return;  // the rows below are applied only when their cell is committed
    } else if (key_ == "Height" || key_ == "Width") {
        ApplySize(key_ == "Height");
    } else if (key_ == "Shadow OffsetX") {
        ApplyShadowNumber(page_.ShadowXoff, false);
    } else if (key_ == "Shadow OffsetY") {
        ApplyShadowNumber(page_.ShadowYoff, false);
    } else if (key_ == "Shadow Alpha(%)") {
        ApplyShadowNumber(page_.ShadowAlpha, true);
    } else if (key_ == "FadeInDelay(ms)" || key_ == "FadeOutDelay(ms)") {
        // Fade delays take any integer, negative ones included; only a non-number is refused.
        int& field = key_ == "FadeInDelay(ms)" ? page_.FadeInDelay : page_.FadeOutDelay;
        if (const std::optional<int> number = CommittedNumber(field))
            field = *number;
    } else if (key_ == "FadeInStep(%)" || key_ == "FadeOutStep(%)") {
        int& field = key_ == "FadeInStep(%)" ? page_.FadeInStep : page_.FadeOutStep;
        // Steps outside 1 to 100 are refused without a message: 0 or 150 puts the stored step
        // back.
        if (const std::optional<int> number = CommittedNumber(field)) {
            if (*number >= 1 && *number <= 100)
                field = *number;
            else
                Restore(field);
        }
    }
}

// A name already held by another page of the list is refused and the old name put back; the page's
// own name is no clash, and names must match exactly to clash.
void TPageRow::ApplyPageName()
{
    for (const auto& other : host_.PageList()) {
        if (other.get() != &page_ && other->PageName == value_) {
            Inform("The pagename \" " + value_ + "\" already exists!");
            Restore(page_.PageName);
            return;
        }
    }
    page_.PageName = value_;
    // The page's tab caption and the status bar follow the new name.
    host_.SetPageTabCaption(page_, value_);
    host_.SetStatusText(page_.PageName + " Properties");
}

// The current size comes from the design form when there is one, else from the record. Example:
// screen height 1080, typed 1500: the size is held to 1080, the cell shows 1080, and both form and
// record take it; typing the current size changes nothing.
void TPageRow::ApplySize(bool height)
{
    TForm* form = page_.Form;
    const int current = form ? (height ? form->Height() : form->Width()) : (height ? page_.Height : page_.Width);
    const std::optional<int> number = CommittedNumber(current);
    if (!number || *number == current)
        return;
    // A window needs at least one pixel each way; like a negative stay time, less is refused.
    if (*number < 1) {
        Restore(current);
        return;
    }
    const QSize screen = host_.ScreenSize();
    const int limit = height ? screen.height() : screen.width();
    int size = *number;
    if (size > limit) {
        size = limit;
        Restore(size);
    }
    if (form)
        height ? form->SetHeight(size) : form->SetWidth(size);
    (height ? page_.Height : page_.Width) = size;
}

// Percent values must lie in 1 to 100, while offsets take any integer; the shadow is redrawn, with
// the page's current shadow flag, only when the number really changed.
void TPageRow::ApplyShadowNumber(int& field, bool percent)
{
    const std::optional<int> number = CommittedNumber(field);
    if (!number)
        return;
    if (percent && (*number < 1 || *number > 100)) {
        Restore(field);
        return;
    }
    if (*number == field)
        return;
    field = *number;
    host_.DrawPageShadow(page_.Shadow);
}

}  // namespace

// With no current page, or a row outside 1 to Count, nothing happens.
void ApplyPageRow(IInspectorHost& host, TValueListRows& rows, int row, bool fromValidate)
{
    A_CForm* page = host.CurrentPage();
    if (!page || row < 1 || row > rows.Count())
        return;
    TPageRow(host, rows, *page, row).Apply(fromValidate);
}
