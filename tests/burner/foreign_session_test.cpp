// Importing a session another program wrote: a file in several extents, a file whose extent starts
// with an extended attribute record, and an associated file before the file of the same name.
// The earlier session is made by xorriso and its records then given those forms; the next session
// is read back with xorriso.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "tests/burner/DriveTestSupport.h"

using namespace burner_test;

namespace {

// The name of a root record as the disc tools show it, without its version.
std::string RecordName(const std::string& bytes, size_t record, bool joliet)
{
    const size_t length = uint8_t(bytes[record + 32]);
    std::string name;
    for (size_t i = joliet ? 1 : 0; i < length; i += joliet ? 2 : 1)
        name += bytes[record + 33 + i];
    return name.substr(0, name.find(';'));
}

// Calls `patch` on every record of the root directory of each tree (ISO 9660 and Joliet) with
// the record's offset in `bytes` and whether the tree is the Joliet one.
void ForEachRootRecord(std::string& bytes, const std::function<void(size_t, bool)>& patch)
{
    for (size_t lba = 16; lba < 40; ++lba) {
        const size_t at = lba * 2048;
        if (bytes.compare(at + 1, 5, "CD001") != 0 || uint8_t(bytes[at]) == 255)
            break;
        const bool joliet = bytes[at] == 2;
        const size_t root = size_t(Le32At(bytes, at + 156 + 2)) * 2048;
        for (size_t pos = root; pos < root + 2048 && bytes[pos] != 0; pos += uint8_t(bytes[pos]))
            if (uint8_t(bytes[pos + 32]) > 1)
                patch(pos, joliet);
    }
}

bool Named(const std::string& bytes, size_t record, bool joliet, const std::string& name)
{
    return QString::fromStdString(RecordName(bytes, record, joliet)).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0;
}

void Rename(std::string& bytes, size_t record, bool joliet, const std::string& from, const std::string& to)
{
    if (!Named(bytes, record, joliet, from))
        return;
    const std::string shown = RecordName(bytes, record, joliet);
    const bool upper = shown != from;
    for (size_t i = 0; i < to.size(); ++i) {
        const char c = upper ? char(std::toupper(static_cast<unsigned char>(to[i]))) : to[i];
        bytes[record + 33 + (joliet ? 2 * i + 1 : i)] = c;
    }
}

// The files of the earlier session and what each becomes.
struct ForeignFile {
    const char* Name;      // as written by xorriso
    std::string Bytes;
    const char* ReadsAs;   // its name after the records were changed
    const char* Expected;  // what the next session holds under that name; nullptr: left out
};

const std::string kFirstExtent(4096, 'A');
const ForeignFile kFiles[] = {
    // One file in two extents: "big1.bin" (flagged as continued) and "big2.bin" renamed to it.
    {"big1.bin", kFirstExtent, "big1.bin", nullptr},
    {"big2.bin", "the second extent", "big1.bin", nullptr},
    // "ear.txt" is given an attribute record of one block: the sector before its data.
    {"ear.txt", "after the attribute record", "ear.txt", "after the attribute record"},
    // "fork1.txt" becomes the associated file of "fork2.txt", renamed "fork1.txt".
    {"fork1.txt", "the resource fork", "fork1.txt", "the real file"},
    {"fork2.txt", "the real file", "fork1.txt", "the real file"},
    {"keep.txt", "kept as it was", "keep.txt", "kept as it was"},
};

// Writes the earlier session with xorriso into the drive's image, gives its records the foreign
// forms and records it on the disc as one closed session. Returns the session's size.
uint32_t WriteForeignSession(const EmulatedDriveFiles& drive, bool joliet)
{
    QTemporaryDir source;
    for (const ForeignFile& f : kFiles)
        WriteFile(source.filePath(f.Name).toStdString(), f.Bytes);
    QStringList args{"-as", "mkisofs", "-o", QString::fromStdString(drive.Image)};
    if (joliet)
        args << "-J";
    const ToolRun made = Run("xorriso", args << source.path());
    EXPECT_EQ(made.Exit, 0) << made.Out;
    std::string bytes = ReadFile(drive.Image);
    ForEachRootRecord(bytes, [&](size_t r, bool inJoliet) {
        if (Named(bytes, r, inJoliet, "big1.bin"))
            bytes[r + 25] = char(uint8_t(bytes[r + 25]) | 0x80);
        if (Named(bytes, r, inJoliet, "fork1.txt"))
            bytes[r + 25] = char(uint8_t(bytes[r + 25]) | 0x04);
        if (Named(bytes, r, inJoliet, "ear.txt")) {
            bytes[r + 1] = 1;
            PutBoth32At(bytes, r + 2, Le32At(bytes, r + 2) - 1);
        }
        Rename(bytes, r, inJoliet, "big2.bin", "big1.bin");
        Rename(bytes, r, inJoliet, "fork2.txt", "fork1.txt");
    });
    WriteFile(drive.Image, bytes);
    const uint32_t size = Le32At(bytes, 16 * 2048 + 80);
    WriteFile(drive.Image + ".state", "loaded 27\nprofile 27\nformatted 1\ncomplete 0\ntrack 0 0 0 0 0\nhighwater 0\n"
                                      "session 0 " + std::to_string(size) + "\n");
    return size;
}

}  // namespace

