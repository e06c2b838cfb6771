// Arbitrary name bytes and tree shapes go into the image builder; the structures it writes must
// keep the rules every reader relies on: records within their sectors and at least as long as
// their names, ISO and Joliet names unique per directory, L and M path tables alike, parent numbers
// never falling along a path table.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "burner/MyCDB.h"
#include "platform/ByteOrder.h"

using namespace platform::byte_order;

namespace {

// Every failed rule ends the run at once; the label only names the rule in the source.
[[noreturn]] void Broken(const char*) { std::abort(); }

// Reads the fuzz bytes in order. Past the end, Byte gives 0 and Text stops early, so a short input
// still drives a whole run.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // The first byte sets the length, from 0 to most; with most 14 a byte of 20 gives 20 % 15 = 5
    // characters.
    std::string Text(size_t most)
    {
        const size_t n = Byte() % (most + 1);
        std::string s;
        for (size_t i = 0; i < n && at < size; ++i)
            s += char(data[at++]);
        return s;
    }
};

void CheckDirectory(const std::string& image, uint32_t extent, uint32_t size, std::set<uint32_t>& seen, int depth)
{
    // The seen set and the depth cap stop a record that points back at an ancestor from recursing
    // forever.
    if (depth > 64 || !seen.insert(extent).second)
        return;
    // Checking the whole extent against the image here keeps every record read below inside the
    // string.
    if (size % 2048 || size == 0 || uint64_t(extent) * 2048 + size > image.size())
        Broken("directory extent");
    std::set<std::string> names;
    int index = 0;
    for (uint32_t s = 0; s < size; s += 2048) {
        const size_t base = size_t(extent) * 2048 + s;
        // A zero length byte ends the records of a sector, and the next record starts in the
        // following sector.
        for (size_t i = 0; i < 2048 && image[base + i] != 0;) {
            const size_t length = uint8_t(image[base + i]);
            // 34 bytes is the 33-byte fixed part plus at least one name byte.
            if (i + length > 2048 || length < 34)
                Broken("record crosses a sector");
            const size_t idLength = uint8_t(image[base + i + 32]);
            if (length < 33 + idLength)
                Broken("record shorter than its name");
            const std::string id = image.substr(base + i + 33, idLength);
            const uint8_t flags = uint8_t(image[base + i + 25]);
            // Both32 gives no value when the little- and big-endian copies of a field disagree.
            const auto extentOf = Both32(image, base + i + 2), sizeOf = Both32(image, base + i + 10);
            if (!extentOf || !sizeOf)
                Broken("both-endian halves differ");
            // The first two records are skipped because they are the self and parent entries,
            // which share no name rule and would recurse back up.
            if (++index > 2) {
                if (!names.insert(id).second)
                    Broken("name repeats in a directory");
                // Flag bit 2 marks a directory.
                if (flags & 2)
                    CheckDirectory(image, *extentOf, *sizeOf, seen, depth + 1);
            }
            i += length;
        }
    }
}

void CheckPathTables(const std::string& image, const std::string& descriptor)
{
    const auto size = Both32(descriptor, 132);
    if (!size)
        Broken("path table size");
    // The L table's sector is stored little-endian and the M table's big-endian; both tables must
    // have the same size.
    const size_t l = size_t(LE32(descriptor, 140)) * 2048, m = size_t(BE32(descriptor, 148)) * 2048;
    if (l + *size > image.size() || m + *size > image.size())
        Broken("path table outside the header");
    uint32_t lastParent = 1;
    // Both tables are walked with the same offset i, so they must have the same record layout byte
    // for byte.
    for (size_t i = 0; i < *size;) {
        const size_t n = uint8_t(image[l + i]);
        if (n == 0 || image.compare(l + i + 8, n, image, m + i + 8, n) != 0)
            Broken("L and M tables differ");
        if (LE32(image, l + i + 2) != BE32(image, m + i + 2) || LE16(image, l + i + 6) != BE16(image, m + i + 6))
            Broken("L and M numbers differ");
        const uint32_t parent = LE16(image, l + i + 6);
        if (parent < lastParent)
            Broken("parent number falls");
        lastParent = parent;
        // Each record is 8 header bytes plus the name, padded to an even length; a name of 5 bytes
        // gives 14.
        i += 8 + n + (n % 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    TMyCDB cdb;
    cdb.ResetImage(400, 60);
    // An even first byte turns Joliet names on.
    cdb.JolietFileSystem = (in.Byte() & 1) == 0;
    while (in.at < in.size) {
        const uint8_t op = in.Byte();
        // The table is fetched again on each pass because adding or removing directories changes
        // it. A directory byte is read for every op, even those that ignore it.
        const std::vector<TDEntry*>& dirs = cdb.Tree().DirTable;
        TDEntry* where = dirs[in.Byte() % dirs.size()];
        TListing listing;
        listing.Time = 1000000000000;
        switch (op % 5) {
        case 0:
            listing.LongName = in.Text(130);
            listing.Attributes = faDirectory;
            if (!listing.LongName.empty())
                cdb.AddDirEntry(where, listing);
            break;
        case 1:
            listing.LongName = in.Text(120);
            listing.AlternateName = (op & 0x80) ? in.Text(14) : "";
            listing.Size = in.Byte() * 1000;
            listing.Attributes = faArchive | (op & 0x40 ? faHidden : 0);
            if (!listing.LongName.empty())
                cdb.AddFileEntry(where, listing, 0, "");
            break;
        case 2:
            cdb.CreatePath(in.Text(60));
            break;
        case 3:
            // The root is never removed, so the table always keeps the entry that the next pass
            // picks from.
            if (where != cdb.RootDir())
                cdb.RemoveDir(where);
            break;
        default:
            cdb.ReplaceFile = !cdb.ReplaceFile;
            break;
        }
    }
    cdb.BuildLayout(true, nullptr);
    cdb.WriteDescriptors();
    const std::string image = cdb.HeaderStream().Bytes();
    // Descriptors start at sector 16, and type 255 ends the set. Only types 1 and 2 are checked,
    // each with its root record (extent at 158, size at 166) and its own seen set.
    for (uint32_t sector = 16;; ++sector) {
        if (size_t(sector + 1) * 2048 > image.size())
            Broken("no terminator");
        const std::string d = image.substr(size_t(sector) * 2048, 2048);
        if (uint8_t(d[0]) == 255)
            break;
        if (uint8_t(d[0]) != 1 && uint8_t(d[0]) != 2)
            continue;
        std::set<uint32_t> seen;
        CheckDirectory(image, *Both32(d, 158), *Both32(d, 166), seen, 0);
        CheckPathTables(image, d);
    }
    return 0;
}
