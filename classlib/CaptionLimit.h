#pragma once
// How long a caption read from stored text may be. Laying a caption out for painting or sizing
// takes about 36 bytes a character, so a 16 MB caption once took over half a gigabyte; no caption
// shows more than a small part of this much text. The component reader refuses a longer one (a
// property of type TCaption: Caption, Text) and the project reader a longer page text, and the
// page readers name the page and its file.
#include <cstddef>
#include <string>
#include <string_view>

#include "classlib/Exceptions.h"

constexpr size_t kMaxCaptionSize = size_t(256) << 10;

class ECaptionTooLarge : public EReadError { using EReadError::EReadError; };

// Raises ECaptionTooLarge naming `what` (the property or key) when `size` bytes are more than a
// caption may hold.
inline void CheckCaptionSize(std::string_view what, size_t size)
{
    if (size > kMaxCaptionSize)
        throw ECaptionTooLarge(Format("The %s of %s bytes is longer than a caption may be (%s bytes)",
                                      {AnsiString(what), std::to_string(size), std::to_string(kMaxCaptionSize)}));
}
