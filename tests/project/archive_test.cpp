/*
 * Tests the single executable: player bytes first, then the stored files, then a directory of
 * 10,000 slots of 80 bytes plus count and pad (800,008 bytes), then the five-byte trailer "warar".
 * MakeArchive writes such a file by hand and can damage its directory. The ArchiveTest fixture
 * gives each test a temporary folder with an application folder, whose Temp is the working folder,
 * and a project folder "cd", both handed over in backslash form. The tests cover packing checked
 * by an independent Python reader, player modules carried but not unpacked, and refusal of damaged
 * or oversized archives with no file written. They also cover links in the way.
 */
#include "project/Archive.h"
#include "tests/support/Compressed.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "MemoryLimit.h"
#include "ProjectTestSupport.h"
#include "project/SingleExe.h"
#include "tests/support/Python.h"

namespace fs = std::filesystem;

namespace {

// The explicit length of 20 keeps the embedded zero bytes; with the 3000 'P' bytes, the player is
// 3020 bytes long.
const std::string kPlayer = std::string("\x7f" "ELF player bytes\0\1\2", 20) + std::string(3000, 'P');
// The project text carries non-ASCII bytes and CRLF line ends, so any change in a round trip shows
// in the comparison.
const std::string kProjectText = "\xAA\xBB\x44\r\nobject TCustomHintLabel\r\nend\r\n\r\n\x44\xBB\xAA\r\n";
// Page files are stored as compressed streams, and the reader decompresses them to check them.
const std::string kPageMain = Compressed("object Label1: TMLabel\r\nend\r\n\r\n");
const std::string kPageSub = Compressed("object Edit1: TMEdit\r\nend\r\n\r\n");

struct Stored {
    std::string Name;
    std::string Bytes;
};

// A single executable made by hand: the player, the files, the directory and the trailer; `change`
// may damage the directory before it is written.
std::string MakeArchive(const std::vector<Stored>& files, const std::function<void(TFileindex&)>& change = {})
{
    // At 800,008 bytes the directory lives on the heap. Zeroing every slot matters because the
    // readers check that unused bytes are zero.
    auto directory = std::make_unique<TFileindex>();
    std::memset(directory.get(), 0, sizeof(TFileindex));
    std::string bytes = kPlayer;
    SetEntryName(directory->Entries[0], "autorun.exe");
    // Slot 0 is always the player, at offset 0 from the zeroing.
    directory->Entries[0].Size = int64_t(kPlayer.size());
    directory->Count = 1;
    for (const auto& f : files) {
        // Each file goes right after the bytes so far: the first one at offset 3020, the next at
        // 3020 plus its size, and so on.
        TFileinfo& e = directory->Entries[directory->Count++];
        SetEntryName(e, f.Name);
        e.Offset = int64_t(bytes.size());
        e.Size = int64_t(f.Bytes.size());
        bytes += f.Bytes;
    }
    // The damage runs after the real offsets and sizes are in place, so a case can shift them
    // relative to their true values.
    if (change)
        change(*directory);
    TMemoryStream out(bytes);
    WriteArchiveDirectory(out, *directory);
    return out.Bytes();
}

// Behind the player in slot 0, these take slots 1 to 4. The damage cases touch slot 3 (MainPage)
// and slot 4 (SubPage0).
const std::vector<Stored> kFiles = {
    {"autorun.bin", Compressed(kProjectText)},
    {"autorun.pro", "[Project]\r\n"},
    {"MainPage", kPageMain},
    {"SubPage0", kPageSub},
};

void SetRawName(TFileinfo& e, const std::string& raw)
{
    std::memset(e.Name, 0, sizeof e.Name);
    // The length byte takes the full size even when the name does not fit; only the bytes that fit
    // are copied. A 51-character name therefore claims 51.
    e.Name[0] = static_cast<uint8_t>(raw.size());
    std::memcpy(e.Name + 1, raw.data(), std::min(raw.size(), sizeof e.Name - 1));
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        state.App = Sys("app");
        state.Project = Sys("cd");
        // app/Temp is the working folder pages unpack into; cd is the project folder the build
        // reads and writes.
        fs::create_directories(P("app/Temp"));
        fs::create_directories(P("cd"));
    }
    fs::path P(const std::string& rel) const { return fs::path(tmp.path().toStdString()) / rel; }
    AnsiString Sys(const std::string& rel) const
    {
        AnsiString r = rel;
        // "cd/autorun.exe" becomes the temporary path followed by "\cd\autorun.exe".
        std::replace(r.begin(), r.end(), '/', '\\');
        return tmp.path().toStdString() + "\\" + r;
    }
    QTemporaryDir tmp;
    FakeDesignerState state;
};

