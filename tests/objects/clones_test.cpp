/*
 * Tests the clone routine of each object kind, and CloneObjectOfKind, which names and registers
 * clones. The main test changes every setting of a source object and clones it onto another form.
 * It then compares the clone's stored settings, collected by dotted path, with those of a fresh
 * object and of the changed source. For each kind, name lists say which settings it copies and
 * which keep their creation values. Other tests cover visibility, placement, naming, selector
 * entries, refusal of sources of another kind, and copying of list items and rich-text documents.
 * CloneOfKind extends the Clones fixture with a design site, a page and a source label.
 */
#include "objects/ObjectClones.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "classlib/ComponentText.h"
#include "classlib/Exceptions.h"
#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "objects/ComponentClasses.h"
#include "objects/MyButton.h"
#include "objects/MyDropDownList.h"
#include "objects/MyEdit.h"
#include "objects/MyImage.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"
#include "objects/ObjectNames.h"
#include "tests/support/FakeDesignSite.h"
#include "tests/support/TestApp.h"

namespace {

using Leaves = std::map<AnsiString, TextValue>;
using Names = std::vector<AnsiString>;

// Every stored value of an object, sub-objects included, by dotted name.
void Collect(TPersistent& object, const AnsiString& prefix, Leaves& out)
{
    // Walks the object's property table. Class properties recurse with the path extended by a dot,
    // so nested settings appear as "Effect.Layout". Collections and properties without a getter
    // are left out, so no test here compares them.
    for (const TPropInfo& info : object.Props().Props()) {
        const AnsiString path = prefix + info.Name;
        if (info.Kind == TPropKind::Class) {
            // A class property with no accessor, or whose accessor returns null, adds nothing.
            if (info.Object)
                if (TPersistent* sub = info.Object(object))
                    Collect(*sub, path + ".", out);
        } else if (info.Kind != TPropKind::Collection && info.Get) {
            // Stored as returned by the getter, so equality later compares the whole TextValue,
            // lists and binary data included.
            out[path] = info.Get(object);
        }
    }
}

// Starts with an empty prefix, so top-level settings carry their bare name.
Leaves Collect(TPersistent& object)
{
    Leaves out;
    Collect(object, "", out);
    return out;
}

QImage Solid(QRgb colour)
{
    // A 3 x 2 image filled with one colour, so pictures made from different colours differ in
    // their pixels.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Settings that placing and naming set, and those that follow from others.
bool Skipped(const AnsiString& name)
{
    // These are compared against single property names in ChangeEverything, and against whole
    // dotted paths in the main test. A nested "Left" is skipped when changing but not when
    // comparing.
    static const std::set<AnsiString> skipped = {"Name", "Left", "Top", "Width", "Height", "Visible", "TabOrder",
                                                 "CommentName", "PageName", "Items", "ItemIndex", "DataString"};
    // rfind with position 0 is a prefix test: any name beginning with "Parent" is skipped too.
    return skipped.count(name) || name.rfind("Parent", 0) == 0;
}

// Gives every setting of the object a value other than its own: numbers up, switches over, the
// next name of an enumeration, texts and lists longer, pictures a new picture.
void ChangeEverything(TPersistent& object, QRgb colour)
{
    // Each setting not skipped is read, changed according to its kind and written back.
    // Sub-objects receive the same colour recursively.
    for (const TPropInfo& info : object.Props().Props()) {
        if (Skipped(info.Name))
            continue;
        if (info.Kind == TPropKind::Class) {
            // Pictures are found by dynamic_cast and replaced with a new bitmap of the colour
            // instead of being walked. Any other sub-object is changed setting by setting.
            TPersistent* sub = info.Object ? info.Object(object) : nullptr;
            if (auto* picture = dynamic_cast<TPicture*>(sub)) {
                TBitmap bitmap;
                bitmap.SetImage(Solid(colour));
                picture->Assign(bitmap);
            } else if (sub) {
                ChangeEverything(*sub, colour);
            }
            continue;
        }
        // Settings that cannot be both read and written are left as they are.
        if (!info.Get || !info.Set)
            continue;
        TextValue v = info.Get(object);
        switch (info.Kind) {
        // For example 0 becomes 3, so the new value always differs from the old.
        case TPropKind::Integer: v = TextValue::Integer(v.Int + 3); break;
        // Only the exact text "True" turns false; anything else turns true.
        case TPropKind::Boolean: v = TextValue::Boolean(v.Text != "True"); break;
        case TPropKind::Enum: {
            const auto at = std::find(info.Names.begin(), info.Names.end(), v.Text);
            // Takes the position after the current name, wrapping at the end. With names {a, b, c}
            // and current c at index 2, (2 + 1) % 3 = 0 gives a. A current value not in the list
            // also gives index 0.
            const size_t next = at == info.Names.end() ? 0 : size_t(at - info.Names.begin() + 1) % info.Names.size();
            v = TextValue::Ident(info.Names[next]);
            break;
        }
        // The mask drops qRgb's alpha byte, so qRgb(10, 20, 30) sets 0x0A141E, which is 660510.
        case TPropKind::Color: v = TextValue::Integer(int64_t(colour & 0xFFFFFF)); break;
        // The low byte is the blue component: qRgb(10, 20, 30) appends "~30".
        case TPropKind::String: v = TextValue::String(v.Text + "~" + std::to_string(colour & 0xFF)); break;
        // qRgb(10, 20, 30) is 0xFF0A141E, which is 4278850590. Its remainder by 20 is 10, which
        // gives 'k'.
        case TPropKind::Char: v = TextValue::String(AnsiString(1, char('a' + colour % 20))); break;
        case TPropKind::StringList: {
            std::vector<AnsiString> lines;
            for (const TextValue& line : v.List)
                lines.push_back(line.Text);
            lines.push_back("line " + std::to_string(colour & 0xFF));
            v = TextValue::StringList(lines);
            break;
        }
        // Kinds not handled above, such as binary data, keep their value and skip the setter.
        default: continue;
        }
        try {
            info.Set(object, v);
        } catch (const Exception&) {
            // A value the setter refuses leaves the setting as it was; it is then not checked.
        }
    }
}

// Renders a value for failure messages. Lists are shown in parentheses and binary data as a byte
// count only.
std::string Show(const TextValue& v)
{
    switch (v.kind) {
    case TextValue::Kind::Integer: return std::to_string(v.Int);
    case TextValue::Kind::List: {
        std::string all = "(";
        for (const TextValue& item : v.List)
            all += Show(item) + " ";
        return all + ")";
    }
    case TextValue::Kind::Binary: return std::to_string(v.Text.size()) + " bytes";
    default: return v.Text;
    }
}

// Matches a path equal to a listed name or nested under it. "Font" covers "Font.Name" but not
// "FontIn", which is why both are listed separately.
bool Under(const AnsiString& path, const Names& prefixes)
{
    for (const AnsiString& p : prefixes)
        if (path == p || path.rfind(p + ".", 0) == 0)
            return true;
    return false;
}

// The left list is taken by value, appended to and returned, so chains such as kSounds + kFlags
// leave the named lists unchanged.
Names operator+(Names a, const Names& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Groups of settings that many kinds share, combined below into each kind's copied and kept lists.
const Names kHover = {"CommentText", "CommentViewer", "GraphicComment", "GraphicCommentViewer"};
const Names kSounds = {"Sound", "SoundType", "SoundOutType", "SoundDownType", "SoundUpType"};
// The three sound switches are not in kSounds, so kinds that do not copy them can list them as
// kept.
const Names kAllSounds = kSounds + Names{"SoundOut", "SoundDown", "SoundUp"};
const Names kFlags = {"DSound", "DDesign", "DColor"};
const Names kClick = {"ClickAction", "Files", "Parameter", "Close"};
const Names kTip = {"Hint", "ShowHint"};
const Names kCursors = {"Cursor", "CursorFile"};
const Names kLoadList = {"ObjectLoadFile"};
// The switches of the three sounds, which most kinds do not copy, and the class library's own
// settings of a control that no kind copies.
const Names kSoundSwitches = {"SoundOut", "SoundDown", "SoundUp"};
// Shared by the kinds in the table that keep Tag, Constraints and Enabled at their creation
// values.
const Names kControl = {"Tag", "Constraints", "Enabled"};
// Shared by ALabel and ALinkLabel; the link label adds its hot-link settings on top.
const Names kALabel = Names{"Caption", "AutoSize", "Font", "BackGroundS", "TexturePicS", "Effect.Transparent",
                            "Effect.Layout", "Effect.Alignment", "Effect.Quality", "Effect.BackColor",
                            "Effect.BackGround", "Effect.BackGroundMode", "Effect.FontEffect", "Border",
                            "CaptionBack", "WindowsMoveHandle"} +
                      kCursors + kSounds + kFlags + kTip + kClick + kHover + kLoadList;
// Shared by radio buttons and check boxes, which differ only in what they keep.
const Names kChoice = Names{"Caption", "Font", "WordWrap", "Color", "Checked", "NeedCheck", "ErrorCaption",
                            "ErrorInformation"} +
                      kCursors + kTip + kSounds + kFlags + kClick + kHover + kLoadList;
// Shared by drop-down lists and list boxes; list boxes also copy Color and BorderStyle.
const Names kList = Names{"AllFont", "Distance", "Font", "CursorFile", "DSound", "DDesign", "ImageHeight",
                          "ImageWidth", "ItemHeight"} +
                    kTip + kAllSounds + kHover;

class Clones : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs again before every test of this fixture and of CloneOfKind, which calls it from its
        // own SetUp.
        TestAppWithObjects();
    }
};

// Each kind copies exactly its own set: of a source whose every setting differs from a new
// object's, the clone shows the settings of the set and the creation values of all others. The
// clone shares nothing with its source: changing the source again and freeing it leaves the clone
// as it was.
TEST_F(Clones, EachKindCopiesExactlyItsSetAndSharesNothing)
{
    // One row per kind with a clone routine. Every stored setting that ChangeEverything can alter
    // must appear in exactly one of the two lists.
    const struct {
        TObjectKind Kind;
        Names Copied;
        Names Kept;  // every other stored setting: the clone keeps its creation value
    } cases[] = {
        {okLabel, Names{"Caption", "Transparent", "AutoSize", "Font", "FontIn", "FontOut", "FontDown", "FontInColor",
                        "FontOutColor", "FontDownColor", "Align", "Alignment", "Layout", "Color", "WordWrap",
                        "WindowsMoveHandle"} +
                      kCursors + kSounds + kFlags + kTip + kClick + kHover + kLoadList,
         Names{"CaptionBack", "StartDirectory", "Tag"} + kSoundSwitches},
        {okButton, Names{"Caption", "Font", "FontIn", "FontOut", "FontDown", "WordWrap"} + kCursors + kSounds +
                       kFlags + kTip + kClick + kHover + kLoadList,
         Names{"ButtomType", "Default", "TabStop", "StartDirectory"} + kControl + kSoundSwitches},
        {okImageButton, Names{"Caption", "ButtonStyle", "Font", "FontIn", "FontOut", "FontDown", "ImageNormal",
                              "ImageDown", "ImageOver", "Margin", "Spacing", "TextX", "TextY", "ButtonLayout",
                              "CursorFile", "Proportional"} +
                            kSounds + kTip + kClick + kHover + kLoadList,
         Names{"ButtomType", "Cursor", "Enabled", "Slide", "StartDirectory", "Tag"} + kSoundSwitches},
        {okImage, Names{"Align", "AutoSize", "Stretch", "Center", "DisplayStyle", "Transparent", "Picture",
                        "PictureIn", "PictureOut", "PictureDown", "PicUpS", "PicDownS", "DSound", "DDesign",
                        "CursorFile", "Proportional", "WindowsMoveHandle"} +
                      kSounds + kTip + kClick + kHover + kLoadList,
         Names{"Cursor", "PlayGif", "SelectPic", "Supported", "StartDirectory"} + kControl + kSoundSwitches},
        {okRichText, Names{"Align", "Lines", "Color", "WordWrap", "Alignment", "ScrollBars", "BorderStyle", "BorderWidth", "Sound",
                           "SoundType", "DSound", "DDesign", "SoundOutType", "SoundDownType", "SoundUpType"} +
                         kCursors + kTip + kClick + kHover + kLoadList,
         Names{"DColor", "Font", "ReadOnly", "TabStop", "StartDirectory"} + kControl + kSoundSwitches},
        // Border is the panel's outer bevel, so BevelOuter follows it.
        {okMediaPlayer, Names{"Files", "FileName", "Vessaro", "AutoRewind", "VisibleM", "Border", "BevelOuter"} +
                            kCursors + kTip + kLoadList,
         Names{"Align", "Alignment", "BevelInner", "BevelWidth", "Caption", "CaptionBack", "ClickAction", "ClickFiles", "Close", "Color", "DDesign", "DSound", "Font", "MPlaying", "Mode", "Notify", "Parameter", "StartDirectory", "TabStop", "TrackBarW", "VisibleL", "VisibleTV"} + kControl + kAllSounds + kHover},
        {okBrowser, Names{"Style", "Files", "Caption"},
         Names{"Align", "Alignment", "BevelInner", "BevelOuter", "BevelWidth", "Color", "Cursor", "Font", "TabStop"} + kControl + kTip},
        {okScrollText, Names{"Text.Lines", "Text.Font", "Text.Alignment", "Text.RowPitch", "RepeatCount",
                             "RepeatDelay", "ScrollDelay", "DStep", "Text.HeadSpace", "Text.TailSpace",
                             "Text.WordWrap", "Text.Fade", "Text.FadeHeight", "Text.BackColor", "Text.BackGround",
                             "Text.BackGroundMode", "Text.Quality", "Text.FontEffect", "BackGroundS", "TexturePicS",
                             "TextBack"} +
                           kCursors + kTip + kSounds + kFlags + kClick + kHover + kLoadList,
         Names{"Active", "AutoUpdate", "ScrollStep", "StartDirectory", "Tag", "Text.LabelEffect", "Text.Transparent"} + kSoundSwitches},
        {okAvi, Names{"Files", "Transparent"} + kCursors + kTip,
         Names{"Align", "AutoSize", "Center", "Color", "FileName", "Repetitions", "StartFrame", "StopFrame", "Tag", "Constraints"}},
        {okALabel, kALabel,
         Names{"StartDirectory", "Tag"} + kSoundSwitches},
        {okALinkLabel, kALabel + Names{"HBackGroundS", "HTexturePicS", "HotLink.BackColor", "HotLink.BackGround",
                                       "HotLink.Transparent", "HotLink.UnderLine", "HotLink.BackGroundMode",
                                       "HotLink.FontEffect"},
         Names{"HotLink.Color", "HotLink.Fade", "HotLink.FadeDelay", "HotLink.URL", "StartDirectory", "Tag"} + kSoundSwitches},
        {okEdit, Names{"Text", "Font", "BorderStyle", "Color", "AutoSize", "CharCase", "MaxLength", "PasswordChar",
                       "AccurateText", "RetryTime", "ErrorCaption", "ErrorInformation", "FailedCaption",
                       "FailedInformation"} +
                     kCursors + kTip + kSounds + kFlags + kClick + kHover + kLoadList,
         Names{"StartDirectory", "TOrder", "TabStop"} + kControl + kSoundSwitches},
        {okMemo, Names{"Lines", "Font", "BorderStyle", "Color", "Alignment", "ScrollBars", "TextBack"} + kCursors +
                     kTip + kSounds + kFlags + kClick + kHover + kLoadList,
         Names{"Align", "ReadOnly", "StartDirectory", "TabStop", "WordWrap"} + kControl + kSoundSwitches},
        {okText, Names{"Text.Lines", "Font", "Text.Alignment", "Border", "Text.RowPitch", "Text.WordWrap", "AutoSize",
                       "Text.BackColor", "Text.BackGround", "Text.BackGroundMode", "Text.Transparent", "Text.Quality",
                       "Text.FontEffect", "BackGroundS", "TexturePicS", "TextBack"} +
                     kCursors + kTip + kSounds + kFlags + kClick + kHover + kLoadList,
         Names{"StartDirectory", "Tag", "Text.LabelEffect"} + kSoundSwitches},
        {okRadioButton, kChoice,
         Names{"Alignment", "StartDirectory", "TOrder"} + kControl + kSoundSwitches},
        {okCheckBox, kChoice,
         Names{"Alignment", "StartDirectory", "State", "TOrder", "TabStop"} + kControl + kSoundSwitches},
        {okSlideShow, Names{"PicPath", "ImageStyle", "Style", "StyleName", "Step", "Delay", "BackColor", "Border",
                            "Interval", "Play", "DesignPlay", "Design", "Reverse", "ExactTiming", "VisibleM", "BevelOuter"} +
                          kCursors + kTip + kLoadList,
         Names{"Align", "Alignment", "BackImage", "BackImageStyle", "BevelInner", "BevelWidth", "Caption", "CaptionBack", "ClickAction", "ClickFiles", "Close", "Color", "DDesignSound", "DSound", "Font", "Parameter", "ShowMode", "StartDirectory", "TabStop", "VisibleL", "VisibleP", "VisibleTV"} + kControl + kAllSounds + kHover},
        {okFlash, Names{"Movie", "Loop"},
         Names{"Align", "Alignment", "BevelInner", "BevelOuter", "BevelWidth", "Caption", "Color", "Cursor", "CursorFile", "Font", "TabStop"} + kControl + kTip},
        {okBevel, Names{"Brush", "Pen", "StartColor", "EndColor", "Shape", "FillStyle", "WindowsMoveHandle", "Style",
                        "CursorFile", "DSound", "DDesign", "ClickAction", "ClickFiles", "Close", "StartDirectory",
                        "Parameter"} +
                      kTip + kAllSounds + kHover + kLoadList,
         Names{"Align", "Cursor", "Tag", "Constraints"}},
        {okDropDownList, kList,
         Names{"CaptionBack", "Color", "Cursor", "DColor", "DropDownCount", "Sorted", "Style", "TabStop", "Text"} + kControl},
        {okListBox, kList + Names{"Color", "BorderStyle"},
         Names{"Align", "CaptionBack", "Cursor", "DColor", "Sorted", "Style", "TabStop"} + kControl},
    };
    // For each kind, a fresh object supplies the creation values and a second object, fully
    // changed, is the source. Both are made from the class registered under the kind's class name.
    for (const auto& c : cases) {
        const TObjectKindInfo* info = KindInfo(c.Kind);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->ClassName);
        const TComponentClass& cls = GetClass(info->ClassName);
        TForm page(nullptr), target(nullptr);
        // Owned by the unique_ptr although the page is passed as owner. The page is declared
        // first, so the objects are freed before it.
        auto fresh = std::unique_ptr<TControl>(dynamic_cast<TControl*>(cls.Create(&page)));
        fresh->SetParent(&page);
        auto source = std::unique_ptr<TControl>(dynamic_cast<TControl*>(cls.Create(&page)));
        source->SetParent(&page);
        ChangeEverything(*source, qRgb(10, 20, 30));
        // Snapshots are taken before cloning, so later changes to the source cannot move the
        // expected values.
        const Leaves before = Collect(*fresh), changed = Collect(*source);

        // The clone routine returns an object owned by the target form, positioned at (4, 5).
        std::unique_ptr<TControl> clone(info->Clone(4, 5, *source, target));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->ClassName(), info->ClassName);
        EXPECT_EQ(clone->Owner(), &target);
        clone->SetParent(&target);  // as the clone is named and placed; the source's page can then change
        const Leaves cloned = Collect(*clone);
        for (const auto& [path, value] : changed) {
            // Paths whose value ChangeEverything did not alter cannot tell copied from kept, so
            // they are passed over.
            if (Skipped(path) || value == before.at(path))
                continue;  // placed, named or unchanged settings are checked elsewhere
            // Every stored setting is named, so a setting a routine forgets cannot pass unseen.
            EXPECT_TRUE(Under(path, c.Copied) != Under(path, c.Kept))
                << path << (Under(path, c.Copied) ? " is named in both lists" : " is named in neither list");
            // A copied setting must equal the changed source value; a kept one must equal the
            // fresh object's value.
            const TextValue& expected = Under(path, c.Copied) ? value : before.at(path);
            EXPECT_TRUE(cloned.at(path) == expected)
                << path << (Under(path, c.Copied) ? " should be copied: " : " should keep its creation value: ")
                << Show(cloned.at(path)) << " instead of " << Show(expected);
        }

