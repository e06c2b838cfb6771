// Feeds a hostile single executable to the archive reader. The input is the data area followed by
// the first bytes of the directory (and, through them, its entries and count), so that short
// inputs reach every check of the 800,008-byte directory. The reader may refuse with EArchiveError
// only; what it accepts must name plain files whose bytes lie inside the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "project/SingleExe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // First two bytes: the length of the data area; then the data area; the rest lies over the
    // directory's first bytes, and its last four bytes (when there are four) are the count.
    if (size < 2)
        return 0;
    const size_t dataLength = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const std::string area(reinterpret_cast<const char*>(data + 2), dataLength);
    const std::string rest(reinterpret_cast<const char*>(data + 2 + dataLength), size - 2 - dataLength);

    auto directory = std::make_unique<TFileindex>();
    std::memset(directory.get(), 0, sizeof(TFileindex));
    std::string fragment = rest;
    if (fragment.size() >= 4) {
        std::memcpy(&directory->Count, fragment.data() + fragment.size() - 4, 4);
        fragment.resize(fragment.size() - 4);
    }
    std::memcpy(directory.get(), fragment.data(), std::min(fragment.size(), sizeof(directory->Entries)));

    TMemoryStream file(area);
    WriteArchiveDirectory(file, *directory);
    const int64_t fileSize = file.Size();
    if (!HasArchiveTrailer(file))
        std::abort();

    try {
        const TArchiveContent content = ReadArchiveContent(file, "fuzz.exe");
        // Checked entries never share a byte, so together they never hold more than the file.
        int64_t total = 0;
        for (const TArchiveEntry& entry : content.Files) {
            total += entry.Size;
            if (!IsPlainEntryName(entry.Name) || entry.Offset < 0 || entry.Offset + entry.Size > fileSize || total > fileSize)
                std::abort();
        }
    } catch (const EArchiveError&) {
    }
    return 0;
}
