// The template converter over a designer folder of text templates, a default project and samples:
// which files each direction converts, what Python's zlib reads back, and the files it must leave.
#include "project/TemplateConverter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <random>

#include "ProjectTestSupport.h"
#include "project/TemplateFiles.h"
#include "tests/support/Compressed.h"
#include "tests/support/PythonZlib.h"

namespace fs = std::filesystem;

namespace {

// What the window would show: every call in order, as text.
struct RecordingView : IConvertView {
    // Each override appends one string, so a test can compare the whole sequence of window calls
    // as a single vector; the words section, group, bar, all and current are what the expected
    // list in TheWindowFollowsSectionsGroupsAndFiles matches.
    void ShowSection(const AnsiString& caption) override { Calls.push_back("section " + caption); }
    void ShowGroup(const AnsiString& group) override { Calls.push_back("group " + group); }
    void ShowGroupBar(bool visible) override { Calls.push_back(visible ? "bar shown" : "bar hidden"); }
    // Progress is recorded as position/max, so the overall bar reads like all 1/2 and the per-file
    // bar like current 0/2.
    void SetAllProgress(int position, int max) override
    {
        Calls.push_back("all " + std::to_string(position) + "/" + std::to_string(max));
    }
    void SetCurrentProgress(int position, int max) override
    {
        Calls.push_back("current " + std::to_string(position) + "/" + std::to_string(max));
    }
    // Calls are kept in arrival order and never cleared, so every run on the same view appends
    // after the calls before it.
    std::vector<std::string> Calls;
};

// A page template in text form: the page marker line, two key lines each with a leading space, and
// the closing marker line, every line ended by CR LF.
const std::string kPage = "\xAA\x55\r\n PageName = Main Page\r\n TabName = MainPage\r\n\x55\xAA\r\n";
// An outer marked block holding one object, followed by a page block; the packing test packs it as
// autorun.bin and also as item 002 of a page folder, and in both places Python inflates it back
// unchanged.
const std::string kApplication = "\xAA\xBB\x44\r\nobject TCustomHintLabel\r\nend\r\n\r\n\x44\xBB\xAA\r\n" + kPage;
// An object template in text form whose first line starts with object; the OnClick line is the
// event line that converting back to text drops, as withoutEvents in the ToText test shows.
const std::string kObject = "object Label1: TMLabel\r\n  Left = 8\r\n  OnClick = Label1Click\r\n  Caption = 'Hello'\r\nend\r\n";
// Upper-case OBJECT still passes the object rule, as Label002 in the packing test shows.
const std::string kObjectCaps = "OBJECT Label2: TMLabel\r\n  Left = 16\r\nend\r\n";

// Each test gets a fresh temporary directory, and app names a designer folder inside it; SetUp
// only builds that path and does not create the folder.
struct ConverterTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        app = dir.filePath("designer").toStdString();
    }
    // P turns a slash-separated relative path into a native path under the designer folder,
    // whereas the reports name files with backslashes, as the failure test checks.
    fs::path P(const std::string& rel) const { return fs::path(app) / rel; }
    void Put(const std::string& rel, const std::string& bytes) { WriteBytes(P(rel), bytes); }
    // Maps each regular file's relative name to its bytes; symlink_status stops a link from being
    // followed, so the link in the failure test is never read through or counted as a file.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& name : TreeOf(app))
            if (fs::is_regular_file(fs::symlink_status(P(name))))
                files[name] = ReadBytes(P(name));
        return files;
    }

    // Members are destroyed in reverse order of declaration, so the view and the path go first and
    // the directory, with everything written under it, goes last.
    QTemporaryDir dir;
    std::string app;
    RecordingView view;
};

