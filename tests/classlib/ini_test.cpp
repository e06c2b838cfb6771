/*
 * Tests TIniFile against real files in a temporary folder. They cover how keys and values are
 * parsed and matched, how writes rewrite the file, how BeginUpdate and UpdateFile hold writes
 * back, and how damaged, oversized, unwritable and bare-named files behave. The IniTest fixture
 * owns the folder. Put writes raw bytes into a file there and Get reads them back, so each test
 * sets exact contents and compares exact bytes, line endings included. One test also changes the
 * file behind an object's back, showing that its reads follow the file as it is now.
 */
#include "classlib/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    // Joins the name onto the temporary folder with '/'; the name defaults to settings.ini.
    std::string Path(const std::string& name = "settings.ini") const { return tmp.path().toStdString() + "/" + name; }
    void Put(const std::string& bytes, const std::string& name = "settings.ini") const
    {
        // Binary mode keeps "\r\n", lone "\n" and lone "\r" as written, which the byte-for-byte
        // comparisons rely on.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name = "settings.ini") const { return platform::ReadFileBytes(Path(name)); }
    QTemporaryDir tmp;
};

// The sample mixes CRLF, bare LF and bare CR line ends, padding around keys and values, quoted
// values, a padded section name, and lines that are not key=value pairs, so one file reaches most
// parsing cases.
const char* const kSample =
    "; written by hand\r\n"
    "[Option]\r\n"
    "GridX = 16 \r\n"
    " gridy=$10\n"
    "Name=  spaced value  \r\n"
    "Quoted=\" padded \"\r\n"
    "Single='x'\r\n"
    "Bool1=1\r\n"
    "BoolWord=True\r\n"
    "Hex=0x1F\r\n"
    "Neg=-5\r\n"
    "Big=2147483648\r\n"
    "HexAll=$FFFFFFFF\r\n"
    "Color=-16777192\r\n"
    "Trail=12abc\r\n"
    "Path=C:\\Program Files\\x;y=z\r\n"
    "a line without equals\r\n"
    "; a comment = not a key\r\n"
    "\r\n"
    "[ Empty ]\r\n"
    "\r\n"
    "[OTHER]\r"
    "GridX=99\r";

TEST_F(IniTest, ReadsAsTheProfileFunctionsDo)
{
    Put(kSample);
    TIniFile ini(Path());
    // Section and key names match whatever their letter case. Padding around a value is dropped,
    // and one pair of double or single quotes is stripped while the padding inside the quotes is
    // kept. A line without '=' or starting with ';' yields no key, and an [ Empty ] section gives
    // the default.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } strings[] = {
        {"Option", "GridX", "16"},
        {"OPTION", "GRIDY", "$10"},
        {"option", "name", "spaced value"},
        {"Option", "Quoted", " padded "},
        {"Option", "Single", "x"},
        {"Option", "Path", "C:\\Program Files\\x;y=z"},
        {"Other", "GRIDX", "99"},
        {"Option", "a line without equals", "default"},
        {"Option", "; a comment", "default"},
        {"Option", "Missing", "default"},
        {"Missing", "GridX", "default"},
        {"Empty", "GridX", "default"},
    };
    for (const Case& c : strings)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;

    // Decimal, $-hex, 0x-hex and negative values are read. 2147483648 is out of int range and
    // gives the default 7, as do trailing junk (12abc), text and missing keys, while $FFFFFFFF
    // gives -1.
    struct IntCase {
        const char* key;
        int expected;
    } integers[] = {
        {"GridX", 16}, {"gridy", 16}, {"Hex", 31}, {"Neg", -5}, {"Big", 7}, {"HexAll", -1},
        {"Color", -16777192}, {"Trail", 7}, {"Name", 7}, {"Missing", 7}, {"BoolWord", 7},
    };
    for (const IntCase& c : integers)
        EXPECT_EQ(ini.ReadInteger("Option", c.key, 7), c.expected) << c.key;

    // ReadBool goes by the number: any nonzero value such as GridX=16 is true, and a non-number
    // such as True gives back the default.
    EXPECT_TRUE(ini.ReadBool("Option", "Bool1", false));
    EXPECT_TRUE(ini.ReadBool("Option", "GridX", false));
    EXPECT_FALSE(ini.ReadBool("Option", "BoolWord", false));  // "True" is no number
    EXPECT_TRUE(ini.ReadBool("Option", "BoolWord", true));
    EXPECT_FALSE(ini.ReadBool("Option", "Missing", false));
}