        // A second, different colour changes the source again, and the source is then freed. Any
        // picture, list or sub-object the clone shared with its source would show up as a changed
        // value here.
        ChangeEverything(*source, qRgb(200, 100, 50));
        source.reset();
        const Leaves after = Collect(*clone);
        for (const auto& [path, value] : cloned)
            EXPECT_TRUE(after.at(path) == value) << path << " changed with the source: " << Show(after.at(path));
    }
}

// Kinds with a window of their own are made hidden; their clones must still show on the page.
TEST_F(Clones, KindsMadeHiddenComeOutShown)
{
    // The kinds whose sources are hidden below before cloning.
    for (TObjectKind kind : {okMediaPlayer, okRichText, okMemo, okSlideShow, okDropDownList, okListBox}) {
        const TObjectKindInfo* info = KindInfo(kind);
        SCOPED_TRACE(info->ClassName);
        TForm page(nullptr), target(nullptr);
        std::unique_ptr<TControl> source(dynamic_cast<TControl*>(GetClass(info->ClassName).Create(&page)));
        source->SetParent(&page);
        // The source is hidden, so a routine that copied visibility would produce a hidden clone.
        source->SetVisible(false);
        std::unique_ptr<TControl> clone(info->Clone(0, 0, *source, target));
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(clone->Visible());
    }
}

