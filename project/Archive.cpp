/*
 * Reads, checks and writes the directory that ends a single executable. ReadArchiveDirectory
 * fetches the raw slots from the stream's tail. ReadArchiveEntries builds on it and turns each
 * counted slot into a TArchiveEntry only after its name, bounds and overlap checks pass.
 * ReadArchiveEntry then fetches one checked entry's bytes. EntryName and SetEntryName move names
 * between the directory's length-prefixed field and strings, and the writer appends after whatever
 * the stream already holds.
 */
#include "platform/ShownPath.h"
#include "project/Archive.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// An entry as a message names it; control characters of a hostile name show as "?".
AnsiString EntryLabel(int index, AnsiString name)
{
    // Bytes below 0x20 and DEL become "?", so the message shows the name as visible characters.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return Format("entry %d (%s)", {std::to_string(index), name.empty() ? "no name" : "\"" + name + "\""});
}

}  // namespace

bool IsPlainEntryName(const AnsiString& name)
{
    // The limit is the 50 characters the field holds; "." and ".." would name the working folder
    // itself or its parent.
    if (name.empty() || name.size() > size_t(kArchiveNameLength) || name == "." || name == "..")
        return false;
    // Separators and ":" are refused, so a stored name cannot reach another folder or a drive.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
            return false;
    return true;
}

AnsiString EntryName(const TFileinfo& entry)
{
    // The length byte is believed only up to the 55 bytes that follow it: a length byte of 200
    // still reads 55 characters.
    const size_t length = std::min<size_t>(entry.Name[0], sizeof entry.Name - 1);
    return AnsiString(reinterpret_cast<const char*>(entry.Name + 1), length);
}

void SetEntryName(TFileinfo& entry, const AnsiString& name)
{
    std::memset(entry.Name, 0, sizeof entry.Name);
    // Longer names are cut to 50 characters, and the memset above leaves the rest of the field
    // zero.
    const size_t length = std::min<size_t>(name.size(), kArchiveNameLength);
    entry.Name[0] = static_cast<uint8_t>(length);
    std::memcpy(entry.Name + 1, name.data(), length);
}

bool HasArchiveTrailer(TStream& file)
{
    // A stream shorter than the trailer cannot end in it, and seeking 5 bytes back from its end
    // would go before its start.
    if (file.Size() < kArchiveTrailerSize)
        return false;
    char tail[kArchiveTrailerSize];
    file.Seek(-kArchiveTrailerSize, TStream::soEnd);
    // A short read fails the test just as a different tail does.
    return file.Read(tail, kArchiveTrailerSize) == kArchiveTrailerSize && std::memcmp(tail, kArchiveTrailer, sizeof tail) == 0;
}

void ReadArchiveDirectory(TStream& file, TFileindex& directory, const AnsiString& fileName)
{
    // The directory is zeroed first, so a caller that catches the error holds empty slots, not
    // stale ones.
    std::memset(&directory, 0, sizeof directory);
    if (file.Size() < kArchiveTailSize)
        throw EArchiveError(Format("The file \"%s\" is too short to hold a single executable's directory",
                                   {platform::ShownPath(fileName)}));
    file.Seek(-kArchiveTailSize, TStream::soEnd);
    file.ReadBuffer(&directory, sizeof directory);
}

void WriteArchiveDirectory(TStream& file, const TFileindex& directory)
{
    // The write goes after everything the stream already holds, so the player and the stored files
    // have to be written before it.
    file.Seek(0, TStream::soEnd);
    file.WriteBuffer(&directory, sizeof directory);
    file.WriteBuffer(kArchiveTrailer, kArchiveTrailerSize);
}

std::vector<TArchiveEntry> ReadArchiveEntries(TStream& file, const AnsiString& fileName)
{
    // The directory is about 800 KB, so it is kept on the heap and not on the stack.
    auto directory = std::make_unique<TFileindex>();
    ReadArchiveDirectory(file, *directory, fileName);
    auto damaged = [&](const AnsiString& what) {
        return EArchiveError(Format("The single executable \"%s\" is damaged: %s",
                                    {platform::ShownPath(fileName), what}));
    };
    const int32_t count = directory->Count;
    // Entry 0 is always the player itself: an archive that counts none was never written whole.
    if (count < 1 || count > kArchiveSlots)
        throw damaged(Format("its directory counts %d entries", {std::to_string(count)}));
    // Stored files lie between the start of the file and the directory.
    const int64_t dataEnd = file.Size() - kArchiveTailSize;
    std::vector<TArchiveEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TFileinfo& info = directory->Entries[i];
        TArchiveEntry entry;
        entry.Name = EntryName(info);
        // The raw length byte is checked as well, so a byte over 50 is refused even when the
        // characters it covers would pass.
        if (info.Name[0] > kArchiveNameLength || !IsPlainEntryName(entry.Name))
            throw damaged(EntryLabel(i, entry.Name) + " is not named as a plain file name");
        entry.Offset = info.Offset;
        entry.Size = info.Size;
        // Size is compared with dataEnd - Offset, so no sum can overflow: Offset 100 with Size
        // 2^63-1 is refused as larger than dataEnd - 100.
        if (entry.Offset < 0 || entry.Size < 0 || entry.Offset > dataEnd || entry.Size > dataEnd - entry.Offset)
            throw damaged(EntryLabel(i, entry.Name) + " lies outside the file");
        entries.push_back(std::move(entry));
    }
    // No byte belongs to two entries: entries that cover the same bytes again and again would let a
    // small file claim many times its size. Empty entries hold no byte and may stand anywhere.
    std::vector<size_t> order;
    // Only entries that hold bytes take part in the overlap test.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Size > 0)
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].Offset < entries[b].Offset; });
    // After sorting by offset, only neighbours need comparing. With A at 0, size 10, and B at 8,
    // the test 8 < 0 + 10 reports B as overlapping A, and the labels name directory slots, not
    // sorted positions.
    for (size_t k = 1; k < order.size(); ++k) {
        const TArchiveEntry& before = entries[order[k - 1]];
        const TArchiveEntry& after = entries[order[k]];
        if (after.Offset < before.Offset + before.Size)
            throw damaged(EntryLabel(int(order[k]), after.Name) + " overlaps " + EntryLabel(int(order[k - 1]), before.Name));
    }
    return entries;
}

AnsiString ReadArchiveEntry(TStream& file, const TArchiveEntry& entry)
{
    // Size was already checked against the data part, so this buffer is never larger than the
    // file.
    AnsiString bytes(static_cast<size_t>(entry.Size), '\0');
    file.Seek(entry.Offset, TStream::soBeginning);
    file.ReadBuffer(bytes.data(), entry.Size);
    return bytes;
}