// Bytes whose zlib stream happens to hold the page marker in its first "line": a packed file that
// a first-line rule alone would take for text. Short random inputs find one within some thousands.
std::string PackedWithMarkerInFirstLine()
{
    // The fixed seed makes the search deterministic, so every run reaches the same stream after
    // the same number of attempts.
    std::mt19937 random(1);
    for (int attempt = 0; attempt < 1000000; ++attempt) {
        std::string text(16, '\0');
        for (char& c : text)
            c = static_cast<char>(random() & 0xFF);
        const std::string packed = Compressed(text);
        // SetText splits the packed bytes into lines the way a first-line rule would see them; the
        // search ends at the first stream whose first line contains the marker bytes.
        TStrings lines;
        lines.SetText(packed);
        if (lines.Count() > 0 && lines[0].find("\xAA\x55") != std::string::npos)
            return packed;
    }
    // When no attempt matches, the test is marked failed and an empty string is returned, which
    // the caller then writes as the file.
    ADD_FAILURE() << "no stream with the marker in its first line";
    return {};
}

// Each row gives a path, its bytes and whether one pack run must compress it; rows that are packed
// must differ from their text and inflate in Python to exactly that text, and every other row must
// keep its bytes.
TEST_F(ConverterTest, PackingCompressesExactlyTheTextFilesOfEachSectionsRule)
{
    const struct {
        std::string path;
        std::string bytes;
        bool packed;
    } files[] = {
        {"Option/Pages/Main Page/001", kPage, true},
        {"Option/Pages/Main Page/002", kApplication, true},
        {"Option/Pages/Main Page/003", kObject, false},  // the page rule: no marker, no text
        {"Option/Pages/Main Page/ICONS/001", kObject, false},  // sub-folders are not items
        {"Option/Pages/Own Group/001", kPage, true},  // every page folder, not only the seven
        {"Option/Objects/Labels/Label001", kObject, true},
        {"Option/Objects/Labels/Label002", kObjectCaps, true},
        {"Option/Objects/Labels/Label003", "object", false},  // shorter than seven characters
        {"Option/Objects/Labels/Label004", "", false},
        {"Option/Objects/Labels/Label005", "\r\n" + kObject, false},  // the first line decides
        {"Option/Objects/Main Page/Label001", kObject, true},  // named like a page group: object rule
        {"Option/Objects/Main Page/001", kPage, false},
        {"Option/Objects/stray file", kObject, false},  // no group
        {"CDROM/AutoRunSrc/autorun.bin", kApplication, true},
        {"CDROM/AutoRunSrc/MainPage", kObject, true},
        {"CDROM/AutoRunSrc/autorun.pro", kObject, false},
        {"CDROM/AutoRunSrc/AUTORUN.BIN.txt", kPage, false},  // object rule for every other name
        {"CDROM/AutoRunSrc/sub/MainPage", kObject, false},
        {"Sample - Slide Show/AutoRunSrc/AutoRun.Bin", kApplication, true},
        {"Sample - Slide Show/AutoRunSrc/SubPage0", kObject, true},
        {"Sample - ListBox and DropDownList/AutoRunSrc/MainPage", kObject, true},
        {"Sample - Browser Avi Flash/AutoRunSrc/MainPage", kObject, false},  // only turned back into text
        {"Sample - Unknown/AutoRunSrc/MainPage", kObject, false},
    };
    for (const auto& f : files)
        Put(f.path, f.bytes);

    // A single pack run covers the whole designer folder; the report counts the converted files
    // and names each file that failed.
    const TConvertReport report = PackTemplates(app, view);

    EXPECT_TRUE(report.Failed.empty());
    int packed = 0;
    for (const auto& f : files) {
        const std::string now = ReadBytes(P(f.path));
        if (f.packed) {
            ++packed;
            EXPECT_NE(now, f.bytes) << f.path;
            EXPECT_EQ(PythonInflate(P(f.path)), f.bytes) << f.path;
        } else {
            EXPECT_EQ(now, f.bytes) << f.path;
        }
    }
    // Converted must equal the rows marked packed, 11 here, so no file is counted that the table
    // expected to be left alone.
    EXPECT_EQ(report.Converted, packed);

    // A second run must find nothing left to pack: the files it packed no longer pass the text
    // rules, so Converted is 0, nothing fails, and every byte in the tree stays the same.
    const auto once = Snapshot();
    const TConvertReport again = PackTemplates(app, view);
    EXPECT_EQ(again.Converted, 0);
    EXPECT_TRUE(again.Failed.empty());
    EXPECT_EQ(Snapshot(), once);
}

