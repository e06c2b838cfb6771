/*
 * Handles a click on a grid row's edit button. A click object copies the row's key, its value and
 * the value of the row above. Each handler in turn then checks whether the key is its own, and
 * either opens a dialog and stores the result or declines. Objects are reached by named property
 * paths, so one row may write to several properties, or to different ones depending on the
 * object's class. With no single object selected, the page record takes the value. A confirmed
 * edit marks the project modified and writes display text into the cell; a cancel returns before
 * anything is stored.
 */
#include "inspector/EditButtons.h"

#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/PropBuilders.h"
#include "classlib/StdMemo.h"
#include "classlib/SysUtils.h"
#include "classlib/TextForm.h"
#include "designer/ActionControls.h"
#include "inspector/ApplyRows.h"
#include "inspector/RowValues.h"

// The descriptions are the system's own; each pattern is a real one, so the entry lists files.
const char kCursorFilter[] =
    "All files (*.ico;*.cur;*.ani)|*.ico;*.cur;*.ani|Cursor files (*.cur)|*.cur|Animated Cursor files "
    "(*.ani)|*.ani|Icons files (*.ico)|*.ico";
const char kAviFilter[] = "Video for Windows (*.avi)|*.avi";
const char kFlashFilter[] = "Flash (*.swf)|*.swf";
// Descriptions and patterns alternate, separated by bars, which is the form the file dialog's
// Filter takes.
const char kMediaFilter[] =
    "All files (*.*)|*.*|Wave files (*.wav)|*.wav|Midi files (*.mid)|*.mid|Video for Windows (*.avi)|*.avi";
const char kWebFileFilter[] =
    "All files (*.*)|*.*|Web Html files (*.html)|*.html|Web Htm files (*.htm)|*.Htm|Flash files (*.swf)|*.swf";

