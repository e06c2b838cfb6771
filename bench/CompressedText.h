#pragma once
// Text compressed as the designer stores project and page files (zlib, the fastest level), for the
// menus and projects the benchmarks write.
#include "classlib/Streams.h"
#include "project/Compress.h"

inline AnsiString Compressed(const AnsiString& text)
{
    TMemoryStream in(text);
    TMemoryStream out;
    CompressStream(in, out, 1);
    return out.Bytes();
}