TEST_F(IniTest, ListsSectionsAndKeysInFileOrder)
{
    Put(kSample);
    TIniFile ini(Path());
    // The stale line is there to show that ReadSections clears the list before filling it.
    TStrings list;
    list.Add("stale");
    ini.ReadSections(list);
    // Section names come back with their letter case kept and the padding of "[ Empty ]" dropped.
    EXPECT_EQ(list.Lines, (std::vector<AnsiString>{"Option", "Empty", "OTHER"}));
    ini.ReadSection("other", list);
    EXPECT_EQ(list.Lines, (std::vector<AnsiString>{"GridX"}));
    // Each pair comes back as trimmed key=value with quotes removed, which gives 14 lines for the
    // 14 key lines in [Option].
    ini.ReadSectionValues("Option", list);
    ASSERT_EQ(list.Count(), 14);
    EXPECT_EQ(list[0], "GridX=16");
    EXPECT_EQ(list[1], "gridy=$10");
    EXPECT_EQ(list[3], "Quoted= padded ");
    EXPECT_EQ(list[13], "Path=C:\\Program Files\\x;y=z");

    EXPECT_TRUE(ini.SectionExists("OPTION"));
    EXPECT_FALSE(ini.SectionExists("Empty"));  // a section without keys counts as absent
    EXPECT_FALSE(ini.SectionExists("Nowhere"));
    EXPECT_TRUE(ini.ValueExists("option", "BOOL1"));
    EXPECT_FALSE(ini.ValueExists("option", "a line without equals"));
    EXPECT_FALSE(ini.ValueExists("Other", "Bool1"));
}

TEST_F(IniTest, WritesChangeOnlyTheirLineAndKeepEverythingElse)
{
    Put(kSample);
    TIniFile ini(Path());
    ini.WriteString("option", "GRIDX", "8");           // keeps the key's spelling
    ini.WriteInteger("Option", "NewKey", -16777192);   // after the section's last line
    ini.WriteBool("Empty", "Flag", true);
    ini.WriteBool("Brand New", "Off", false);          // a new section at the end
    ini.DeleteKey("OPTION", "bool1");
    ini.DeleteKey("Option", "NotThere");

    // The whole file is written back with CRLF endings, even where the source had a bare LF or CR.
    // A rewritten key keeps its stored spelling but loses its padding. A new key goes after the
    // section's last non-blank line, so it lands after the comment and before the blank line.
    // Booleans are written as 1 and 0.
    EXPECT_EQ(Get(),
              "; written by hand\r\n"
              "[Option]\r\n"
              "GridX=8\r\n"
              " gridy=$10\r\n"
              "Name=  spaced value  \r\n"
              "Quoted=\" padded \"\r\n"
              "Single='x'\r\n"
              "BoolWord=True\r\n"
              "Hex=0x1F\r\n"
              "Neg=-5\r\n"
              "Big=2147483648\r\n"
              "HexAll=$FFFFFFFF\r\n"
              "Color=-16777192\r\n"
              "Trail=12abc\r\n"
              "Path=C:\\Program Files\\x;y=z\r\n"
              "a line without equals\r\n"
              "; a comment = not a key\r\n"
              "NewKey=-16777192\r\n"
              "\r\n"
              "[ Empty ]\r\n"
              "Flag=1\r\n"
              "\r\n"
              "[OTHER]\r\n"
              "GridX=99\r\n"
              "[Brand New]\r\n"
              "Off=0\r\n");
}

TEST_F(IniTest, EraseSectionTakesItsCommentsAlong)
{
    // The erased section takes its header, its keys and any comment lines inside it. Names match
    // regardless of case, so [A] and [a] both go, and a missing section changes nothing.
    Put("[A]\r\nk=1\r\n[B]\r\n; about b\r\nk=2\r\n[a]\r\nk=3\r\n[C]\r\nk=4\r\n");
    TIniFile ini(Path());
    ini.EraseSection("a");  // both spellings of A
    ini.EraseSection("B");
    ini.EraseSection("Missing");
    EXPECT_EQ(Get(), "[C]\r\nk=4\r\n");
}

