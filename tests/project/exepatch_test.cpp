// Patching a copy of the player: icon images by the width table, version texts in their slots,
// hostile icon files, and the executable information command.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>

#include "SessionFake.h"
#include "classlib/FileLimits.h"
#include "platform/CodePage.h"
#include "platform/ExeResources.h"
#include "platform/Files.h"
#include "platform/VersionInfo.h"
#include "project/ExePatch.h"
#include "tests/platform/ElfFixture.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

void Put32(std::string& b, size_t at, uint32_t v) { elf_fixture::Put(b, at, v, 4); }

// An icon file of the given images, each (width, bytes).
std::string IconFile(const std::vector<std::pair<int, std::string>>& images)
{
    // Lays out an icon file: a 6-byte header whose byte 2 is the type (1) and byte 4 the image
    // count, then one 16-byte entry per image holding width and height in bytes 0 and 1, size at 8
    // and offset at 12. Each offset is the file's length just before that image is appended. For
    // two images the directory ends at 6 + 32 = 38, so the first image sits at 38 and the second
    // at 38 plus the first's length. Width 0 is the format's way of writing 256.
    std::string file(6 + 16 * images.size(), '\0');
    file[2] = 1;
    file[4] = char(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const size_t at = 6 + 16 * i;
        file[at] = char(images[i].first);
        file[at + 1] = char(images[i].first);
        Put32(file, at + 8, uint32_t(images[i].second.size()));
        Put32(file, at + 12, uint32_t(file.size()));
        file += images[i].second;
    }
    return file;
}

// A player copy with the player's own resources: icons 1 and 2 and the version block in 0x0409.
std::string PlayerCopy()
{
    // Each version text is a fixed slot of 99 characters plus its terminating zero, which the
    // patch fills in place, so the copy's size never changes.
    const std::u16string slot(99, u' ');
    // The player's own icons are in language 0x0409, so WrittenIcons, which reads language 0 only,
    // sees nothing but what ReplaceExeIcon adds; 65536 is the resource block's room.
    return elf_fixture::ElfWithBlock(BuildResourceBlock(
        {
            {RT_ICON, 1, "", 0x0409, "own 48"},
            {RT_ICON, 2, "", 0x0409, "own 32"},
            {RT_GROUP_ICON, 0, "MAINICON", 0x0409, "group"},
            {RT_VERSION, 1, "", 0x0409,
             BuildVersionInfo(0x0409, 0x04E4, {{"CompanyName", slot}, {"FileDescription", slot}, {"LegalCopyright", slot}})},
        },
        65536));
}

// Every test starts from a fresh player copy in exe, and icon names a file in a folder that is
// removed with the fixture.
struct PatchFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        icon = dir.filePath("chosen.ico").toStdString();
        exe = PlayerCopy();
    }
    // Icon resources of language 0 by id.
    std::map<int, std::string> WrittenIcons()
    {
        std::map<int, std::string> icons;
        for (const auto& r : ExeResourcesIn(exe))
            if (r.Type == RT_ICON && r.Language == 0)
                icons[r.Id] = r.Data;
        return icons;
    }
    std::u16string VersionText(const std::string& key)
    {
        for (const auto& r : ExeResourcesIn(exe))
            if (r.Type == RT_VERSION) {
                // The path selects the string table of language 0x0409 and code page 0x04E4, the
                // one PlayerCopy builds.
                const auto value = FindVersionValue(r.Data, "\\StringFileInfo\\040904E4\\" + key);
                // The slot's characters; its last one is the terminating zero.
                std::u16string text;
                // Two bytes per character, low byte first; a value of Size 200 gives 100
                // characters, and dropping the zero leaves 99.
                for (size_t i = 0; value && i + 1 < value->Size; i += 2)
                    text += char16_t(uint8_t(r.Data[value->Offset + i]) | uint8_t(r.Data[value->Offset + i + 1]) << 8);
                EXPECT_EQ(text.back(), u'\0');
                text.pop_back();
                return text;
            }
        return u"(none)";
    }

    QTemporaryDir dir;
    std::string exe;  // the copy's bytes, as a build holds them
    std::string icon;
};