// A block stores Style beside a StyleName that may name another transition; choosing a name in
// code sets Style too, so a clone that took the name last would draw another transition.
TEST_F(Clones, ASlideShowKeepsItsOwnStyleBesideItsStyleName)
{
    TForm page(nullptr), target(nullptr);
    TMSlideShow show(&page);
    // The name is set first and Style second, so Style ends at 42 whatever the name's own
    // transition is.
    show.SetStyleName("001-Expand from right");
    show.SetStyle(42);
    std::unique_ptr<TControl> made(CloneSlideShow(0, 0, show, target));
    auto& clone = dynamic_cast<TMSlideShow&>(*made);
    EXPECT_EQ(clone.StyleName(), "001-Expand from right");
    EXPECT_EQ(clone.Style(), 42);
    // The view drawing the show must carry the same Style, not only the stored setting.
    EXPECT_EQ(clone.View().Style(), 42);
}

TEST_F(Clones, RoutinesRefuseSourcesOfAnotherKind)
{
    TForm page(nullptr), target(nullptr);
    TMLabel label(&page);
    // Each clone routine except the label's receives a label and must return null.
    for (const TObjectKindInfo& info : ObjectKindTable()) {
        if (!info.Clone || info.Code == okLabel)
            continue;
        EXPECT_EQ(info.Clone(0, 0, label, target), nullptr) << info.ClassName;
    }
    // No refusing routine may leave a half-made object on the target.
    EXPECT_EQ(target.ComponentCount(), 0);
}