TEST_F(IniTest, EveryWriteReachesTheFileAtOnce)
{
    // A file that does not exist yet reads as empty, and the first write creates it.
    TIniFile writer(Path("new.ini"));
    TIniFile reader(Path("new.ini"));
    EXPECT_EQ(reader.ReadInteger("Start", "Count", -1), -1);
    writer.WriteInteger("Start", "Count", 3);
    EXPECT_EQ(reader.ReadInteger("start", "count", -1), 3);
    // The writer sees the outside change, so its reads do not come from what it last wrote.
    Put("[Start]\r\nCount=4\r\n", "new.ini");  // changed behind its back
    EXPECT_EQ(writer.ReadInteger("Start", "Count", -1), 4);
}

// Between BeginUpdate and UpdateFile the writes stay in the object, which reads them back; the file
// gets them all in one write, and not at all when nothing changed.
TEST_F(IniTest, HeldWritesReachTheFileTogetherAtUpdateFile)
{
    Put("; kept\r\n[Option]\r\nGridX=16\r\nOld=1\r\n");
    TIniFile ini(Path());
    ini.BeginUpdate();
    // Held writes may both change and delete keys, and may start a new section, which goes at the
    // end of the file.
    ini.WriteInteger("Option", "GridX", 8);
    ini.DeleteKey("Option", "Old");
    ini.WriteString("Start", "DefaultPath", "/w/p");
    EXPECT_EQ(ini.ReadInteger("Option", "GridX", 0), 8);
    EXPECT_FALSE(ini.ValueExists("Option", "Old"));
    EXPECT_EQ(Get(), "; kept\r\n[Option]\r\nGridX=16\r\nOld=1\r\n");
    ini.UpdateFile();
    EXPECT_EQ(Get(), "; kept\r\n[Option]\r\nGridX=8\r\n[Start]\r\nDefaultPath=/w/p\r\n");
    // Back to writing at once.
    ini.WriteBool("Option", "Snap", true);
    EXPECT_NE(Get().find("Snap=1"), std::string::npos);

    // Nothing changed: the file is left as it is, even when it changed meanwhile.
    ini.BeginUpdate();
    EXPECT_EQ(ini.ReadInteger("Option", "GridX", 0), 8);
    // The file changes from outside while only reads were held. UpdateFile writes nothing, so the
    // outside change survives.
    Put("[Other]\r\n");
    ini.UpdateFile();
    EXPECT_EQ(Get(), "[Other]\r\n");
}

TEST_F(IniTest, TextThatWouldBreakTheLineStructureEndsAtTheBreak)
{
    TIniFile ini(Path());
    // The value is cut at its first line break, so the text after it never becomes a section
    // header or a key. The key name "Key\nEvil=1" is likewise cut at the "\n".
    ini.WriteString("FileList", "File0", "/folder\r\n[Start]\r\nDefaultPath=/elsewhere");
    ini.WriteString("S", "Key\nEvil=1", "v");
    EXPECT_EQ(ini.ReadString("FileList", "File0", ""), "/folder");
    TStrings sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Lines, (std::vector<AnsiString>{"FileList", "S"}));
    EXPECT_EQ(ini.ReadString("S", "Key", ""), "v");
}

TEST_F(IniTest, MalformedFilesReadAsFarAsTheyMakeSense)
{
    // The cases are NUL bytes with non-UTF-8 bytes, an unclosed header, empty names and stray '='
    // signs, 200000 '[' with no line end, runs of bare line breaks, and a header with no line end.
    // The loop only asks for defaults on reading, and for a write then a read to give back the
    // value.
    const std::string cases[] = {
        std::string("\0\0\0[\0]\xFF\xFE=\0\r\n", 12),
        "[unterminated\r\nk=1\r\n",
        "=no name\r\n[]\r\n=\r\n[S]\r\n===\r\n",
        std::string(200000, '['),
        "\r\r\r\n\n\n[S]",
        "k=outside any section\r\n",
    };
    for (const std::string& bytes : cases) {
        Put(bytes);
        TIniFile ini(Path());
        EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
        EXPECT_EQ(ini.ReadInteger("unterminated", "k", 5), 5);
        TStrings list;
        ini.ReadSections(list);
        ini.ReadSectionValues("S", list);
        ini.WriteString("S", "k", "v");
        EXPECT_EQ(ini.ReadString("S", "k", "d"), "v");
    }
}

