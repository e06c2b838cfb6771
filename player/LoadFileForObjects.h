#pragma once
// "Load File For Objects": each line of an object's or page's load list names objects of the page
// by their display name and a project file to load into them ("Photo1=\pics\a.jpg"). Pictures,
// texts, the web view, the animation, the slide show (a folder) and the media player load.
#include "classlib/Strings.h"

class TAutoRunForm;

// One line of a load list: the name before its first "=", the file after it. A line without "="
// names nothing and has no file.
struct TLoadLine {
    AnsiString Name;
    AnsiString File;
};
TLoadLine SplitLoadLine(const AnsiString& line);

// The path a line's file is loaded from: the base folder followed by the file; empty for an empty
// file and for one that would lie outside the base folder (it then counts as missing).
AnsiString LoadLinePath(const AnsiString& base, const AnsiString& file);

// Carries out the lines in order, each on every object of the page window in control order whose
// kind loads files and whose CommentName equals the line's name (letter case ignored), when the
// line's file (a folder for slide shows) exists. Lines that find nothing are skipped. A load that
// fails shows the kind's message ("Image not support " and the path, titled "ERROR") and ends the
// action; a file larger than its kind may be (classlib/FileLimits.h) is not read, and its message
// says so, naming it. Window painting stays locked for the whole action.
void LoadFileForObjects(TAutoRunForm& window, const TStrings& lines);
