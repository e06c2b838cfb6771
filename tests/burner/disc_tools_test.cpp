// Images checked by the real disc tools and by an independent walker: a project folder full of
// awkward names, and El Torito images of every emulation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcessEnvironment>
#include <map>
#include <set>

#include "BurnerTestSupport.h"
#include "tests/support/Python.h"

using namespace burner_test;
namespace fs = std::filesystem;

namespace {

// Host name and content of every file that must reach the image, keyed by its path in the image.
using Expected = std::map<std::string, std::string>;

// Both LANG and LC_ALL are set to C.UTF-8 so every tool prints and accepts non-ASCII names as
// UTF-8, whatever the host locale is. LC_ALL overrides any other locale variable the host may have
// set.
QProcessEnvironment Utf8Environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "C.UTF-8");
    env.insert("LC_ALL", "C.UTF-8");
    return env;
}

// Stdout and stderr come back as one text, so a failed expectation shows every message the tool
// printed. A process that crashed reports exit -1, so a crash cannot pass as an exit of 0.
ToolRun RunUtf8(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(Utf8Environment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll().toStdString()};
}

// Every regular file below `root`, by its path relative to it, with its bytes.
Expected FilesBelow(const std::string& root)
{
    Expected found;
    // A folder that a tool never created gives an empty listing instead of an exception from the
    // directory iterator, and the name comparison then reports what is missing.
    if (!fs::exists(root))
        return found;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            found["/" + fs::relative(e.path(), root).string()] = ReadFile(e.path().string());
    return found;
}

// Readers show a name without a dot of its own without the "." the image adds.
std::string Shown(std::string path)
{
    // "/README." becomes "/README", which is the name extracted to the host. A path with no
    // trailing dot passes through unchanged.
    if (!path.empty() && path.back() == '.')
        path.pop_back();
    return path;
}

// Only names are compared here, after Shown. Two keys that differ only by the image's trailing dot
// collapse into one.
std::set<std::string> Keys(const Expected& e)
{
    std::set<std::string> keys;
    for (const auto& [k, v] : e)
        keys.insert(Shown(k));
    return keys;
}

class DiscTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP inside SetUp skips the test body, so a host without one of the four tools
        // reports a skip, not a failure. The project root lives inside the temporary directory.
        EnsureApp();
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString() + "/proj";
        for (const char* tool : {"isoinfo", "xorriso", "7z", "python3"})
            if (!HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    }
    // Removes the 5 GiB sparse file even when an assertion ended the test before it removed the
    // file itself.
    void TearDown() override
    {
        if (!bigFile.empty())
            fs::remove(bigFile);
    }
    // Every output path sits beside "proj", never inside it, so nothing a tool writes is added to
    // the image.
    std::string Out(const std::string& rel) const { return dir.path().toStdString() + "/" + rel; }
    // Adds a file to the project; `imagePath` empty means the file must not reach the image.
    void Put(const std::string& rel, const std::string& bytes, const std::string& imagePath)
    {
        WriteFile(root + "/" + rel, bytes);
        // Files put with an empty image path still reach the project folder, but not the expected
        // set. Each test uses this to check that skipped files are really absent.
        if (!imagePath.empty())
            expected[imagePath] = bytes;
    }

    // The checks every image must pass; returns the walker's listing.
    // `sevenAlso`: what 7z shows beside the files (it extracts a boot image as a file of its own).
    void CheckWithEveryTool(const std::string& iso, const Expected& want, const Expected& sevenAlso = {})
    {
        // The independent walker lists the image and extracts it into "walked". From that output
        // only names and sizes are checked. Full bytes are checked against the 7z and xorriso
        // extractions below.
        const ToolRun walk = burner_test::Run(PythonProgram(), {Walker(), QString::fromStdString(iso), "--list", "--extract", QString::fromStdString(Out("walked"))});
        EXPECT_EQ(walk.Exit, 0) << walk.Out;
        EXPECT_EQ(Keys(FilesBelow(Out("walked"))), Keys(want)) << walk.Out;
        for (const auto& [path, bytes] : want)
            EXPECT_EQ(FilesBelow(Out("walked"))[Shown(path)].size(), bytes.size()) << path;

        // -check_media reads every block of the image. Any SORRY or FAILURE message counts as a
        // failure even when the exit code is 0.
        const ToolRun check = RunUtf8("xorriso", {"-indev", QString::fromStdString(iso), "-check_media", "--"});
        EXPECT_EQ(check.Exit, 0) << check.Out;
        EXPECT_EQ(check.Out.find("SORRY"), std::string::npos) << check.Out;
        EXPECT_EQ(check.Out.find("FAILURE"), std::string::npos) << check.Out;

        // xorriso -find prints each file path wrapped in single quotes. The loop keeps only such
        // lines and strips the quotes; the check for a size above 2 excludes an empty "''".
        const ToolRun find = RunUtf8("xorriso", {"-indev", QString::fromStdString(iso), "-find", "/", "-type", "f"});
        EXPECT_EQ(find.Out.find("SORRY"), std::string::npos) << find.Out;
        std::set<std::string> listed;
        std::istringstream lines(find.Out);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 2 && line.front() == '\'' && line.back() == '\'')
                listed.insert(line.substr(1, line.size() - 2));
        EXPECT_EQ(listed, Keys(want));

        // -y answers every 7z prompt with yes, so an overwrite question cannot stall the run until
        // the two-minute timeout.
        const ToolRun seven = RunUtf8("7z", {"x", "-y", "-o" + QString::fromStdString(Out("seven")), QString::fromStdString(iso)});
        EXPECT_EQ(seven.Exit, 0) << seven.Out;
        // -osirrox on is needed before xorriso will copy files from the image onto the host.
        const ToolRun extract = RunUtf8("xorriso", {"-osirrox", "on", "-indev", QString::fromStdString(iso), "-extract", "/",
                                                    QString::fromStdString(Out("xorriso"))});
        EXPECT_EQ(extract.Exit, 0) << extract.Out;
        // Both extractions must match in name and in every byte. Only the 7z folder also gets
        // sevenAlso. The folders are removed afterwards so the next call, as in the boot loop,
        // starts empty.
        for (const char* folder : {"seven", "xorriso"}) {
            Expected got = FilesBelow(Out(folder));
            Expected all = want;
            if (std::string(folder) == "seven")
                all.insert(sevenAlso.begin(), sevenAlso.end());
            EXPECT_EQ(Keys(got), Keys(all)) << folder;
            for (const auto& [path, bytes] : all)
                EXPECT_TRUE(got[Shown(path)] == bytes) << folder << " " << path;
            fs::remove_all(Out(folder));
        }
        fs::remove_all(Out("walked"));
    }

    // Holds the project and every output. QTemporaryDir removes it when the fixture ends.
    QTemporaryDir dir;
    std::string root;
    // Filled by Put with each file that must reach the image, keyed by its path in the image.
    Expected expected;
    // Path of the sparse file while it exists; empty otherwise, so TearDown does nothing.
    std::string bigFile;
};