TEST_F(ArchiveTest, TheDirectoryHasTheFixedLayout)
{
    // 80 bytes per entry and 10,000 entries plus two four-byte integers give 800,008.
    EXPECT_EQ(sizeof(TFileinfo), 80u);
    EXPECT_EQ(sizeof(TFileindex), 800008u);
    TFileinfo e{};
    // A 60-character name is cut to 50: the length byte says 50, and byte 51, just after the name,
    // stays zero.
    SetEntryName(e, std::string(60, 'n'));
    EXPECT_EQ(e.Name[0], 50);
    EXPECT_EQ(EntryName(e), std::string(50, 'n'));
    EXPECT_EQ(e.Name[51], 0);
}

TEST_F(ArchiveTest, PackedSingleExecutableHasThePlayerTheFilesTheDirectoryAndTheTrailer)
{
    WriteBytes(P("cd/autorun.exe"), kPlayer);
    fs::permissions(P("cd/autorun.exe"), fs::perms(0755));
    for (const auto& f : kFiles)
        WriteBytes(P("cd/AutoRunSrc/" + f.Name), f.Bytes);
    const std::string longName(60, 'L');
    const std::string longStream = Compressed("long");
    WriteBytes(P("cd/AutoRunSrc/" + longName), longStream);

    PackSingleExe(state);

    const std::string packed = ReadBytes(P("cd/autoruntemp.exe"));
    size_t stored = longStream.size();
    for (const auto& f : kFiles)
        stored += f.Bytes.size();
    // Besides the player and the stored bytes, the file holds 800,013 more: the 800,008-byte
    // directory and the five-byte trailer.
    ASSERT_EQ(packed.size(), kPlayer.size() + stored + 800013);
    EXPECT_EQ(packed.substr(0, kPlayer.size()), kPlayer);
    EXPECT_EQ(packed.substr(packed.size() - 5), "warar");
    EXPECT_EQ(fs::status(P("cd/autoruntemp.exe")).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);

    // The directory as an independent reader sees it.
    QProcess python;
    // The script takes the 800,008 bytes before the trailer and prints the count and pad. For each
    // entry it prints name, offset, size, whether the bytes equal the source file, and whether the
    // unused name and tail bytes are zero. A last line checks every unused slot is zero. Source
    // files are found by prefix because a long name is stored cut.
    python.start(PythonProgram(), {"-c", R"(
import os, struct, sys
data = open(sys.argv[1], 'rb').read()
def source(name):
    return open(os.path.join(sys.argv[2], next(f for f in sorted(os.listdir(sys.argv[2])) if f.startswith(name))), 'rb').read()
d = data[-800013:-5]
count, pad = struct.unpack_from('<ii', d, 800000)
print(count, pad)
for i in range(count):
    n = d[i * 80]
    offset, size = struct.unpack_from('<qq', d, i * 80 + 56)
    rest = d[i * 80 + 1 + n:i * 80 + 56] + d[i * 80 + 72:i * 80 + 80]
    print(d[i * 80 + 1:i * 80 + 1 + n].decode('latin-1'), offset, size, data[offset:offset + size] == source(d[i * 80 + 1:i * 80 + 1 + n].decode('latin-1')) if i else size, rest.count(0) == len(rest))
print(d[count * 80:800000].count(0) == 800000 - count * 80)
)",
                            QString::fromStdString(P("cd/autoruntemp.exe").string()), QString::fromStdString(P("cd/AutoRunSrc").string())});
    ASSERT_TRUE(python.waitForFinished(30000));
    // Six entries: the player, the four files and the long one. For the player, the script prints
    // its size where other entries print the comparison, hence the size twice. autorun.bin is
    // stored first, right after the player.
    const QString expected = QString("6 0\nautorun.exe 0 %1 %1 True\n").arg(kPlayer.size()) +
                             QString("autorun.bin %1 %2 True True\n").arg(kPlayer.size()).arg(kFiles[0].Bytes.size());
    const QString out = QString::fromLatin1(python.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(expected)) << out.toStdString() << python.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("autorun.pro ")) << out.toStdString();
    // The long name appears as its first 50 characters.
    EXPECT_TRUE(out.contains(QString::fromStdString(std::string(50, 'L')) + " ")) << out.toStdString();
    EXPECT_FALSE(out.contains("Unreadable")) << out.toStdString();
    // The last line is the check that all unused slots are zero.
    EXPECT_TRUE(out.endsWith("True\n"));

    // Read back: the page files land in the working folder, the project text in the text.
    TProjectText project;
    AnsiString error;
    ASSERT_TRUE(UnpackSingleExe(state, Sys("cd/autoruntemp.exe"), project, &error)) << error;
    EXPECT_EQ(project.Text, kProjectText);
    // autorun.bin goes into the text, and the player and autorun.pro are not written. The
    // long-named file lands under its cut name.
    EXPECT_EQ(TreeOf(P("app/Temp")), (std::vector<std::string>{std::string(50, 'L'), "MainPage", "SubPage0"}));
    EXPECT_EQ(ReadBytes(P("app/Temp/MainPage")), kPageMain);
    EXPECT_EQ(ReadBytes(P("app/Temp/SubPage0")), kPageSub);
}

