#include "project/Archive.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "project/BoundedInflate.h"
#include "project/DesignerState.h"
#include "project/FileHelpers.h"

namespace {

// An entry as a message names it; control characters of a hostile name show as "?".
AnsiString EntryLabel(int index, AnsiString name)
{
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return Format("entry %d (%s)", {std::to_string(index), name.empty() ? "no name" : "\"" + name + "\""});
}

// A stored name must be one plain file name, since it becomes a file in the working folder.
bool IsPlainFileName(const AnsiString& name)
{
    if (name.empty() || name.size() > size_t(kArchiveNameLength) || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
            return false;
    return true;
}

// The running program is the designer proper unless it runs as the player ("autorun.exe").
bool RunningAsDesigner()
{
    return !SameText(FileNameOnly(platform::ExecutablePath()), "autorun.exe");
}

// Runs a reader of the archive, turning every failure into false and its message.
template <class Fn>
bool Guarded(AnsiString* error, Fn&& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

}  // namespace

AnsiString EntryName(const TFileinfo& entry)
{
    const size_t length = std::min<size_t>(entry.Name[0], sizeof entry.Name - 1);
    return AnsiString(reinterpret_cast<const char*>(entry.Name + 1), length);
}

void SetEntryName(TFileinfo& entry, const AnsiString& name)
{
    std::memset(entry.Name, 0, sizeof entry.Name);
    const size_t length = std::min<size_t>(name.size(), kArchiveNameLength);
    entry.Name[0] = static_cast<uint8_t>(length);
    std::memcpy(entry.Name + 1, name.data(), length);
}

bool HasArchiveTrailer(TStream& file)
{
    if (file.Size() < kArchiveTrailerSize)
        return false;
    char tail[kArchiveTrailerSize];
    file.Seek(-kArchiveTrailerSize, TStream::soEnd);
    return file.Read(tail, kArchiveTrailerSize) == kArchiveTrailerSize && std::memcmp(tail, kArchiveTrailer, sizeof tail) == 0;
}

void ReadArchiveDirectory(TStream& file, TFileindex& directory, const AnsiString& fileName)
{
    std::memset(&directory, 0, sizeof directory);
    if (file.Size() < kArchiveTailSize)
        throw EArchiveError(Format("The file \"%s\" is too short to hold a single executable's directory", {fileName}));
    file.Seek(-kArchiveTailSize, TStream::soEnd);
    file.ReadBuffer(&directory, sizeof directory);
}

void WriteArchiveDirectory(TStream& file, const TFileindex& directory)
{
    file.Seek(0, TStream::soEnd);
    file.WriteBuffer(&directory, sizeof directory);
    file.WriteBuffer(kArchiveTrailer, kArchiveTrailerSize);
}

std::vector<TArchiveEntry> ReadArchiveEntries(TStream& file, const AnsiString& fileName)
{
    auto directory = std::make_unique<TFileindex>();
    ReadArchiveDirectory(file, *directory, fileName);
    auto damaged = [&](const AnsiString& what) {
        return EArchiveError(Format("The single executable \"%s\" is damaged: %s", {fileName, what}));
    };
    const int32_t count = directory->Count;
    if (count < 0 || count > kArchiveSlots)
        throw damaged(Format("its directory counts %d entries", {std::to_string(count)}));
    // Stored files lie between the start of the file and the directory.
    const int64_t dataEnd = file.Size() - kArchiveTailSize;
    std::vector<TArchiveEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TFileinfo& info = directory->Entries[i];
        TArchiveEntry entry;
        entry.Name = EntryName(info);
        if (info.Name[0] > kArchiveNameLength || !IsPlainFileName(entry.Name))
            throw damaged(EntryLabel(i, entry.Name) + " is not named as a plain file name");
        entry.Offset = info.Offset;
        entry.Size = info.Size;
        if (entry.Offset < 0 || entry.Size < 0 || entry.Offset > dataEnd || entry.Size > dataEnd - entry.Offset)
            throw damaged(EntryLabel(i, entry.Name) + " lies outside the file");
        entries.push_back(std::move(entry));
    }
    return entries;
}

AnsiString ReadArchiveEntry(TStream& file, const TArchiveEntry& entry)
{
    AnsiString bytes(static_cast<size_t>(entry.Size), '\0');
    file.Seek(entry.Offset, TStream::soBeginning);
    file.ReadBuffer(bytes.data(), entry.Size);
    return bytes;
}

TArchiveContent ReadArchiveContent(TStream& file, const AnsiString& fileName)
{
    TArchiveContent result;
    const bool checkStreams = RunningAsDesigner();
    const auto entries = ReadArchiveEntries(file, fileName);
    for (size_t i = 0; i < entries.size(); ++i) {
        const TArchiveEntry& entry = entries[i];
        if (SameText(entry.Name, "autorun.exe"))
            continue;
        try {
            const AnsiString bytes = ReadArchiveEntry(file, entry);
            if (SameText(entry.Name, "autorun.pro"))
                continue;  // read as a test only; its content changes nothing
            if (SameText(entry.Name, "autorun.bin")) {
                TStrings lines;
                lines.SetText(InflateBounded(bytes, kMaxProjectTextSize));
                result.ProjectLines.insert(result.ProjectLines.end(), lines.Lines.begin(), lines.Lines.end());
            } else {
                if (checkStreams)
                    CheckZlibStream(bytes);
                result.Files.emplace_back(entry.Name, bytes);
            }
        } catch (const Exception& e) {
            throw EArchiveError(Format("The single executable \"%s\" is damaged: %s: %s",
                                       {fileName, EntryLabel(static_cast<int>(i), entry.Name), e.Message}));
        }
    }
    return result;
}

void PackSingleExe(const IDesignerState& state)
{
    const AnsiString folder = state.ProjectFolder();
    const AnsiString source = folder + "\\AutoRunSrc";
    const AnsiString target = folder + "\\autoruntemp.exe";
    TStrings names;
    ListFiles(source, names);
    if (names.Count() > kArchiveSlots - 1)
        throw EArchiveError(Format("\"%s\" holds %d files; a single executable can store %d",
                                   {source, std::to_string(names.Count()), std::to_string(kArchiveSlots - 1)}));

    auto directory = std::make_unique<TFileindex>();
    std::memset(directory.get(), 0, sizeof(TFileindex));
    TMemoryStream output(platform::ReadFileBytes(folder + "\\autorun.exe"));
    output.Seek(0, TStream::soEnd);
    SetEntryName(directory->Entries[0], "autorun.exe");
    directory->Entries[0].Offset = 0;
    directory->Entries[0].Size = output.Size();
    directory->Count = 1;
    for (const AnsiString& name : names.Lines) {
        // A name the readers would refuse is left out like a file that cannot be read.
        if (!IsPlainFileName(name.substr(0, kArchiveNameLength)))
            continue;
        AnsiString bytes;
        try {
            bytes = platform::ReadFileBytes(source + "\\" + name);
        } catch (const EFOpenError&) {
            continue;  // a file that cannot be read (locked elsewhere) is left out
        }
        TFileinfo& entry = directory->Entries[directory->Count];
        SetEntryName(entry, name);
        entry.Offset = output.Size();
        entry.Size = static_cast<int64_t>(bytes.size());
        output.WriteBuffer(bytes.data(), entry.Size);
        ++directory->Count;
    }
    WriteArchiveDirectory(output, *directory);

    // The result is a copy of the player and must run like it: start from a copy of the player so
    // it takes the player's permissions, then replace its bytes.
    platform::DeleteFile(target);
    platform::CopyFile(folder + "\\autorun.exe", target, false);
    platform::WriteFileBytes(target, output.Bytes());
}

bool UnpackSingleExe(const IDesignerState& state, const AnsiString& fileName, TStrings& projectLines, AnsiString* error)
{
    if (!platform::FileExists(fileName))
        return true;
    TArchiveContent unpacked;
    const bool read = Guarded(error, [&] {
        TFileStream file(fileName, TFileStream::fmOpenRead);
        if (!HasArchiveTrailer(file))
            throw EArchiveError(Format("\"%s\" is not a single executable", {fileName}));
        unpacked = ReadArchiveContent(file, fileName);
    });
    if (!read)
        return false;
    // Everything has been read and checked; only now is the working folder written.
    const AnsiString temp = state.AppFolder() + "\\Temp";
    const bool written = Guarded(error, [&] {
        ForceFolder(temp);
        for (const auto& [name, bytes] : unpacked.Files) {
            // A link left under the entry's name is replaced, never written through.
            if (platform::IsSymbolicLink(temp + "\\" + name))
                platform::DeleteFile(temp + "\\" + name);
            platform::WriteFileBytes(temp + "\\" + name, bytes);
        }
    });
    if (!written)
        return false;
    projectLines.Lines.insert(projectLines.Lines.end(), unpacked.ProjectLines.begin(), unpacked.ProjectLines.end());
    return true;
}

bool ProbeSingleExe(const AnsiString& fileName, AnsiString* error)
{
    if (!platform::FileExists(fileName))
        return true;
    return Guarded(error, [&] {
        TFileStream file(fileName, TFileStream::fmOpenRead);
        if (!HasArchiveTrailer(file))
            throw EArchiveError(Format("\"%s\" is not a single executable", {fileName}));
        ReadArchiveContent(file, fileName);
    });
}
