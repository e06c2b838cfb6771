// The executable resource block: its layout, its place in an ELF file, updates in place, the
// version block and icon files.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <set>

#include "ElfFixture.h"
#include "platform/ExeResources.h"
#include "platform/Files.h"
#include "platform/IconFile.h"
#include "platform/VersionInfo.h"
#include "tests/support/TestApp.h"

using namespace platform;

namespace {

// Writes v as four bytes at the given offset through the fixture's Put, so each damage case can
// overwrite one 32-bit field of an otherwise good block or icon file.
void Put32(std::string& b, size_t at, uint32_t v) { elf_fixture::Put(b, at, v, 4); }

// Covers an id key, a name key and a payload with an embedded zero. The first string is built with
// an explicit length of 23, so the zero and the text after it survive, which a plain literal would
// cut at the zero.
std::vector<ExeResource> SampleResources()
{
    return {
        {RT_ICON, 1, "", 0x0409, std::string("first image\0with a zero", 23)},
        {RT_GROUP_ICON, 0, "MainIcon", 0x0409, "group"},
        {RT_VERSION, 1, "", 0x0409, "version"},
    };
}

TEST(ResourceBlock, EntriesComeBackAsStoredWithNamesUpperCased)
{
    // Asked for 8192 bytes, the block comes out at exactly that size with the 16-byte magic first,
    // whatever the entries take.
    const std::string block = BuildResourceBlock(SampleResources(), 8192);
    ASSERT_EQ(block.size(), 8192u);
    EXPECT_EQ(block.substr(0, 16), ResourceBlockMagic());
    const auto read = ParseResourceBlock(block);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].Data, SampleResources()[0].Data);
    EXPECT_EQ(read[1].Name, "MAINICON");
    // The stored name is upper-cased, so SameKey matches a lower-case name with the same type and
    // language. The same name with language 0 instead of 0x0409 is another key.
    EXPECT_TRUE(read[1].SameKey({RT_GROUP_ICON, 0, "mainicon", 0x0409, ""}));
    EXPECT_FALSE(read[1].SameKey({RT_GROUP_ICON, 0, "MAINICON", 0, ""}));
    EXPECT_EQ(read[2].Type, RT_VERSION);
    EXPECT_EQ(read[2].Id, 1);
}

TEST(ResourceBlock, ContentThatDoesNotFitIsRefused)
{
    // A payload as large as the whole 8192-byte block leaves no room for the header.
    // kResourceSlots + 1 entries exceed the table, and a 16-character name leaves no room for its
    // terminating zero.
    EXPECT_THROW(BuildResourceBlock({{RT_ICON, 1, "", 0, std::string(8192, 'x')}}, 8192), EResourceError);
    std::vector<ExeResource> many(kResourceSlots + 1, ExeResource{RT_ICON, 1, "", 0, "x"});
    EXPECT_THROW(BuildResourceBlock(many, 8192), EResourceError);
    EXPECT_THROW(BuildResourceBlock({{RT_ICON, 0, "A_NAME_OF_16_CHR", 0, "x"}}, 8192), EResourceError);
}

TEST(ResourceBlock, DamagedBlocksAreRefused)
{
    const std::string good = BuildResourceBlock(SampleResources(), 8192);
    // entry0 is the first table entry, right after the header. Within an entry, the cases below
    // use +24 for the data offset, +28 for the data size and +8 for the name, the name case acting
    // on the second, named entry.
    const size_t entry0 = kResourceHeaderSize;
    const std::pair<const char*, std::function<void(std::string&)>> cases[] = {
        {"another magic", [](std::string& b) { b[3] ^= 1; }},
        {"size field unlike the section", [](std::string& b) { Put32(b, 16, 4096); }},
        {"unknown version", [](std::string& b) { Put32(b, 20, 2); }},
        {"count past the table", [](std::string& b) { Put32(b, 24, kResourceSlots + 1); }},
        {"offset inside the table", [&](std::string& b) { Put32(b, entry0 + 24, 40); }},
        {"offset past the block", [&](std::string& b) { Put32(b, entry0 + 24, 9000); }},
        {"size past the block", [&](std::string& b) { Put32(b, entry0 + 28, 0xFFFFFFF0u); }},
        {"unterminated name", [&](std::string& b) { b.replace(entry0 + kResourceEntrySize + 8, 16, 16, 'N'); }},
        {"no type", [&](std::string& b) { b[entry0] = 0; }},
        {"cut short", [](std::string& b) { b.resize(100); }},
    };
    // Each damage is applied to a fresh copy of the good block, so each case fails for its own
    // reason alone.
    for (const auto& [what, damage] : cases) {
        std::string block = good;
        damage(block);
        EXPECT_THROW(ParseResourceBlock(block), EResourceError) << what;
    }
}