TEST_F(DiscTools, AnAwkwardProjectReadsBackByteForByte)
{
    const std::string n107 = std::string(103, 'L') + ".txt", n108 = std::string(104, 'M') + ".txt";
    const std::string d110 = std::string(110, 'F'), d120 = std::string(120, 'G');
    Put("autorun.inf", "[autorun]\r\nopen=autorun.exe\r\n", "/autorun.inf");
    // A name without a dot gains one in the image, as "/README.", and Shown takes it off again
    // when comparing.
    Put("README", "read me\n", "/README.");
    Put(n107, "107", "/" + n107);
    Put(n108, "108", "");
    Put(d110 + "/inside.txt", "in 110", "/" + d110 + "/inside.txt");
    Put(d120 + "/inside.txt", "in 120", "");
    Put("Docs/\xC3\x9C" "ber \xC3\xA4rger \xE2\x82\xAC.txt", "umlauts", "/Docs/\xC3\x9C" "ber \xC3\xA4rger \xE2\x82\xAC.txt");
    // The emoji lies beyond the BMP, so the image holds a single "_" in its place.
    Put("Docs/smile \xF0\x9F\x98\x80.txt", "beyond the BMP", "/Docs/smile _.txt");
    Put("SameThirteenChars_A/a.txt", "A", "/SameThirteenChars_A/a.txt");
    Put("SameThirteenChars_B/b.txt", "B", "/SameThirteenChars_B/b.txt");
    // Twelve names with a shared prefix. File i holds 100*i bytes generated from i, for example
    // 300 bytes for i = 3.
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "shared_name_" + std::to_string(100 + i) + ".txt";
        Put("Shared/" + name, Bytes(size_t(100 * i), unsigned(i)), "/Shared/" + name);
    }
    Put("Twins/Twin.txt", "first", "/Twins/Twin.txt");
    Put("Twins/twin.txt", "second", "");  // the same Joliet name, ignoring case
    // The colon, star, question mark and semicolon each become "_" in the image.
    Put("Odd/a:b.txt", "colon", "/Odd/a_b.txt");
    Put("Odd/star*.txt", "star", "/Odd/star_.txt");
    Put("Odd/what?.txt", "question", "/Odd/what_.txt");
    Put("Odd/semi;colon.txt", "semicolon", "/Odd/semi_colon.txt");
    // deep reads "/level1/level2/…/level12". substr(1) drops its leading slash to form the host
    // path, while the image path keeps it.
    std::string deep;
    for (int level = 1; level <= 12; ++level)
        deep += "/level" + std::to_string(level);
    Put(deep.substr(1) + "/bottom.txt", "deep", deep + "/bottom.txt");
    Put("Empty/zero.bin", "", "/Empty/zero.bin");
    fs::create_directories(root + "/Hollow/Inner");
    // Manual.DOC stays on the disc, while Notes.doc is skipped with a DOC FILE log line.
    Put("Manual.DOC", "a document", "/Manual.DOC");
    Put("Notes.doc", "left off the disc", "");
    Put("ReadOnly.txt", "read only", "/ReadOnly.txt");
    // Mode 0444 checks that a file the owner cannot write is still read into the image.
    ASSERT_EQ(chmod((root + "/ReadOnly.txt").c_str(), 0444), 0);
    Put("AutoRunSrc/autorun.bin", Bytes(200000, 7), "/AutoRunSrc/autorun.bin");
    // A FIFO is not a regular file and must be skipped; it is also never opened, which could
    // block.
    ASSERT_EQ(mkfifo((root + "/Odd/pipe").c_str(), 0644), 0);
    bigFile = root + "/huge.bin";
    {
        std::ofstream(bigFile, std::ios::binary).put('x');
    }
    // 5 << 30 is 5368709120 bytes. The file takes almost no disc space and must be skipped as
    // being at least 4 GB.
    ASSERT_EQ(truncate(bigFile.c_str(), int64_t(5) << 30), 0);  // sparse: 5 GiB without disc space

    Recorded r;
    UseCreateFileRules(r.Cdb);
    r.Cdb.ResetImage(600000, 20000);
    AddFolderToImage(r.Cdb, root);
    EXPECT_TRUE(r.Logged("--- SKIPING; FILE NAME LENGTH > 107 " + root + "/" + n108));
    // The skip line for the folder is accepted either with the host path or with the image path.
    EXPECT_TRUE(r.Logged("--- SKIPING; FOLDER NAME LENGTH > 110 " + root + "/" + d120 + "/", 4) ||
                r.Logged("--- SKIPING; FOLDER NAME LENGTH > 110 \\" + d120, 4));
    EXPECT_TRUE(r.Logged("--- SKIPING; NAME ALREADY IN FOLDER " + root + "/Twins/twin.txt", 4));
    EXPECT_TRUE(r.Logged("--- SKIPING; NOT A REGULAR FILE " + root + "/Odd/pipe", 4));
    EXPECT_TRUE(r.Logged("--- SKIPING; DOC FILE " + root + "/Notes.doc"));
    EXPECT_TRUE(r.Logged("--- SKIPING; FILE SIZE >= 4 GB " + bigFile, 4));
    EXPECT_EQ(r.Cdb.FindDirByPath("\\HOLLOW"), nullptr);

    const std::string iso = Out("awkward.iso");
    const SaveResult saved = SaveAndWait(r.Cdb, iso);
    // Exactly one completion call and no error text.
    ASSERT_EQ(saved.Calls, 1);
    ASSERT_EQ(saved.Error, "");
    // The sparse file goes as soon as the image is saved. Clearing the path leaves nothing for
    // TearDown to do.
    fs::remove(bigFile);
    bigFile.clear();

    const ToolRun info = RunUtf8("isoinfo", {"-d", "-i", QString::fromStdString(iso)});
    EXPECT_NE(info.Out.find("Joliet with UCS level 1 found"), std::string::npos) << info.Out;
    const ToolRun joliet = RunUtf8("isoinfo", {"-J", "-l", "-i", QString::fromStdString(iso)});
    // Joliet keeps mixed case, the "_" replacements and the ";1" version suffix.
    for (const char* name : {"Manual.DOC;1", "a_b.txt;1", "semi_colon.txt;1", "smile _.txt;1", "AutoRunSrc"})
        EXPECT_NE(joliet.Out.find(name), std::string::npos) << name;
    EXPECT_NE(joliet.Out.find(n107 + ";1"), std::string::npos);
    EXPECT_NE(joliet.Out.find(d110), std::string::npos);
    // The primary tree holds upper-case names, README with its added dot, and the two distinct
    // 13-character folder names.
    const ToolRun plain = RunUtf8("isoinfo", {"-l", "-i", QString::fromStdString(iso)});
    for (const char* name : {"AUTORUNSRC", "AUTORUN.INF;1", "README.;1", "SAMETHIRTEENC", "SAMETHIRTEE_1"})
        EXPECT_NE(plain.Out.find(name), std::string::npos) << name;
    // The Rock Ridge listing only has to succeed.
    const ToolRun rock = RunUtf8("isoinfo", {"-R", "-l", "-i", QString::fromStdString(iso)});
    EXPECT_EQ(rock.Exit, 0) << rock.Out;

    CheckWithEveryTool(iso, expected);
}

