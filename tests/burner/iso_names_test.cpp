/*
 * Tests how host names become image names. Joliet names keep the host text but swap in underscores
 * for what a reader cannot take. Short names follow eight-dot-three rules for files and a
 * thirteen-character rule for folders made from a path, and numbering shortens the base so the
 * counter still fits. Each test is a table of inputs and expected outputs, checked one by one.
 */
#include "burner/IsoNames.h"

#include <gtest/gtest.h>

namespace {

TEST(JolietNames, KeepTheHostNameButNotWhatReadersCannotTake)
{
    // A valid character beyond U+FFFF becomes one underscore, but an invalid sequence gives one
    // underscore per byte: the overlong pair gives two, the surrogate three.
    const std::pair<std::string, std::string> cases[] = {
        {"Read Me.txt", "Read Me.txt"},
        {"a:b*c?d;e\\f", "a_b_c_d_e_f"},
        {"tab\there", "tab_here"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                 // e-acute stays
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},               // the euro sign stays
        {"x\xF0\x9F\x98\x80y", "x_y"},                  // beyond U+FFFF
        {"bad\xFFutf", "bad_utf"},                      // invalid byte
        {"cut\xC3", "cut_"},                            // sequence cut off
        {"\xC0\xAF", "__"},                             // overlong "/"
        {"\xED\xA0\x80", "___"},                        // a lone surrogate
    };
    for (const auto& [host, joliet] : cases)
        EXPECT_EQ(JolietNameFromHost(host), joliet) << host;
    // Ucs2 decodes the same UTF-8 into 16-bit units, so the two-byte e-acute becomes one unit.
    EXPECT_EQ(Ucs2("caf\xC3\xA9"), u"caf\u00E9");
}

TEST(ShortNames, KeepEightDotThreeNamesAndMakeTheOthers)
{
    struct Case {
        const char* longName;
        bool folder;
        const char* shortName;
    } cases[] = {
        {"README", false, "README"},
        {"autorun.exe", false, "AUTORUN.EXE"},
        {"README.", false, "README."},
        {"Long File Name.text", false, "LONG_FIL.TEX"},
        {"archive.tar.gz", false, "ARCHIVE_.GZ"},
        {".profile", false, "PROFILE"},
        {"caf\xC3\xA9.txt", false, "CAF_.TXT"},
        {"Docs", true, "DOCS"},
        {"My Files", true, "MY_FILES"},
        {"v1.2", true, "V1_2"},
        {"AutoRunSrc", true, "AUTORUNS"},
    };
    // For "archive.tar.gz" only the last dot starts the extension: the earlier dot becomes an
    // underscore and the base is cut to eight, giving "ARCHIVE_.GZ"; a folder has no extension, so
    // "v1.2" becomes "V1_2".
    for (const Case& c : cases)
        EXPECT_EQ(ShortNameFor(c.longName, c.folder), c.shortName) << c.longName;
}

TEST(ShortNames, FoldersCreatedFromAPathKeepThirteenCharacters)
{
    // A folder made from a path keeps up to thirteen characters, so "AutoRunSrc" stays whole here,
    // while ShortNameFor cuts it to eight.
    EXPECT_EQ(MappedDirName("AutoRunSrc"), "AUTORUNSRC");
    EXPECT_EQ(MappedDirName("My Files"), "MY_FILES");
    EXPECT_EQ(MappedDirName("abcdefghijklmnopq"), "ABCDEFGHIJKLM");
    EXPECT_EQ(MappedDirName("a{b}"), "A_B_");
}

TEST(ShortNames, NumberingKeepsTheBaseWithinItsLength)
{
    // The base is cut so that base plus suffix fits the length: "_1" takes two of eight, leaving
    // "ABCDEF", and "_12" takes three, leaving "ABCDE"; "AUTORUNSRC_2" already fits thirteen.
    EXPECT_EQ(NumberedIsoName("ABCDEFGH.TXT", 1, 8, false), "ABCDEF_1.TXT");
    EXPECT_EQ(NumberedIsoName("ABCDEFGH.TXT", 12, 8, false), "ABCDE_12.TXT");
    EXPECT_EQ(NumberedIsoName("AUTORUNSRC", 2, 13, true), "AUTORUNSRC_2");
    EXPECT_EQ(NumberedIsoName("ABCDEFGHIJKLM", 3, 13, true), "ABCDEFGHIJK_3");
    EXPECT_EQ(NumberedIsoName("V1.2", 1, 8, true), "V1.2_1");
}

}  // namespace