TEST_F(Clones, ACloneIsPlacedAtTheGivenPointWithItsSourcesSize)
{
    TForm page(nullptr), target(nullptr);
    TMImage image(&page);
    image.SetParent(&page);
    // Placed at (30, 40) and sized 123 x 45 on its own page.
    image.SetBounds(30, 40, 123, 45);
    std::unique_ptr<TControl> clone(CloneImage(7, 9, image, target));
    // Position comes from the arguments and size from the source: (7, 9) with 123 x 45.
    EXPECT_EQ(QRect(clone->Left(), clone->Top(), clone->Width(), clone->Height()), QRect(7, 9, 123, 45));
    // Made on its owner at once: moving it there afterwards would walk the window's focus chain.
    EXPECT_EQ(clone->Parent(), &target);
}

class CloneOfKind : public Clones {
protected:
    // Before the fixture's forms are made.
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override
    {
        Clones::SetUp();
        // The site offers one page, flagged true, under the page name "Main".
        site.Pages = {{true, &page}};
        site.PageName = "Main";
        // The source label lives on its own form, named Label1, with a display name that differs
        // from its name. This lets the tests see whether the clone's display name is replaced.
        label = new TMLabel(&source);
        label->SetName("Label1");
        label->SetParent(&source);
        label->CommentName = "Welcome";
    }