// Host names that all map to one Joliet name: the file named so as it stands keeps the name, every
// other file goes on the disc under a name of its own with its own bytes, and each rename is one
// log line naming the host file with its control characters escaped.
TEST_F(DiscTools, HostNamesMappedOntoOneNameEachKeepTheirOwnBytes)
{
    // All six host names map to the Joliet name "a_b.txt". Only the file literally named a_b.txt
    // keeps it; each of the others must land under a name of its own.
    const std::pair<std::string, std::string> files[] = {
        {"a\nb.txt", "newline"}, {"a\tb.txt", "tab"}, {"a*b.txt", "star"},
        {"a:b.txt", "colon"},    {"a?b.txt", "question"}, {"a_b.txt", "the user's own"},
    };
    for (const auto& [name, bytes] : files)
        WriteFile(root + "/Map/" + name, bytes);
    Recorded r;
    UseCreateFileRules(r.Cdb);
    r.Cdb.ResetImage(600000, 20000);
    AddFolderToImage(r.Cdb, root);
    const std::string iso = Out("mapped.iso");
    ASSERT_EQ(SaveAndWait(r.Cdb, iso).Error, "");
    const ToolRun extract = RunUtf8("xorriso", {"-osirrox", "on", "-indev", QString::fromStdString(iso), "-extract", "/",
                                                QString::fromStdString(Out("xorriso"))});
    ASSERT_EQ(extract.Exit, 0) << extract.Out;
    const Expected read = FilesBelow(Out("xorriso") + "/Map");
    // Six files read back: none was dropped or overwritten by a sibling.
    EXPECT_EQ(read.size(), std::size(files)) << extract.Out;
    ASSERT_TRUE(read.count("/a_b.txt")) << extract.Out;
    EXPECT_EQ(read.at("/a_b.txt"), "the user's own");
    std::string log;
    // The joined log is used only as the message when an expectation fails.
    for (const auto& [line, level] : r.Lines)
        log += line + "\n";
    for (const auto& [name, bytes] : files) {
        if (name == "a_b.txt")
            continue;
        std::string onDisc;
        // The content of each file is unique, so the file that holds it gives its name on the
        // disc.
        for (const auto& [path, content] : read)
            if (content == bytes)
                onDisc = path.substr(1);
        ASSERT_FALSE(onDisc.empty()) << bytes << " is not on the disc";
        std::string logged = name;
        // Each name has at most one control character, so escaping the first one found is enough,
        // for example "a\nb.txt" becomes "a\\nb.txt".
        if (const size_t control = logged.find_first_of("\n\t"); control != std::string::npos)
            logged.replace(control, 1, logged[control] == '\n' ? "\\n" : "\\t");
        EXPECT_TRUE(r.Logged("--- RENAMING; NAME MAPPED AS ANOTHER IN ITS FOLDER " + root + "/Map/" + logged + " TO " + onDisc, 1))
            << log;
    }
}

