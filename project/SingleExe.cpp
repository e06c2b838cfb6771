#include "project/SingleExe.h"

#include <cstring>
#include <memory>
#include <new>
#include <strings.h>

#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/BoundedInflate.h"
#include "project/DesignerState.h"
#include "project/FileHelpers.h"
#include "project/PlayerModules.h"

namespace {

bool SameName(const AnsiString& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

AnsiString Damaged(const AnsiString& fileName, const TArchiveEntry& entry, size_t index, const AnsiString& why)
{
    return Format("The single executable \"%s\" is damaged: entry %d (\"%s\"): %s",
                  {platform::ShownPath(fileName), std::to_string(index), entry.Name, why});
}

// Runs a reader of the archive, turning every failure into false and its message.
template <class Fn>
bool Guarded(AnsiString* error, Fn&& fn)
{
    try {
        fn();
        return true;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "Out of memory";
        return false;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

TArchiveContent ReadWholeArchive(const AnsiString& fileName)
{
    TFileStream file(fileName, TFileStream::fmOpenRead);
    if (!HasArchiveTrailer(file))
        throw EArchiveError(Format("\"%s\" is not a single executable", {platform::ShownPath(fileName)}));
    return ReadArchiveContent(file, fileName);
}

}  // namespace

TArchiveContent ReadArchiveContent(TStream& file, const AnsiString& fileName)
{
    TArchiveContent result;
    result.Project.FileName = fileName;
    const std::vector<TArchiveEntry> entries = ReadArchiveEntries(file, fileName);
    for (size_t i = 0; i < entries.size(); ++i) {
        const TArchiveEntry& entry = entries[i];
        // The player and the modules it carries are the menu's program, not the project's content.
        if (SameName(entry.Name, "autorun.exe") || IsPlayerModuleName(entry.Name))
            continue;
        try {
            const AnsiString bytes = ReadArchiveEntry(file, entry);
            if (SameName(entry.Name, "autorun.pro"))
                continue;  // read as a test only; its content changes nothing
            if (SameName(entry.Name, "autorun.bin")) {
                TBytesReader stored(bytes);
                AppendProjectText(result.Project, InflateProjectText(stored, fileName));
            } else {
                CheckZlibStream(bytes);
                result.Files.push_back(entry);
            }
        } catch (const Exception& e) {
            throw EArchiveError(Damaged(fileName, entry, i, e.Message));
        } catch (const std::bad_alloc&) {
            throw EArchiveError(Damaged(fileName, entry, i, "out of memory"));
        }
    }
    return result;
}

namespace {

// Appends the file at `path` to the archive under `name`; EArchiveError naming the file when it
// cannot be read, since a single executable without it would lose that part of the menu.
void AppendArchiveFile(TMemoryStream& output, TFileindex& directory, const AnsiString& name, const AnsiString& path)
{
    AnsiString bytes;
    try {
        bytes = platform::ReadFileBytes(path);
    } catch (const Exception& e) {
        throw EArchiveError(Format("The single executable cannot be built: \"%s\" cannot be read (%s)",
                                   {platform::ShownPath(path), e.Message}));
    }
    TFileinfo& entry = directory.Entries[directory.Count];
    SetEntryName(entry, name);
    entry.Offset = output.Size();
    entry.Size = static_cast<int64_t>(bytes.size());
    output.WriteBuffer(bytes.data(), entry.Size);
    ++directory.Count;
}

}  // namespace

void PackSingleExe(const IDesignerState& state, const std::vector<AnsiString>& modules)
{
    const AnsiString folder = state.ProjectFolder();
    const AnsiString source = folder + "\\AutoRunSrc";
    const AnsiString target = folder + "\\autoruntemp.exe";
    TStrings names;
    ListFiles(source, names);
    const int room = kArchiveSlots - 1 - int(modules.size());
    if (names.Count() > room)
        throw EArchiveError(Format("\"%s\" holds %d files; a single executable can store %d",
                                   {platform::ShownPath(source), std::to_string(names.Count()), std::to_string(room)}));

    auto directory = std::make_unique<TFileindex>();
    std::memset(directory.get(), 0, sizeof(TFileindex));
    TMemoryStream output(platform::ReadFileBytes(folder + "\\autorun.exe"));
    output.Seek(0, TStream::soEnd);
    SetEntryName(directory->Entries[0], "autorun.exe");
    directory->Entries[0].Offset = 0;
    directory->Entries[0].Size = output.Size();
    directory->Count = 1;
    for (const AnsiString& name : names.Lines) {
        // A name the readers would refuse is left out: no reader could ever give it back.
        if (IsPlainEntryName(name.substr(0, kArchiveNameLength)))
            AppendArchiveFile(output, *directory, name, source + "\\" + name);
    }
    for (const AnsiString& module : modules)
        AppendArchiveFile(output, *directory, module.substr(module.rfind('\\') + 1), module);
    WriteArchiveDirectory(output, *directory);

    // The result is a copy of the player and must run like it: start from a copy of the player so
    // it takes the player's permissions, then replace its bytes.
    platform::DeleteFile(target);
    platform::CopyFile(folder + "\\autorun.exe", target, false);
    platform::WriteFileBytes(target, output.Bytes());
}

bool UnpackSingleExe(const IDesignerState& state, const AnsiString& fileName, TProjectText& project, AnsiString* error)
{
    if (!platform::FileExists(fileName))
        return true;
    TArchiveContent unpacked;
    TProjectText combined = project;
    if (combined.FileName.empty())
        combined.FileName = fileName;
    if (!Guarded(error, [&] {
            unpacked = ReadWholeArchive(fileName);
            AppendProjectText(combined, unpacked.Project);
        }))
        return false;
    // Everything has been read and checked; only now is the working folder written, one file at a time.
    const AnsiString temp = state.WorkFolder();
    const bool written = Guarded(error, [&] {
        ForceFolder(temp);
        TFileStream file(fileName, TFileStream::fmOpenRead);
        for (const TArchiveEntry& entry : unpacked.Files) {
            const AnsiString path = temp + "\\" + entry.Name;
            // A link left under the entry's name is replaced, never written through.
            platform::ReplaceFileBytes(path, ReadArchiveEntry(file, entry));
        }
    });
    if (!written)
        return false;
    project = std::move(combined);
    return true;
}

bool ProbeSingleExe(const AnsiString& fileName, AnsiString* error)
{
    if (!platform::FileExists(fileName))
        return true;
    return Guarded(error, [&] { ReadWholeArchive(fileName); });
}