TEST_F(ConverterTest, TextIsWrittenWithCrLfAfterEveryLineWhateverItsBreaksWere)
{
    // Label001 mixes LF, a lone CR and CR LF, and its last line has no break; Python must read
    // back every line ended by CR LF.
    Put("Option/Objects/Labels/Label001", "object L: TMLabel\nLeft = 1\rTop = 2\r\nend");
    // The length argument keeps the NUL and the bytes after it in the string, which a char pointer
    // alone would cut off; the expected result shows that packing keeps only the lines before the
    // NUL.
    Put("Option/Objects/Labels/Label002", std::string("object L: TMLabel\r\nend\r\n\0garbage", 31));
    PackTemplates(app, view);
    EXPECT_EQ(PythonInflate(P("Option/Objects/Labels/Label001")), "object L: TMLabel\r\nLeft = 1\r\nTop = 2\r\nend\r\n");
    EXPECT_EQ(PythonInflate(P("Option/Objects/Labels/Label002")), "object L: TMLabel\r\nend\r\n");
}

// A stream chosen so that its first line holds the page marker is put both in a page folder and as
// autorun.bin; pack must convert neither of them and must leave both files byte for byte.
TEST_F(ConverterTest, AFileThatIsAlreadyOneZlibStreamIsNeverCompressedTwice)
{
    const std::string packed = PackedWithMarkerInFirstLine();
    Put("Option/Pages/Main Page/001", packed);
    Put("CDROM/AutoRunSrc/autorun.bin", packed);
    const TConvertReport report = PackTemplates(app, view);
    EXPECT_EQ(report.Converted, 0);
    EXPECT_EQ(ReadBytes(P("Option/Pages/Main Page/001")), packed);
    EXPECT_EQ(ReadBytes(P("CDROM/AutoRunSrc/autorun.bin")), packed);
}

// Objects lose their event line and pages come back unchanged; Label002, which is already text,
// and autorun.pro, which stays packed, are left as they are, while the Browser Avi Flash sample,
// which packing skips, is turned back into text.
TEST_F(ConverterTest, ToTextGivesBackTheLinesWithoutEventLinesAndLeavesTextAndProjectOptions)
{
    Put("Option/Pages/Main Page/001", Compressed(kPage));
    Put("Option/Objects/Labels/Label001", Compressed(kObject));
    Put("Option/Objects/Labels/Label002", kObjectCaps);
    Put("CDROM/AutoRunSrc/autorun.bin", Compressed(kApplication));
    Put("CDROM/AutoRunSrc/autorun.pro", Compressed(kObject));
    Put("Sample - Browser Avi Flash/AutoRunSrc/MainPage", Compressed(kObject));

    const TConvertReport report = UnpackTemplates(app, view);

    EXPECT_TRUE(report.Failed.empty());
    // Four conversions: the page, Label001, autorun.bin and the Browser Avi Flash sample.
    EXPECT_EQ(report.Converted, 4);
    const std::string withoutEvents = "object Label1: TMLabel\r\n  Left = 8\r\n  Caption = 'Hello'\r\nend\r\n";
    EXPECT_EQ(ReadBytes(P("Option/Pages/Main Page/001")), kPage);
    EXPECT_EQ(ReadBytes(P("Option/Objects/Labels/Label001")), withoutEvents);
    EXPECT_EQ(ReadBytes(P("Option/Objects/Labels/Label002")), kObjectCaps);
    EXPECT_EQ(ReadBytes(P("CDROM/AutoRunSrc/autorun.bin")), kApplication);
    EXPECT_EQ(ReadBytes(P("CDROM/AutoRunSrc/autorun.pro")), Compressed(kObject));
    EXPECT_EQ(ReadBytes(P("Sample - Browser Avi Flash/AutoRunSrc/MainPage")), withoutEvents);
}

