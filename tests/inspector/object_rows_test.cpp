/*
 * Checks how an object's rows are filled for each kind: that every row reads a published property,
 * the counts and order of rows, the texts values show as, which list rows take typed text, copied
 * pick lists, the kept selection and a class of no kind. The fixture makes objects through the
 * class registry on one form. It fills rows_ with ShowObjectRows and a context pointing at page_.
 * Keys and Value then read the rows back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "inspector/ObjectRowTable.h"
#include "inspector/PropertyRows.h"
#include "inspector/RowValues.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyEdit.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "classlib/StdMemo.h"
#include "tests/support/TestApp.h"

namespace {

// A design page with one object of the class, made as the class registry makes it.
class ObjectRowsTest : public ::testing::Test {
protected:
    TComponent& Make(const AnsiString& className)
    {
        const TComponentClass* cls = FindClass(className);
        EXPECT_NE(cls, nullptr) << className;
        return *cls->Create(&form_);
    }

    std::vector<AnsiString> Keys() const
    {
        std::vector<AnsiString> keys;
        for (const TInspectorRow& row : rows_.Rows())
            keys.push_back(row.Key);
        return keys;
    }

    AnsiString Value(const AnsiString& key) const
    {
        const TInspectorRow* row = rows_.Find(key);
        // "<absent>" tells a missing row apart from a row whose value is empty.
        return row ? row->Value : "<absent>";
    }

    void Show(TComponent& object) { ShowObjectRows(rows_, object, object.ClassName(), context_); }

    // Members are built in declaration order, so the application exists before form_ is made.
    QApplication& app_ = TestAppWithObjects();  // before any widget
    TForm form_{nullptr};
    A_CForm page_;
    // Only the page is given; the other two context members stay null.
    TActionRowContext context_{&page_, nullptr, nullptr};
    TValueListRows rows_;
};

TEST_F(ObjectRowsTest, EveryRowOfEveryKindReadsAPropertyTheKindPublishes)
{
    // A misspelt path would show an empty value and, in the appliers, write nowhere.
    for (const TObjectClassRows& kind : ObjectRowTable()) {
        SCOPED_TRACE(kind.ClassName);
        TComponent& object = Make(kind.ClassName);
        for (const TObjectRowSpec& spec : kind.Rows)
            EXPECT_NE(PropertyAtPath(object, spec.Path).Info, nullptr) << spec.Key << " at " << spec.Path;
        // Kinds with actions also need the action properties their action rows write, including
        // the kind's own files path.
        if (kind.Actions) {
            for (const char* path : {"ClickAction", kind.FilesPath, "Close", "ObjectLoadFile"})
                EXPECT_NE(PropertyAtPath(object, path).Info, nullptr) << path;
        }
    }
}

TEST_F(ObjectRowsTest, EachKindListsItsRowsAndANewObjectsActionAddsTwoMore)
{
    // Each entry gives a class, its row count without action rows, and whether it has action rows.
    const struct {
        const char* cls;
        int rows;  // without the action rows
        bool actions;
    } kinds[] = {
        {"TMLabel", 28, true},       {"TMALabel", 49, true},      {"TMALinkLabel", 77, true},
        {"TMImageButton", 32, true}, {"TMImage", 22, true},       {"TMRichTextBox", 23, true},
        {"TMButton", 23, true},      {"TMMemo", 23, true},        {"TMEdit", 31, true},
        {"TMCheckBox", 26, true},    {"TMRadioButton", 26, true}, {"TMText", 49, true},
        {"TMScrollText", 53, true},  {"TMAvi", 12, false},        {"TMSlideShow", 29, true},
        {"TMMediaPlayer", 21, true}, {"TMPFlash", 7, false},      {"TMBevel", 24, true},
        {"TMListBox", 26, false},    {"TMDropDownList", 26, false},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.cls);
        Show(Make(kind.cls));
        // A new object's click action is "None": the action row, "File" and "Close".
        ASSERT_EQ(rows_.Count(), kind.rows + (kind.actions ? 3 : 0));
        EXPECT_EQ(rows_.Rows()[0].Key, "Name");
        // Left, Top, Height and Width are the last four rows before any action rows. For TMAvi
        // with 12 rows, Left is at index 8.
        const int position = kind.rows - 4;
        EXPECT_EQ(rows_.Rows()[position].Key, "Left");
        EXPECT_EQ(rows_.Rows()[position + 1].Key, "Top");
        EXPECT_EQ(rows_.Rows()[position + 2].Key, "Height");
        EXPECT_EQ(rows_.Rows()[position + 3].Key, "Width");
        if (kind.actions) {
            // The action row follows directly at index rows, since Rows() counts from 0.
            EXPECT_EQ(rows_.Rows()[kind.rows].Key, "Click Action");
            EXPECT_EQ(rows_.Rows()[kind.rows].Value, "None");
        }
    }
}

TEST_F(ObjectRowsTest, AviAndWebViewRowsComeInTheirOrder)
{
    // The AVI object has no action rows: its list ends with the four position rows.
    Show(Make("TMAvi"));
    EXPECT_EQ(Keys(), (std::vector<AnsiString>{"Name", "Avi File", "AutoSize", "Center", "Transparent", "Cursor", "Hint",
                                               "ShowHint", "Left", "Top", "Height", "Width"}));

    // The web view's third row is named by its Style, compared exactly.
    const struct {
        const char* style;
        const char* third;  // nullptr: no third row
        TEditTerm term;
    } styles[] = {{"WebSite", "WebSite", TEditTerm::Plain},
                  {"File", "File", TEditTerm::TypedButton},
                  {"Folder", "Folder", TEditTerm::TypedButton},
                  {"website", nullptr, TEditTerm::Plain}};
    for (const auto& s : styles) {
        SCOPED_TRACE(s.style);
        auto& web = static_cast<TMPHtml&>(Make("TMPHtml"));
        web.Style = s.style;
        // The files path is the value of whichever third row appears.
        web.Files = "\\pages\\index.htm";
        Show(web);
        std::vector<AnsiString> expected = {"Name", "Browser Style"};
        if (s.third)
            expected.push_back(s.third);
        for (const char* key : {"Left", "Top", "Height", "Width"})
            expected.push_back(key);
        EXPECT_EQ(Keys(), expected);
        if (s.third) {
            EXPECT_EQ(Value(s.third), "\\pages\\index.htm");
            EXPECT_EQ(rows_.Find(s.third)->Term, s.term);
        }
    }
}

TEST_F(ObjectRowsTest, ValuesShowAsTheirTexts)
{
    auto& label = static_cast<TMLabel&>(Make("TMLabel"));
    // A comment of only blanks and tabs reads as "[None]".
    label.CommentText = "  \t ";
    label.FontOutColor = clWhite;
    // clWhite shows by its name, while a colour without a name shows as "$" and eight hex digits,
    // as "$00123456".
    label.FontInColor = TColor(0x00123456);
    label.FontOut.Name = "Liberation Serif";
    label.SetAlignment(taCenter);
    Show(label);
    EXPECT_EQ(Value("CommentText"), "[None]");
    EXPECT_EQ(Value("FontBackColor"), "clWhite");
    EXPECT_EQ(Value("HotFontBackColor"), "$00123456");
    EXPECT_EQ(Value("Font"), "Liberation Serif");
    EXPECT_EQ(Value("Alignment"), "Center");
    EXPECT_EQ(Value("Layout"), "Top");
    EXPECT_EQ(Value("MouseEnterSoundType"), "None");
    label.CommentText = "x";
    Show(label);
    // Any comment that is not blank reads as "[Text]".
    EXPECT_EQ(Value("CommentText"), "[Text]");

    auto& picture = static_cast<TMImage&>(Make("TMImage"));
    Show(picture);
    EXPECT_EQ(Value("NormalImage"), "[None]");
    TBitmap bitmap;
    bitmap.SetImage(QImage(4, 4, QImage::Format_RGB32));
    picture.Picture().SetGraphic(&bitmap);
    Show(picture);
    // A set picture shows its graphic class in brackets.
    EXPECT_EQ(Value("NormalImage"), "[TBitmap]");

    auto& list = static_cast<TMListBox&>(Make("TMListBox"));
    Show(list);
    EXPECT_EQ(Value("Items"), "[None]");
    TStringList one;
    one.Add("first");
    list.SetItems(one);
    Show(list);
    // A list with any item reads "[Setting]".
    EXPECT_EQ(Value("Items"), "[Setting]");

    // A memo's and a rich text's lines live in the control, not in the published list.
    TStringList text;
    // A single blank line counts as no text for both classes.
    text.Add("  ");
    for (const char* cls : {"TMMemo", "TMRichTextBox"}) {
        auto& memo = static_cast<TCustomMemo&>(Make(cls));
        memo.SetLines(text);
        Show(memo);
        EXPECT_EQ(Value("Text"), "[None]") << cls;
    }
    text.Add("words");
    auto& memo = static_cast<TCustomMemo&>(Make("TMMemo"));
    memo.SetLines(text);
    Show(memo);
    EXPECT_EQ(Value("Text"), "[Text]");
    auto& rich = static_cast<TCustomMemo&>(Make("TMRichTextBox"));
    rich.SetLines(text);
    Show(rich);
    // The same lines read "[RichText]" in a rich text box but "[Text]" in a memo.
    EXPECT_EQ(Value("Text"), "[RichText]");

    auto& link = static_cast<TMALinkLabel&>(Make("TMALinkLabel"));
    // 4000000000 is above the signed 32-bit maximum of 2147483647 and must still show as written.
    link.HotLink().FadeDelay = 4000000000u;
    Show(link);
    EXPECT_EQ(Value("Hot_FadeDelay"), "4000000000");

    auto& edit = static_cast<TMEdit&>(Make("TMEdit"));
    Show(edit);
    // An edit with no password character shows an empty value.
    EXPECT_EQ(Value("PasswordChar"), "");
    edit.SetPasswordChar('*');
    Show(edit);
    EXPECT_EQ(Value("PasswordChar"), "*");
}

TEST_F(ObjectRowsTest, OnlyTheNamedListRowsTakeTypedText)
{
    // Class and key pairs of list rows that, beyond the viewer and ObjectName rows, take typed
    // text.
    const std::set<std::pair<std::string, std::string>> typed = {
        {"TMMediaPlayer", "Vessaro"}, {"TMMediaPlayer", "AutoRewind"}, {"TMPFlash", "Loop"}};
    for (const TObjectClassRows& kind : ObjectRowTable()) {
        Show(Make(kind.ClassName));
        for (const TInspectorRow& row : rows_.Rows()) {
            // Only rows whose term gives a pick list style are checked.
            if (EditStyleOf(row.Term) != TEditStyle::PickList)
                continue;
            const bool viewer = row.Key == "CommentViewer" || row.Key == "GraphicCommentViewer";
            const bool mediaTarget = row.Key == "ObjectName";
            const bool expectTyped = viewer || mediaTarget || typed.count({kind.ClassName, row.Key}) > 0;
            EXPECT_EQ(row.ReadOnly, !expectTyped) << kind.ClassName << " " << row.Key;
        }
    }
}

TEST_F(ObjectRowsTest, ViewerListsAreCopiedWhenTheRowsAreFilled)
{
    page_.TextViewerNames = std::make_unique<TStringList>();
    page_.PictureNames = std::make_unique<TStringList>();
    page_.TextViewerNames->Add("Memo1");
    page_.PictureNames->Add("Image1");
    TComponent& label = Make("TMLabel");
    Show(label);
    // Memo2 is added after the fill, and the row's list does not show it until the rows are filled
    // again.
    page_.TextViewerNames->Add("Memo2");
    EXPECT_EQ(rows_.Find("CommentViewer")->PickList, std::vector<AnsiString>{"Memo1"});
    EXPECT_EQ(rows_.Find("GraphicCommentViewer")->PickList, std::vector<AnsiString>{"Image1"});
    Show(label);
    EXPECT_EQ(rows_.Find("CommentViewer")->PickList, (std::vector<AnsiString>{"Memo1", "Memo2"}));
}

TEST_F(ObjectRowsTest, TheSelectionStaysUnlessTheRowsEndAboveIt)
{
    TComponent& link = Make("TMALinkLabel");
    TComponent& avi = Make("TMAvi");
    Show(link);
    // The link label has more rows than the AVI object's 12, and row 10 is within those 12.
    rows_.SetSelection({1, 10, 1, 10});
    Show(avi);
    EXPECT_EQ(rows_.Selection(), (TGridRect{1, 10, 1, 10}));

    Show(link);
    rows_.SetSelection({1, 60, 1, 60});
    Show(avi);
    // Row 60 lies past the AVI object's 12 rows, so the selection becomes its last two rows, 11 to
    // 12.
    EXPECT_EQ(rows_.Selection(), (TGridRect{1, 11, 1, 12}));
}

TEST_F(ObjectRowsTest, AClassOfNoKindLeavesTheGridEmptyAndClosesTheUpdate)
{
    TComponent& label = Make("TMLabel");
    Show(label);
    int changes = 0;
    rows_.OnChanged = [&] { ++changes; };
    // "TLabel" has no entry in the row table, so no rows are made.
    ShowObjectRows(rows_, label, "TLabel", context_);
    EXPECT_EQ(rows_.Count(), 0);
    EXPECT_EQ(changes, 1);  // one notice, at the end of the update
    rows_.SetValue(0, "ignored");
    rows_.Add("Key", "Value");
    // The count reaching 2 after further changes shows notices flow again, so the update was
    // closed.
    EXPECT_EQ(changes, 2);  // no update left open
}

}  // namespace