TEST(ResourceBlock, TheBlockIsFoundThroughItsSectionHeader)
{
    const std::string block = EmptyResourceBlock(8192);
    const std::string file = elf_fixture::ElfWithBlock(block);
    // The block is located through the section header. The returned offset and size must frame
    // exactly the bytes that were embedded.
    const auto place = FindResourceBlock(file);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->Size, 8192u);
    EXPECT_EQ(file.substr(place->Offset, place->Size), block);

    // The magic elsewhere in the file is not enough, nor a section of another name.
    EXPECT_FALSE(FindResourceBlock(elf_fixture::ElfWithBlock(block, ".exeresX")));
    // Zeroing the first magic byte keeps the section and its name but makes the content no block.
    std::string wrongMagic = block;
    wrongMagic[0] = 0;
    EXPECT_FALSE(FindResourceBlock(elf_fixture::ElfWithBlock(wrongMagic)));
    std::string cutHeaders = file;
    cutHeaders.resize(file.size() - 10);
    EXPECT_FALSE(FindResourceBlock(cutHeaders));
    // Writing 2^64 - 64 as eight bytes at 0x28 makes an offset that wraps when any size is added.
    // The file must be refused, not read out of range.
    std::string hugeOffset = file;
    elf_fixture::Put(hugeOffset, 0x28, uint64_t(-64), 8);
    EXPECT_FALSE(FindResourceBlock(hugeOffset));
    EXPECT_FALSE(FindResourceBlock("not an executable"));
}

TEST(ResourceBlock, AnExecutableIsReadOnlyWhereItsHeadersAndBlockLie)
{
    // The program reads its own icons at every start: a large file behind the block (here 64 GiB of
    // appended hole, which reading the whole file could not even hold) costs nothing.
    QTemporaryDir dir;
    const std::string exe = dir.filePath("autorun.exe").toStdString();
    const std::string block = BuildResourceBlock({{RT_ICON, 1, "", 0, "an icon"}}, 8192);
    const std::string file = elf_fixture::ElfWithBlock(block);
    WriteFileBytes(exe, file);
    // The file is extended by 64 << 30 bytes, 64 GiB, without writing them. Reading must touch
    // only the headers and the block for this to pass.
    std::filesystem::resize_file(exe, file.size() + (uint64_t(64) << 30));
    const auto read = ReadExeResources(exe);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Data, "an icon");

    // The same refusals as for the bytes in memory, naming the file.
    std::string wrongMagic = block;
    wrongMagic[0] = 0;
    std::string cutHeaders = file;
    cutHeaders.resize(file.size() - 10);
    std::string hugeOffset = file;
    elf_fixture::Put(hugeOffset, 0x28, uint64_t(-64), 8);
    // Each damaged file is written over the same path, and the error message must contain that
    // path. "no" is too short to hold any header.
    for (const std::string& bad : {elf_fixture::ElfWithBlock(wrongMagic), cutHeaders, hugeOffset, std::string("no")}) {
        WriteFileBytes(exe, bad);
        try {
            ReadExeResources(exe);
            ADD_FAILURE() << "a damaged executable was read";
        } catch (const EResourceError& e) {
            EXPECT_NE(e.Message.find(exe), std::string::npos) << e.Message;
        }
    }
    // A missing file is an open error, not a resource error.
    EXPECT_THROW(ReadExeResources(dir.filePath("missing.exe").toStdString()), EFOpenError);
}

TEST(ResourceUpdate, AnUpdateChangesBytesInsideTheBlockOnly)
{
    const std::string before = elf_fixture::ElfWithEmptyBlock();
    std::string after = before;
    ResourceUpdate update;
    // BeginIn works on the string in place. Update gathers entries by key, and End writes them
    // into the located block, returning whether they fit.
    ASSERT_TRUE(update.BeginIn(after));
    update.Update({RT_ICON, 1, "", 0, "image one"});
    update.Update({RT_ICON, 1, "", 0, "image one again"});  // the same key is replaced
    update.Update({RT_ICON, 2, "", 0, "image two"});
    ASSERT_TRUE(update.End());

    ASSERT_EQ(after.size(), before.size());
    const auto place = FindResourceBlock(after);
    ASSERT_TRUE(place);
    // Every byte outside Offset to Offset + Size must equal the original, so headers and all other
    // sections stay untouched.
    for (size_t i = 0; i < after.size(); ++i) {
        if (i < place->Offset || i >= place->Offset + place->Size) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // Two entries remain because the second Update with id 1 replaced the first in its place,
    // ahead of id 2.
    const auto read = ExeResourcesIn(after);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Data, "image one again");
    EXPECT_EQ(read[1].Data, "image two");
}

