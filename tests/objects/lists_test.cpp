// The list and drop-down list objects: their stored form with the item collection, the item
// classes of the two units, keeping the entry texts in step with the items, how an entry is
// painted (picture column, text offset, fonts), entries without items and clicks without a
// selection, the user's clicks, and screenshots of a list with pictures and of the closed box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <functional>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyDropDownList.h"
#include "objects/MyListBox.h"
#include "tests/support/TestApp.h"

namespace {

// The component classes are registered once for the suite, so TextToComponent can make both list
// classes from the class name in a block.
class ListsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        if (TAllComponentClass.empty())
            InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }
};

// Concatenates the parts in the order given.
std::vector<AnsiString> Concat(std::initializer_list<std::vector<AnsiString>> parts)
{
    std::vector<AnsiString> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The list blocks written here have no ClickAction, Close or WindowsMoveHandle lines; click
// settings appear on each item instead.
const std::vector<AnsiString> kSoundLines = {
    "  Sound = False",     "  SoundType = 'None'",     "  SoundOut = False", "  SoundOutType = 'None'",
    "  SoundDown = False", "  SoundDownType = 'None'", "  SoundUp = False",  "  SoundUpType = 'None'"};
const std::vector<AnsiString> kFlags = {"  DSound = True", "  DDesign = True", "  DColor = clBlack"};

// Splits the text into lines, takes out the lines that RemoveEventLines removes, and joins the
// rest with CRLF after every line, the last included, before reading the object back.
std::unique_ptr<TComponent> ReadBackList(const AnsiString& text)
{
    std::vector<AnsiString> lines = BlockLines(text);
    RemoveEventLines(lines);
    AnsiString joined;
    for (const auto& line : lines)
        joined += line + "\r\n";
    return std::unique_ptr<TComponent>(TextToComponent(joined));
}

// Puts a size by size square of one colour into the picture through a bitmap, and returns the same
// picture.
TPicture& Solid(TPicture& picture, QRgb color, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    TBitmap bitmap;
    bitmap.SetImage(image);
    picture.SetGraphic(&bitmap);
    return picture;
}

// Builds a string list holding the given lines in order.
TStrings Lines(std::initializer_list<AnsiString> lines)
{
    TStrings s;
    for (const auto& l : lines)
        s.Add(l);
    return s;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos)
{
    // The left button is the one that changes state; it is held for a press and no longer held
    // once released, as Qt reports a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, held, Qt::NoModifier);
    // sendEvent delivers the event at once, so its effect can be checked on the next line.
    QCoreApplication::sendEvent(w, &e);
}

// ---------------------------------------------------------------- stored form

TEST_F(ListsTest, NewListsOfBothKindsWriteTheirCreationValuesAndReadBackTheSame)
{
    struct Case {
        const char* Name;
        std::function<TComponent*()> Create;
        std::vector<AnsiString> Expected;
    };
    // A new list of either kind has no name, so its block opens with the class alone; it is
    // hidden, owner-drawn with 16-pixel entries, and writes an empty item collection as <>. Only
    // the list box writes ItemIndex, at -1.
    const std::vector<Case> cases = {
        {"TMListBox", [] { return new TMListBox(nullptr); },
         Concat({{"object TMListBox", "  Left = 0", "  Top = 0", "  Width = 121", "  Height = 97",
                  "  Style = lbOwnerDrawFixed", "  ItemHeight = 16", "  TabOrder = 0", "  Visible = False"},
                 kSoundLines,
                 kFlags,
                 {"  ImageItems = <>", "  AllFont = True", "  Distance = True", "  ItemIndex = -1", "end"}})},
        {"TMDropDownList", [] { return new TMDropDownList(nullptr); },
         Concat({{"object TMDropDownList", "  Left = 0", "  Top = 0", "  Width = 145", "  Height = 22",
                  "  Style = csOwnerDrawFixed", "  ItemHeight = 16", "  TabOrder = 0", "  Visible = False"},
                 kSoundLines,
                 kFlags,
                 {"  ImageItems = <>", "  AllFont = True", "  Distance = True", "end"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TComponent> object(c.Create());
        const AnsiString text = ComponentToText(*object);
        EXPECT_EQ(BlockLines(text), c.Expected);
        auto read = ReadBackList(text);
        // The block's class name decides which class is read.
        EXPECT_EQ(read->ClassName(), c.Name);
        // Read back and written again, the text must not change.
        EXPECT_EQ(ComponentToText(*read), text);
        // Left out of a block, the hidden state comes back as made.
        auto bare = ReadBackList(AnsiString("object L1: ") + c.Name + "\r\nend\r\n");
        EXPECT_FALSE(static_cast<TControl*>(bare.get())->Visible());
    }
}

// Lists are made hidden and owner-drawn, against the class library's declared defaults; set back
// to those defaults they must still come back as they were, not as made.
TEST_F(ListsTest, ListsSetBackToTheClassLibraryDefaultsComeBackSo)
{
    TMListBox list(nullptr);
    list.SetVisible(true);
    list.SetStyle(lbStandard);
    auto readList = ReadBackList(ComponentToText(list));
    auto* listBack = dynamic_cast<TMListBox*>(readList.get());
    ASSERT_NE(listBack, nullptr);
    EXPECT_TRUE(listBack->Visible());
    EXPECT_EQ(listBack->Style(), lbStandard);

    TMDropDownList box(nullptr);
    box.SetVisible(true);
    box.SetStyle(csDropDown);
    auto readBox = ReadBackList(ComponentToText(box));
    auto* boxBack = dynamic_cast<TMDropDownList*>(readBox.get());
    ASSERT_NE(boxBack, nullptr);
    EXPECT_TRUE(boxBack->Visible());
    EXPECT_EQ(boxBack->Style(), csDropDown);
}

// Fills a list of either kind with two items and changed settings.
template <class List>
void FillList(List& list)
{
    // The name gives the block its List1 header; every other value set below differs from the
    // creation value, so each must be written.
    list.SetName("List1");
    list.SetVisible(true);  // shown by the designer: must come back shown
    list.SetBounds(10, 20, 150, 90);
    list.SoundType = "Sound2";
    list.SoundUp = true;
    list.CaptionBack = "back";
    list.CommentText = "Choose";
    list.CommentViewer = "Label1";
    list.DSound = false;
    list.DColor = clRed;
    list.CursorFile = "\\hand.cur";
    list.CommentName = "Fruit";
    list.SetHint("Pick one");
    list.SetShowHint(true);
    list.PageName = "Main";
    list.ImageHeight = 18;
    list.ImageWidth = 20;
    list.AllFont = false;
    list.Distance = false;
    // This is 24 against the 16 of a new list; the drop-down list read back later has a height of
    // 30.
    list.SetItemHeight(24);
    // Add returns the new item, which is then filled in place.
    auto* apple = list.ImageItems.Add();
    apple->Tag = 7;
    apple->Caption = "Apple";
    // An 8 x 8 red picture, which the list box writes as Picture.Data.
    Solid(apple->Picture, qRgb(255, 0, 0), 8);
    apple->ClickAction = "Open File";
    apple->Files = "\\docs\\apple.txt";
    apple->Parameter = "-p";
    apple->Close = true;
    apple->ObjectLoadFile.Add("Text1=\\apple.txt");
    apple->Font.Name = "Arial";
    apple->Font.Height = -20;
    apple->Font.Color = clRed;
    // The second item sets only its caption, so its part of the block holds just Caption and the
    // ClickAction 'None' it starts with.
    list.ImageItems.Add()->Caption = "Pear";
    // Entries are made from the item captions, Apple and Pear, so the list has two entries when
    // index 1 is selected.
    list.SyncItemsWithImageItems();
    // Index 1 selects Pear, so ItemIndex = 1 must be written.
    list.SetItemIndex(1);
}

template <class List>
void ExpectSameItems(const List& a, const List& b)
{
    // The counts must agree before the loop indexes both collections.
    ASSERT_EQ(a.ImageItems.Count(), b.ImageItems.Count());
    for (int i = 0; i < a.ImageItems.Count(); ++i) {
        SCOPED_TRACE(i);
        const auto* x = a.ImageItems.GetItem(i);
        const auto* y = b.ImageItems.GetItem(i);
        EXPECT_EQ(x->Tag, y->Tag);
        EXPECT_EQ(x->Caption, y->Caption);
        // Pictures are compared by their stored data.
        EXPECT_EQ(x->Picture.Data(), y->Picture.Data());
        EXPECT_EQ(x->ClickAction, y->ClickAction);
        EXPECT_EQ(x->Files, y->Files);
        EXPECT_EQ(x->Parameter, y->Parameter);
        EXPECT_EQ(x->Close, y->Close);
        // Load lists are compared line by line.
        EXPECT_EQ(x->ObjectLoadFile.Lines, y->ObjectLoadFile.Lines);
        EXPECT_TRUE(x->Font == y->Font);
    }
}

TEST_F(ListsTest, ListsWithItemsAndChangedSettingsSurviveWriteAndRead)
{
    // Each line must appear somewhere in the text, in any order; item lines are indented six
    // spaces. Only Height and Name of Apple's font are looked for.
    const std::vector<AnsiString> common = {"  Visible = True",
                                            "  SoundType = 'Sound2'",
                                            "  SoundUp = True",
                                            "  CaptionBack = 'back'",
                                            "  CommentText = 'Choose'",
                                            "  DSound = False",
                                            "  DColor = clRed",
                                            "  CursorFile = '\\hand.cur'",
                                            "  CommentName = 'Fruit'",
                                            "  Hint = 'Pick one'",
                                            "  ShowHint = True",
                                            "  PageName = 'Main'",
                                            "  ImageHeight = 18",
                                            "  ImageWidth = 20",
                                            "  ItemHeight = 24",
                                            "  AllFont = False",
                                            "  Distance = False",
                                            "  ImageItems = <",
                                            "      Tag = 7",
                                            "      Caption = 'Apple'",
                                            "      ClickAction = 'Open File'",
                                            "      Files = '\\docs\\apple.txt'",
                                            "      Parameter = '-p'",
                                            "      Close = True",
                                            "      Font.Height = -20",
                                            "      Font.Name = 'Arial'",
                                            "      Caption = 'Pear'",
                                            "      ClickAction = 'None'"};
    {
        SCOPED_TRACE("list box");
        TMListBox list(nullptr);
        FillList(list);
        const AnsiString text = ComponentToText(list);
        for (const AnsiString& line : common)
            EXPECT_NE(text.find(line + "\r\n"), AnsiString::npos) << line;
        EXPECT_NE(text.find("  ItemIndex = 1\r\n"), AnsiString::npos);
        // Only the start of Apple's picture data is looked for in the text; the data itself is
        // compared after reading, through ExpectSameItems.
        EXPECT_NE(text.find("      Picture.Data = {"), AnsiString::npos);
        auto read = ReadBackList(text);
        auto* back = dynamic_cast<TMListBox*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(ComponentToText(*back), text);
        ExpectSameItems(list, *back);
        // The entries come back rebuilt from the captions of the items read.
        EXPECT_EQ(back->Items().Lines, (std::vector<AnsiString>{"Apple", "Pear"}));
        EXPECT_EQ(back->ItemIndex(), 1);
        EXPECT_TRUE(back->Visible());
    }
    {
        SCOPED_TRACE("drop-down list");
        TMDropDownList list(nullptr);
        FillList(list);
        const AnsiString text = ComponentToText(list);
        for (const AnsiString& line : common)
            EXPECT_NE(text.find(line + "\r\n"), AnsiString::npos) << line;
        EXPECT_NE(text.find("  ItemIndex = 1\r\n"), AnsiString::npos);
        auto read = ReadBackList(text);
        auto* back = dynamic_cast<TMDropDownList*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(ComponentToText(*back), text);
        ExpectSameItems(list, *back);
        // Stored before the entries, the index waits for them.
        EXPECT_EQ(back->ItemIndex(), 1);
        EXPECT_EQ(back->Height(), 30);  // the face follows the entry height
    }
}

// ---------------------------------------------------------------- items

TEST_F(ListsTest, AssigningACollectionGivesAsManyItemsWithCreationValues)
{
    TMListBox source(nullptr);
    auto* first = source.ImageItems.Add();
    first->Caption = "One";
    first->ClickAction = "Exit";
    source.ImageItems.Add()->Caption = "Two";
    TMListBox copy(nullptr);
    // SetImageItems copies only the count: each new item has its creation values, an empty caption
    // and ClickAction 'None', whatever the source items held.
    copy.SetImageItems(source.ImageItems);
    ASSERT_EQ(copy.ImageItems.Count(), 2);
    EXPECT_EQ(copy.ImageItems.GetItem(0)->Caption, "");
    EXPECT_EQ(copy.ImageItems.GetItem(0)->ClickAction, "None");

    // An item of the same unit leaves the item unchanged; one of the other unit cannot be assigned.
    auto* target = copy.ImageItems.GetItem(1);
    target->Caption = "Kept";
    target->Assign(*first);
    EXPECT_EQ(target->Caption, "Kept");
    TMDropDownList other(nullptr);
    // An item from the drop-down list's collection cannot be assigned to a list box item and
    // throws EConvertError.
    EXPECT_THROW(target->Assign(*other.ImageItems.Add()), EConvertError);
    // Index 2 is past the two items and throws EListError rather than giving null.
    EXPECT_THROW(copy.ImageItems.GetItem(2), EListError);
}

TEST_F(ListsTest, SynchronisingMakesOneEntryTextPerItemFromItsCaption)
{
    struct Case {
        const char* Name;
        TStrings Before;
    };
    // Five texts, one text, and three texts that differ only in case all end up as the three
    // captions A, B, C.
    const std::vector<Case> cases = {
        {"more texts than items", Lines({"a", "b", "c", "d", "e"})},
        {"fewer texts than items", Lines({"x"})},
        {"as many", Lines({"A", "b", "C"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMListBox list(nullptr);
        TMDropDownList box(nullptr);
        // Each list gets three items with the captions A, B and C.
        for (const char* caption : {"A", "B", "C"}) {
            list.ImageItems.Add()->Caption = caption;
            box.ImageItems.Add()->Caption = caption;
        }
        // The entry texts set here disagree with the captions, and synchronising must replace
        // them.
        list.SetItems(c.Before);
        box.SetItems(c.Before);
        list.SyncItemsWithImageItems();
        box.SyncItemsWithImageItems();
        EXPECT_EQ(list.Items().Lines, (std::vector<AnsiString>{"A", "B", "C"}));
        EXPECT_EQ(box.Items().Lines, (std::vector<AnsiString>{"A", "B", "C"}));
    }
}

// A stored list may hold more entries than items, and a click may come with no entry selected:
// neither reaches outside the items.
TEST_F(ListsTest, EntriesWithoutItemsAndClicksWithoutSelectionFindNoItem)
{
    TMListBox list(nullptr);
    TMDropDownList box(nullptr);
    // Both kinds are reached through their common base, TCustomListControl, to give each three
    // entries but only one item.
    for (TCustomListControl* c : std::initializer_list<TCustomListControl*>{&list, &box})
        c->SetItems(Lines({"has item", "no item", "no item either"}));
    list.ImageItems.Add()->Caption = "has item";
    box.ImageItems.Add()->Caption = "has item";

    EXPECT_EQ(list.SelectedImageItem(), nullptr);  // nothing selected
    EXPECT_EQ(box.SelectedImageItem(), nullptr);
    // Entry 0 has item 0, so that item is found.
    list.SetItemIndex(0);
    box.SetItemIndex(0);
    EXPECT_EQ(list.SelectedImageItem(), list.ImageItems.GetItem(0));
    EXPECT_EQ(box.SelectedImageItem(), box.ImageItems.GetItem(0));
    // Entry 2 exists but has no item, so the result is null rather than a read past the items.
    list.SetItemIndex(2);
    box.SetItemIndex(2);
    EXPECT_EQ(list.SelectedImageItem(), nullptr);
    EXPECT_EQ(box.SelectedImageItem(), nullptr);

    // Entries without items are painted as text in the list's font.
    TForm page(nullptr);
    auto* shown = new TMListBox(&page);
    shown->SetVisible(true);
    shown->SetItems(Lines({"has item", "no item", "no item either"}));
    shown->ImageItems.Add()->Caption = "has item";
    shown->SetItemIndex(2);
    page.Show();
    const QImage shot = Shot(*shown, "list_entries_without_items");
    int dark = 0;
    // Rows 18 to 31 hold entry 1, below the two-pixel frame and the 16-pixel first entry; dark
    // pixels there show that its text is drawn although it has no item.
    for (int y = 2 + 16; y < 2 + 32; ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
}

// ---------------------------------------------------------------- painting

TEST_F(ListsTest, TheTextIsPlacedByHalfTheRoomLessOneRoundedToEven)
{
    struct Case {
        int ItemHeight, FontHeight, Offset;
    };
    // The cases fit this rule: the room is ItemHeight less the font height with its sign ignored;
    // take half the room less one, round a half to the even neighbour, and go no lower than 0. For
    // example, 20 and -13 leave 7, and 3.5 less 1 is 2.5, which rounds to 2; 30 and -11 leave 19,
    // giving 8.5, which rounds to 8; 17 and -13 give 1; 10 and -13 give 0.
    for (const Case& c : std::vector<Case>{{16, -13, 0},
                                           {20, -13, 2},
                                           {20, 13, 2},
                                           {17, -13, 1},
                                           {18, -11, 2},
                                           {13, -13, 0},
                                           {10, -13, 0},
                                           {30, -20, 4},
                                           {30, -11, 8}}) {
        SCOPED_TRACE(std::to_string(c.ItemHeight) + "/" + std::to_string(c.FontHeight));
        EXPECT_EQ(EntryTextOffset(c.ItemHeight, c.FontHeight), c.Offset);
    }
}

// The row of the first dark pixel and the column of the leftmost one of an entry drawn alone.
QPoint FirstInk(const TImageEntryLook& look, const TCustomImageItem* item, const TFont& listFont)
{
    // The image is one entry high and white, so every dark pixel is ink from DrawImageEntry.
    QImage image(200, look.ItemHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(image);
        canvas.Font = listFont;
        canvas.Brush = TBrush{clWhite, bsSolid};
        DrawImageEntry(canvas, QRect(0, 0, 200, look.ItemHeight), "Hg", item, look);
    }
    // With no ink at all, the result is (1000, -1).
    int top = -1, left = 1000;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                left = std::min(left, x);
            }
    return QPoint(left, top);
}

TEST_F(ListsTest, WithItsOwnFontsAnEntryIsPlacedByTheFontItIsDrawnInOnlyInTheListBox)
{
    TestApp();
    // The item's font is 20 pixels high against the list font's 11, in an entry 30 pixels high.
    TMListBox list(nullptr);
    auto* item = list.ImageItems.Add();
    item->Font.Height = -20;
    const TFont listFont;  // height -11
    TImageEntryLook look;
    look.ItemHeight = 30;
    look.AllFont = false;
    look.PlaceByDrawnFont = true;  // the list box
    const QPoint listBox = FirstInk(look, item, listFont);
    look.PlaceByDrawnFont = false;  // the drop-down list
    const QPoint dropDown = FirstInk(look, item, listFont);
    // Offsets 4 (font 20 high) and 8 (the list's font, 11 high), same glyphs.
    EXPECT_EQ(dropDown.y() - listBox.y(), 4);
    // AllFont: the list's smaller font, whatever the item's.
    look.AllFont = true;
    // AllFont draws in the list's 11-pixel font at offset 8, so its first ink lies lower than that
    // of the 20-pixel text drawn at offset 4.
    const QPoint small = FirstInk(look, item, listFont);
    const QPoint big = listBox;
    EXPECT_GT(small.y(), big.y());
}

TEST_F(ListsTest, TheTextStartsAfterThePictureColumnOrTwoPixelsIn)
{
    TMListBox list(nullptr);
    auto* pictured = list.ImageItems.Add();
    // A 4 x 4 black picture, used only in the picture check after the loop.
    Solid(pictured->Picture, qRgb(0, 0, 0), 4);
    auto* plain = list.ImageItems.Add();
    const TFont font;
    struct Case {
        const char* Name;
        const TCustomImageItem* Item;
        bool Distance;
        int TextLeft;  // the column where the text's cell starts
    };
    // Distance moves the text 20 pixels further in, both for a plain item and for no item at all.
    for (const Case& c : std::vector<Case>{{"no picture, distance", plain, true, 22},
                                           {"no picture, no distance", plain, false, 2},
                                           {"no item, distance", nullptr, true, 22},
                                           {"no item, no distance", nullptr, false, 2}}) {
        SCOPED_TRACE(c.Name);
        TImageEntryLook look;
        look.Distance = c.Distance;
        const int left = FirstInk(look, c.Item, font).x();
        // The first ink may sit up to two pixels inside the text's cell.
        EXPECT_GE(left, c.TextLeft);
        EXPECT_LE(left, c.TextLeft + 2);
    }
    // A picture, stretched to 16 x 16 from 4 x 4, fills the column's first 16 pixels.
    TImageEntryLook look;
    look.Distance = false;
    // No text is drawn, so any black here comes from the picture.
    QImage image(200, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(image);
        canvas.Font = font;
        canvas.Brush = TBrush{clWhite, bsSolid};
        DrawImageEntry(canvas, QRect(0, 0, 200, 16), "", pictured, look);
    }
    // 16 x 16 gives 256 black pixels, with none in the next ten columns, so the 4 x 4 picture was
    // stretched to fill the column exactly.
    EXPECT_EQ(CountColor(image, QRect(0, 0, 16, 16), qRgb(0, 0, 0)), 256);
    EXPECT_EQ(CountColor(image, QRect(16, 0, 10, 16), qRgb(0, 0, 0)), 0);
}

TEST_F(ListsTest, ScreenshotOfAListWithPicturesAndASelectedEntry)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 200, 140);
    auto* list = new TMListBox(&page);
    // The list is 140 wide, so column 122, used below, lies inside it.
    list->SetBounds(0, 0, 140, 100);
    list->SetVisible(true);
    for (const char* caption : {"Red", "Plain", "Blue"})
        list->ImageItems.Add()->Caption = caption;
    // An 8 x 8 picture and a 4 x 4 picture; both must fill the 16 x 16 column.
    Solid(list->ImageItems.GetItem(0)->Picture, qRgb(255, 0, 0), 8);
    Solid(list->ImageItems.GetItem(2)->Picture, qRgb(0, 0, 255), 4);
    list->SyncItemsWithImageItems();
    // Entry 2, Blue, is selected so that the highlight can be checked.
    list->SetItemIndex(2);
    page.Show();
    const QImage shot = Shot(*list, "list_with_pictures");

    const int frame = 2;  // the sunken border
    // Entries are 16 pixels high and start below the frame, so entry i starts at 2 + 16 i.
    auto entryTop = [&](int i) { return frame + 16 * i; };
    EXPECT_EQ(CountColor(shot, QRect(frame, entryTop(0), 16, 16), qRgb(255, 0, 0)), 256);
    // The four columns after the picture hold no red, so the column is exactly 16 wide.
    EXPECT_EQ(CountColor(shot, QRect(frame + 16, entryTop(0), 4, 16), qRgb(255, 0, 0)), 0);
    EXPECT_EQ(CountColor(shot, QRect(frame, entryTop(1), 16, 16), 0xFFFFFF), 256);  // no picture: the list's white
    EXPECT_EQ(CountColor(shot, QRect(frame, entryTop(2), 16, 16), qRgb(0, 0, 255)), 256);
    // The selected entry has the highlight colour behind its text.
    const QRgb highlight = ToQColor(clHighlight).rgb();
    // Column 122 lies well past the short text; the highlight is compared without its alpha byte.
    EXPECT_EQ(Pixel(shot, frame + 120, entryTop(2) + 1), highlight & 0xFFFFFF);
    // The unselected entry above it stays white.
    EXPECT_EQ(Pixel(shot, frame + 120, entryTop(1) + 1), 0xFFFFFFu);
}

TEST_F(ListsTest, ScreenshotOfTheClosedDropDownListShowsTheSelectedEntryWithItsPicture)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 200, 80);
    auto* box = new TMDropDownList(&page);
    box->SetBounds(0, 0, 160, 22);
    box->SetVisible(true);
    box->ImageItems.Add()->Caption = "Plain";
    // Item 1 has a 4 x 4 green picture and item 0 has none.
    box->ImageItems.Add()->Caption = "Green";
    Solid(box->ImageItems.GetItem(1)->Picture, qRgb(0, 255, 0), 4);
    box->SyncItemsWithImageItems();
    page.Show();
    // With nothing selected, no picture is drawn on the face.
    EXPECT_EQ(CountColor(Shot(*box, "dropdown_nothing_selected"), box->rect(), qRgb(0, 255, 0)), 0);
    box->SetItemIndex(1);
    const QImage shot = Shot(*box, "dropdown_selected_with_picture");
    // The face is 16 pixels high, the picture column 16 wide: all of it green.
    EXPECT_EQ(CountColor(shot, box->rect(), qRgb(0, 255, 0)), 256);
    // Columns 30 to 99 lie past the picture column.
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 30; x < 100; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 10);  // the text "Green"
}

// ---------------------------------------------------------------- user input

TEST_F(ListsTest, AClickOnAnEntrySelectsItAndIsReportedOnceAndAClickBelowTheEntriesIsNot)
{
    TForm page(nullptr);
    auto* list = new TMListBox(&page);
    list->SetVisible(true);
    // The list has entries but no items, so clicks act on the entries alone.
    list->SetItems(Lines({"a", "b", "c"}));
    page.Show();
    int clicks = 0;
    std::vector<TMouseButton> downs;
    // The handlers are set after the page is shown; each counts what the list reports.
    list->OnClick = [&](TComponent*) { ++clicks; };
    list->OnMouseDown = [&](TComponent*, TMouseButton b, TShiftState, int, int) { downs.push_back(b); };
    // Mouse events go to the list widget's viewport, where Qt handles clicks on entries.
    QWidget* viewport = list->ListWidget()->viewport();
    // y = 24 lies in entry 1, which spans rows 16 to 31.
    SendMouse(viewport, QEvent::MouseButtonPress, {30, 16 + 8});
    SendMouse(viewport, QEvent::MouseButtonRelease, {30, 16 + 8});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->ItemIndex(), 1);
    // The press is reported once, as a left button press.
    EXPECT_EQ(downs, std::vector<TMouseButton>{mbLeft});
    // y = 80 is below the three entries, which end at 48, so this click selects nothing and is not
    // reported.
    SendMouse(viewport, QEvent::MouseButtonPress, {30, 80});
    SendMouse(viewport, QEvent::MouseButtonRelease, {30, 80});
    EXPECT_EQ(clicks, 1);

    // Moving the selection with the Down key is reported as a click too, which brings the count to
    // 2.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(list->ListWidget(), &down);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ListsTest, TheDropDownListReportsPickedEntriesAndItsOwnMouseButtons)
{
    TForm page(nullptr);
    auto* box = new TMDropDownList(&page);
    box->SetVisible(true);
    box->SetItems(Lines({"a", "b"}));
    page.Show();
    int clicks = 0;
    std::vector<int> events;  // 1 down, 2 up
    box->OnClick = [&](TComponent*) { ++clicks; };
    box->OnMouseDown = [&](TComponent* sender, TMouseButton, TShiftState, int, int) {
        // The sender is the list object, not its inner combo widget.
        EXPECT_EQ(sender, box);
        events.push_back(1);
    };
    box->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { events.push_back(2); };
    // setCurrentIndex followed by activated(1) imitates picking entry 1 from the popup; one click
    // is reported and ItemIndex follows.
    box->ComboWidget()->setCurrentIndex(1);
    emit box->ComboWidget()->activated(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->ItemIndex(), 1);
    // Press and release are sent straight to the combo widget, and the popup the press may open is
    // closed in between; each must reach its handler once, down before up.
    SendMouse(box->ComboWidget(), QEvent::MouseButtonPress, {5, 5});
    box->ComboWidget()->hidePopup();
    SendMouse(box->ComboWidget(), QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
}

}  // namespace
