#pragma once
// The inflated text of a project file, read in place. A project file is outside input: its size
// is checked before it is read, it is inflated straight from the file (no copy of its bytes is
// kept), what it inflates to is bounded, and the readers walk its lines as views into that one
// text, so no line is ever copied or kept on its own.
#include <cstdint>
#include <string_view>

#include "classlib/Streams.h"
#include "classlib/Strings.h"
#include "project/BoundedInflate.h"

// A file the project readers refuse; the message names the file.
class EProjectFileError : public Exception { using Exception::Exception; };

// The largest compressed project file a reader opens: zlib cannot store the largest project text
// it accepts in more bytes than these.
constexpr int64_t kMaxProjectFileSize = kMaxProjectTextSize + kMaxProjectTextSize / 1000 + 4096;

struct TProjectText {
    // The inflated bytes, cut at the first NUL byte, where a line reader stops.
    AnsiString Text;
    // The file the text came from, named by every error of the readers.
    AnsiString FileName;
};

// Inflates (bounded) the zlib stream at the stream's position. Empty input gives an empty text.
// Errors of the data, and running out of memory, raise an error naming `fileName`.
TProjectText InflateProjectText(TStream& compressed, const AnsiString& fileName);
// Reads and inflates a project file, refusing one larger than kMaxProjectFileSize before reading,
// and, naming it, anything that is no regular file (a folder, a FIFO, a device), which is never
// opened: a FIFO would hold the open until a writer came, a device would never end. Templates are
// stored alike; `what` names the file in the refusal of its size ("project file", "template").
TProjectText ReadProjectFile(const AnsiString& path, const char* what = "project file");
// True when something stands under a project file's name: a regular file to read, or something
// ReadProjectFile refuses naming it. False when nothing is there (also a link that leads nowhere),
// where a reader looks for the project elsewhere.
bool ProjectFileThere(const AnsiString& path);
// Appends the lines of `more` after those of `text` (the project text of a single executable may
// come from several entries); the whole stays within kMaxProjectTextSize.
void AppendProjectText(TProjectText& text, const TProjectText& more);

// Walks the lines of a text without copying them: each is a view into the text, without its line
// break. Lines end at CR LF, a lone CR or a lone LF; an empty text has no lines.
class TLineReader {
public:
    explicit TLineReader(std::string_view text) : rest_(text) {}
    bool Next(std::string_view& line)
    {
        if (rest_.empty())
            return false;
        size_t end = 0;
        while (end < rest_.size() && rest_[end] != '\r' && rest_[end] != '\n')
            ++end;
        line = rest_.substr(0, end);
        if (end < rest_.size() && rest_[end] == '\r')
            ++end;
        if (end < rest_.size() && rest_[end] == '\n')
            ++end;
        rest_.remove_prefix(end);
        return true;
    }

private:
    std::string_view rest_;
};

// The text without the blanks and control characters at both ends.
std::string_view TrimView(std::string_view text);