TEST(ResourceUpdate, AnUpdateThatDoesNotFitLeavesTheBytesAsTheyWere)
{
    const std::string before = elf_fixture::ElfWithEmptyBlock(4096);
    std::string exe = before;
    ResourceUpdate update;
    ASSERT_TRUE(update.BeginIn(exe));
    // 5000 bytes of payload cannot fit a 4096-byte block, so End fails and the string still equals
    // the original.
    update.Update({RT_ICON, 1, "", 0, std::string(5000, 'x')});
    EXPECT_FALSE(update.End());
    EXPECT_EQ(exe, before);

    // The same update object is reused on bytes with no block: BeginIn fails, End then fails too,
    // and the text is unchanged.
    exe = "no block here";
    EXPECT_FALSE(update.BeginIn(exe));
    EXPECT_FALSE(update.End());
    EXPECT_EQ(exe, "no block here");
    EXPECT_THROW(ExeResourcesIn(exe), EResourceError);
}

TEST(VersionInfo, ValuesAreFoundByPathInEveryTranslation)
{
    // One translation and two string values. The first two bytes hold the total length, low byte
    // first, and the total is a multiple of 4.
    const std::string info = BuildVersionInfo(0x0409, 0x04E4, {{"CompanyName", u"Acme"}, {"FileDescription", u"Menu"}});
    EXPECT_EQ(info.size() % 4, 0u);
    EXPECT_EQ(uint8_t(info[0]) | uint8_t(info[1]) << 8, int(info.size()));
    const auto translations = VersionTranslations(info);
    ASSERT_EQ(translations.size(), 1u);
    EXPECT_EQ(translations[0], std::make_pair(uint16_t(0x0409), uint16_t(0x04E4)));
    // The last part of the path matches regardless of case. The translation part is the two
    // numbers as eight hex digits, 0409 then 04E4.
    const auto value = FindVersionValue(info, "\\StringFileInfo\\040904E4\\filedescription");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Size, 10u);  // four characters and the zero
    EXPECT_EQ(info.substr(value->Offset, 10), std::string("M\0e\0n\0u\0\0\0", 10));
    // Another translation, or a value that was never added, finds nothing.
    EXPECT_FALSE(FindVersionValue(info, "\\StringFileInfo\\040704E4\\FileDescription"));
    EXPECT_FALSE(FindVersionValue(info, "\\StringFileInfo\\040904E4\\ProductName"));
}

TEST(VersionInfo, DamagedLengthsFindNothing)
{
    const std::string good = BuildVersionInfo(0x0409, 0x04E4, {{"CompanyName", u"Acme"}});
    const std::pair<const char*, size_t> cases[] = {{"root length", 0}, {"root value length", 2}};
    for (const auto& [what, at] : cases) {
        std::string info = good;
        // Setting the root's 16-bit length (offset 0) or value length (offset 2) to 0xFFFF claims
        // more than the block holds. Both the lookup and the translation list must then give
        // nothing.
        info[at] = char(0xFF);
        info[at + 1] = char(0xFF);
        EXPECT_FALSE(FindVersionValue(info, "\\StringFileInfo\\040904E4\\CompanyName")) << what;
        EXPECT_TRUE(VersionTranslations(info).empty()) << what;
    }
    // A block cut to 30 bytes also finds nothing.
    EXPECT_FALSE(FindVersionValue(good.substr(0, 30), "\\StringFileInfo\\040904E4\\CompanyName"));
}

