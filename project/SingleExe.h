#pragma once
// Single executables: the player with the project's "AutoRunSrc" files appended as an archive
// (see Archive.h). The designer packs one when it builds, unpacks one into its working folder when
// it opens one, and probes one before it gives up the open project. The player reads its own
// archive through Archive.h alone.
#include <vector>

#include "classlib/Streams.h"
#include "classlib/Strings.h"
#include "project/Archive.h"
#include "project/ProjectText.h"

class IDesignerState;

// What an archive gives the designer: its project text and the other stored files, the player's
// own entries left out.
struct TArchiveContent {
    TProjectText Project;
    std::vector<TArchiveEntry> Files;
};

// Reads and checks the whole archive ending the stream before anything is used: the entries as
// ReadArchiveEntries checks them, the project text inflated (bounded) and every other stored zlib
// stream inflated as a test, one entry at a time. "autorun.pro" is read and left out; the player's
// modules are left out unread. Raises EArchiveError naming the file and the entry.
TArchiveContent ReadArchiveContent(TStream& file, const AnsiString& fileName);

// Builds ProjectFolder + "\autoruntemp.exe" from ProjectFolder + "\autorun.exe" (entry 0), the
// files of ProjectFolder + "\AutoRunSrc" and then the player's `modules` (files stored under their
// own names, which the player unpacks and opens); a file whose name no reader would take is left
// out.
// Raises EArchiveError naming the file when a listed file cannot be read, and when more files than
// the directory holds are to be stored, and the file errors of the platform layer when the player
// cannot be read or the result cannot be written. Nothing is written unless every file was read.
void PackSingleExe(const IDesignerState& state, const std::vector<AnsiString>& modules = {});

// The designer's reader: appends the project text of "autorun.bin" to `project` and saves every
// other stored file, still compressed, as AppFolder + "\Temp\" + its name. True with nothing done
// when the file does not exist; false for a file without the trailer, and false with `error` set
// when the archive is damaged, in which case nothing is written and no text is added.
bool UnpackSingleExe(const IDesignerState& state, const AnsiString& fileName, TProjectText& project,
                     AnsiString* error = nullptr);

// Whether the file holds a readable archive, tested without writing anything, so the open
// project's working copies stay. True when the file does not exist.
bool ProbeSingleExe(const AnsiString& fileName, AnsiString* error = nullptr);
