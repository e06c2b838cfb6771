#pragma once
// The project file "autorun.bin": one zlib stream (level 1) of ANSI lines ended by CR LF. First
// the application block: the line AA BB 44, the object block of the project settings holder, an
// empty line, the line 44 BB AA. Then one page block per page: the line AA 55, the 37 key lines
// " Key = value" in the order of kPageKeyTable, the line 55 AA.
#include <functional>
#include <memory>

#include "classlib/Strings.h"
#include "project/PageRecord.h"
#include "project/PageSettings.h"
#include "project/ProjectText.h"

class TCustomHintLabel;
class TCustomhint;
class IDesignerState;

inline const AnsiString kApplicationBlockStart = "\xAA\xBB\x44";
inline const AnsiString kApplicationBlockEnd = "\x44\xBB\xAA";
inline const AnsiString kPageBlockStart = "\xAA\x55";
inline const AnsiString kPageBlockEnd = "\x55\xAA";

// The most pages a project holds: as many as a single executable can store page files. More page
// blocks than these are refused before their records fill the memory.
constexpr int kMaxProjectPages = 10000;

// ---------------------------------------------------------------- writing

// One page block, its marker lines included.
AnsiString PageBlockText(const TPageSettings& page);
// The project text: the application block of `settings`, then a page block per page.
AnsiString ProjectText(const TCustomHintLabel& settings, const TPageList& pages);
// The compressed project text of the designer's project settings and pages.
AnsiString CompressedProjectText(IDesignerState& state);

// ---------------------------------------------------------------- reading

// The project settings holder of the first application block; null when the text has no block or
// the block holds another class. Errors of the component reader name the file.
std::unique_ptr<TCustomHintLabel> ReadApplicationBlock(const TProjectText& text);
// The designer's use of a read holder: its settings, balloon look, version texts and icon go to the
// project settings, its balloon look also to the designer's own balloon-hint style.
void ApplyProjectSettings(const TCustomHintLabel& read, TCustomHintLabel& settings, TCustomhint& hintStyle);

// Which reader's start values a new page takes: the folder reader also starts every page with a
// shadow (black, 10 x 10 pixels, 40 percent), the single-executable reader does not.
enum class TPageDefaults { Folder, SingleExe };

TPageSettings NewPageSettings(TPageDefaults defaults);
// A new designer record with the start values of the given reader.
std::unique_ptr<A_CForm> NewPageRecord(TPageDefaults defaults);

// Reads every page block in order and hands each finished page to `add`. A page whose TabName is
// not a plain identifier (it names the page's file), and a page beyond kMaxProjectPages, are
// refused with EProjectFileError; a value that is no valid number or colour raises the class
// library's conversion error. Each names the page and the file and stops the reading there, after
// the pages before it were handed on.
void ReadPageBlocks(const TProjectText& text, TPageDefaults defaults, const std::function<void(TPageSettings&&)>& add);
