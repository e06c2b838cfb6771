/*
 * Builds, once, the table that says for each object kind how an edited inspector row is written
 * into it. Small makers (Text, Bool, Int, Enum) fill a TApplyRule, and group builders (Targets,
 * FontEffect, AaLabel, HotLink, Choice, Lists, Editors) make the row sets that several kinds
 * share. Join chains these in order, with each kind's own rules placed before kCommon and its
 * target rows. ObjectApplyTable keeps the result for the program's life, and FindApplyRules walks
 * it in order to pick an object's kind.
 */
#include "inspector/ObjectApplyRules.h"

#include <initializer_list>
#include <string>

#include "inspector/FontEffectKeys.h"
#include "inspector/KeptText.h"
#include "objects/ValueConverters.h"

namespace {

using R = TRule;
using Rules = std::vector<TApplyRule>;

// MakeTable gives kOneBlank to most kinds and kTwoBlanks only to TMEdit, TMCheckBox and
// TMRadioButton.
const char kOneBlank[] = " only for click action of the objects in subpages.";
const char kTwoBlanks[] = "  only for click action of the objects in subpages.";

// Copies the rules of each part in the order given and keeps duplicates. The order therefore
// decides which rule a repeated key meets first, and an empty list gives an empty vector.
Rules Join(std::initializer_list<Rules> parts)
{
    Rules all;
    for (const Rules& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Min, Max, Converter, ValidateOnly and After keep the member defaults set in TApplyRule.
TApplyRule Text(const char* key, const char* path) { return {key, path, R::Text}; }
// Only After varies here. The fields before it are spelled out with their defaults because
// aggregate initialisation must pass them to reach After.
TApplyRule Bool(const char* key, const char* path, TAfter after = TAfter::Nothing)
{
    return {key, path, R::Bool, INT_MIN, INT_MAX, nullptr, false, after};
}
// Min, Max and validateOnly are stored as given. For example, Int("Margin", "Margin", 0, INT_MAX,
// true) holds Margin at 0 or above.
TApplyRule Int(const char* key, const char* path, int min = INT_MIN, int max = INT_MAX, bool validateOnly = false)
{
    return {key, path, R::Int, min, max, nullptr, validateOnly};
}
// The converter turns the row's text into the enumeration's integer. Each call site passes a
// matching TextTo... function from ValueConverters.
TApplyRule Enum(const char* key, const char* path, int (*converter)(const AnsiString&), TAfter after = TAfter::Nothing)
{
    return {key, path, R::Enum, INT_MIN, INT_MAX, converter, false, after};
}

// The keys every kind shares; kinds without a row never see its key.
const Rules kCommon = {
    {"Name", "CommentName", R::Name},
    {"Cursor", "CursorFile", R::Cursor},
    Text("Hint", "Hint"),
    Bool("ShowHint", "ShowHint"),
    Text("CommentViewer", "CommentViewer"),
    Text("GraphicCommentViewer", "GraphicCommentViewer"),
    {"MouseEnterSoundType", "SoundType", R::EnterSound},
    Text("MouseLeaveSoundType", "SoundOutType"),
    Text("MouseDownSoundType", "SoundDownType"),
    Text("MouseUpSoundType", "SoundUpType"),
    {"Click Action", "ClickAction", R::ClickAction},
    {"Close", "Close", R::Bool},
    {"Left", "Left", R::Position},
    {"Top", "Top", R::Position},
    {"Width", "Width", R::Position},
    {"Height", "Height", R::Position},
};

// The action target rows, writing Files or ClickFiles.
Rules Targets(const char* path)
{
    // Builds a fresh vector on each call, so MakeTable makes one set for "Files" and one for
    // "ClickFiles".
    Rules rules;
    // These seven keys share the R::Target conversion and the same path.
    for (const char* key : {"Folder", "Message", "Website", "Email", "SubPage", "Page", "ObjectName"})
        rules.push_back({key, path, R::Target});
    // "File" is the one target that also empties the load list, so it takes FileTarget and comes
    // last.
    rules.push_back({"File", path, R::FileTarget});
    return rules;
}

// The font-effect rows under a key prefix ("" or "Hot_") and a holder path; colours and the
// texture picture are written by their dialogs.
Rules FontEffect(const std::string& prefix, const std::string& holder)
{
    // Holds one rule per Number, Switch, GradualStyle or TextureMode entry of kFontEffectKeys.
    // Colour and Picture entries add nothing.
    Rules rules;
    for (const TFontEffectKey& e : kFontEffectKeys) {
        // The rule stores only a const char*, so the joined std::string must outlive this
        // statement. KeptText keeps a copy and returns a pointer that stays valid. For example,
        // prefix "Hot_" and an entry key K give the key "Hot_K".
        const char* key = KeptText(prefix + e.Key);
        // With holder "HotLink.FontEffect" and an entry path P, the path is
        // "HotLink.FontEffect.P".
        const char* path = KeptText(holder + "." + e.Path);
        switch (e.Value) {
        // Number entries carry their own Min..Max from kFontEffectKeys.
        case TEffectValue::Number: rules.push_back(Int(key, path, e.Min, e.Max)); break;
        case TEffectValue::Switch: rules.push_back(Bool(key, path)); break;
        case TEffectValue::GradualStyle: rules.push_back(Enum(key, path, TextToTextGradualStyle)); break;
        case TEffectValue::TextureMode: rules.push_back(Enum(key, path, TextToTextureMode)); break;
        case TEffectValue::Colour:
        case TEffectValue::Picture: break;
        }
    }
    return rules;
}

// Row pitch takes one range on both text kinds: the pack draws lines up to 150 apart either way.
TApplyRule RowPitch() { return Int("RowPitch", "Text.RowPitch", -150, 150); }

// TMALabel passes true and TMALinkLabel passes false. The only difference is the "Border" rule,
// which is added after the fixed rows and before the font-effect rows.
Rules AaLabel(bool withBorder)
{
    // The Caption entry spells out every default so it can use the CaptionBack rule in the braced
    // form.
    Rules rules = {
        {"Caption", "Caption", R::CaptionBack, INT_MIN, INT_MAX, nullptr, false, TAfter::Nothing},
        Enum("Alignment", "Effect.Alignment", TextToAlignment),
        Enum("Layout", "Effect.Layout", TextToTextLayout),
        Bool("AutoSize", "AutoSize", TAfter::SizeRefresh),
        Bool("WindowsMoveHandle", "WindowsMoveHandle"),
        Enum("BackGroundMode", "Effect.BackGroundMode", TextToBackGroundMode),
        Enum("Quality", "Effect.Quality", TextToQuality),
        Bool("Transparent", "Effect.Transparent"),
    };
    if (withBorder)
        rules.push_back(Int("Border", "Border"));
    // The font-effect rows come last, under "Effect.FontEffect" with no key prefix.
    return Join({rules, FontEffect("", "Effect.FontEffect")});
}

// These are the hover-state rows of the link label. Every key starts with "Hot_", so none of them
// clashes with the plain label's keys that precede them in TMALinkLabel.
Rules HotLink()
{
    return Join({Rules{
                     Enum("Hot_BackGroundMode", "HotLink.BackGroundMode", TextToBackGroundMode),
                     Bool("Hot_Transparent", "HotLink.Transparent"),
                     Bool("Hot_UnderLine", "HotLink.UnderLine"),
                     Bool("Hot_Fade", "HotLink.Fade"),
                     Int("Hot_FadeDelay", "HotLink.FadeDelay"),
                 },
                 FontEffect("Hot_", "HotLink.FontEffect")});
}

// Shared by TMCheckBox and TMRadioButton. Their TabOrder row writes the TOrder property and is
// held to -1..32767, the same range TMEdit uses.
Rules Choice()
{
    return {Text("Caption", "Caption"),        Bool("WordWrap", "WordWrap"),
            Enum("Alignment", "Alignment", TextToAlignment), Bool("Checked", "Checked"),
            Int("TabOrder", "TOrder", -1, 32767), Bool("NeedCheck", "NeedCheck"),
            Text("ErrorCaption", "ErrorCaption"), Text("ErrorInformation", "ErrorInformation")};
}

Rules Lists(bool listBox)
{
    // ItemHeight is the only rule whose After depends on the kind: the drop-down list realigns its
    // handle afterwards, while the list box does nothing further.
    Rules rules = {
        {"AllFont", "AllFont", R::ListFlag},
        {"Distance", "Distance", R::ListFlag},
        {"ItemHeight", "ItemHeight", R::Int, INT_MIN, INT_MAX, nullptr, true, listBox ? TAfter::Nothing : TAfter::Realign},
        Int("ImageHeight", "ImageHeight", INT_MIN, INT_MAX, true),
        Int("ImageWidth", "ImageWidth", INT_MIN, INT_MAX, true),
        Int("ItemIndex", "ItemIndex", INT_MIN, INT_MAX, true),
    };
    // The list box adds a BorderStyle enumeration, and the drop-down list adds DropDownCount in
    // its place.
    if (listBox)
        rules.push_back(Enum("BorderStyle", "BorderStyle", TextToObjectBorderStyle));
    else
        rules.push_back(Int("DropDownCount", "DropDownCount", INT_MIN, INT_MAX, true));
    return rules;
}

// TMRichTextBox passes true and TMMemo passes false. Only the rich editor gets "BorderWidth", held
// to 0 or above.
Rules Editors(bool rich)
{
    Rules rules = {Bool("WordWrap", "WordWrap"), Enum("Alignment", "Alignment", TextToAlignment),
                   Enum("BorderStyle", "BorderStyle", TextToObjectBorderStyle),
                   Enum("ScrollBars", "ScrollBars", TextToScrollBars)};
    if (rich)
        rules.push_back(Int("BorderWidth", "BorderWidth", 0));
    return rules;
}

// The target sets are built once here and copied into each kind that uses them. TMMediaPlayer,
// TMSlideShow and TMBevel take clickFiles. TMPHtml, TMAvi, TMPFlash, TMListBox and TMDropDownList
// get no target rows.
std::vector<TObjectApplyRules> MakeTable()
{
    const Rules files = Targets("Files");
    const Rules clickFiles = Targets("ClickFiles");
    // PositionMessage is true only for TMLabel, TMRichTextBox and TMMemo. Entry order matters,
    // because FindApplyRules stops at the first match.
    return {
        {"TMLabel",
         Join({{{"Caption", "Caption", R::CaptionBack},
                Enum("Alignment", "Alignment", TextToAlignment, TAfter::SizeRefresh),
                Enum("Layout", "Layout", TextToTextLayout, TAfter::SizeRefresh),
                Bool("AutoSize", "AutoSize", TAfter::SizeRefresh), Bool("Transparent", "Transparent"),
                Bool("WindowsMoveHandle", "WindowsMoveHandle")},
               kCommon, files}),
         true, kOneBlank},
        {"TMALabel", Join({AaLabel(true), kCommon, files}), false, kOneBlank},
        {"TMALinkLabel", Join({AaLabel(false), HotLink(), kCommon, files}), false, kOneBlank},
        {"TMButton",
         Join({{Text("Caption", "Caption"), Bool("WordWrap", "WordWrap"), Text("ButtonType", "ButtomType"),
                Bool("Default", "Default")},
               kCommon, files}),
         false, kOneBlank},
        {"TMImageButton",
         Join({{Text("Caption", "Caption"), Enum("Layout", "ButtonLayout", TextToImageLayout),
                Bool("Proportional", "Proportional"), Enum("ButtonStyle", "ButtonStyle", TextToButtonStyle),
                Text("ButtonType", "ButtomType"), Bool("Slide", "Slide"), Int("Margin", "Margin", 0, INT_MAX, true),
                Int("Spacing", "Spacing", INT_MIN, INT_MAX, true), Int("TextX", "TextX", INT_MIN, INT_MAX, true),
                Int("TextY", "TextY", INT_MIN, INT_MAX, true)},
               kCommon, files}),
         false, kOneBlank},
        {"TMImage",
         Join({{{"DisplayStyle", "DisplayStyle", R::DisplayStyle}, Bool("Transparent", "Transparent"),
                Bool("WindowsMoveHandle", "WindowsMoveHandle")},
               kCommon, files}),
         false, kOneBlank},
        {"TMScrollText",
         Join({{Enum("Alignment", "Text.Alignment", TextToAlignment), RowPitch(),
                Int("RepeatDelay", "RepeatDelay", 0, 65535), Int("ScrollDelay", "ScrollDelay", 0, 65535),
                Int("ScrollStep", "DStep", -2147483647, 2147483647), Int("HeadSpace", "Text.HeadSpace", 0, 150),
                Int("TailSpace", "Text.TailSpace", 0, 150), Bool("WordWrap", "Text.WordWrap"), Bool("Fade", "Text.Fade"),
                Int("FadeHeight", "Text.FadeHeight"),
                Enum("BackGroundMode", "Text.BackGroundMode", TextToBackGroundMode),
                Enum("Quality", "Text.Quality", TextToQuality)},
               FontEffect("", "Text.FontEffect"), kCommon, files}),
         false, kOneBlank},
        {"TMText",
         Join({{Enum("Alignment", "Text.Alignment", TextToAlignment), Int("Border", "Border"), RowPitch(),
                Bool("WordWrap", "Text.WordWrap"), Bool("AutoSize", "AutoSize", TAfter::SizeRefresh),
                Enum("BackGroundMode", "Text.BackGroundMode", TextToBackGroundMode),
                Enum("Quality", "Text.Quality", TextToQuality), Bool("Transparent", "Text.Transparent")},
               FontEffect("", "Text.FontEffect"), kCommon, files}),
         false, kOneBlank},
        {"TMPHtml",
         Join({{Text("Browser Style", "Style"), {"WebSite", "Files", R::WebTarget}, {"File", "Files", R::WebTarget},
                {"Folder", "Files", R::WebTarget}},
               kCommon}),
         false, kOneBlank},
        {"TMRichTextBox", Join({Editors(true), kCommon, files}), true, kOneBlank},
        {"TMAvi",
         Join({{{"Avi File", "Files", R::AviFile}, Bool("AutoSize", "AutoSize", TAfter::SizeRefresh),
                Bool("Center", "Center"), Bool("Transparent", "Transparent")},
               kCommon}),
         false, kOneBlank},
        {"TMMediaPlayer",
         Join({{Text("FileName", "Files"), Bool("Vessaro", "Vessaro"), Bool("AutoRewind", "AutoRewind"),
                Bool("Border", "Border"), Bool("ToolBars", "VisibleM")},
               kCommon, clickFiles}),
         false, kOneBlank},
        {"TMSlideShow",
         Join({{Text("Pictures Folder", "PicPath"), Text("ImageStyle", "ImageStyle"), Text("ShowMode", "ShowMode"),
                Text("Style", "StyleName"), Bool("Border", "Border"), {"BackColor", "BackColor", R::Colour},
                Int("Step(%)", "Step", 0, 100), Int("Interval(ms)", "Interval", 1), Int("Delay", "Delay", 1),
                Bool("ExactTiming", "ExactTiming"), Bool("Reverse", "Reverse"), Bool("Play", "Play"),
                Bool("ToolBars", "VisibleM")},
               kCommon, clickFiles}),
         false, kOneBlank},
        {"TMMemo", Join({Editors(false), kCommon, files}), true, kOneBlank},
        {"TMEdit",
         Join({{Text("Text", "Text"), Enum("BorderStyle", "BorderStyle", TextToObjectBorderStyle),
                Bool("AutoHight", "AutoSize", TAfter::SizeRefresh), Enum("CharCase", "CharCase", TextToCharCase),
                Int("MaxLength", "MaxLength"), {"PasswordChar", "PasswordChar", R::PasswordChar},
                Int("TabOrder", "TOrder", -1, 32767), Text("AccurateText", "AccurateText"),
                Int("RetryTime", "RetryTime", 0), Text("ErrorCaption", "ErrorCaption"),
                Text("ErrorInformation", "ErrorInformation"), Text("FailedCaption", "FailedCaption"),
                Text("FailedInformation", "FailedInformation")},
               kCommon, files}),
         false, kTwoBlanks},
        {"TMCheckBox", Join({Choice(), kCommon, files}), false, kTwoBlanks},
        {"TMRadioButton", Join({Choice(), kCommon, files}), false, kTwoBlanks},
        {"TMPFlash", Join({{{"Movie", "Movie", R::Movie}, Bool("Loop", "Loop")}, kCommon}), false, kOneBlank},
        {"TMBevel",
         Join({{Enum("Shape", "Shape", TextToBevelShape), Enum("Style", "Style", TextToBevelStyle),
                {"BorderColor", "Pen.Color", R::Colour}, Enum("FillStyle", "FillStyle", TextToFillStyle),
                Bool("WindowsMoveHandle", "WindowsMoveHandle"), Int("BorderWidth", "Pen.Width", INT_MIN, INT_MAX, true)},
               kCommon, clickFiles}),
         false, kOneBlank},
        {"TMListBox", Join({Lists(true), kCommon}), false, kOneBlank},
        {"TMDropDownList", Join({Lists(false), kCommon}), false, kOneBlank},
    };
}

}  // namespace

// Pointers into this vector, such as those FindApplyRules returns, stay valid for the program's
// life because the table is never changed after it is built.
const std::vector<TObjectApplyRules>& ObjectApplyTable()
{
    // A function-local static is built on the first call only. Every KeptText string that
    // FontEffect makes is therefore created once.
    static const std::vector<TObjectApplyRules> table = MakeTable();
    return table;
}

// InheritsFrom also matches base classes. If one listed kind derived from another listed kind, the
// one placed earlier in MakeTable would decide for objects of both.
const TObjectApplyRules* FindApplyRules(const TPersistent& object)
{
    for (const TObjectApplyRules& rules : ObjectApplyTable())
        if (object.InheritsFrom(rules.ClassName))
            return &rules;
    // An object of no listed kind gets null, so callers must check for it before reading Rules.
    return nullptr;
}