    TForm page{nullptr};
    TForm source{nullptr};
    FakeDesignSite site;
    TMLabel* label = nullptr;
};

TEST_F(CloneOfKind, PastingGivesANewNameThatIsAlsoTheDisplayName)
{
    // A Label1 already on the target page forces the pasted clone to take the next free name.
    auto* existing = new TMLabel(&page);
    existing->SetName("Label1");
    existing->SetParent(&page);
    // The true argument is the pasting mode, which renames the clone and adds a selector entry for
    // it.
    std::unique_ptr<TControl> clone(CloneObjectOfKind(site, 16, 24, label, true, page, okLabel));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Label2");
    EXPECT_EQ(dynamic_cast<TMLabel&>(*clone).CommentName, "Label2");
    EXPECT_EQ(clone->Parent(), &page);
    EXPECT_EQ(clone->Owner(), &page);
    EXPECT_EQ(site.Items, std::vector<AnsiString>{ObjectSelectorEntry("Label2", "Label", "Label2", "TMLabel")});
    EXPECT_EQ(label->CommentName, "Welcome");  // the source is never changed
}

TEST_F(CloneOfKind, CopyingKeepsTheNameAndAddsNoSelectorEntry)
{
    TForm clipboard(nullptr);
    // With false the clone keeps the source's name, and the clipboard form is both its owner and
    // its parent.
    std::unique_ptr<TControl> clone(CloneObjectOfKind(site, 3, 4, label, false, clipboard, okLabel));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Label1");
    EXPECT_EQ(dynamic_cast<TMLabel&>(*clone).CommentName, "Label1");
    EXPECT_EQ(clone->Parent(), &clipboard);
    EXPECT_TRUE(site.Items.empty());
}

