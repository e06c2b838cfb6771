/*
 * Wraps the text in a memory stream, compresses it into a second one and returns those bytes.
 */
#include "tests/support/Compressed.h"

#include "classlib/Streams.h"
#include "project/Compress.h"

AnsiString Compressed(const AnsiString& text)
{
    TMemoryStream in(text);
    TMemoryStream out;
    CompressStream(in, out, 1);
    return out.Bytes();
}