// One boot image size and the text that dumpet, xorriso and 7z each show for it.
struct BootCase {
    int64_t bytes;
    const char* dumpetType;
    const char* xorrisoEmulation;
    const char* sevenName;
};

TEST_F(DiscTools, BootImagesOfEveryEmulationAreFoundWhereTheCatalogSays)
{
    if (!HaveTool("dumpet"))
        GTEST_SKIP() << "dumpet is not installed (scripts/setup.sh installs it)";
    Put("autorun.inf", "[autorun]\r\n", "/autorun.inf");
    const BootCase cases[] = {
        {1228800, "1.2MB floppy", "fd1.2", "/[BOOT]/Boot-1.2M.img"},
        {1474560, "1.44MB floppy", "fd1.4", "/[BOOT]/Boot-1.44M.img"},
        {2949120, "2.88MB floppy", "fd2.8", "/[BOOT]/Boot-2.88M.img"},
        {2048, "hard disk", "hd", "/[BOOT]/Boot-HardDisk.img"},
    };
    for (const BootCase& c : cases) {
        const std::string bootImage = Out("boot.img");
        // The pattern is seeded with the image size, so each case writes different bytes.
        const std::string boot = Bytes(size_t(c.bytes), unsigned(c.bytes));
        WriteFile(bootImage, boot);
        Recorded r;
        r.Cdb.MakeBootable = true;
        r.Cdb.BootImageFile = bootImage;
        AddFolderToImage(r.Cdb, root);
        const std::string iso = Out("boot.iso");
        const SaveResult saved = SaveAndWait(r.Cdb, iso);
        ASSERT_EQ(saved.Error, "");
        // The sector where the save placed the boot image. It is read after saving.
        const std::string lba = std::to_string(r.Cdb.BootImageSector);

        const ToolRun dumpet = RunUtf8("dumpet", {"-i", QString::fromStdString(iso)});
        EXPECT_NE(dumpet.Out.find(c.dumpetType), std::string::npos) << dumpet.Out;
        EXPECT_NE(dumpet.Out.find("Load LBA: " + lba + " "), std::string::npos) << dumpet.Out;
        // Every case expects the catalog entry to load one sector, which is why 7z extracts only
        // 512 bytes of the hard-disk image.
        EXPECT_NE(dumpet.Out.find("Load Sectors: 1 "), std::string::npos) << dumpet.Out;
        const ToolRun report = RunUtf8("xorriso", {"-indev", QString::fromStdString(iso), "-report_el_torito", "plain"});
        std::string bootLine;
        std::istringstream lines(report.Out);
        // rfind with position 0 is a prefix test. The last matching line of the report is the one
        // kept.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("El Torito boot img :", 0) == 0)
                bootLine = line;
        EXPECT_NE(bootLine.find(std::string(" ") + c.xorrisoEmulation + " "), std::string::npos) << report.Out;
        // The boot line ends with the image's LBA, matching BootImageSector.
        EXPECT_EQ(bootLine.substr(bootLine.size() - lba.size()), lba) << report.Out;
        // Sectors are 2048 bytes, so sector 30 begins at byte 61440. The image's bytes there must
        // equal the boot file.
        EXPECT_EQ(ReadFile(iso).substr(size_t(r.Cdb.BootImageSector) * 2048, boot.size()), boot);
        // 7z extracts a hard-disk image as the one 512-byte sector the catalog asks to load.
        CheckWithEveryTool(iso, expected, {{c.sevenName, c.bytes == 2048 ? boot.substr(0, 512) : boot}});
    }
}