TEST_F(CloneOfKind, ATakenNameFailsAndLeavesNoCloneBehind)
{
    TForm target(nullptr);
    (new TMButton(&target))->SetName("label1");  // names compare without regard to case
    try {
        CloneObjectOfKind(site, 0, 0, label, false, target, okLabel);
        FAIL() << "no error";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message, "A component named Label1 already exists");
    }
    // The failed clone must be gone: only the pre-existing button remains, and no control was
    // added.
    EXPECT_EQ(target.ComponentCount(), 1);
    EXPECT_EQ(target.ControlCount(), 0);
}

TEST_F(CloneOfKind, NoSourceOrNoKindGivesNothing)
{
    const struct {
        const char* Case;
        const TControl* Source;
        int Kind;
    } cases[] = {
        {"no source", nullptr, okLabel}, {"okNone", label, okNone}, {"unused code", label, 10},
        {"page picture", label, okPageImage}, {"beyond the codes", label, 24},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CloneObjectOfKind(site, 0, 0, c.Source, true, page, TObjectKind(c.Kind)), nullptr) << c.Case;
        EXPECT_EQ(page.ComponentCount(), 0) << c.Case;
        EXPECT_TRUE(site.Items.empty()) << c.Case;
    }
}

TEST_F(CloneOfKind, ASourceOfAnotherKindIsAnInvalidCast)
{
    // A label passed as a button fails with EInvalidCast rather than returning null, and it also
    // leaves nothing on the page or in the selector.
    EXPECT_THROW(CloneObjectOfKind(site, 0, 0, label, true, page, okButton), EInvalidCast);
    EXPECT_EQ(page.ComponentCount(), 0);
    EXPECT_TRUE(site.Items.empty());
}