TEST_F(PatchFixture, EachIconIdTakesTheFirstWidthOfItsRow)
{
    using Icons = std::map<int, std::string>;
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> images;
        Icons expected;
    };
    // Sixteen 64-pixel entries and then a 32: a 32 fills every id when it is read, as the first
    // case shows, so the empty expectation proves the seventeenth entry is never looked at.
    std::vector<std::pair<int, std::string>> seventeen(16, {64, "big"});
    seventeen.push_back({32, "beyond the sixteenth entry"});
    const Case cases[] = {
        {"one 32-pixel image", {{32, "b32"}},
         {{1, "b32"}, {2, "b32"}, {3, "b32"}, {4, "b32"}, {5, "b32"}, {6, "b32"}, {7, "b32"}, {8, "b32"}}},
        {"48 and 16", {{48, "b48"}, {16, "b16"}},
         {{1, "b48"}, {2, "b16"}, {3, "b16"}, {4, "b16"}, {5, "b48"}, {6, "b16"}, {7, "b16"}, {8, "b16"}}},
        {"only 64 and 256", {{64, "b64"}, {0, "b256"}}, {}},
        {"the last image of a width wins", {{24, "first 24"}, {24, "last 24"}},
         {{1, "last 24"}, {2, "last 24"}, {3, "last 24"}, {4, "last 24"}, {5, "last 24"}, {6, "last 24"}, {7, "last 24"},
          {8, "last 24"}}},
        {"17 entries: the 17th is not read", seventeen, {}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that icons written by an earlier case cannot pass for
        // this one's.
        exe = PlayerCopy();
        WriteFileBytes(icon, IconFile(c.images));
        EXPECT_TRUE(ReplaceExeIcon(icon, exe)) << c.what;
        EXPECT_EQ(WrittenIcons(), c.expected) << c.what;
        // The images are written inside the fixed resource block, so the file keeps its length
        // even when icons are added.
        EXPECT_EQ(exe.size(), PlayerCopy().size()) << c.what;
        if (c.expected.empty()) {
            // With no width matched, the call still succeeds, and the copy stays byte for byte as
            // it was.
            EXPECT_EQ(exe, PlayerCopy()) << c.what;
        }
        // The player's own icons stay.
        EXPECT_EQ(ExeResourcesIn(exe)[0].Data, "own 48") << c.what;
    }
}

TEST_F(PatchFixture, ThreeCountedEntriesAreAllThatIsRead)
{
    // Bytes behind the directory that look like further entries are never taken as entries.
    std::string file = IconFile({{48, "b48"}, {32, "b32"}, {16, "b16"}, {24, "b24"}});
    // The fourth entry's 16 bytes stay where they were, between the three-entry directory and the
    // images, still holding a valid size and offset.
    file[4] = 3;
    WriteFileBytes(icon, file);
    EXPECT_TRUE(ReplaceExeIcon(icon, exe));
    const auto icons = WrittenIcons();
    ASSERT_EQ(icons.size(), 8u);
    EXPECT_EQ(icons.at(3), "b32");  // 24 is not there: its row goes on to 32
    for (const auto& [id, data] : icons)
        EXPECT_NE(data, "b24") << id;
}

TEST_F(PatchFixture, AHostileIconFileLeavesTheExecutableByteIdentical)
{
    const std::string good = IconFile({{32, "b32"}, {16, "b16"}});
    // The cut drops the last two bytes of the second image; a count of 40 needs a directory of 6 +
    // 640 bytes; 6 + 16 + 12 is the second entry's offset field and 6 + 8 the first entry's size
    // field; "ab" is shorter than the 6-byte header.
    const std::pair<const char*, std::function<void(std::string&)>> cases[] = {
        {"a cut file", [](std::string& f) { f.resize(f.size() - 2); }},
        {"a count past the file", [](std::string& f) { f[4] = 40; }},
        {"an offset past the file", [](std::string& f) { Put32(f, 6 + 16 + 12, 1u << 30); }},
        {"a size past the file", [](std::string& f) { Put32(f, 6 + 8, 1u << 30); }},
        {"no header", [](std::string& f) { f = "ab"; }},
    };
    for (const auto& [what, damage] : cases) {
        std::string bad = good;
        damage(bad);
        WriteFileBytes(icon, bad);
        EXPECT_FALSE(ReplaceExeIcon(icon, exe)) << what;
        EXPECT_EQ(exe, PlayerCopy()) << what;
    }
    // A missing icon file is a plain failure, not an exception.
    EXPECT_FALSE(ReplaceExeIcon(dir.filePath("missing.ico").toStdString(), exe));
    EXPECT_EQ(exe, PlayerCopy());
}

// An icon file larger than an icon file may be is not read (a 2 GB file once took as much): the
// error names it, which stops the build, and the executable stays as it was.
TEST_F(PatchFixture, AnIconFileLargerThanAnIconMayBeIsRefusedNamingIt)
{
    WriteFileBytes(icon, "");
    // 2 << 30 is 2147483648, the number the message must name.
    std::filesystem::resize_file(icon, uintmax_t(2) << 30);  // sparse
    try {
        // Returning at all, or failing by a false result, counts as reading the file; only
        // EFileTooLarge passes.
        ReplaceExeIcon(icon, exe);
        ADD_FAILURE() << "read";
    } catch (const EFileTooLarge& e) {
        EXPECT_EQ(e.Message, "The icon file \"" + icon + "\" is 2147483648 bytes, more than the " +
                                 std::to_string(kMaxIconFileSize) + " bytes icon files may be");
    }
    EXPECT_EQ(exe, PlayerCopy());
}

TEST_F(PatchFixture, ImagesThatDoNotFitTheBlockChangeNothing)
{
    WriteFileBytes(icon, IconFile({{48, std::string(20000, 'x')}}));  // 8 copies overflow 64 KiB
    // Overflowing the block is reported by a false result, not an exception.
    EXPECT_FALSE(ReplaceExeIcon(icon, exe));
    EXPECT_EQ(exe, PlayerCopy());
}