// The player's modules go into the archive after the project's files, under their own names; the
// designer's reader leaves them out (they are no zlib streams and no part of the project).
TEST_F(ArchiveTest, ThePlayersModulesTravelInsideAndTheDesignerLeavesThemOut)
{
    WriteBytes(P("cd/autorun.exe"), kPlayer);
    for (const auto& f : kFiles)
        WriteBytes(P("cd/AutoRunSrc/" + f.Name), f.Bytes);
    WriteBytes(P("app/libpelldrin_multimedia.so"), "\x7f" "ELF media");
    WriteBytes(P("app/libpelldrin_webengine.so"), "\x7f" "ELF web");
    PackSingleExe(state, {Sys("app/libpelldrin_multimedia.so"), Sys("app/libpelldrin_webengine.so")});

    TFileStream file(P("cd/autoruntemp.exe").string(), TFileStream::fmOpenRead);
    const std::vector<TArchiveEntry> entries = ReadArchiveEntries(file, "autoruntemp.exe");
    // The three extra entries are the player and the two modules, which come last.
    ASSERT_EQ(entries.size(), kFiles.size() + 3);
    EXPECT_EQ(entries[entries.size() - 2].Name, "libpelldrin_multimedia.so");
    EXPECT_EQ(ReadArchiveEntry(file, entries[entries.size() - 2]), "\x7f" "ELF media");
    EXPECT_EQ(entries.back().Name, "libpelldrin_webengine.so");
    EXPECT_EQ(ReadArchiveEntry(file, entries.back()), "\x7f" "ELF web");

    TProjectText project;
    AnsiString error;
    ASSERT_TRUE(UnpackSingleExe(state, Sys("cd/autoruntemp.exe"), project, &error)) << error;
    EXPECT_EQ(project.Text, kProjectText);
    // The modules are read from the archive above but never land in the working folder.
    EXPECT_EQ(TreeOf(P("app/Temp")), (std::vector<std::string>{"MainPage", "SubPage0"}));

    // A module that cannot be read fails the build: the menu would play nothing without it.
    fs::remove(P("cd/autoruntemp.exe"));
    // The half-built file is removed rather than left behind.
    EXPECT_THROW(PackSingleExe(state, {Sys("app/missing.so")}), EArchiveError);
    EXPECT_FALSE(fs::exists(P("cd/autoruntemp.exe")));
}

