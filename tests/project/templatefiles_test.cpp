// Template files: names and listings, the page and object template texts as Python's zlib reads
// them, templates written by Python read back, and the thumbnails and icon files.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "MemoryLimit.h"
#include "SessionFake.h"
#include "classlib/Forms.h"
#include "objects/MyFlash.h"
#include "objects/MyImage.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyEdit.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/ProjectText.h"
#include "project/TemplateIcon.h"
#include "tests/support/NotRegularFiles.h"
#include "tests/support/Compressed.h"
#include "tests/support/PythonZlib.h"
#include "tests/support/Python.h"

namespace fs = std::filesystem;

namespace {

// Builds a template list for one group with one record per item, in the given order and with empty
// paths; the name tests only look at group and item.
TTemplateList Records(const AnsiString& group, std::initializer_list<const char*> items)
{
    TTemplateList list;
    for (const char* item : items)
        list.push_back(std::make_unique<TTemplateRecord>(TTemplateRecord{group, item, ""}));
    return list;
}

// Splits on CR LF and fails the test for any text whose last line is not ended by CR LF; a
// trailing CR LF adds no empty line, so 39 lines means 39 CR LF pairs.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// A plain name is non-empty and neither . nor .., and it holds no slash, backslash or control
// character, DEL included; dots elsewhere and bytes above 127 are allowed.
TEST(TemplateNames, OnlyOnePlainNameIsAccepted)
{
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"Main Page", true}, {"Label001", true}, {"a.b", true}, {"..x", true}, {"\xE9t\xE9", true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"a\\b", false}, {"\\..\\x", false},
        {"tab\there", false}, {"line\nbreak", false}, {"del\x7F", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainTemplateName(c.name), c.plain) << c.name;
}

// An item name is the kind word plus the lowest three-digit number not yet used in that group, so
// Label001 and Label003 give Label002; names in other groups do not count, and the comparison is
// case-sensitive.
TEST(TemplateNames, TheFirstFreeNumberOfTheGroupIsTaken)
{
    const struct {
        TTemplateList list;
        TObjectKind kind;
        const char* group;
        const char* expected;
    } cases[] = {
        {Records("G", {"Label001", "Label003"}), okLabel, "G", "Label002"},
        {Records("G", {}), okLabel, "G", "Label001"},
        {Records("Other", {"Label001"}), okLabel, "G", "Label001"},  // another group's names are free
        {Records("G", {"label001"}), okLabel, "G", "Label001"},  // names compare exactly
        {Records("G", {"BackImage001"}), okPageImage, "G", "BackImage002"},
        {Records("G", {}), okDropDownList, "G", "DropDownList001"},
        {Records("G", {}), okNone, "G", ""},  // a control of no kind is no template
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewTemplateItemName(c.list, c.group, c.kind), c.expected) << c.expected;

    // Page template names are bare numbers and gaps are filled first, so 001, 002 and 004 give
    // 003, and a lone 002 gives 001.
    EXPECT_EQ(NextTemplateName(Records("Main Page", {"001", "002", "004"}), "Main Page"), "003");
    EXPECT_EQ(NextTemplateName(Records("Main Page", {"002"}), "Main Page"), "001");
    // TemplateNumber pads to three digits, which makes 999 the last name a group can take.
    EXPECT_EQ(TemplateNumber(7), "007");
    EXPECT_EQ(TemplateNumber(42), "042");
    EXPECT_EQ(TemplateNumber(999), "999");

    // All 999 names taken: no name, so nothing can be written over an existing template.
    TTemplateList full;
    TTemplateList fullLabels;
    // Fills all 999 numbers of group G, once as page names and once as Edit items.
    for (int n = 1; n <= 999; ++n) {
        full.push_back(std::make_unique<TTemplateRecord>(TTemplateRecord{"G", TemplateNumber(n), ""}));
        fullLabels.push_back(std::make_unique<TTemplateRecord>(TTemplateRecord{"G", "Edit" + TemplateNumber(n), ""}));
    }
    EXPECT_EQ(NextTemplateName(full, "G"), "");
    EXPECT_EQ(NewTemplateItemName(fullLabels, "G", okEdit), "");
    // A full set of one kind leaves other kinds in the same group untouched: Memo001 is still
    // free.
    EXPECT_EQ(NewTemplateItemName(fullLabels, "G", okMemo), "Memo001");
}

