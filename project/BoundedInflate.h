#pragma once
// Inflating stored project data, which is outside input: a small stream may claim to grow without
// end, so what it inflates to is bounded or only counted.
#include <cstdint>

#include "classlib/Exceptions.h"

// The largest project text a reader accepts; projects hold a few pages of short key lines.
constexpr int64_t kMaxProjectTextSize = int64_t(64) << 20;

// Inflates the zlib stream at the start of `bytes`. Raises EZDecompressionError for damaged data
// and EStreamError when the result would grow beyond `limit` bytes.
AnsiString InflateBounded(const AnsiString& bytes, int64_t limit);

// The largest text a stored page object file may inflate to when it is only checked.
constexpr int64_t kMaxCheckedTextSize = int64_t(1) << 30;

// Checks that `bytes` begin with one whole zlib stream (an empty text is an empty stream); the
// inflated bytes are counted up to kMaxCheckedTextSize, never kept. Raises EZDecompressionError
// for damaged data and EStreamError beyond the bound.
void CheckZlibStream(const AnsiString& bytes);
