// "Load File For Objects" on a played page: lines that load one or several objects of each kind,
// lines that find nothing and are skipped, files outside the disc folder, and a failed load that
// reports its kind and stops the rest.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "classlib/FileLimits.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyAvi.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"
#include "objects/WebViewFactory.h"
#include "player/LoadFileForObjects.h"
#include "tests/support/FakeWebView.h"
#include "PlayedPage.h"
#include "tests/project/MemoryLimit.h"

namespace {

// Every pixel of the 4 by 3 image has the one colour, so a picture loaded from it reads back at
// pixel (0, 0) as that colour: red gives qRgb(255, 0, 0).
QImage Solid(QColor colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A played main page with one object of each loadable kind (two pictures named alike), and the
// files they can load: "\pics\red.png", "\pics\bad.png" (no picture), "\pics\broken.png" (a
// picture's signature over damaged data), "\texts\a.txt", "\texts\doc.rtf", "\gallery" with two
// pictures, "\media\clip.mp4", "\media\bad.avi" (no clip); "outside.png" lies beside the disc
// folder.
struct LoadPage : PlayedPage {
    // RecordingWebViews is handed a pointer to this list and adds each address a web view goes to;
    // the web view case reads the last entry.
    std::vector<QUrl> navigations;

    LoadPage()
    {
        // The factory is set before any page starts, so the web object on the page is made from
        // it; the destructor sets it back to null for the tests that follow.
        SetWebViewFactory(std::make_unique<RecordingWebViews>(&navigations));
        for (const char* folder : {"/pics", "/texts", "/gallery", "/media"})
            platform::ForceDirectories(Base() + folder);
        Solid(Qt::red).save(QString::fromStdString(Base() + "/pics/red.png"));
        // This picture lies one folder above Base(), so the cases that climb out of the disc
        // folder name a file that really exists and must still count as missing; the destructor
        // deletes it.
        Solid(Qt::blue).save(QString::fromStdString(Base() + "/../outside.png"));
        platform::WriteFileBytes(Base() + "/pics/bad.png", "not a picture");
        // A picture whose chunks are whole but whose image data is damaged: only decoding finds it.
        const std::string idat("\0\0\0\4IDATjunk\0\0\0\0", 16), iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        // The first 33 bytes of the red picture are kept and the two chunks above follow them, so
        // the file differs from red.png only in what lies after those bytes.
        platform::WriteFileBytes(Base() + "/pics/broken.png",
                                 platform::ReadFileBytes(Base() + "/pics/red.png").substr(0, 33) + idat + iend);
        platform::WriteFileBytes(Base() + "/texts/a.txt", "first line\r\nsecond line\r\n");
        platform::WriteFileBytes(Base() + "/texts/doc.rtf", "{\\rtf1\\ansi plain \\b bold\\b0\\par}");
        Solid(Qt::green).save(QString::fromStdString(Base() + "/gallery/1.png"));
        Solid(Qt::green).save(QString::fromStdString(Base() + "/gallery/2.png"));
        platform::WriteFileBytes(Base() + "/media/clip.mp4", "clip");
        platform::WriteFileBytes(Base() + "/media/bad.avi", "RIFF....no clip");

        Add<TMImage>("Photo1");
        // Photo2 gets the comment name "PHOTO1", so two objects answer to the one name in
        // differing case, and On("PHOTO1") finds Photo2 while On("Photo1") finds Photo1.
        Add<TMImage>("Photo2").CommentName = "PHOTO1";
        Add<TMText>("Words");
        Add<TMMemo>("Notes");
        Add<TMRichTextBox>("Rich");
        Add<TMScrollText>("Ticker");
        Add<TMSlideShow>("Show");
        Add<TMMediaPlayer>("Video");
        Add<TMAvi>("Clip");
        // The web view is written as an HTML record appended to the main page's objects rather
        // than made with Add; its comment name "Web" is what the load lines and On() match.
        TMPHtml web(nullptr);
        web.SetName("Web");
        web.CommentName = "Web";
        web.Style = "File";
        project.Objects["MainPage"] += WriteHtmlRecord(web, "Main");
    }
    ~LoadPage()
    {
        platform::DeleteFile(Base() + "/../outside.png");
        SetWebViewFactory(nullptr);
    }
    // Only the main window's own controls are walked; the first of type K whose CommentName equals
    // the name exactly is returned, so Start() must have run first. With no match it throws, and
    // the test fails instead of touching a null object.
    template <class K>
    K& On(const char* name)
    {
        TAutoRunForm& window = run.Main();
        for (int i = 0; i < window.ControlCount(); ++i)
            if (auto* object = dynamic_cast<K*>(window.Controls(i)); object && object->CommentName == name)
                return *object;
        throw std::runtime_error(std::string("no object ") + name);
    }
    QRgb PixelOf(const char* name) { return PixelOfImage(On<TMImage>(name)); }
    // Three kinds of result: the top-left pixel, 0 when there is no graphic, and 1 when reaching
    // the picture throws. A real pixel from qRgb has its alpha byte set, e.g. red is 0xFFFF0000,
    // so it can never be 0 or 1.
    static QRgb PixelOfImage(TMImage& image)
    {
        try {
            TGraphic* graphic = image.Picture().Graphic();
            return graphic ? graphic->Image().pixel(0, 0) : 0;
        } catch (const Exception&) {
            return 1;  // a picture that cannot be shown
        }
    }
};

// The lines go into a TStrings list and the action runs on the window with that list, the way a
// page would run it.
void Load(TAutoRunForm& window, const std::vector<AnsiString>& lines)
{
    TStrings list;
    list.Lines = lines;
    window.RunAction("Load File For Objects", "", "", false, "Normal", window.Auto1, false, list);
}

TEST(LoadFileForObjects, LinesLoadEveryObjectOfTheirNameOrAreSkipped)
{
    const std::vector<AnsiString> kText = {"first line", "second line"};
    // Every case runs on a fresh LoadPage, so nothing loaded in one case can carry over into the
    // next.
    const struct {
        const char* Case;
        std::vector<AnsiString> Lines;
        std::function<void(LoadPage&)> Check;
        const char* Message;  // the box shown, with "<base>"; null for none
    } cases[] = {
        {"a picture into every object of the name, any case",
         {"photo1=\\pics\\red.png"},
         [](LoadPage& p) {
             // The line names "photo1" in lower case, yet both Photo1 and Photo2 must show red.
             EXPECT_EQ(p.PixelOfImage(p.On<TMImage>("Photo1")), qRgb(255, 0, 0));
             EXPECT_EQ(p.PixelOfImage(p.On<TMImage>("PHOTO1")), qRgb(255, 0, 0));
         },
         nullptr},
        {"a missing file, a name of nothing, an empty file and no equals sign are skipped",
         {"Photo1=\\pics\\missing.png", "Nobody=\\pics\\red.png", "Photo1=", "Photo1", "=\\pics\\red.png"},
         [](LoadPage& p) { EXPECT_EQ(p.On<TMImage>("Photo1").Picture().Graphic(), nullptr); }, nullptr},
        {"a file outside the disc folder counts as missing",
         {"Photo1=\\..\\outside.png", "Photo1=..\\outside.png", "Photo1=\\pics\\..\\..\\outside.png"},
         [](LoadPage& p) { EXPECT_EQ(p.On<TMImage>("Photo1").Picture().Graphic(), nullptr); }, nullptr},
        {"texts keep the loaded text to come back to after a comment",
         {"Words=\\texts\\a.txt", "Notes=\\texts\\a.txt", "Ticker=\\texts\\a.txt"},
         [&](LoadPage& p) {
             // Lines holds the text split without its line ends, while TextBack keeps the file
             // byte for byte, "\r\n" included.
             EXPECT_EQ(p.On<TMText>("Words").Text().Lines.Lines, kText);
             EXPECT_EQ(p.On<TMText>("Words").TextBack, "first line\r\nsecond line\r\n");
             EXPECT_EQ(p.On<TMMemo>("Notes").Lines().Lines, kText);
             EXPECT_EQ(p.On<TMMemo>("Notes").TextBack, "first line\r\nsecond line\r\n");
             EXPECT_EQ(p.On<TMScrollText>("Ticker").Text().Lines.Lines, kText);
             EXPECT_EQ(p.On<TMScrollText>("Ticker").TextBack, "first line\r\nsecond line\r\n");
         },
         nullptr},
        {"rich text reads its formatting",
         {"Rich=\\texts\\doc.rtf"},
         [](LoadPage& p) {
             // The control words \b and \b0 are read as formatting and dropped, leaving the single
             // line "plain bold".
             EXPECT_EQ(p.On<TMRichTextBox>("Rich").Lines().Lines, std::vector<AnsiString>{"plain bold"});
         },
         nullptr},
        {"a slide show takes a folder and starts",
         {"Show=\\gallery", "Show=\\pics\\red.png"},
         [](LoadPage& p) {
             auto& show = p.On<TMSlideShow>("Show");
             // PicPath is Base() joined to the folder with a trailing backslash; two slides means
             // the gallery's two pictures are still shown after the second line names a single
             // picture.
             EXPECT_EQ(show.PicPath(), p.Base() + "\\gallery\\");
             EXPECT_EQ(show.Slides().size(), 2u);
             EXPECT_TRUE(show.SlideTimer().Enabled());
         },
         nullptr},
        {"a media player opens, plays and shows its track bar",
         {"Video=\\media\\clip.mp4"},
         [](LoadPage& p) {
             auto& video = p.On<TMMediaPlayer>("Video");
             // FileName is Base() joined to the line's path with backslashes, unlike the forward
             // slashes in the error messages.
             EXPECT_EQ(video.FileName(), p.Base() + "\\media\\clip.mp4");
             EXPECT_EQ(video.MediaControl().Mode(), mpPlaying);
             EXPECT_TRUE(video.VisibleTV());
         },
         nullptr},
        {"a web view keeps the project path and goes to the file",
         {"Web=\\texts\\a.txt"},
         [](LoadPage& p) {
             // Files keeps the path as the line wrote it, while the view navigates to the local
             // file built from the disc folder.
             EXPECT_EQ(p.On<TMyHtmlG>("Web").Files, "\\texts\\a.txt");
             ASSERT_FALSE(p.navigations.empty());
             EXPECT_TRUE(p.navigations.back().toLocalFile().endsWith("/texts/a.txt"));
         },
         nullptr},
        {"a failed load reports its kind and stops the rest",
         {"Photo1=\\pics\\bad.png", "Words=\\texts\\a.txt"},
         [](LoadPage& p) {
             // The bad picture ends the action, so the Words line after it never loads and its
             // text stays empty.
             EXPECT_EQ(p.On<TMImage>("Photo1").Picture().Graphic(), nullptr);
             EXPECT_TRUE(p.On<TMText>("Words").Text().Lines.Lines.empty());
         },
         "Image not support <base>/pics/bad.png"},
        {"a picture that cannot be decoded fails before it replaces the one shown",
         {"Photo1=\\pics\\red.png", "Photo1=\\pics\\broken.png"},
         [](LoadPage& p) { EXPECT_EQ(p.PixelOf("Photo1"), qRgb(255, 0, 0)); },
         "Image not support <base>/pics/broken.png"},
        {"an animation that is no clip reports its kind",
         {"Clip=\\media\\bad.avi"},
         [](LoadPage& p) { EXPECT_FALSE(p.On<TMAvi>("Clip").Active()); },
         "Avi not support <base>/media/bad.avi"},
        {"one line after another, and a rich text shows a file that is no RTF as plain text",
         {"Words=\\texts\\a.txt", "Notes=\\texts\\missing.txt", "Rich=\\pics\\bad.png"},
         [&](LoadPage& p) {
             EXPECT_EQ(p.On<TMText>("Words").Text().Lines.Lines, kText);
             // The missing file for Notes is skipped with no message, and the Rich line after it
             // still runs.
             EXPECT_TRUE(p.On<TMMemo>("Notes").Lines().Lines.empty());
             EXPECT_EQ(p.On<TMRichTextBox>("Rich").Lines().Lines, std::vector<AnsiString>{"not a picture"});
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        LoadPage p;
        TAutoRunForm& window = p.Start();
        Load(window, c.Lines);
        c.Check(p);
        if (c.Message) {
            AnsiString message = c.Message;
            // Only the first "<base>" is replaced, 6 being its length: "Avi not support
            // <base>/media/bad.avi" becomes Base() + "/media/bad.avi".
            message.replace(message.find("<base>"), 6, p.Base());
            // A failure shows exactly one box, because it ends the action before any later line
            // can fail as well.
            ASSERT_EQ(p.messages->Prompts.size(), 1u);
            EXPECT_EQ(p.messages->Prompts[0].Text, message);
            EXPECT_EQ(p.messages->Prompts[0].Caption, "ERROR");
            EXPECT_EQ(p.messages->Prompts[0].Flags, MB_OK | MB_ICONERROR);
        } else {
            EXPECT_TRUE(p.messages->Prompts.empty());
        }
        EXPECT_TRUE(window.updatesEnabled());  // painting comes back on every path
    }
}

// A file larger than its kind may load is not read: 20 MB of empty lines once took a memo to
// gigabytes, and a file of 2 GB twice its size for a rich text or a picture. Its message names it
// and ends the action, and the object keeps what it showed.
TEST(LoadFileForObjects, AFileLargerThanItsKindMayLoadIsRefusedNamingIt)
{
    const struct {
        const char* line;
        const char* file;
        int64_t size;  // a sparse file of that size, or 0 for 20 MB of empty lines
        const char* kind;
        int64_t limit;
    } cases[] = {
        {"Notes=\\texts\\lines.txt", "/texts/lines.txt", 0, "text", kMaxTextFileSize},
        {"Words=\\texts\\lines.txt", "/texts/lines.txt", 0, "text", kMaxTextFileSize},
        {"Rich=\\texts\\huge.rtf", "/texts/huge.rtf", int64_t(2) << 30, "rich text", kMaxRichTextFileSize},
        {"Photo1=\\pics\\huge.png", "/pics/huge.png", int64_t(2) << 30, "picture", kMaxPictureFileSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LoadPage p;
        if (c.size == 0) {
            std::string lines;
            // 10 << 20 passes of "\r\n" make 10,485,760 empty lines, that is 20,971,520 bytes, the
            // 20 MB of the comment above.
            for (int i = 0; i < 10 << 20; ++i)
                lines += "\r\n";
            platform::WriteFileBytes(p.Base() + c.file, lines);
        } else {
            platform::WriteFileBytes(p.Base() + c.file, "");
            // The file is made empty and then resized to 2 << 30 = 2,147,483,648 bytes, so the
            // test never writes that much data itself.
            std::filesystem::resize_file(p.Base() + c.file, uintmax_t(c.size));
        }
        TAutoRunForm& window = p.Start();
        // The size in the expected message is read back from the disk, so for the lines case it is
        // the real 20,971,520 bytes.
        const int64_t size = platform::FileSize(p.Base() + c.file);
        const AnsiString expected = std::string("The ") + c.kind + " file \"" + p.Base() + c.file + "\" is " +
                                    std::to_string(size) + " bytes, more than the " + std::to_string(c.limit) + " bytes " +
                                    c.kind + " files may be";
        // 0 means the one message and nothing loaded; 1, 2 and 3 are the faults listed in the
        // message below. The Words line after the refused one must stay empty, which shows the
        // refusal ended the action.
        const auto load = [&] {
            Load(window, {c.line, "Words=\\texts\\a.txt"});
            if (p.messages->Prompts.size() != 1 || p.messages->Prompts[0].Text != expected)
                return 1;
            // PixelOf returns 0 when Photo1 has no graphic, so any other value means a picture was
            // loaded.
            if (p.PixelOf("Photo1") != 0 || !p.On<TMMemo>("Notes").Lines().Lines.empty() ||
                !p.On<TMRichTextBox>("Rich").Lines().Lines.empty() || !p.On<TMText>("Words").Text().Lines.Lines.empty())
                return 2;
            return window.updatesEnabled() ? 0 : 3;
        };
        // Where no memory limit can be set, the load runs with no limit and only its result is
        // checked.
        if (!MemoryLimitsWork()) {
            EXPECT_EQ(load(), 0) << (p.messages->Prompts.empty() ? AnsiString("no message") : p.messages->Prompts[0].Text);
            continue;
        }
        // The load runs under 200 << 20 = 209,715,200 bytes, far below any of the files, so
        // reading one whole file exceeds the limit and gives -1.
        EXPECT_EQ(RunUnderMemoryLimit(int64_t(200) << 20, load), 0)
            << "1: not the one message naming the file, 2: something loaded, 3: painting left off, -1: read it";
    }
}

TEST(LoadFileForObjects, AMediaFileTheDeviceCannotPlayReportsAndStaysSilent)
{
    LoadPage p;
    // The player reports that it can play no path, so opening the clip fails with the MediaPlayer
    // message, and the picture line after it is never loaded.
    p.media->CanPlay = [](const std::string&) { return false; };
    TAutoRunForm& window = p.Start();
    Load(window, {"Video=\\media\\clip.mp4", "Photo1=\\pics\\red.png"});
    ASSERT_EQ(p.messages->Prompts.size(), 1u);
    EXPECT_EQ(p.messages->Prompts[0].Text, "MediaPlayer not support " + p.Base() + "/media/clip.mp4");
    EXPECT_NE(p.On<TMMediaPlayer>("Video").MediaControl().Mode(), mpPlaying);
    EXPECT_EQ(p.On<TMImage>("Photo1").Picture().Graphic(), nullptr);
}

TEST(LoadFileForObjects, APageStartActionLoadsItsOwnList)
{
    LoadPage p;
    ::A_CForm& page = *p.project.Pages.front();
    // The start action and its list belong to the project's first page, so Start() runs the load
    // itself and no Load call is needed.
    page.StartAction = "Load File For Objects";
    page.ObjectLoadFile.Add("Photo1=\\pics\\red.png");
    p.Start();
    EXPECT_EQ(p.PixelOf("Photo1"), qRgb(255, 0, 0));
}

// SplitLoadLine cuts at the first '=', so "a=b=c" keeps "b=c" as the file, and a line with none
// gives an empty name and file. LoadLinePath gives an empty path for an empty file and for the
// three paths that climb out with "..", yet keeps "a..b", where the dots are part of a folder's
// name. An empty name still yields a path.
TEST(LoadLines, NameBeforeTheFirstEqualsAndThePathStaysInside)
{
    const struct {
        const char* Line;
        const char* Name;
        const char* File;
        const char* Path;  // under the base "C:\disc"; empty when refused
    } cases[] = {
        {"Photo1=\\pics\\a.jpg", "Photo1", "\\pics\\a.jpg", "C:\\disc\\pics\\a.jpg"},
        {"a=b=c", "a", "b=c", "C:\\disc\\b=c"},
        {"=\\x.txt", "", "\\x.txt", "C:\\disc\\x.txt"},
        {"NoEquals", "", "", ""},
        {"Name=", "Name", "", ""},
        {"Name=\\..\\x.txt", "Name", "\\..\\x.txt", ""},
        {"Name=..\\x.txt", "Name", "..\\x.txt", ""},
        {"Name=/sub/../../x", "Name", "/sub/../../x", ""},
        {"Name=\\a..b\\x.txt", "Name", "\\a..b\\x.txt", "C:\\disc\\a..b\\x.txt"},
    };
    for (const auto& c : cases) {
        const TLoadLine line = SplitLoadLine(c.Line);
        EXPECT_EQ(line.Name, c.Name) << c.Line;
        EXPECT_EQ(line.File, c.File) << c.Line;
        EXPECT_EQ(LoadLinePath("C:\\disc", line.File), c.Path) << c.Line;
    }
}

}  // namespace