TEST(ForeignSession, FilesInSeveralExtentsAttributeRecordsAndAssociatedFilesImportAsTheyAre)
{
    if (!HaveTool("xorriso"))
        GTEST_SKIP() << "xorriso is not installed (scripts/setup.sh installs it)";
    EnsureApp();
    for (const bool joliet : {true, false}) {
        SCOPED_TRACE(joliet ? "Joliet" : "ISO 9660 only");
        EmulatedDriveFiles drive("1B");
        WriteForeignSession(drive, joliet);
        BoundDrive bound(drive);
        QTemporaryDir added;
        WriteFile(added.filePath("new.txt").toStdString(), "new");
        DriveLog log;
        ASSERT_TRUE(log.Open()) << log.All();
        log.Cdb.ResetImage(600000, 20000);
        ASSERT_TRUE(log.Cdb.ImportSession(255, log.Cdb.RootDir())) << log.All();
        AddFolderToImage(log.Cdb, added.path().toStdString());
        const SaveResult burned = BurnAndWait(log.Cdb);
        ASSERT_EQ(burned.Error, "") << log.All();
        const std::string shown = joliet ? "big1.bin" : "BIG1.BIN";
        EXPECT_TRUE(log.Logged("--- SKIPING; FILE IN SEVERAL EXTENTS \\" + shown)) << log.All();
        EXPECT_EQ(log.All().find("SKIPING; NAME ALREADY"), std::string::npos) << log.All();
        EXPECT_NE(log.All().find("1 LEFT OUT"), std::string::npos) << log.All();

        QTemporaryDir out;
        const QString target = out.filePath("x");
        const ToolRun read = burner_test::Run("xorriso", {"-abort_on", "FAILURE", "-load", "sbsector", QString::number(log.Cdb.SessionStart),
                                             "-indev", "stdio:" + QString::fromStdString(drive.Image), "-osirrox", "on",
                                             "-extract", "/", target});
        ASSERT_EQ(read.Exit, 0) << read.Out;
        const ToolRun listing = burner_test::Run("xorriso", {"-indev", "stdio:" + QString::fromStdString(drive.Image), "-load", "sbsector",
                                                QString::number(log.Cdb.SessionStart), "-ls", "/"});
        EXPECT_EQ(ReadFile(target.toStdString() + "/new.txt"), "new") << listing.Out;
        for (const ForeignFile& f : kFiles) {
            std::string name = f.ReadsAs;
            if (!joliet)
                for (char& c : name)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
            const std::string path = target.toStdString() + "/" + name;
            if (f.Expected) {
                EXPECT_EQ(ReadFile(path), f.Expected) << name << "\n" << listing.Out;
            } else {
                EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << name << " came back\n" << listing.Out;
            }
        }
    }
}
