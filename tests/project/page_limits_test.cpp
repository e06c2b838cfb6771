// What counts against a page's object limit: the objects the page readers make of its file, so
// that a page the designer lets a user fill to the limit opens and plays again, while a file of
// more objects, however they are dressed, stays refused.
#include <gtest/gtest.h>

#include "classlib/SysUtils.h"
#include "project/PageLimits.h"
#include "project/ProjectFile.h"

namespace {

AnsiString Labels(int count, int from = 1)
{
    AnsiString text;
    for (int i = from; i < from + count; ++i)
        text += "object Label" + std::to_string(i) + ": TMLabel\r\n  Left = 8\r\n  Caption = 'x'\r\nend\r\n";
    return text;
}

// A holder of one of the page's own pictures, as the designer writes each page file.
AnsiString Holder(const AnsiString& name, const AnsiString& className = "TMyImageG")
{
    return "object " + name + ": " + className + "\r\n  Left = 0\r\n  Top = 0\r\n  PageName = 'Main'\r\nend\r\n";
}

AnsiString FourHolders()
{
    return Holder("BackImage") + Holder("PageIconImage") + Holder("ShapeImage") + Holder("ShapeImageBmp");
}

}  // namespace

TEST(PageLimits, ObjectsCountAsTheReadersMakeThem)
{
    const AnsiString webView = "object HTML1: TMPHtml\r\nName=HTML1\r\nFiles=object inline inherited.htm\r\n"
                               "CommentName=object\r\nend\r\n";
    const AnsiString flash = "object Flash1: TMPFlash\r\nName=Flash1\r\nFiles=object.swf\r\nend\r\n";
    const AnsiString pageBlock = AnsiString(kPageBlockStart) + "\r\nCaption=object inline inherited\r\n" +
                                 AnsiString(kPageBlockEnd) + "\r\n";
    const struct {
        const char* Title;
        AnsiString Text;
        int Count;
    } cases[] = {
        {"labels", Labels(3), 3},
        {"the page's four pictures beside them", FourHolders() + Labels(3), 3},
        {"a second holder of one picture", FourHolders() + Holder("BackImage") + Labels(3), 4},
        {"a holder named in another case", Holder("backimage") + Labels(3), 4},
        {"a picture's name on an object of another class", Holder("BackImage", "TMLabel") + Labels(3), 4},
        {"an object nested in a holder",
         "object ShapeImage: TMyImageG\r\n  object Inner: TMLabel\r\n  end\r\nend\r\n" + Labels(1), 2},
        {"objects nested in an object", "object Panel: TMLabel\r\n  object A: TMLabel\r\n  end\r\n  inline B: TMLabel\r\n"
                                        "  end\r\nend\r\n", 3},
        {"web view and Flash records, whatever their lines say", webView + flash + Labels(1), 3},
        {"a template's page block before the objects", pageBlock + FourHolders() + Labels(2), 2},
        {"lines between blocks", Labels(1) + "object words inline here\r\n" + Labels(1, 2), 2},
        {"a block begun again before its end", "object A: TMLabel\r\n  object B: TMLabel\r\n" + Labels(1), 1},
        {"a block never ended", Labels(2) + "object A: TMLabel\r\n  Left = 8\r\n", 2},
        {"quoted words", "object A: TMLabel\r\n  Caption = 'object inline inherited'\r\nend\r\n", 1},
        {"lone line feeds and carriage returns", "object A: TMLabel\nend\robject B: TMLabel\rend\n", 2},
        {"text behind a NUL", Labels(2) + AnsiString(1, '\0') + Labels(5), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountPageObjects(c.Text, 100), c.Count) << c.Title;
}

TEST(PageLimits, CountingStopsPastTheGivenBound)
{
    AnsiString nested = "object Outer: TMLabel\r\n";
    for (int i = 0; i < 50; ++i)
        nested += "  object Inner" + std::to_string(i) + ": TMLabel\r\n  end\r\n";
    nested += "end\r\n";
    EXPECT_EQ(CountPageObjects(Labels(50), 9), 10);
    EXPECT_EQ(CountPageObjects(nested + Labels(50), 9), 10);
    EXPECT_EQ(CountPageObjects(Labels(5) + nested, 9), 10);
}

// A page the designer filled to the limit is written with its four pictures and reads back; one
// object more, or the pictures' holders repeated, is refused by name.
TEST(PageLimits, APageAtTheLimitWithItsPicturesPassesAndOneMoreIsRefused)
{
    const AnsiString full = FourHolders() + Labels(kMaxPageObjects);
    EXPECT_NO_THROW(CheckPageObjectCount(full, "Main", "/menus/AutoRunSrc/MainPage"));
    for (const AnsiString& tooMany : {full + Labels(1, kMaxPageObjects + 1), FourHolders() + full}) {
        try {
            CheckPageObjectCount(tooMany, "Main", "/menus/AutoRunSrc/MainPage");
            ADD_FAILURE() << "a page of too many objects passed";
        } catch (const EProjectFileError& e) {
            EXPECT_EQ(e.Message, "The page \"Main\" holds more than " + std::to_string(kMaxPageObjects) +
                                     " objects, more than a page may hold (/menus/AutoRunSrc/MainPage)");
        }
    }
}