// An icon file of the given images, each (width, bytes).
std::string IconFile(const std::vector<std::pair<int, std::string>>& images)
{
    // A 6-byte header with byte 2 set to 1 and byte 4 to the count, then 16 bytes per entry: width
    // in bytes 0 and 1, data size at +8, data offset at +12. The offset is the file size just
    // before the image is appended. For two images the directory ends at 38, so the first image
    // starts at 38 and the second at 38 plus its length.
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

TEST(IconFile, ImagesAreReadWithinTheFileAndTheEntryLimit)
{
    const std::string file = IconFile({{32, "thirty-two"}, {16, "sixteen"}});
    // The second argument caps the entries read: 17 entries in the file give 16 images.
    const auto images = ReadIconFile(file, 16);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 2u);
    EXPECT_EQ((*images)[0].Width, 32);
    EXPECT_EQ((*images)[1].Data, "sixteen");

    std::vector<std::pair<int, std::string>> seventeen(17, {16, "x"});
    EXPECT_EQ(ReadIconFile(IconFile(seventeen), 16)->size(), 16u);

    // "count past the file" claims 9 entries for a 2-entry file. The last case pairs size
    // 0xFFFFFFF0 with offset 0x20, so their sum exceeds 32 bits, and the file must still be
    // refused.
    const std::pair<const char*, std::function<void(std::string&)>> refused[] = {
        {"shorter than its header", [](std::string& f) { f.resize(5); }},
        {"count past the file", [](std::string& f) { f[4] = 9; }},
        {"offset past the file", [](std::string& f) { Put32(f, 6 + 12, 100000); }},
        {"size past the file", [](std::string& f) { Put32(f, 6 + 8, 100000); }},
        {"size and offset overflowing together", [](std::string& f) {
             Put32(f, 6 + 8, 0xFFFFFFF0u);
             Put32(f, 6 + 12, 0x20);
         }},
    };
    for (const auto& [what, damage] : refused) {
        std::string bad = file;
        damage(bad);
        EXPECT_FALSE(ReadIconFile(bad, 16)) << what;
    }
}

TEST(IconFile, AGroupNamesItsImagesByConsecutiveIds)
{
    const auto images = ReadIconFile(IconFile({{48, "aaaa"}, {16, "bb"}}), 16);
    // Images are numbered from the given first id, 5 here. The group has a 6-byte header and 14
    // bytes per image, entries at 6 and 20, with width at +0, byte count at +8 ("aaaa" gives 4)
    // and id at +12, giving 5 then 6.
    const std::string group = BuildIconGroup(*images, 5);
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    EXPECT_EQ(group[4], 2);
    EXPECT_EQ(uint8_t(group[6]), 48);
    EXPECT_EQ(uint8_t(group[6 + 8]), 4);    // bytes in the resource
    EXPECT_EQ(uint8_t(group[6 + 12]), 5);   // first id
    EXPECT_EQ(uint8_t(group[20 + 12]), 6);
}

// The player's own icon, written into a copy as a build writes it: the window gets the images a
// window shows (16, 32 and 48 pixels, in 8 and 32 bits), not the 256-pixel one that views of
// files use; an icon of large images only still gives the window one.
TEST(IconFile, AWindowTakesTheIconImagesAWindowShows)
{
    TestApp();
    const auto images = ReadIconFile(ReadFileBytes(PELLDRIN_SOURCE_DIR "/resources/icons/player.ico"), 16);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 7u);
    // Writes the given images as RT_ICON ids 1, 2, ... into a fresh executable with a full-size
    // block, saves it, and returns the widths of the icon ExeWindowIcon reads from that file.
    auto windowIconSizes = [](const std::vector<IconFileImage>& written) {
        QTemporaryDir dir;
        const std::string exe = dir.filePath("player.exe").toStdString();
        std::string bytes = elf_fixture::ElfWithBlock(EmptyResourceBlock(kResourceBlockSize));
        ResourceUpdate update;
        EXPECT_TRUE(update.BeginIn(bytes));
        for (size_t i = 0; i < written.size(); ++i)
            update.Update({RT_ICON, uint16_t(i + 1), "", 0, written[i].Data});
        EXPECT_TRUE(update.End());
        WriteFileBytes(exe, bytes);
        const QIcon icon = ExeWindowIcon(exe);
        std::set<int> sizes;
        for (const QSize& size : icon.availableSizes())
            sizes.insert(size.width());
        // Every image the window takes is decoded, at its own size.
        for (int size : sizes)
            EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size));
        return sizes;
    };
    // Of the player icon's 7 images, only widths 16, 32 and 48 reach the window.
    EXPECT_EQ(windowIconSizes(*images), (std::set<int>{16, 32, 48}));
    // An icon made of image 3 alone, the large one, must still give the window an image at its own
    // width.
    const std::vector<IconFileImage> large = {(*images)[3]};
    ASSERT_EQ(large[0].Width, 0);  // 256
    EXPECT_EQ(windowIconSizes(large), std::set<int>{256});
}

}  // namespace