TEST_F(ArchiveTest, PackingMoreFilesThanTheDirectoryHoldsIsRefused)
{
    WriteBytes(P("cd/autorun.exe"), kPlayer);
    fs::create_directories(P("cd/AutoRunSrc"));
    // 10,000 empty files plus the player's entry need 10,001 slots, one more than the directory
    // has.
    for (int i = 0; i < 10000; ++i)
        std::ofstream(P("cd/AutoRunSrc/f" + std::to_string(i)));
    EXPECT_THROW(PackSingleExe(state), EArchiveError);
    EXPECT_FALSE(fs::exists(P("cd/autoruntemp.exe")));
}

TEST_F(ArchiveTest, SpecialEntriesCompareWithoutCaseAndAMissingFileLoadsNothing)
{
    // Special names in other cases are still known: AUTORUN.BIN becomes the text, while
    // AutoRun.Exe and AutoRun.PRO are not written out.
    WriteBytes(P("cd/autorun.exe"), MakeArchive({{"AUTORUN.BIN", Compressed(kProjectText)},
                                                 {"AutoRun.Exe", "a second player copy"},
                                                 {"AutoRun.PRO", "x"},
                                                 {"SubPage1", kPageSub}}));
    TProjectText project;
    ASSERT_TRUE(UnpackSingleExe(state, Sys("cd/autorun.exe"), project));
    EXPECT_EQ(project.Text, kProjectText);
    EXPECT_EQ(TreeOf(P("app/Temp")), std::vector<std::string>{"SubPage1"});

    TProjectText none;
    // A file that does not exist is no error: the text stays empty and the probe accepts it.
    EXPECT_TRUE(UnpackSingleExe(state, Sys("cd/missing.exe"), none));
    EXPECT_TRUE(none.Text.empty());
    EXPECT_TRUE(ProbeSingleExe(Sys("cd/missing.exe")));
}

// Every kind of damage refuses the archive as a whole: no line, no file, anywhere.
TEST_F(ArchiveTest, ADamagedArchiveIsRefusedWholeAndWritesNothing)
{
    const std::string good = MakeArchive(kFiles);
    // Where the stored data ends and the directory begins; offsets past it are out of the data.
    const int64_t dataEnd = int64_t(good.size()) - 800013;
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"count above the slots", MakeArchive(kFiles, [](TFileindex& d) { d.Count = 10001; })},
        {"negative count", MakeArchive(kFiles, [](TFileindex& d) { d.Count = -1; })},
        {"count of no entry at all", MakeArchive(kFiles, [](TFileindex& d) { d.Count = 0; })},
        {"offset past the end", MakeArchive(kFiles, [&](TFileindex& d) { d.Entries[3].Offset = dataEnd + 100; })},
        {"size past the directory", MakeArchive(kFiles, [&](TFileindex& d) { d.Entries[4].Size += 1; })},
        {"offset and size that overflow", MakeArchive(kFiles, [](TFileindex& d) {
             // Offset plus size passes INT64_MAX, so a check that added them without care would
             // wrap.
             d.Entries[3].Offset = INT64_MAX - 4;
             d.Entries[3].Size = 10;
         })},
        {"negative size", MakeArchive(kFiles, [](TFileindex& d) { d.Entries[3].Size = -1; })},
        {"negative offset", MakeArchive(kFiles, [](TFileindex& d) { d.Entries[3].Offset = -8; })},
        {"entries sharing bytes", MakeArchive(kFiles, [](TFileindex& d) { d.Entries[4].Offset = d.Entries[3].Offset + 1; })},
        {"an entry inside the player", MakeArchive(kFiles, [](TFileindex& d) {
             // Bytes 10 to 14 lie inside the player, which fills bytes 0 to 3019.
             d.Entries[3].Offset = 10;
             d.Entries[3].Size = 5;
         })},
        {"name climbing out", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], "../x"); })},
        {"name with a slash", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], "a/b"); })},
        {"name with a backslash", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], "..\\x"); })},
        {"name ..", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], ".."); })},
        {"name .", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], "."); })},
        {"name with a drive", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], "C:x"); })},
        {"name with a control character", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], "a\nb"); })},
        {"name with a NUL", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], std::string("a\0b", 3)); })},
        {"empty name", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], ""); })},
        {"name longer than its field", MakeArchive(kFiles, [](TFileindex& d) { SetRawName(d.Entries[4], std::string(51, 'x')); })},
        {"damaged page stream after a good one", MakeArchive({{"MainPage", kPageMain}, {"Broken", "xyz not zlib"}})},
        {"page stream cut short", MakeArchive({{"MainPage", kPageMain.substr(0, kPageMain.size() - 3)}})},
        {"damaged project file", MakeArchive({{"MainPage", kPageMain}, {"autorun.bin", "not zlib"}})},
        {"truncated trailer", good.substr(0, good.size() - 1)},
        {"trailer without a directory", kPlayer.substr(0, 100) + "warar"},
        {"only the trailer", "warar"},
        {"empty file", ""},
    };
    // A working copy from before must survive every refused archive unchanged.
    WriteBytes(P("app/Temp/OldWorkingCopy"), "kept");
    // The archive file exists before the snapshot, so rewriting it per case does not change the
    // tree listing.
    WriteBytes(P("cd/autorun.exe"), "");
    const auto before = TreeOf(P(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteBytes(P("cd/autorun.exe"), c.Bytes);
        TProjectText project;
        // A refused archive must leave the caller's text as it was.
        project.Text = "earlier line\r\n";
        AnsiString error;
        EXPECT_FALSE(UnpackSingleExe(state, Sys("cd/autorun.exe"), project, &error));
        EXPECT_NE(error.find("autorun.exe"), std::string::npos) << error;
        EXPECT_EQ(project.Text, "earlier line\r\n");
        AnsiString probeError;
        EXPECT_FALSE(ProbeSingleExe(Sys("cd/autorun.exe"), &probeError));
        // The probe refuses with exactly the same message as the unpack.
        EXPECT_EQ(probeError, error);
        EXPECT_EQ(TreeOf(P("")), before);
    }
    EXPECT_EQ(ReadBytes(P("app/Temp/OldWorkingCopy")), "kept");
}