TEST_F(Clones, ButtonsComeOutNormalAndInputsOneTabFurther)
{
    TForm page(nullptr), target(nullptr);
    TMButton ok(&page);
    ok.ButtomType = "Ok";
    // An "Ok" button is cloned as a "Normal" one.
    std::unique_ptr<TControl> button(CloneButton(0, 0, ok, target));
    EXPECT_EQ(dynamic_cast<TMButton&>(*button).ButtomType, "Normal");

    auto* first = new TMEdit(&page);
    first->SetParent(&page);
    auto* edit = new TMEdit(&page);
    edit->SetParent(&page);
    // The input order is set to 5 and the secret text is set so that the test can see which of the
    // two the clone takes.
    edit->SetTOrder(5);
    edit->AccurateText = "Secret";
    ASSERT_EQ(edit->TabOrder(), 1);  // its place among its page's controls
    // The clone is made on its owner, after the owner's own inputs (the button's clone and this).
    (new TMEdit(&target))->SetParent(&target);
    std::unique_ptr<TControl> clone(CloneEdit(0, 0, *edit, target));
    auto& e = dynamic_cast<TMEdit&>(*clone);
    EXPECT_EQ(e.AccurateText, "Secret");
    // The input order is not copied: the clone keeps the 0 its constructor gave it.
    EXPECT_EQ(e.TOrder(), 0);  // the constructor's
    EXPECT_EQ(e.TabOrder(), 2);
}

