#pragma once
// How large one page may be, the same in the designer and the player, so that a page one of them
// takes the other takes too.
#include <cstdint>

// The largest object text a page may inflate to.
constexpr int64_t kMaxPageTextSize = int64_t(256) << 20;
// The largest page object file: zlib cannot store the largest object text a page may inflate to
// in more bytes than these.
constexpr int64_t kMaxPageFileSize = kMaxPageTextSize + kMaxPageTextSize / 1000 + 4096;