// A file larger than a settings file may be reads as an unreadable one does, with the defaults,
// whatever it holds, and without taking it in (a sparse file of 20 MB here); a write leaves it as
// it is. One at the limit is read.
TEST_F(IniTest, AFileLargerThanASettingsFileMayBeReadsAsEmptyAndIsNotWritten)
{
    // The readable case is padded with line feeds to exactly kMaxIniFileSize. The others are made
    // by growing a small file with resize_file.
    const std::string keys = "[Option]\r\nGridX=5\r\n";
    struct Case {
        int64_t size;
        bool read;
    } cases[] = {{kMaxIniFileSize, true}, {kMaxIniFileSize + 1, false}, {int64_t(20) << 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        if (c.read)
            Put(keys + std::string(size_t(c.size) - keys.size(), '\n'));
        else {
            Put(keys);
            std::filesystem::resize_file(Path(), uintmax_t(c.size));  // the rest a hole of NULs
        }
        TIniFile ini(Path());
        for (int i = 0; i < 40; ++i)  // as many keys as a start reads
            EXPECT_EQ(ini.ReadInteger("Option", "GridX", 7), c.read ? 5 : 7);
        TStrings sections;
        ini.ReadSections(sections);
        EXPECT_EQ(sections.Count(), c.read ? 1 : 0);
        if (c.read)
            continue;
        // A write to an oversized file raises the same message as an unwritable file. The size
        // check and the unchanged first bytes then show the file was left as it was.
        try {
            ini.WriteInteger("Option", "GridY", 8);
            ADD_FAILURE() << "written";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message, "Unable to write to " + Path());
        }
        EXPECT_EQ(int64_t(std::filesystem::file_size(Path())), c.size);
        EXPECT_EQ(platform::ReadFileBytes(Path()).substr(0, keys.size()), keys);
    }
}

TEST_F(IniTest, AFileThatCannotBeWrittenRaisesTheLibraryError)
{
    // Reading a file in a folder that does not exist gives the default, and writing to it raises
    // EIniFileException.
    TIniFile ini(Path("no-such-folder/x.ini"));
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
    try {
        ini.WriteString("S", "k", "v");
        FAIL() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message, "Unable to write to " + Path("no-such-folder/x.ini"));
    }
}

TEST_F(IniTest, BackslashPathsAndLetterCaseReachTheSameFile)
{
    Put("[Options]\r\nCacheSize=4194304\r\n", "Pelldrin.ini");
    // A backslash separator and an upper-case name still reach the file made as Pelldrin.ini, for
    // reading and for the write that follows.
    TIniFile ini(tmp.path().toStdString() + "\\PELLDRIN.INI");
    EXPECT_EQ(ini.ReadInteger("Options", "CacheSize", 0), 4194304);
    ini.WriteBool("Options", "EjectDisc", true);
    EXPECT_EQ(Get("Pelldrin.ini"), "[Options]\r\nCacheSize=4194304\r\nEjectDisc=1\r\n");
}

// A bare name lives in the user's configuration folder, as Windows keeps it in its own folder.
TEST_F(IniTest, ABareNameResolvesToTheConfigurationFolder)
{
    // XDG_CONFIG_HOME is process-wide, so its old value or its absence is kept and put back at the
    // end.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    const std::string config = tmp.path().toStdString() + "/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // A bare name goes under XDG_CONFIG_HOME, while a name with a path, here one starting with
    // '/', is kept as given, backslash included.
    EXPECT_EQ(IniFileLocation("Pelldrin.ini"), config + "/Pelldrin.ini");
    EXPECT_EQ(IniFileLocation("/opt/app\\Pelldrin.ini"), "/opt/app\\Pelldrin.ini");
    TIniFile ini("Pelldrin.ini");
    // FileName returns the name as it was passed; only the place the file is read from and written
    // to is resolved.
    EXPECT_EQ(ini.FileName(), "Pelldrin.ini");
    ini.WriteString("Options", "VolumeLable", "DISC");  // creates the missing folder
    EXPECT_EQ(platform::ReadFileBytes(config + "/Pelldrin.ini"), "[Options]\r\nVolumeLable=DISC\r\n");

    setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
    // Without a usable XDG_CONFIG_HOME the file goes into .config under the home folder.
    EXPECT_EQ(IniFileLocation("Pelldrin.ini"), QDir::homePath().toStdString() + "/.config/Pelldrin.ini");

    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