// Entries that cover the same bytes again and again claim many times the file's size: 10,000 of
// them over a file of 8 MB would ask for 80 GB. The archive is refused from its directory alone,
// within a memory limit far below what reading the entries would take.
TEST_F(ArchiveTest, AnArchiveWhoseEntriesOverlapIsRefusedWithinASmallMemoryLimit)
{
    if (!MemoryLimitsWork())
        GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
    // All 10,000 slots point at the same 8 MB from offset 0, which the zeroing gives them.
    const std::string player(8 << 20, 'P');
    auto directory = std::make_unique<TFileindex>();
    std::memset(directory.get(), 0, sizeof(TFileindex));
    directory->Count = kArchiveSlots;
    for (int i = 0; i < kArchiveSlots; ++i) {
        SetEntryName(directory->Entries[i], i == 0 ? "autorun.exe" : "Page" + std::to_string(i));
        directory->Entries[i].Size = int64_t(player.size());
    }
    TMemoryStream out(player);
    WriteArchiveDirectory(out, *directory);
    WriteBytes(P("cd/autorun.exe"), out.Bytes());
    // The parent's copy is freed before the fork, so the child's limit is not spent on it.
    out.Bytes().clear();
    out.Bytes().shrink_to_fit();

    // 64 MB above current use. The body returns 1 if the unpack accepted, 2 if the probe accepted,
    // and 5 on a wrong message or a written file. Only 0 passes, and a child killed by the limit
    // gives -1.
    const int result = RunUnderMemoryLimit(int64_t(64) << 20, [&] {
        AnsiString unpackError, probeError;
        TProjectText project;
        if (UnpackSingleExe(state, Sys("cd/autorun.exe"), project, &unpackError))
            return 1;
        if (ProbeSingleExe(Sys("cd/autorun.exe"), &probeError))
            return 2;
        const bool named = unpackError.find("autorun.exe") != AnsiString::npos &&
                           unpackError.find("overlaps") != AnsiString::npos && probeError == unpackError;
        return named && TreeOf(P("app/Temp")).empty() ? 0 : 5;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(ArchiveTest, PackingFailsNamingAFileThatCannotBeReadAndWritesNothing)
{
    WriteBytes(P("cd/autorun.exe"), kPlayer);
    for (const auto& f : kFiles)
        WriteBytes(P("cd/AutoRunSrc/" + f.Name), f.Bytes);
    WriteBytes(P("cd/autoruntemp.exe"), "the last build");
    fs::create_directories(P("elsewhere"));
    // A link to a folder, named as a file to pack, cannot be read as one. The error must name that
    // path, and the last build must stay untouched.
    fs::create_directory_symlink(P("elsewhere"), P("cd/AutoRunSrc/Unreadable"));
    try {
        PackSingleExe(state);
        ADD_FAILURE() << "an executable without one of its files was built";
    } catch (const EArchiveError& e) {
        EXPECT_NE(e.Message.find(P("cd/AutoRunSrc/Unreadable").string()), std::string::npos) << e.Message;
    }
    EXPECT_EQ(ReadBytes(P("cd/autoruntemp.exe")), "the last build");
}

TEST_F(ArchiveTest, ProbingNeverTouchesTheWorkingFolder)
{
    WriteBytes(P("app/Temp/MainPage"), "the open project's working copy");
    WriteBytes(P("cd/autorun.exe"), MakeArchive(kFiles));
    EXPECT_TRUE(ProbeSingleExe(Sys("cd/autorun.exe")));
    // Probing reads the archive but writes no page, so the open project's working copy stays as it
    // was.
    EXPECT_EQ(TreeOf(P("app/Temp")), std::vector<std::string>{"MainPage"});
    EXPECT_EQ(ReadBytes(P("app/Temp/MainPage")), "the open project's working copy");
}

TEST_F(ArchiveTest, UnpackingReplacesALinkInTheWorkingFolderInsteadOfWritingThroughIt)
{
    WriteBytes(P("outside/target"), "outside");
    // A link already sitting under a page's name in the working folder.
    fs::create_symlink(P("outside/target"), P("app/Temp/MainPage"));
    WriteBytes(P("cd/autorun.exe"), MakeArchive(kFiles));
    TProjectText project;
    ASSERT_TRUE(UnpackSingleExe(state, Sys("cd/autorun.exe"), project));
    // The link's target keeps its bytes; the unpack puts a plain file where the link was.
    EXPECT_EQ(ReadBytes(P("outside/target")), "outside");
    EXPECT_FALSE(fs::is_symlink(P("app/Temp/MainPage")));
    EXPECT_EQ(ReadBytes(P("app/Temp/MainPage")), kPageMain);
}

TEST_F(ArchiveTest, TheLowLevelReadersCheckTheTrailerAndTheLength)
{
    // Three bytes, shorter than the five-byte trailer.
    TMemoryStream shortFile(std::string("war"));
    EXPECT_FALSE(HasArchiveTrailer(shortFile));
    TMemoryStream noTrailer(kPlayer);
    EXPECT_FALSE(HasArchiveTrailer(noTrailer));
    TMemoryStream archive(MakeArchive(kFiles));
    EXPECT_TRUE(HasArchiveTrailer(archive));

    const auto entries = ReadArchiveEntries(archive, "x.exe");
    // The player and the four files, in the order MakeArchive wrote them.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].Name, "autorun.exe");
    EXPECT_EQ(entries[0].Offset, 0);
    EXPECT_EQ(entries[0].Size, int64_t(kPlayer.size()));
    EXPECT_EQ(ReadArchiveEntry(archive, entries[3]), kPageMain);

    auto directory = std::make_unique<TFileindex>();
    // The trailer is present, but 1005 bytes cannot hold the 800,008-byte directory before it, so
    // reading it throws.
    TMemoryStream tooShort(std::string(1000, 'x') + "warar");
    EXPECT_THROW(ReadArchiveDirectory(tooShort, *directory, "x.exe"), EArchiveError);
}

}  // namespace
