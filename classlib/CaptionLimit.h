#pragma once
// How long a caption read from stored text may be. Laying a caption out for painting or sizing
// takes about 36 bytes a character, so a 16 MB caption once took over half a gigabyte; no caption
// shows more than a small part of this much text. The component reader refuses a longer one (a
// property of type TCaption: Caption, Text), and the page readers name the page and its file.
#include <cstddef>

#include "classlib/Exceptions.h"

constexpr size_t kMaxCaptionSize = size_t(256) << 10;

class ECaptionTooLarge : public EReadError { using EReadError::EReadError; };