namespace {

// The holder of an anti-aliased kind's look: "Effect" for the labels, "Text" for the texts.
const char* EffectHolder(const TControl& object)
{
    if (object.InheritsFrom("TMALabel") || object.InheritsFrom("TMALinkLabel"))
        return "Effect";
    if (object.InheritsFrom("TMText") || object.InheritsFrom("TMScrollText"))
        return "Text";
    // Null means the object has no such holder, and the paths that need one are skipped.
    return nullptr;
}

// True if the object inherits from any of the named classes; an empty list gives false.
bool Is(const TControl& object, std::initializer_list<const char*> classes)
{
    for (const char* cls : classes)
        if (object.InheritsFrom(cls))
            return true;
    return false;
}

// Does nothing when the path does not resolve or the property has no setter.
void SetAt(TControl& object, const AnsiString& path, const TextValue& value)
{
    const TPropertyAt at = PropertyAtPath(object, path);
    if (at.Info && at.Info->Set)
        at.Info->Set(*at.Holder, value);
}

// Gives empty text for a missing or unreadable property, so callers cannot tell it apart from an
// empty value.
AnsiString TextAt(TControl& object, const AnsiString& path)
{
    const TPropertyAt at = PropertyAtPath(object, path);
    return at.Info && at.Info->Get ? at.Info->Get(*at.Holder).Text : AnsiString();
}

// A label's hover font takes the face, size and style of its newly chosen normal font, so the
// pointer over it never shows a look the user did not choose. Its colour follows too, unless the
// user gave the hover a colour of its own (one other than the normal font's before the choice).
void HoverFollowsNormalFont(TFont& hover, const TFont& normalBefore, const TFont& chosen)
{
    // For example, with the normal font black, the hover font red and blue chosen, the hover stays
    // red. If the hover had also been black, it becomes blue.
    const TColor colour = hover.Color == normalBefore.Color ? chosen.Color : hover.Color;
    hover.Assign(chosen);
    hover.Color = colour;
}

// The object's click-action target: ClickFiles on the kinds whose Files is their own medium.
const char* TargetPath(const TControl& object)
{
    return Is(object, {"TMMediaPlayer", "TMSlideShow", "TMBevel"}) ? "ClickFiles" : "Files";
}

// Where an object's colour row stores its colour, by key and kind.
std::vector<AnsiString> ColourPaths(const TControl& object, const AnsiString& key)
{
    // Several paths mean the colour is written to each, e.g. a slide show's BackColor sets both
    // BackColor and Color. An empty list tells the caller that the row is not a colour row for
    // this object.
    const char* holder = EffectHolder(object);
    const AnsiString h = holder ? holder : "";
    if (key == "BackColor") {
        if (holder)
            return {h + ".BackColor"};
        if (Is(object, {"TMSlideShow"}))
            return {"BackColor", "Color"};
        if (Is(object, {"TMListBox", "TMDropDownList"}))
            return {"Color"};
        return {};
    }
    if (key == "Color")
        return {"Color"};
    if (key == "FontBackColor")
        return {"FontOutColor", "Color"};
    if (key == "HotFontBackColor")
        return {"FontInColor"};
    if (key == "MouseDownFontBackColor")
        return {"FontDownColor"};
    if (key == "GradualColor")
        return {"EndColor"};
    if (key == "FillColor")
        return {"StartColor"};
    if (key == "BorderColor")
        return {"Pen.Color"};
    if (key == "Hot_BackColor")
        return {"HotLink.BackColor"};
    if (key == "Hot_FontColor")
        return {"HotLink.Color"};
    // Effect rows on an object without a holder fall through to the end and return an empty list.
    if (key == "Gradual StartColor" && holder)
        return {h + ".FontEffect.Gradual.StartColor"};
    if (key == "Gradual EndColor" && holder)
        return {h + ".FontEffect.Gradual.EndColor"};
    if (key == "Shadow Color" && holder)
        return {h + ".FontEffect.Shadow.Color"};
    if (key == "Hot_Gradual StartColor")
        return {"HotLink.FontEffect.Gradual.StartColor"};
    if (key == "Hot_Gradual EndColor")
        return {"HotLink.FontEffect.Gradual.EndColor"};
    if (key == "Hot_Shadow Color")
        return {"HotLink.FontEffect.Shadow.Color"};
    return {};
}

// Where an object's picture row stores its picture.
std::vector<AnsiString> PicturePaths(const TControl& object, const AnsiString& key)
{
    const char* holder = EffectHolder(object);
    // The first path is the one read to seed the editor. An image's NormalImage writes both
    // PictureOut and Picture.
    const bool imageButton = Is(object, {"TMImageButton"});
    const bool image = Is(object, {"TMImage"});
    if (key == "NormalImage")
        return imageButton ? std::vector<AnsiString>{"ImageNormal"}
                           : image ? std::vector<AnsiString>{"PictureOut", "Picture"} : std::vector<AnsiString>{};
    if (key == "HotImage")
        return imageButton ? std::vector<AnsiString>{"ImageOver"} : image ? std::vector<AnsiString>{"PictureIn"} : std::vector<AnsiString>{};
    if (key == "MouseDownImage")
        return imageButton ? std::vector<AnsiString>{"ImageDown"} : image ? std::vector<AnsiString>{"PictureDown"} : std::vector<AnsiString>{};
    if (key == "GraphicComment")
        return {"GraphicComment"};
    if (key == "BackGround" && holder)
        return {AnsiString(holder) + ".BackGround"};
    if (key == "Texture Picture" && holder)
        return {AnsiString(holder) + ".FontEffect.Texture.Picture"};
    if (key == "Hot_BackGround")
        return {"HotLink.BackGround"};
    if (key == "Hot_Texture Picture")
        return {"HotLink.FontEffect.Texture.Picture"};
    return {};
}

// One edit-button click, built fresh for each click. gridRow is 1-based, so row r is Rows()[r -
// 1]. above_ is empty for the first row.
class TButtonClick {
public:
    TButtonClick(IInspectorHost& host, IEditButtonDialogs& dialogs, IEditButtonPage& page, TValueListRows& rows,
                 int gridRow)
        : host_(host), dialogs_(dialogs), page_(page), rows_(rows), row_(gridRow),
          key_(rows.Rows()[gridRow - 1].Key), value_(rows.Rows()[gridRow - 1].Value),
          above_(gridRow > 1 ? rows.Rows()[gridRow - 2].Value : AnsiString()), object_(host.CurrentObject()),
          record_(host.CurrentPage())
    {
    }