TEST_F(Clones, ListsKeepEveryItemFieldByField)
{
    TForm page(nullptr), target(nullptr);
    FakeDesignSite site;
    // The generic lambda runs the same checks on a list box and a drop-down list. Each gets three
    // items whose fields all differ by index, and item 1 is selected.
    auto check = [&](auto& list) {
        list.SetParent(&page);
        for (int i = 0; i < 3; ++i) {
            auto* item = list.ImageItems.Add();
            item->Caption = "Entry " + std::to_string(i);
            item->ClickAction = "Open File";
            item->Files = "\\docs\\" + std::to_string(i) + ".txt";
            item->Parameter = "-p" + std::to_string(i);
            TBitmap bitmap;
            bitmap.SetImage(Solid(qRgb(i * 50, 0, 0)));
            item->Picture.Assign(bitmap);
            item->Close = i == 1;
            item->ObjectLoadFile.Add("Photo=\\a" + std::to_string(i) + ".jpg");
            item->Font.Name = "Courier New";
            item->Tag = 9;
        }
        // Rebuilds the visible Items from ImageItems so that their lines can be compared after
        // cloning.
        list.SyncItemsWithImageItems();
        list.SetItemIndex(1);
        // Cloned as a copy, not a paste, through the kind found from the object itself.
        std::unique_ptr<TControl> made(CloneObjectOfKind(site, 0, 0, &list, false, target, ObjectKindOf(&list)));
        // Casts to the list's own type, which the lambda deduces from its argument.
        auto& clone = dynamic_cast<std::remove_reference_t<decltype(list)>&>(*made);
        ASSERT_EQ(clone.ImageItems.Count(), 3);
        EXPECT_EQ(clone.Items().Lines, list.Items().Lines);
        EXPECT_EQ(clone.ItemIndex(), 1);
        EXPECT_TRUE(clone.Visible());
        for (int i = 0; i < 3; ++i) {
            const auto& from = *list.ImageItems.GetItem(i);
            const auto& to = *clone.ImageItems.GetItem(i);
            EXPECT_EQ(to.Caption, from.Caption);
            EXPECT_EQ(to.ClickAction, from.ClickAction);
            EXPECT_EQ(to.Files, from.Files);
            EXPECT_EQ(to.Parameter, from.Parameter);
            EXPECT_EQ(to.Close, from.Close);
            EXPECT_EQ(to.ObjectLoadFile.Lines, from.ObjectLoadFile.Lines);
            EXPECT_EQ(to.Font, from.Font);
            EXPECT_EQ(to.Tag, 0);  // not copied
            ASSERT_NE(to.Picture.Graphic(), nullptr);
            // A distinct graphic object with the same first pixel shows that the picture was
            // copied, not shared.
            EXPECT_NE(to.Picture.Graphic(), from.Picture.Graphic());
            EXPECT_EQ(to.Picture.Graphic()->Image().pixel(0, 0), from.Picture.Graphic()->Image().pixel(0, 0));
        }
        // The clone is freed before the lambda returns, ahead of the list it was cloned from.
        made.reset();
    };
    TMListBox listBox(&page);
    listBox.SetName("ListBox1");
    check(listBox);
    TMDropDownList dropDown(&page);
    dropDown.SetName("DropDownList1");
    check(dropDown);
}

TEST_F(Clones, RichTextKeepsItsFormattedDocument)
{
    TForm page(nullptr), target(nullptr);
    TMRichTextBox rich(&page);
    // The document holds a font table and bold text, so a copy through plain lines alone would
    // lose formatting.
    rich.SetDataString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 plain \\b bold\\b0 end\\par}");
    TMemoryStream before;
    // The source's saved lines are the reference bytes for both the clone's saved lines and its
    // DataString.
    rich.SaveLinesToStream(before);
    std::unique_ptr<TControl> made(CloneRichText(0, 0, rich, target));
    auto& clone = dynamic_cast<TMRichTextBox&>(*made);
    TMemoryStream after;
    clone.SaveLinesToStream(after);
    EXPECT_EQ(after.Bytes(), before.Bytes());
    EXPECT_EQ(clone.DataString(), before.Bytes());
    EXPECT_EQ(clone.Lines().Lines, rich.Lines().Lines);
    EXPECT_TRUE(clone.Visible());
}

}  // namespace
