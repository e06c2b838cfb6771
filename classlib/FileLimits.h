#pragma once
// How large a file may be that is read whole into an object, by its kind. Each reader checks the
// size before it reads: a file of gigabytes once took twice its size in memory before anything
// refused it, and a text of millions of empty lines far more.
#include <cstdint>

#include "classlib/Exceptions.h"
#include "classlib/Graphics.h"

// A plain text loaded into a memo or a text object: laid out, each byte of short lines takes about
// a hundred and sixty.
constexpr int64_t kMaxTextFileSize = int64_t(1) << 20;
// A rich text document: room for a few pictures besides the text.
constexpr int64_t kMaxRichTextFileSize = int64_t(4) << 20;
// A picture file: a bitmap of the most pixels a graphic may hold, four bytes each, and its headers.
constexpr int64_t kMaxPictureFileSize = 4 * kMaxGraphicPixels + (int64_t(1) << 20);
// An icon file: a few images of up to 256 x 256.
constexpr int64_t kMaxIconFileSize = int64_t(4) << 20;

class EFileTooLarge : public Exception { using Exception::Exception; };

// Raises EFileTooLarge naming the file when it is larger than `maxSize`: "The <kind> file "<path>"
// is <n> bytes, more than the <maxSize> bytes <kind> files may be". A missing file passes: its
// reader reports it.
void CheckFileSize(const AnsiString& path, int64_t maxSize, const char* kind);