TEST_F(PatchFixture, VersionTextsArePaddedOrCutToTheirSlot)
{
    struct Case {
        const char* what;
        AnsiString text;
        std::u16string expected;
    };
    // Each text comes out exactly 99 characters long: "Demo Menu" is 9 plus 90 spaces, and 120
    // characters are cut to 99. The code-page bytes E9 and 80 are expected as U+00E9 and U+20AC, 6
    // characters plus 93 spaces.
    const Case cases[] = {
        {"short text", "Demo Menu", u"Demo Menu" + std::u16string(90, u' ')},
        {"percent sign", "100% Acme", u"100% Acme" + std::u16string(90, u' ')},
        {"120 characters", AnsiString(120, 'x'), std::u16string(99, u'x')},
        {"code page text", "Caf\xE9 \x80", u"Caf\u00E9 \u20AC" + std::u16string(93, u' ')},
    };
    for (const Case& c : cases) {
        exe = PlayerCopy();
        SetExeVersionString(exe, "FileDescription", PadVersionString(c.text));
        EXPECT_EQ(VersionText("FileDescription"), c.expected) << c.what;
        // Only the named slot changes; its neighbour keeps its 99 spaces.
        EXPECT_EQ(VersionText("CompanyName"), std::u16string(99, u' ')) << c.what;
        EXPECT_EQ(exe.size(), PlayerCopy().size()) << c.what;
    }
    // The three calls of a build add up in the one version resource of the user's language.
    SetExeVersionString(exe, "CompanyName", PadVersionString("Acme"));
    SetExeVersionString(exe, "LegalCopyright", PadVersionString("(c) Acme"));
    int versions = 0;
    for (const auto& r : ExeResourcesIn(exe))
        versions += r.Type == RT_VERSION;
    EXPECT_EQ(versions, 1);
    EXPECT_EQ(VersionText("FileDescription"), u"Caf\u00E9 \u20AC" + std::u16string(93, u' '));
    EXPECT_EQ(VersionText("CompanyName"), u"Acme" + std::u16string(95, u' '));
}

TEST_F(PatchFixture, AnUnpaddedTextNeverRunsPastItsSlot)
{
    // Without PadVersionString, 300 characters are cut to the slot's 99, and the next slot shows
    // nothing ran over into it.
    SetExeVersionString(exe, "CompanyName", std::u16string(300, u'y'));
    EXPECT_EQ(VersionText("CompanyName"), std::u16string(99, u'y'));
    EXPECT_EQ(VersionText("FileDescription"), std::u16string(99, u' '));
    // Bytes with no resource block are left untouched, and the call does not throw.
    exe = "no block";
    SetExeVersionString(exe, "CompanyName", u"x");
    EXPECT_EQ(exe, "no block");
}

TEST(ExeFileSettings, OkTakesTheDialogsTextsAndIconFile)
{
    QTemporaryDir dir;
    FakeSession session;
    session.IconPath = "/old/icon.ico";
    session.ProjectSettings().FileDescription = "Old description";
    // The answer fields in order are icon path, description and company; the icon path has blanks
    // on both sides, which the click trims before storing it.
    session.ExeFormAnswer = TExeFileFields{"  " + dir.filePath("new.ico").toStdString() + " ", "New description", "Acme", "(c)"};
    ExeFilesSetting1Click(session);
    ASSERT_TRUE(session.ExeFormShown);
    EXPECT_EQ(session.ExeFormShown->IconPath, "/old/icon.ico");
    EXPECT_EQ(session.ExeFormShown->FileDescription, "Old description");
    EXPECT_EQ(session.IconPath, dir.filePath("new.ico").toStdString());
    EXPECT_EQ(session.ProjectSettings().FileDescription, "New description");
    EXPECT_EQ(session.ProjectSettings().CompanyName, "Acme");
    EXPECT_TRUE(session.Modified);  // the texts are the project's: closing asks about them

    // Cancel changes nothing.
    session.Modified = false;
    // No answer stands for the dialog being cancelled.
    session.ExeFormAnswer.reset();
    ExeFilesSetting1Click(session);
    EXPECT_FALSE(session.Modified);
    EXPECT_EQ(session.IconPath, dir.filePath("new.ico").toStdString());
    EXPECT_EQ(session.ProjectSettings().FileDescription, "New description");
}

TEST(ExeFileSettings, TheIconFileMustExistUnlessItIsEmpty)
{
    QTemporaryDir dir;
    const std::string existing = dir.filePath("there.ico").toStdString();
    WriteFileBytes(existing, "icon");
    // A blank path means no icon and is accepted; leading blanks are trimmed before the file is
    // looked for.
    EXPECT_TRUE(ExeIconPathAccepted(""));
    EXPECT_TRUE(ExeIconPathAccepted("   "));
    EXPECT_TRUE(ExeIconPathAccepted(" " + existing));
    EXPECT_FALSE(ExeIconPathAccepted(dir.filePath("missing.ico").toStdString()));
    EXPECT_FALSE(ExeIconPathAccepted(dir.path().toStdString()));  // a folder is no icon file
}

}  // namespace