// Each stored kind maps to the word that starts its item names, with okPageImage using BackImage;
// okNone and a kind value missing from the table give an empty string.
TEST(TemplateNames, EveryStoredKindHasItsWord)
{
    const std::pair<TObjectKind, const char*> words[] = {
        {okLabel, "Label"}, {okButton, "Button"}, {okImageButton, "ImageButton"}, {okImage, "Image"},
        {okMediaPlayer, "MediaPlayer"}, {okRichText, "RichText"}, {okBrowser, "Browser"},
        {okScrollText, "ScrollText"}, {okAvi, "Avi"}, {okALabel, "ALabel"}, {okALinkLabel, "ALinkLabel"},
        {okEdit, "Edit"}, {okMemo, "Memo"}, {okText, "Text"}, {okRadioButton, "RadioButton"},
        {okCheckBox, "CheckBox"}, {okSlideShow, "SlideShow"}, {okPageImage, "BackImage"}, {okFlash, "Flash"},
        {okBevel, "Bevel"}, {okDropDownList, "DropDownList"}, {okListBox, "ListBox"},
    };
    for (const auto& [kind, word] : words)
        EXPECT_EQ(TemplateKindWord(kind), word) << int(kind);
    EXPECT_EQ(TemplateKindWord(okNone), "");
    EXPECT_EQ(TemplateKindWord(TObjectKind(10)), "");
}

// A listing replaces whatever the list held: the old record x is gone, the names that are not
// plain (.. and a\b) are dropped, and each path is built with backslashes from the application
// folder, Option\Pages or Option\Objects, the group and the item.
TEST(TemplateLists, AListingReplacesTheRecordsAndLeavesOutNamesThatAreNotPlain)
{
    TTemplateList list = Records("Old", {"x"});
    TStrings names;
    names.Lines = {"001", "..", "a\\b", "002"};
    ListPageTemplates("\\app", list, "Main Page", names);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Path, "\\app\\Option\\Pages\\Main Page\\001");
    EXPECT_EQ(list[1]->Item, "002");
    ListObjectTemplates("\\app", list, "Labels", names);
    EXPECT_EQ(list[0]->Path, "\\app\\Option\\Objects\\Labels\\001");
    // FindTemplateRecord matches both group and item, so the same item asked for under another
    // group gives nullptr.
    EXPECT_EQ(FindTemplateRecord(list, "Labels", "002"), list[1].get());
    EXPECT_EQ(FindTemplateRecord(list, "Main Page", "002"), nullptr);
}

// session.App is a real directory in the temporary one; P gives native paths for the test's own
// file access, while S builds the backslash path the template code receives.
struct TemplateFileTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.App = dir.filePath("app").toStdString();
        fs::create_directories(session.App);
    }
    fs::path P(const std::string& rel) const { return fs::path(session.App) / rel; }
    AnsiString S(const std::string& rel) const { return session.App + "\\" + rel; }

    QTemporaryDir dir;
    FakeSession session;
};

// A missing file reads as no lines; a compressed file is inflated and split at any line break with
// its OnClick line removed; plain text that is not a stream raises an Exception whose message
// contains the file's name.
TEST_F(TemplateFileTest, LoadCompressedTextDropsEventLinesAndNamesADamagedFile)
{
    EXPECT_EQ(LoadCompressedText(S("missing")).Count(), 0);
    WriteBytes(P("t"), Compressed("object A: TMLabel\r\n  OnClick = X\r\n  Left = 1\nend"));
    EXPECT_EQ(LoadCompressedText(S("t")).Lines, (std::vector<AnsiString>{"object A: TMLabel", "  Left = 1", "end"}));
    WriteBytes(P("bad"), "object A: TMLabel\r\nend\r\n");
    try {
        LoadCompressedText(S("bad"));
        ADD_FAILURE() << "a text file is no template";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("bad"), std::string::npos) << e.Message;
    }
}

