/*
 * Reads project files as bounded text. It checks what stands under a path and how large it is
 * before opening it, inflates it with a size bound, cuts the text at its first NUL, and adds the
 * file's name to every error. AppendProjectText joins the texts of several entries under the same
 * bound, and TrimView trims line views.
 */
#include "project/ProjectText.h"

#include <new>

#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace {

AnsiString InTextFile(const AnsiString& fileName) { return Format(" in \"%s\"", {platform::ShownPath(fileName)}); }

// The text up to its first NUL, where every line reader of the class library stops.
void CutAtNul(AnsiString& text)
{
    const size_t nul = text.find('\0');
    if (nul != AnsiString::npos)
        text.resize(nul);
}

}  // namespace

TProjectText InflateProjectText(TStream& compressed, const AnsiString& fileName)
{
    TProjectText result;
    result.FileName = fileName;
    try {
        // Exceptions are caught by reference and rethrown with a bare throw, so the appended file
        // name reaches the caller and the exception keeps its own type.
        result.Text = InflateBounded(compressed, kMaxProjectTextSize);
    } catch (Exception& e) {
        e.Message += InTextFile(fileName);
        throw;
    } catch (const std::bad_alloc&) {
        // Running out of memory while inflating becomes an EOutOfMemory that names the file, in
        // place of a bare std::bad_alloc.
        throw EOutOfMemory(Format("Out of memory while reading \"%s\"", {platform::ShownPath(fileName)}));
    }
    CutAtNul(result.Text);
    return result;
}

TProjectText ReadProjectFile(const AnsiString& path, const char* what)
{
    const platform::PathKind kind = platform::KindOfPath(path);
    if (kind == platform::PathKind::Directory || kind == platform::PathKind::Special)
        throw EProjectFileError(Format("\"%s\" is not a regular file", {platform::ShownPath(path)}));
    const int64_t size = platform::FileSize(path);
    if (size > kMaxProjectFileSize)
        throw EProjectFileError(Format("The %s \"%s\" is %d bytes long; a %s holds at most %d",
                                       {what, platform::ShownPath(path), std::to_string(size), what,
                                        std::to_string(kMaxProjectFileSize)}));
    TFileStream file(path, TFileStream::fmOpenRead);
    return InflateProjectText(file, path);
}

bool ProjectFileThere(const AnsiString& path)
{
    const platform::PathKind kind = platform::KindOfPath(path);
    return kind == platform::PathKind::RegularFile || kind == platform::PathKind::Directory ||
           kind == platform::PathKind::Special;
}

void AppendProjectText(TProjectText& text, const TProjectText& more)
{
    // A CR LF goes in only when the text so far does not already end in a line break, and those
    // two bytes count toward the bound. For example, "a" followed by "b" gives "a\r\nb", four
    // bytes.
    const bool needsBreak = !text.Text.empty() && text.Text.back() != '\r' && text.Text.back() != '\n';
    if (int64_t(text.Text.size() + needsBreak * 2 + more.Text.size()) > kMaxProjectTextSize)
        throw EStreamError(Format("The project text is larger than %d bytes%s",
                                  {std::to_string(kMaxProjectTextSize), InTextFile(more.FileName)}));
    if (needsBreak)
        text.Text += "\r\n";
    text.Text += more.Text;
}

std::string_view TrimView(std::string_view text)
{
    // The cast to unsigned char keeps bytes of 0x80 and above from comparing as negative, so they
    // are never trimmed. Every control character, CR, LF and space is trimmed.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}
