#pragma once
// The project file "autorun.bin": one zlib stream (level 1) of ANSI lines ended by CR LF. First
// the application block: the line AA BB 44, the object block of the project settings holder, an
// empty line, the line 44 BB AA. Then one page block per page: the line AA 55, 37 key lines
// " Key = value" in a fixed order, the line 55 AA.
#include <array>
#include <functional>
#include <memory>

#include "classlib/Strings.h"
#include "project/PageRecord.h"

class TCustomHintLabel;
class TCustomhint;
class IDesignerState;

inline const AnsiString kApplicationBlockStart = "\xAA\xBB\x44";
inline const AnsiString kApplicationBlockEnd = "\x44\xBB\xAA";
inline const AnsiString kPageBlockStart = "\xAA\x55";
inline const AnsiString kPageBlockEnd = "\x55\xAA";

// The 37 keys of a page block, in the order they are written.
extern const std::array<const char*, 37> kPageKeys;

// A file the project reader refuses; the message names the file.
class EProjectFileError : public Exception { using Exception::Exception; };

// ---------------------------------------------------------------- writing

// The project text: the application block of `settings`, then a page block per page.
AnsiString ProjectText(const TCustomHintLabel& settings, const TPageList& pages);
// The compressed project text of the designer's project settings and pages.
AnsiString CompressedProjectText(IDesignerState& state);

// ---------------------------------------------------------------- reading

// Which reader's defaults a new page record takes: the folder reader also starts every page with a
// shadow (black, 10 x 10 pixels, 40 percent), the single-executable reader does not.
enum class TPageDefaults { Folder, SingleExe };

// Inflates a project file's bytes (bounded) and splits them into lines at CR LF, CR or LF. Empty
// bytes give no lines. Errors name `fileName`.
TStrings ReadProjectLines(const AnsiString& compressed, const AnsiString& fileName);

// Reads the first application block. When it holds a project settings holder, its settings are
// copied into `settings` and its balloon style into `hintStyle`; another class changes nothing, and a
// text without a block leaves both unchanged. Errors of the component reader name `fileName`.
void ReadApplicationBlock(const TStrings& lines, TCustomHintLabel& settings, TCustomhint& hintStyle,
                          const AnsiString& fileName);

// A new record with the defaults of the given reader.
std::unique_ptr<A_CForm> NewPageRecord(TPageDefaults defaults);

// Reads every page block in order and hands each finished record to `add`. A page whose TabName is
// not a plain identifier (it names the page's file) is refused with EProjectFileError, and a value
// that is no valid number or colour raises the class library's conversion error; both name the file
// and stop the reading there, after the records before it were handed on.
void ReadPageBlocks(const TStrings& lines, TPageDefaults defaults, const AnsiString& fileName,
                    const std::function<void(std::unique_ptr<A_CForm>)>& add);