    void Run();

private:
    // The cell shows the result; a confirmed edit is a change to the project.
    void Show(const AnsiString& text)
    {
        host_.SetProjectModified();
        rows_.SetValue(row_, text);
    }
    void BoundsFollow()
    {
        // Only objects whose AutoSize property reads "True" are handled. After the repaint, the
        // handle is realigned and the position and size rows are refreshed from the object.
        if (object_ && PropertyAtPath(*object_, "AutoSize").Info && TextAt(*object_, "AutoSize") == "True") {
            object_->update();
            host_.AlignHandleToObject();
            ShowObjectBounds(rows_, *object_);
        }
    }
    // True when the key was a colour row of this target (handled or cancelled).
    bool Colour();
    bool Font();
    bool Picture();
    bool Text();
    bool FileOrFolder();
    bool ActionSettings();

    IInspectorHost& host_;
    IEditButtonDialogs& dialogs_;
    IEditButtonPage& page_;
    TValueListRows& rows_;
    int row_;
    AnsiString key_, value_, above_;
    TControl* object_;
    A_CForm* record_;
};

bool TButtonClick::Colour()
{
    static const char* const pageKeys[] = {"BackColor", "GradualColor", "Shadow Color", "TransparentColorValue"};
    // Page keys count only when no object is selected; with an object, ColourPaths decides.
    const bool pageRow = !object_ && std::find(std::begin(pageKeys), std::end(pageKeys), key_) != std::end(pageKeys);
    const std::vector<AnsiString> paths = object_ ? ColourPaths(*object_, key_) : std::vector<AnsiString>{};
    if (!pageRow && paths.empty())
        return false;
    // A cell value that cannot be read as a colour opens the dialog on black instead of failing.
    TColor start = clBlack;
    try {
        start = StringToColor(value_);
    } catch (const EConvertError&) {
    }
    const std::optional<TColor> chosen = dialogs_.EditColour(start);
    // A cancel still counts as handled, so no later handler tries the key.
    if (!chosen)
        return true;
    if (object_) {
        for (const AnsiString& path : paths)
            SetAt(*object_, path, props::ColorValue(*chosen));
        object_->update();
    } else if (record_) {
        TForm* form = record_->Form;
        // BackColor and TransparentColorValue both go to the live form when there is one and to
        // the record. The two colours of the background also repaint it.
        if (key_ == "BackColor") {
            if (form)
                form->SetColor(*chosen);
            record_->BackColor = *chosen;
            host_.PaintFormBackground();
        } else if (key_ == "GradualColor") {
            record_->GradualColor = *chosen;
            host_.PaintFormBackground();
        } else if (key_ == "Shadow Color") {
            record_->ShadowColor = *chosen;
            // The shadow is redrawn using the record's own shadow switch.
            host_.DrawPageShadow(record_->Shadow);
        } else {
            if (form)
                form->SetTransparentColorValue(*chosen);
            record_->TransparentColorValue = *chosen;
        }
    }
    Show(ColorText(*chosen));
    return true;
}

bool TButtonClick::Font()
{
    if (!object_ || (key_ != "Font" && key_ != "HotFont" && key_ != "MouseDownFont"))
        return false;
    // The hover and pressed rows map to FontIn and FontDown. A scroll text keeps its normal font
    // under Text.
    AnsiString path = key_ == "HotFont" ? "FontIn" : key_ == "MouseDownFont" ? "FontDown" : "Font";
    if (key_ == "Font" && Is(*object_, {"TMScrollText"}))
        path = "Text.Font";
    auto* font = dynamic_cast<TFont*>(ObjectAtPath(*object_, path));
    // A key of this handler with no font at its path still counts as handled, so no other handler
    // sees it.
    if (!font)
        return true;
    // The font is edited on a copy, so a cancel leaves the object's font as it was.
    TFont chosen;
    chosen.Assign(*font);
    if (!dialogs_.EditFont(chosen))
        return true;
    // The control's own font goes through its setter, so the widget shows it at once.
    if (path == "Font")
        object_->SetFont(chosen);
    else
        font->Assign(chosen);
    // The label and the buttons show their normal-state font when the pointer is away.
    if (key_ == "Font" && Is(*object_, {"TMLabel", "TMButton", "TMImageButton"}))
        if (auto* out = dynamic_cast<TFont*>(ObjectAtPath(*object_, "FontOut"))) {
            if (Is(*object_, {"TMLabel"}))
                if (auto* hover = dynamic_cast<TFont*>(ObjectAtPath(*object_, "FontIn")))
                    HoverFollowsNormalFont(*hover, *out, chosen);
            out->Assign(chosen);
        }
    object_->update();
    // Only these text kinds refresh their bounds for a new font, and only when AutoSize is on.
    if (key_ == "Font" && Is(*object_, {"TMLabel", "TMALabel", "TMALinkLabel", "TMText"}))
        BoundsFollow();
    // The cell shows the font's face name.
    Show(chosen.Name);
    return true;
}

bool TButtonClick::Picture()
{
    const bool pageRow = !object_ && (key_ == "BackImage" || key_ == "ShapeImage" || key_ == "PageIcon");
    const std::vector<AnsiString> paths = object_ ? PicturePaths(*object_, key_) : std::vector<AnsiString>{};
    if (!pageRow && paths.empty())
        return false;
    const TPicture* current = nullptr;
    // The first path seeds the editor. A page's pictures come from its design form and may be
    // null.
    if (object_)
        current = dynamic_cast<const TPicture*>(ObjectAtPath(*object_, paths.front()));
    else
        current = host_.PagePicture(key_ == "PageIcon" ? TPagePicture::Icon
                                    : key_ == "ShapeImage" ? TPagePicture::Shape : TPagePicture::Back);
    // Filter kind 0 is passed for the page icon and 1 for every other picture.
    auto edited = dialogs_.EditPicture(current ? current->Graphic() : nullptr, key_ == "PageIcon" ? 0 : 1);
    if (!edited)
        return true;
    const TGraphic* graphic = edited->get();
    // The icon goes through the page interface, which also sets the disc icon for the main page.
    // The cell shows the graphic's class in brackets, or [Default] when there is none.
    if (key_ == "PageIcon") {
        page_.SetPageIcon(graphic);
        Show(graphic ? "[" + graphic->ClassName() + "]" : AnsiString("[Default]"));
        return true;
    }
    // Wrapping the graphic in one picture lets every path take it by Assign and gives the text for
    // the cell.
    TPicture result;
    result.SetGraphic(graphic);
    if (object_) {
        for (const AnsiString& path : paths)
            if (auto* picture = dynamic_cast<TPicture*>(ObjectAtPath(*object_, path)))
                picture->Assign(result);
        object_->update();
        if (key_ == "NormalImage" && Is(*object_, {"TMImage"}))
            BoundsFollow();
    } else if (TPicture* picture = host_.PagePicture(key_ == "ShapeImage" ? TPagePicture::Shape : TPagePicture::Back)) {
        picture->Assign(result);
        if (key_ == "ShapeImage")
            host_.RebuildDesignForm();
        else
            host_.PaintFormBackground();
    }
    Show(PictureText(result));
    return true;
}

bool TButtonClick::Text()
{
    // The comment text is edited the same way for any class of object.
    if (key_ == "CommentText" && object_) {
        const std::optional<AnsiString> text = dialogs_.EditText(TextAt(*object_, "CommentText"));
        if (!text)
            return true;
        SetAt(*object_, "CommentText", TextValue::String(*text));
        Show(text->empty() ? "[None]" : "[Text]");
        return true;
    }
    if (key_ != "Text" || !object_)
        return false;
    // The rich text editor stores into the object itself. The cell then reads the object's Lines
    // to choose between [None] and [Text].
    if (Is(*object_, {"TMRichTextBox"})) {
        if (!dialogs_.EditRichText(*object_))
            return true;
        const std::optional<TStrings> lines = LinesAtPath(*object_, "Lines");
        Show(!lines || lines->Text().empty() ? "[None]" : "[Text]");
        return true;
    }
    const bool aaText = Is(*object_, {"TMText", "TMScrollText"});
    if (!aaText && !Is(*object_, {"TMMemo"}))
        return false;
    // The anti-aliased texts keep their lines under Text.
    const AnsiString path = aaText ? "Text.Lines" : "Lines";
    const std::optional<TStrings> current = LinesAtPath(*object_, path);
    const std::optional<TStrings> lines = dialogs_.EditLines(current ? *current : TStrings());
    if (!lines)
        return true;
    // A memo takes the lines through its setter; otherwise the string list at the path is
    // replaced.
    if (auto* memo = dynamic_cast<TCustomMemo*>(object_))
        memo->SetLines(*lines);
    else if (auto* target = dynamic_cast<TStrings*>(ObjectAtPath(*object_, path)))
        target->Assign(*lines);
    // TextBack also gets the joined text; SetAt ignores this for objects without that property.
    SetAt(*object_, "TextBack", TextValue::String(lines->Text()));
    object_->update();
    if (Is(*object_, {"TMText"}))
        BoundsFollow();
    Show(lines->Text().empty() ? "[None]" : "[Text]");
    return true;
}

bool TButtonClick::FileOrFolder()
{
    if (key_ == "Folder" || key_ == "Pictures Folder") {
        // Pictures Folder on any object other than a slide show ends the click without opening a
        // dialog.
        if (key_ == "Pictures Folder" && !(object_ && Is(*object_, {"TMSlideShow"})))
            return true;
        // A slide show's pictures may come from anywhere: a folder outside the project is copied in.
        const std::optional<AnsiString> folder =
            key_ == "Pictures Folder" ? dialogs_.ChooseFolderToCopyIn() : dialogs_.ChooseFolder();
        if (!folder)
            return true;
        AnsiString reference = *folder;
        const AnsiString project = host_.ProjectFolder();
        // When the folder text starts with the project folder, that prefix is removed, e.g.
        // "C:\P\" and "C:\P\pics" give "pics".
        if (StartsText(project, reference))
            reference = reference.substr(project.size());
        // The project folder itself is the root of the disc.
        Show(reference.empty() ? AnsiString("\\") : reference);
        return true;
    }
    // The filter is chosen by key, and for File also by row. A row above the fifth is an object's
    // web file. A row below the fifth is an action's file, unless the row above reads Open
    // File/Run Program, which ActionSettings handles.
    const char* filter = nullptr;
    if (key_ == "Cursor")
        filter = kCursorFilter;
    else if (key_ == "Avi File" && object_)
        filter = kAviFilter;
    else if (key_ == "Movie" && object_)
        filter = kFlashFilter;
    else if (key_ == "FileName" && object_)
        filter = kMediaFilter;
    else if (key_ == "File" && row_ < 5 && object_)
        filter = kWebFileFilter;
    else if (key_ == "File" && row_ > 5 && above_ != "Open File/Run Program")
        filter = "";
    // Returns true for File on row five, so the click ends there; false lets ActionSettings try
    // the key.
    if (!filter)
        return key_ == "File" && row_ == 5;  // the fifth row opens nothing
    const std::optional<AnsiString> chosen = dialogs_.ChooseFile(filter, value_);
    if (!chosen)
        return true;
    // The chosen file is copied into the project and the in-project reference is stored. A refused
    // copy drops the whole choice.
    const std::optional<AnsiString> reference = dialogs_.CopyIntoProject(*chosen);
    if (!reference)
        return true;
    if (key_ == "Cursor") {
        if (object_)
            SetAt(*object_, "CursorFile", TextValue::String(*reference));
        else if (record_)
            record_->CursorFile = *reference;
    } else if (key_ == "Movie") {
        SetAt(*object_, "Movie", TextValue::String(*reference));
        object_->SetCaption(*reference);
    } else if (key_ == "FileName") {
        // The object keeps the full chosen path in FileName and the project reference in Files.
        SetAt(*object_, "FileName", TextValue::String(*chosen));
        SetAt(*object_, "Files", TextValue::String(*reference));
    } else if (key_ == "File" && row_ < 5) {
        SetAt(*object_, "Files", TextValue::String(*reference));
    }
    // "Avi File" and an action's file are stored by the row's applier, from the cell.
    Show(*reference);
    return true;
}

bool TButtonClick::ActionSettings()
{
    // The program row is recognised by the value of the row above it.
    if (key_ == "File" && row_ > 5 && above_ == "Open File/Run Program") {
        AnsiString files, parameter;
        if (object_) {
            // An object keeps the program in its click-action target, which is ClickFiles or Files
            // depending on its kind.
            files = TextAt(*object_, TargetPath(*object_));
            parameter = TextAt(*object_, "Parameter");
        } else if (record_) {
            files = record_->Files;
            parameter = record_->Parameter;
        } else {
            return true;
        }
        const auto program = dialogs_.EditProgram(files, parameter);
        if (!program)
            return true;
        if (object_) {
            SetAt(*object_, TargetPath(*object_), TextValue::String(program->first));
            SetAt(*object_, "Parameter", TextValue::String(program->second));
        } else {
            record_->Files = program->first;
            record_->Parameter = program->second;
        }
        Show(SettingOrNone(program->first));
        return true;
    }
    if (key_ == "ObjectSetting") {
        TStrings* list = nullptr;
        if (object_)
            list = dynamic_cast<TStrings*>(ObjectAtPath(*object_, "ObjectLoadFile"));
        else if (record_)
            list = &record_->ObjectLoadFile;
        // With no load-file list to edit, the click ends.
        if (!list)
            return true;
        const std::optional<TStrings> pairs = dialogs_.EditLoadList(*list);
        if (!pairs)
            return true;
        list->Assign(*pairs);
        Show(SettingOrNone(pairs->Text()));
        return true;
    }
    if (key_ == "Items" && object_ && Is(*object_, {"TMListBox", "TMDropDownList"})) {
        if (!dialogs_.EditItems(*object_))
            return true;
        const std::optional<TStrings> items = LinesAtPath(*object_, "Items");
        Show(SettingOrNone(items ? items->Text() : AnsiString()));
        return true;
    }
    return false;
}

void TButtonClick::Run()
{
    // A locked selected object blocks every edit button and shows a message instead.
    if (host_.SelectedObjectLocked()) {
        MessageService().MessageBox("The object is Locked, that can not change any property.", "Information",
                                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Handlers are tried in this order, and the first one that claims the key ends the click.
    // ActionSettings comes last, and its result is not used.
    if (Colour() || Font() || Picture() || Text() || FileOrFolder())
        return;
    ActionSettings();
}

}  // namespace

void ValueEditEditButtonClick(IInspectorHost& host, IEditButtonDialogs& dialogs, IEditButtonPage& page,
                              TValueListRows& rows, int gridRow)
{
    // Rows outside 1 to Count are ignored, which keeps the constructor's Rows()[gridRow - 1] and
    // Rows()[gridRow - 2] in range.
    if (gridRow < 1 || gridRow > rows.Count())
        return;
    TButtonClick(host, dialogs, page, rows, gridRow).Run();
}