// A label beyond ASCII, from the code page or kept as typed (UTF-8): the Joliet descriptor holds
// it as written (a reader of Joliet, as blkid and the mounting system are, shows it whole), a
// character beyond UCS-2 as "_"; the primary one only ASCII, each other letter "_".
TEST_F(DiscTools, TheJolietVolumeNameKeepsTheLabelAsWritten)
{
    if (!HaveTool("blkid"))
        GTEST_SKIP() << "blkid is not installed";
    Put("autorun.inf", "[autorun]\r\n", "/autorun.inf");
    // Each case gives a label with the names that blkid (Joliet) and isoinfo (primary) must show
    // for it.
    const struct {
        const char* Label;  // UTF-8
        bool Typed;         // kept as typed, else in the code page
        const char* Joliet;
        const char* Primary;
    } cases[] = {
        {"Caf\xC3\xA9 Demo", false, "Caf\xC3\xA9 Demo", "CAF_ DEMO"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5", false, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5", "GR__E _ 5"},
        {"Caf\xC3\xA9 Demo", true, "Caf\xC3\xA9 Demo", "CAF_ DEMO"},
        {"Glocke \xE6\x97\xA5\xE6\x9C\xAC \xE2\x99\xAA", true, "Glocke \xE6\x97\xA5\xE6\x9C\xAC \xE2\x99\xAA", "GLOCKE __ _"},
        {"smile \xF0\x9F\x98\x80", true, "smile _", "SMILE _"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the label to every failure raised within this iteration.
        SCOPED_TRACE(c.Label);
        Recorded r;
        r.Cdb.ResetImage(600000, 20000);
        AddFolderToImage(r.Cdb, root);
        // Typed labels go in as UTF-8 bytes. The others are first converted to the code page by
        // QStringToAnsi.
        r.Cdb.IdVolume = c.Typed ? c.Label : platform::QStringToAnsi(QString::fromUtf8(c.Label));
        const std::string iso = Out("label.iso");
        ASSERT_EQ(SaveAndWait(r.Cdb, iso).Error, "");
        // blkid -p probes the file directly. The options "-o value -s LABEL" make it print only
        // the label followed by a newline.
        const ToolRun joliet = RunUtf8("blkid", {"-p", "-o", "value", "-s", "LABEL", QString::fromStdString(iso)});
        EXPECT_EQ(joliet.Out, std::string(c.Joliet) + "\n");
        const ToolRun primary = RunUtf8("isoinfo", {"-d", "-i", QString::fromStdString(iso)});
        EXPECT_NE(primary.Out.find(std::string("Volume id: ") + c.Primary + "\n"), std::string::npos) << primary.Out;
        // Each case writes its image afresh under the same name.
        fs::remove(iso);
    }
}

}  // namespace