TEST_F(ConverterTest, FilesThatCannotBeReadOrInflatedAreSkippedAndNamedWhileTheRunGoesOn)
{
    // A damaged stream, a link (never written through) and then a good file after both.
    Put("Option/Objects/Labels/Label001", std::string("\x78\x01garbage", 9));
    // The link's target lies outside Option, so writing through the link would change a file the
    // converter never listed; its bytes are checked after packing.
    Put("outside/target", kObject);
    fs::create_directories(P("Option/Objects/Links"));
    fs::create_symlink(P("outside/target"), P("Option/Objects/Links/Label001"));
    Put("Option/Objects/Zed/Label001", Compressed(kObject));

    const TConvertReport toText = UnpackTemplates(app, view);
    // Both failures are named with backslash separators, Labels before Links; Zed, checked after
    // both, is still inflated, so a failure does not stop the run.
    ASSERT_EQ(toText.Failed.size(), 2u);
    EXPECT_NE(toText.Failed[0].find("Labels\\Label001"), std::string::npos) << toText.Failed[0];
    EXPECT_NE(toText.Failed[1].find("Links\\Label001"), std::string::npos) << toText.Failed[1];
    EXPECT_EQ(ReadBytes(P("Option/Objects/Zed/Label001")).substr(0, 6), "object");

    // Packing meets the link again and names it, while the damaged Labels file is not named here
    // because its first line fails the object rule.
    const TConvertReport pack = PackTemplates(app, view);
    ASSERT_EQ(pack.Failed.size(), 1u);
    EXPECT_NE(pack.Failed[0].find("Links\\Label001"), std::string::npos) << pack.Failed[0];
    // The target keeps its text and the link is still a link, so neither direction wrote through
    // it.
    EXPECT_EQ(ReadBytes(P("outside/target")), kObject);
    EXPECT_TRUE(fs::is_symlink(P("Option/Objects/Links/Label001")));
}

// Groups are shown in name order regardless of case, A group before b group; each group resets
// current to 0/n and steps it once per file, a section with no groups shows the bar at all 0/0,
// and the CDROM section shows an empty group name, hides the bar and counts its files on all.
TEST_F(ConverterTest, TheWindowFollowsSectionsGroupsAndFiles)
{
    Put("Option/Pages/b group/001", kPage);
    Put("Option/Pages/A group/001", kPage);
    Put("Option/Pages/A group/002", kPage);
    Put("CDROM/AutoRunSrc/autorun.bin", kApplication);
    PackTemplates(app, view);
    // Only the first 22 calls are compared; the calls for later sections are not checked.
    const std::vector<std::string> head(view.Calls.begin(), view.Calls.begin() + 22);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "section Pages Template", "bar shown", "all 0/2",
                        "group A group", "all 1/2", "current 0/2", "current 1/2", "current 2/2",
                        "group b group", "all 2/2", "current 0/1", "current 1/1",
                        "section Objects Template", "bar shown", "all 0/0",
                        "section CDROM Template", "group ", "bar hidden", "all 0/1", "all 1/1",
                        "section Sample - All Page - MouseSound", "group "}));
}

// ToText lists one more section than Pack, and its entries 10 to 13 put the plain Browser Avi
// Flash sample, which packing leaves alone, after the website sample and move CommentText behind
// both Browser sections.
TEST(ConvertSections, TheSamplesComeInTheOrderOfEachDirection)
{
    auto captions = [](TConvertDirection direction) {
        std::vector<std::string> names;
        for (const auto& section : ConvertSections(direction))
            names.push_back(section.Caption);
        return names;
    };
    const auto pack = captions(TConvertDirection::Pack);
    const auto toText = captions(TConvertDirection::ToText);
    ASSERT_EQ(pack.size(), 15u);
    ASSERT_EQ(toText.size(), 16u);
    EXPECT_EQ(pack[10], "Sample - Visit Website Browse CdFolder");
    EXPECT_EQ(pack[11], "Sample - CommentText GraphicComment");
    EXPECT_EQ(pack[12], "Sample - Browser Avi Flash And all object");
    EXPECT_EQ(std::vector<std::string>(toText.begin() + 10, toText.begin() + 14),
              (std::vector<std::string>{"Sample - Visit Website Browse CdFolder", "Sample - Browser Avi Flash",
                                        "Sample - Browser Avi Flash And all object",
                                        "Sample - CommentText GraphicComment"}));
}

}  // namespace
