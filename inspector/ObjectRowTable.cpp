/*
 * Builds, on first use, a table that gives each object class name the ordered rows the inspector
 * shows for it. Each row spec pairs a displayed key with a property path, a value form and an edit
 * term, and may add a pick list, a page-names source or an int-to-text converter. Small helpers
 * build the common kinds of row, shared blocks are concatenated with Join, and the font-effect
 * rows are generated from kFontEffectKeys under a key prefix and a holder path. ObjectRowTable
 * returns the finished table and FindObjectRows looks up one class in it by exact name.
 */
#include "inspector/ObjectRowTable.h"

#include <initializer_list>

#include "inspector/FontEffectKeys.h"
#include "inspector/KeptText.h"
#include "objects/ValueConverters.h"

namespace {

using F = TValueForm;
using E = TEditTerm;
using P = TPickLists;
using Rows = std::vector<TObjectRowSpec>;

// Copies every part, in the order given, into one vector; duplicate rows are kept and an empty
// list gives an empty vector. For example, Join({kHead, kPosition}) gives 1 + 4 = 5 rows with
// "Name" first and "Width" last.
Rows Join(std::initializer_list<Rows> parts)
{
    Rows all;
    for (const Rows& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Boolean rows default to a drop-down list filled from BoolPickList; TMMediaPlayer and TMPFlash
// pass E::TypedList for some of their switches.
TObjectRowSpec Bool(const char* key, const char* path, E term = E::List)
{
    return {key, path, F::Boolean, term, &P::BoolPickList};
}
TObjectRowSpec Num(const char* key, const char* path) { return {key, path, F::Number, E::Plain}; }
TObjectRowSpec Colour(const char* key, const char* path) { return {key, path, F::Colour, E::Button}; }
TObjectRowSpec Font(const char* key, const char* fontPath)
{
    // The path names the font; its face name is what the row shows.
    return {key, fontPath, F::Text, E::Button};
}
TObjectRowSpec Picture(const char* key, const char* path) { return {key, path, F::Picture, E::Button}; }
TObjectRowSpec Plain(const char* key, const char* path) { return {key, path, F::Text, E::Plain}; }
// A listed row keeps the chosen text as it is, while a converted row (below) is F::Converted and
// carries a converter that turns the stored int into its text. Its page-names source is
// TPageNames::None because the choices come from the pick list.
TObjectRowSpec Listed(const char* key, const char* path, const TStringList P::*pick)
{
    return {key, path, F::Text, E::List, pick};
}
TObjectRowSpec Converted(const char* key, const char* path, const TStringList P::*pick, AnsiString (*converter)(int))
{
    return {key, path, F::Converted, E::List, pick, TPageNames::None, converter};
}

// Every class in the table begins with this block, so "Name" is always its first row.
const Rows kHead = {Plain("Name", "CommentName")};
// The Cursor row uses E::TypedButton, so it can be typed into and also has a button. TMAvi uses
// this block without the comment and sound rows of kCommon.
const Rows kHint = {{"Cursor", "CursorFile", F::Text, E::TypedButton}, Plain("Hint", "Hint"), Bool("ShowHint", "ShowHint")};
// The two viewer rows take their choices from a TPageNames source instead of a fixed pick list, so
// their pick-list pointer is nullptr.
const Rows kComment = {
    {"CommentText", "CommentText", F::DialogText, E::Button},
    {"CommentViewer", "CommentViewer", F::Text, E::TypedList, nullptr, TPageNames::CommentViewers},
    Picture("GraphicComment", "GraphicComment"),
    {"GraphicCommentViewer", "GraphicCommentViewer", F::Text, E::TypedList, nullptr, TPageNames::GraphicViewers},
};
// All four sound rows share one pick list; the keys do not match the paths, e.g.
// "MouseLeaveSoundType" reads "SoundOutType".
const Rows kSounds = {
    Listed("MouseEnterSoundType", "SoundType", &P::SoundTypePickList),
    Listed("MouseLeaveSoundType", "SoundOutType", &P::SoundTypePickList),
    Listed("MouseDownSoundType", "SoundDownType", &P::SoundTypePickList),
    Listed("MouseUpSoundType", "SoundUpType", &P::SoundTypePickList),
};
// Every class ends with this block, so the position rows always come last in the grid.
const Rows kPosition = {Num("Left", "Left"), Num("Top", "Top"), Num("Height", "Height"), Num("Width", "Width")};
// This is built while the namespace-scope constants are initialized. It relies on kHint, kComment
// and kSounds being defined earlier in this same file, so moving it above them would join vectors
// that are not yet built.
const Rows kCommon = Join({kHint, kComment, kSounds});

// The font-effect rows from "Angle" to "Texture Picture", keyed with a prefix ("" or "Hot_") and
// read under a holder path ("Effect.FontEffect", "HotLink.FontEffect").
Rows FontEffectRows(const std::string& prefix, const std::string& holder)
{
    // Produces one row per entry of kFontEffectKeys, in that order. With prefix "Hot_" and holder
    // "HotLink.FontEffect", a key "Angle" becomes "Hot_Angle" and its path becomes
    // "HotLink.FontEffect." followed by the entry's path.
    Rows rows;
    for (const TFontEffectKey& e : kFontEffectKeys) {
        // The key and path are built as temporary std::strings, but the spec stores const char*,
        // so both go through KeptText before they are stored.
        const char* key = KeptText(prefix + e.Key);
        const char* path = KeptText(holder + "." + e.Path);
        // The entry's value kind picks the helper. Only the two enum-like kinds need a pick list
        // and a converter. A kind not listed in the switch adds no row.
        switch (e.Value) {
        case TEffectValue::Number: rows.push_back(Num(key, path)); break;
        case TEffectValue::Switch: rows.push_back(Bool(key, path)); break;
        case TEffectValue::GradualStyle:
            rows.push_back(Converted(key, path, &P::TextGradualStylePickList, TextGradualStyleToText));
            break;
        case TEffectValue::TextureMode:
            rows.push_back(Converted(key, path, &P::TextureModePickList, TextureModeToText));
            break;
        case TEffectValue::Colour: rows.push_back(Colour(key, path)); break;
        case TEffectValue::Picture: rows.push_back(Picture(key, path)); break;
        }
    }
    return rows;
}

// The anti-aliased kinds' 26 effect rows, read from the effect holder ("Effect" or "Text").
Rows EffectBlock(const char* holder, bool withTransparent)
{
    // The holder is copied into a std::string so the lambda can join it with each sub-path. With
    // holder "Text", p("Quality") gives "Text.Quality", and the font-effect rows are read under
    // "Text.FontEffect".
    const std::string h = holder;
    auto p = [&](const char* path) { return KeptText(h + "." + path); };
    Rows rows = {
        Colour("BackColor", p("BackColor")),
        Picture("BackGround", p("BackGround")),
        Converted("BackGroundMode", p("BackGroundMode"), &P::BackGroundModePickList, BackGroundModeToText),
        Converted("Quality", p("Quality"), &P::QualityPickList, QualityToText),
    };
    // The block's order is four fixed rows, then "Transparent" when asked for, then the
    // font-effect rows. TMScrollText is the only class that passes false.
    if (withTransparent)
        rows.push_back(Bool("Transparent", p("Transparent")));
    return Join({rows, FontEffectRows("", h + ".FontEffect")});
}

Rows HotLinkBlock()
{
    // Every key gets the "Hot_" prefix, including the generated font-effect keys. This keeps them
    // apart from the unprefixed EffectBlock keys that TMALinkLabel shows in the same grid. Note
    // that "Hot_FontColor" reads "HotLink.Color".
    return Join({Rows{
                     Colour("Hot_BackColor", "HotLink.BackColor"),
                     Colour("Hot_FontColor", "HotLink.Color"),
                     Picture("Hot_BackGround", "HotLink.BackGround"),
                     Converted("Hot_BackGroundMode", "HotLink.BackGroundMode", &P::BackGroundModePickList,
                               BackGroundModeToText),
                     Bool("Hot_Transparent", "HotLink.Transparent"),
                     Bool("Hot_UnderLine", "HotLink.UnderLine"),
                     Bool("Hot_Fade", "HotLink.Fade"),
                     Num("Hot_FadeDelay", "HotLink.FadeDelay"),
                 },
                 FontEffectRows("Hot_", "HotLink.FontEffect")});
}

// Alignment and Layout take a path because some classes keep them under "Effect" or "Text" rather
// than on the object itself.
TObjectRowSpec Alignment(const char* path) { return Converted("Alignment", path, &P::AlignmentPickList, AlignmentToText); }
TObjectRowSpec Layout(const char* path) { return Converted("Layout", path, &P::LayoutPickList, TextLayoutToText); }
// Both of these read a top-level path of the same name and are shared by several editable classes.
TObjectRowSpec BorderStyle() { return Converted("BorderStyle", "BorderStyle", &P::BorderStylePickList, BorderStyleToText); }
TObjectRowSpec ScrollBars() { return Converted("ScrollBars", "ScrollBars", &P::ScrollBarsPickList, ScrollBarsToText); }

// Each entry holds a class name, its joined rows, a boolean and a string, either "Files" or
// "ClickFiles". This runs once, from the static in ObjectRowTable.
std::vector<TObjectClassRows> MakeTable()
{
    const Rows labelHead = {Plain("Caption", "Caption"), Font("Font", "Font.Name")};
    // TMALabel and TMALinkLabel share this head; their alignment and layout are read from the
    // "Effect" holder.
    const Rows aaLabelHead = {Plain("Caption", "Caption"), Font("Font", "Font.Name"), Alignment("Effect.Alignment"),
                              Layout("Effect.Layout")};
    // TMCheckBox and TMRadioButton get identical rows from this block. Their "TabOrder" row reads
    // the path "TOrder".
    const Rows choiceRows = {Plain("Caption", "Caption"), Font("Font", "Font.Name"), Bool("WordWrap", "WordWrap"),
                             Alignment("Alignment"), Colour("Color", "Color"), Bool("Checked", "Checked"),
                             Num("TabOrder", "TOrder"), Bool("NeedCheck", "NeedCheck"),
                             Plain("ErrorCaption", "ErrorCaption"), Plain("ErrorInformation", "ErrorInformation")};
    // TMListBox and TMDropDownList share this block. "Items" is edited through a button as
    // F::Items rather than typed in the cell.
    const Rows listRows = {{"Items", "Items", F::Items, E::Button}, Num("ItemHeight", "ItemHeight"),
                           Num("ImageHeight", "ImageHeight"), Num("ImageWidth", "ImageWidth"),
                           Num("ItemIndex", "ItemIndex")};
    // The order of the entries is the order FindObjectRows searches, so if a class name were
    // repeated, only its first entry would ever be found.
    return {
        {"TMLabel",
         Join({kHead,
               {Plain("Caption", "Caption"), Font("Font", "FontOut.Name"), Colour("FontBackColor", "FontOutColor"),
                Font("HotFont", "FontIn.Name"), Colour("HotFontBackColor", "FontInColor"),
                Font("MouseDownFont", "FontDown.Name"), Colour("MouseDownFontBackColor", "FontDownColor"),
                Alignment("Alignment"), Layout("Layout"), Bool("AutoSize", "AutoSize"), Bool("Transparent", "Transparent"),
                Bool("WindowsMoveHandle", "WindowsMoveHandle")},
               kCommon, kPosition}),
         true, "Files"},
        {"TMALabel",
         Join({kHead, aaLabelHead,
               {Num("Border", "Border"), Bool("AutoSize", "AutoSize"), Bool("WindowsMoveHandle", "WindowsMoveHandle")},
               kCommon, EffectBlock("Effect", true), kPosition}),
         true, "Files"},
        {"TMALinkLabel",
         Join({kHead, aaLabelHead, {Bool("AutoSize", "AutoSize"), Bool("WindowsMoveHandle", "WindowsMoveHandle")},
               kCommon, EffectBlock("Effect", true), HotLinkBlock(), kPosition}),
         true, "Files"},
        {"TMImageButton",
         Join({kHead,
               {Plain("Caption", "Caption"), Font("Font", "FontOut.Name"), Font("HotFont", "FontIn.Name"),
                Font("MouseDownFont", "FontDown.Name"), Picture("NormalImage", "ImageNormal"),
                Picture("HotImage", "ImageOver"), Picture("MouseDownImage", "ImageDown"),
                Converted("Layout", "ButtonLayout", &P::ImageLayoutPickList, ImageLayoutToText),
                Bool("Proportional", "Proportional"),
                Converted("ButtonStyle", "ButtonStyle", &P::ButtonStylePickList, ButtonStyleToText),
                Num("Margin", "Margin"), Num("Spacing", "Spacing"), Num("TextX", "TextX"), Num("TextY", "TextY"),
                Listed("ButtonType", "ButtomType", &P::ButtonTypePickList), Bool("Slide", "Slide")},
               kCommon, kPosition}),
         true, "Files"},
        {"TMImage",
         Join({kHead,
               {Listed("DisplayStyle", "DisplayStyle", &P::DisplayStylePickList), Picture("NormalImage", "Picture"),
                Picture("HotImage", "PictureIn"), Picture("MouseDownImage", "PictureDown"),
                Bool("Transparent", "Transparent"), Bool("WindowsMoveHandle", "WindowsMoveHandle")},
               kCommon, kPosition}),
         true, "Files"},
        {"TMRichTextBox",
         Join({kHead,
               {{"Text", "Lines", F::RichText, E::Button}, Bool("WordWrap", "WordWrap"), Alignment("Alignment"),
                BorderStyle(), Num("BorderWidth", "BorderWidth"), Colour("Color", "Color"), ScrollBars()},
               kCommon, kPosition}),
         true, "Files"},
        {"TMButton",
         Join({kHead,
               {Plain("Caption", "Caption"), Font("Font", "FontOut.Name"), Font("HotFont", "FontIn.Name"),
                Font("MouseDownFont", "FontDown.Name"), Bool("WordWrap", "WordWrap"),
                Listed("ButtonType", "ButtomType", &P::ButtonTypePickList), Bool("Default", "Default")},
               kCommon, kPosition}),
         true, "Files"},
        {"TMMemo",
         Join({kHead,
               {{"Text", "Lines", F::DialogText, E::Button}, Font("Font", "Font.Name"), Bool("WordWrap", "WordWrap"),
                Alignment("Alignment"), BorderStyle(), Colour("Color", "Color"), ScrollBars()},
               kCommon, kPosition}),
         true, "Files"},
        {"TMEdit",
         Join({kHead,
               {Plain("Text", "Text"), Font("Font", "Font.Name"), BorderStyle(), Colour("Color", "Color"),
                Bool("AutoHight", "AutoSize"),
                Converted("CharCase", "CharCase", &P::CharCasePickList, CharCaseToText), Num("MaxLength", "MaxLength"),
                {"PasswordChar", "PasswordChar", F::Char, E::Plain}, Num("TabOrder", "TOrder"),
                Plain("AccurateText", "AccurateText"), Num("RetryTime", "RetryTime"),
                Plain("ErrorCaption", "ErrorCaption"), Plain("ErrorInformation", "ErrorInformation"),
                Plain("FailedCaption", "FailedCaption"), Plain("FailedInformation", "FailedInformation")},
               kCommon, kPosition}),
         true, "Files"},
        {"TMCheckBox", Join({kHead, choiceRows, kCommon, kPosition}), true, "Files"},
        {"TMRadioButton", Join({kHead, choiceRows, kCommon, kPosition}), true, "Files"},
        {"TMText",
         Join({kHead,
               {{"Text", "Text.Lines", F::DialogText, E::Button}, Font("Font", "Font.Name"),
                Alignment("Text.Alignment"), Num("Border", "Border"), Num("RowPitch", "Text.RowPitch"),
                Bool("WordWrap", "Text.WordWrap"), Bool("AutoSize", "AutoSize")},
               kCommon, EffectBlock("Text", true), kPosition}),
         true, "Files"},
        {"TMScrollText",
         Join({kHead,
               {{"Text", "Text.Lines", F::DialogText, E::Button}, Font("Font", "Text.Font.Name"),
                Alignment("Text.Alignment"), Num("RowPitch", "Text.RowPitch"), Num("RepeatDelay", "RepeatDelay"),
                Num("ScrollDelay", "ScrollDelay"), Num("ScrollStep", "DStep"), Num("HeadSpace", "Text.HeadSpace"),
                Num("TailSpace", "Text.TailSpace"), Bool("WordWrap", "Text.WordWrap"), Bool("Fade", "Text.Fade"),
                Num("FadeHeight", "Text.FadeHeight")},
               kCommon, EffectBlock("Text", false), kPosition}),
         true, "Files"},
        {"TMAvi",
         Join({kHead,
               {{"Avi File", "Files", F::Text, E::TypedButton}, Bool("AutoSize", "AutoSize"), Bool("Center", "Center"),
                Bool("Transparent", "Transparent")},
               kHint, kPosition}),
         false, "Files"},
        {"TMPHtml",
         Join({kHead,
               {Listed("Browser Style", "Style", &P::BrowserStylePickList), {"", "Files", F::WebTarget, E::Plain}},
               kPosition}),
         false, "Files"},
        {"TMSlideShow",
         Join({kHead,
               {{"Pictures Folder", "PicPath", F::Text, E::TypedButton},
                Listed("ImageStyle", "ImageStyle", &P::SlideImageStylePickList),
                Listed("ShowMode", "ShowMode", &P::ShowModePickList),
                Listed("Style", "StyleName", &P::TransitionPickList), Bool("Border", "Border"),
                Colour("BackColor", "BackColor"), Num("Step(%)", "Step"), Num("Interval(ms)", "Interval"),
                Num("Delay", "Delay"), Bool("ExactTiming", "ExactTiming"), Bool("Reverse", "Reverse"),
                Bool("Play", "Play"), Bool("ToolBars", "VisibleM")},
               kCommon, kPosition}),
         true, "ClickFiles"},
        {"TMMediaPlayer",
         Join({kHead,
               {{"FileName", "Files", F::Text, E::TypedButton}, Bool("Vessaro", "Vessaro", E::TypedList),
                Bool("AutoRewind", "AutoRewind", E::TypedList), Bool("Border", "Border"), Bool("ToolBars", "VisibleM")},
               kCommon, kPosition}),
         true, "ClickFiles"},
        {"TMPFlash",
         Join({kHead, {{"Movie", "Movie", F::Text, E::TypedButton}, Bool("Loop", "Loop", E::TypedList)}, kPosition}),
         false, "Files"},
        {"TMBevel",
         Join({kHead,
               {Converted("Shape", "Shape", &P::BevelShapePickList, BevelShapeToText),
                Converted("Style", "Style", &P::BevelStylePickList, BevelStyleToText),
                Colour("BorderColor", "Pen.Color"), Num("BorderWidth", "Pen.Width"), Colour("FillColor", "StartColor"),
                Colour("GradualColor", "EndColor"),
                Converted("FillStyle", "FillStyle", &P::FillStylePickList, FillStyleToText),
                Bool("WindowsMoveHandle", "WindowsMoveHandle")},
               kCommon, kPosition}),
         true, "ClickFiles"},
        {"TMListBox",
         Join({kHead, listRows,
               {Bool("Distance", "Distance"), Bool("AllFont", "AllFont"), Font("Font", "Font.Name"),
                Colour("BackColor", "Color"), BorderStyle()},
               kCommon, kPosition}),
         false, "Files"},
        {"TMDropDownList",
         Join({kHead, listRows,
               {Num("DropDownCount", "DropDownCount"), Bool("Distance", "Distance"), Bool("AllFont", "AllFont"),
                Font("Font", "Font.Name"), Colour("BackColor", "Color")},
               kCommon, kPosition}),
         false, "Files"},
    };
}

}  // namespace

// The function-local static is built on the first call; C++11 makes that initialization
// thread-safe. Every caller then gets a reference to the same table, which lives until the program
// ends.
const std::vector<TObjectClassRows>& ObjectRowTable()
{
    static const std::vector<TObjectClassRows> table = MakeTable();
    return table;
}

const TObjectClassRows* FindObjectRows(const AnsiString& className)
{
    // A linear scan that compares the whole name with AnsiString ==, so the match is exact. It
    // returns a pointer into the static table, or nullptr for a class that has no rows, which
    // callers must check.
    for (const TObjectClassRows& rows : ObjectRowTable())
        if (className == rows.ClassName)
            return &rows;
    return nullptr;
}