// A template is outside input like a project file: one too large is refused by name before a byte
// of it is read (a sparse 3 GB file here, which once took 3 GB and over half a minute before it was
// called damaged), and what is no regular file is named, never opened: a FIFO would hold the
// reader until a writer came.
TEST_F(TemplateFileTest, ATemplateTooLargeOrNoFileIsRefusedByNameUnread)
{
    if (!MemoryLimitsWork())
        GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
    // resize_file leaves a sparse file of uintmax_t(3) << 30 = 3221225472 bytes, the size the
    // message must state.
    const fs::path huge = P("Label001");
    WriteBytes(huge, "");
    fs::resize_file(huge, uintmax_t(3) << 30);
    // The load runs under a limit of 256 << 20 bytes; the lambda returns 0 for a refusal naming
    // the path and size, 1 if the load returned, and 2 for a refusal with any other message.
    const int result = RunUnderMemoryLimit(int64_t(256) << 20, [&] {
        try {
            LoadCompressedText(S("Label001"));
        } catch (const EProjectFileError& e) {
            const bool named = e.Message == "The template \"" + huge.string() + "\" is 3221225472 bytes long; a template " +
                                                "holds at most " + std::to_string(kMaxProjectFileSize);
            return named ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(result, 0) << "1: read; 2: refused without its name or size; 4 or -1: it ran out of memory";

    // For each non-regular item in kNotRegularCases, the load either returns no lines or, for
    // cases marked Named, throws the not a regular file message; in every case the watch confirms
    // the item was never opened.
    for (const NotRegularCase& c : kNotRegularCases) {
        SCOPED_TRACE(c.What);
        const fs::path item = P("Button001");
        ASSERT_TRUE(PutNotRegular(c.Kind, item.string()));
        const FifoReaderWatch watch(item.string());
        try {
            const TStrings lines = LoadCompressedText(S("Button001"));
            EXPECT_FALSE(c.Named) << "not named";
            EXPECT_EQ(lines.Count(), 0);
        } catch (const EProjectFileError& e) {
            EXPECT_TRUE(c.Named) << e.Message;
            EXPECT_EQ(e.Message, "\"" + item.string() + "\" is not a regular file");
        }
        EXPECT_FALSE(watch.Opened()) << "the FIFO was opened";
    }
}

// A design form of a page: its pictures and a few objects, as the designer lays them out.
struct TemplatePage {
    // Sets the page fields and a 300 by 200 yellow form with a transparent colour; the form's
    // caption contains an equals sign so the read-back can show that a value runs to the end of
    // its line.
    TemplatePage()
    {
        page.PageName = "Main Page";
        page.TabName = "MainPage";
        // The written Caption line takes the form's caption, not this field, as the expected block
        // shows.
        page.Caption = "not the form's";
        page.HintC = -16777192;
        page.StartAction = "Open File";
        page.ObjectLoadFile.Lines = {"Image1=\\a.png", "Memo1=\\t b.txt"};
        form = new TForm(nullptr);
        form->SetCaption("Welcome = hello");
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(clYellow);
        form->SetTransparentColor(true);
        form->SetTransparentColorValue(TColor(0x123456));
        page.Form = form;
    }
    // QPointer turns null if the form is destroyed elsewhere, so delete then receives nullptr
    // instead of a dangling pointer.
    ~TemplatePage() { delete form.data(); }
    // Creates a control owned by the form, gives it a name and puts it on the form, where
    // PageTemplateText finds it as an object.
    template <class C>
    C* Add(const char* name)
    {
        auto* control = new C(form);
        control->SetName(name);
        control->SetParent(form);
        return control;
    }
    A_CForm page;
    QPointer<TForm> form;
};

// A page without objects writes the marker line, 37 key lines and the closing marker, 39 lines in
// all; the checks pin positions: 1 to 7 for names and size, 10 for the colour, 13 and 14 for
// transparency, 19 for HintC and 37 for ObjectLoadFile.
TEST_F(TemplateFileTest, APageWithoutObjectsIsExactlyThePageBlockOf39Lines)
{
    TemplatePage t;
    WriteCompressedText(S("001"), PageTemplateText(t.page));
    const auto lines = SplitLines(PythonInflate(P("001")));
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines.front(), "\xAA\x55");
    EXPECT_EQ(lines.back(), "\x55\xAA");
    const std::vector<std::string> expected = {
        " PageName = Main Page", " TabName = MainPage", " Caption = Welcome = hello", " Width = 300",
        " Height = 200", " BackImageStyle = ", " BorderStyle = Single"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 8), expected);
    EXPECT_EQ(lines[10], " BackColor = clYellow");
    EXPECT_EQ(lines[13], " TransparentColor = True");
    EXPECT_EQ(lines[14], " TransparentColorValue = $00123456");
    EXPECT_EQ(lines[19], " HintC = -16777192");
    // ObjectLoadFile joins its lines with commas and quotes the line that contains a space.
    EXPECT_EQ(lines[37], " ObjectLoadFile = Image1=\\a.png,\"Memo1=\\t b.txt\"");

    // Read back: the value keeps everything behind the first "=", and HintC reads as a colour.
    const TStrings read = LoadCompressedText(S("001"));
    int from = 0;
    // NextPageBlock reads from index from and moves it past the block it returns, so the later
    // call finds no further block.
    const auto keys = NextPageBlock(read, from);
    ASSERT_TRUE(keys);
    // 37 keys, one for each line between the markers.
    ASSERT_EQ(keys->size(), 37u);
    EXPECT_EQ((*keys)[2].Key, "Caption");
    EXPECT_EQ((*keys)[2].Value, "Welcome = hello");
    TPageSettings back;
    ApplyTemplateKeys(back, *keys);
    EXPECT_EQ(back.HintC, -16777192);
    EXPECT_EQ(back.BackColor, clYellow);
    EXPECT_EQ(back.ObjectLoadFile.Lines, t.page.ObjectLoadFile.Lines);
    EXPECT_FALSE(NextPageBlock(read, from));
}

TEST_F(TemplateFileTest, ObjectsAreWrittenWithThePlaceholdersAndPutBackAfterwards)
{
    TemplatePage t;
    t.Add<TMyImageG>("BackImage");
    t.Add<TMyImageG>("ShapeImageBmp");
    auto* label = t.Add<TMLabel>("Label1");
    auto* image = t.Add<TMImage>("Image1");
    t.Add<TMPFlash>("Flash1");
    const AnsiString text = PageTemplateText(t.page);
    EXPECT_EQ(label->Caption(), "");
    EXPECT_FALSE(image->PlayGif);
    WriteCompressedText(S("001"), text);
    const std::string stored = PythonInflate(P("001"));
    // WriteCompressedText stores the text byte for byte, so what Python inflates equals the
    // generated text.
    EXPECT_EQ(stored, text);
    const auto lines = SplitLines(stored);
    ASSERT_GT(lines.size(), 39u);
    EXPECT_EQ(lines[39], "object BackImage: TMyImageG");
    EXPECT_EQ(stored.find("ShapeImageBmp"), std::string::npos);
    EXPECT_NE(stored.find("  Caption = ' '\r\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("  PlayGif = True\r\n"), std::string::npos) << stored;
    // The Flash block's header has a space before its colon, and the check holds exactly that
    // form.
    EXPECT_NE(stored.find("object Flash1 : TMPFlash"), std::string::npos) << stored;

    // The object blocks read back in order, with their class names.
    std::vector<std::string> classes;
    // ForEachObjectBlock hands over each object block with its class name in file order, and each
    // block's last line is its end line.
    ForEachObjectBlock(LoadCompressedText(S("001")), [&](TStrings& block, const AnsiString& className) {
        classes.push_back(className);
        EXPECT_EQ(block[block.Count() - 1].substr(0, 3), "end");
    });
    EXPECT_EQ(classes, (std::vector<std::string>{"TMyImageG", "TMLabel", "TMImage", "TMPFlash"}));
}

// An object template has no placeholders, so the label has no Caption ' ' line; the flash, whose
// PageName was never set, writes that key with an empty value.
TEST_F(TemplateFileTest, AnObjectTemplateHoldsOneBlockOrRecordWithoutPlaceholders)
{
    TemplatePage t;
    auto* label = t.Add<TMLabel>("Label1");
    label->PageName = "Main Page";
    const AnsiString labelText = ObjectTemplateText(*label);
    // The 23 characters are the label's object line plus its CR, so this check also sees the start
    // of the line break.
    EXPECT_EQ(labelText.substr(0, 23), "object Label1: TMLabel\r");
    EXPECT_EQ(labelText.find("Caption = ' '"), std::string::npos);
    auto* flash = t.Add<TMPFlash>("Flash1");
    const AnsiString flashText = ObjectTemplateText(*flash);
    EXPECT_NE(flashText.find("PageName = \r\n"), std::string::npos) << flashText;
    WriteCompressedText(S("Label001"), labelText);
    EXPECT_EQ(PythonInflate(P("Label001")), labelText);
}

// Python writes a template as another tool would: a FormBorderStyle line, no TabName line, a
// label stored with the blank placeholder.
TEST_F(TemplateFileTest, ATemplateMadeInPythonBecomesAPageWithTheGivenNames)
{
    // Unlike the written page block, this text uses FormBorderStyle instead of BorderStyle, has no
    // TabName, writes Shadow as lower-case true, and holds a line with no equals sign inside the
    // page block.
    const std::string text =
        "\xAA\x55\r\n PageName = Template page\r\n Caption = Template caption\r\n Width = 640\r\n"
        " FormBorderStyle = Dialog\r\n StartAction = \r\n BackColor = $00FF0000\r\n Shadow = true\r\n"
        " FadeIn = True\r\n no equals sign\r\n\x55\xAA\r\nobject Label1: TMLabel\r\n  Caption = ' '\r\nend\r\n";
    // Python reads the text from stdin and writes zlib.compress of it to the page template path
    // given as its argument.
    QProcess python;
    python.start(PythonProgram(), {"-c", "import sys,zlib; open(sys.argv[1],'wb').write(zlib.compress(sys.stdin.buffer.read()))",
                             QString::fromStdString(P("Option/Pages/Main Page/001").string())});
    fs::create_directories(P("Option/Pages/Main Page"));
    ASSERT_TRUE(python.waitForStarted());
    python.write(QByteArray(text.data(), qsizetype(text.size())));
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished());
    ASSERT_EQ(python.exitCode(), 0);

    // The given names replace PageName, TabName and Caption from the file, FormBorderStyle sets
    // BorderStyle, and keys the file lacks, such as PageShape, keep their defaults.
    A_CForm* page = AddPageFromTemplate(session, S("Option\\Pages\\Main Page\\001"), "Sub Page", "SUB3");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageName, "SUB3");
    EXPECT_EQ(page->TabName, "SUB3");
    EXPECT_EQ(page->Caption, "Sub Page");
    EXPECT_EQ(page->Width, 640);
    EXPECT_EQ(page->BorderStyle, "Dialog");
    EXPECT_EQ(page->StartAction, "");  // a new page keeps an empty start action
    EXPECT_EQ(page->BackColor, TColor(0xFF0000));
    EXPECT_FALSE(page->Shadow);  // only "True" is true
    EXPECT_TRUE(page->FadeIn);
    EXPECT_EQ(page->PageShape, "Normal");
    ASSERT_TRUE(page->TextViewerNames && page->LoadTargetNames);
    ASSERT_EQ(session.Pages.size(), 1u);
    EXPECT_EQ(session.Pages[0].get(), page);
    // The session gets exactly one call, the tab for SUB3.
    EXPECT_EQ(session.Calls, std::vector<std::string>{"Tab SUB3"});
    // The template file itself is the working copy.
    EXPECT_EQ(ReadBytes(P("Temp/SUB3")), ReadBytes(P("Option/Pages/Main Page/001")));
}

// A missing file, one with only an object block, and one whose markers come in reverse order all
// add no page and leave no Temp copy; a page name that is not plain raises an Exception and adds
// nothing.
TEST_F(TemplateFileTest, AMissingTemplateOrOneWithoutPageBlockAddsNoPage)
{
    WriteBytes(P("object only"), Compressed("object Label1: TMLabel\r\nend\r\n"));
    WriteBytes(P("reversed"), Compressed("\x55\xAA\r\n PageName = x\r\n\xAA\x55\r\n"));
    for (const char* name : {"missing", "object only", "reversed"})
        EXPECT_EQ(AddPageFromTemplate(session, S(name), "Sub Page", "SubPage0"), nullptr) << name;
    EXPECT_TRUE(session.Pages.empty());
    EXPECT_FALSE(fs::exists(P("Temp/SubPage0")));
    WriteBytes(P("good"), Compressed("\xAA\x55\r\n\x55\xAA\r\n"));
    EXPECT_THROW(AddPageFromTemplate(session, S("good"), "x", "..\\escape"), Exception);
    EXPECT_TRUE(session.Pages.empty());
}

// The picture is scaled to fit the box with its aspect ratio kept, is never enlarged, and is
// centred, with sizes and offsets rounded half to even; for example 200 by 100 in the object box
// becomes 64 by 32 at y (48 - 32) / 2 = 8.
TEST(TemplateThumbnail, APictureIsFittedIntoTheBoxAndCentredWithHalvesToEven)
{
    const struct {
        QSize picture;
        QSize box;
        QRect expected;
    } cases[] = {
        {{100, 300}, kPageIconSize, {42, 0, 43, 128}},  // 42.67 wide rounds to 43, x 42.5 to 42
        {{300, 100}, kPageIconSize, {0, 42, 128, 43}},
        {{64, 64}, kPageIconSize, {32, 32, 64, 64}},  // a small page keeps its size
        {{128, 128}, kPageIconSize, {0, 0, 128, 128}},
        {{100, 300}, kObjectIconSize, {24, 0, 16, 48}},
        {{200, 100}, kObjectIconSize, {0, 8, 64, 32}},
        {{65, 49}, kObjectIconSize, {0, 0, 64, 48}},  // 64 / (65 / 49) = 48.25
        {{3, 5}, kObjectIconSize, {30, 22, 3, 5}},  // x 30.5 rounds to 30, y 21.5 to 22
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailRect(c.picture, c.box), c.expected) << c.picture.width() << "x" << c.picture.height();

    // For a red 100 by 300 picture, the thumbnail is red only in the 43-pixel column from x 42 to
    // 84 and white on either side of it.
    QImage red(100, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QImage thumbnail = MakeThumbnail(red, kPageIconSize);
    EXPECT_EQ(thumbnail.pixelColor(41, 64), QColor(Qt::white));
    EXPECT_EQ(thumbnail.pixelColor(42, 64), QColor(Qt::red));
    EXPECT_EQ(thumbnail.pixelColor(84, 64), QColor(Qt::red));
    EXPECT_EQ(thumbnail.pixelColor(85, 64), QColor(Qt::white));
    // The frame paints the outer edge in the button face colour and keeps the thumbnail inside it:
    // the corners and edge midpoints are face, (1, 1) is the white background, and the centre is
    // red.
    const QImage icon = FramedTemplateIcon(thumbnail, kPageIconSize);
    const QColor face = ToQColor(clBtnFace);
    for (QPoint p : {QPoint(0, 0), QPoint(127, 127), QPoint(64, 0), QPoint(0, 64), QPoint(127, 64)})
        EXPECT_EQ(icon.pixelColor(p), face) << p.x() << "," << p.y();
    EXPECT_EQ(icon.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(icon.pixelColor(64, 64), QColor(Qt::red));
}

// An icon file is shown only when it decodes to exactly the requested size; a wrong size, a
// missing file, a cut-off file, a changed header or plain text each give no image.
TEST_F(TemplateFileTest, OnlyAnIconFileOfExactlyTheBoxSizeIsShown)
{
    QImage icon(kObjectIconSize, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    SaveTemplateIcon(S("ok"), icon);
    const auto read = LoadTemplateIcon(S("ok"), kObjectIconSize);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_FALSE(LoadTemplateIcon(S("ok"), kPageIconSize));

    SaveTemplateIcon(S("short"), QImage(128, 127, QImage::Format_RGB32));
    EXPECT_FALSE(LoadTemplateIcon(S("short"), kPageIconSize));
    EXPECT_FALSE(LoadTemplateIcon(S("missing"), kPageIconSize));
    // A header claiming the right size over data that is not a bitmap, and one claiming a huge size.
    std::string bytes = ReadBytes(P("ok"));
    WriteBytes(P("cut"), bytes.substr(0, 60));
    EXPECT_FALSE(LoadTemplateIcon(S("cut"), kObjectIconSize));
    // Four bytes of the saved header are overwritten so that it claims a huge size while the file
    // keeps its length.
    bytes[18] = '\xFF';
    bytes[19] = '\xFF';
    bytes[20] = '\xFF';
    bytes[21] = '\x7F';
    WriteBytes(P("huge"), bytes);
    EXPECT_FALSE(LoadTemplateIcon(S("huge"), kObjectIconSize));
    WriteBytes(P("text"), "BM not a bitmap at all, just text here");
    EXPECT_FALSE(LoadTemplateIcon(S("text"), kObjectIconSize));
}

}  // namespace
