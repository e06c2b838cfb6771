/*
 * Rejects a file larger than a given limit with EFileTooLarge, naming its kind, its shown path and
 * both sizes.
 */
#include "classlib/FileLimits.h"

#include "platform/Files.h"
#include "platform/ShownPath.h"

void CheckFileSize(const AnsiString& path, int64_t maxSize, const char* kind)
{
    const int64_t size = platform::FileSize(path);
    // A file exactly at the limit passes.
    if (size > maxSize)
        throw EFileTooLarge(Format("The %s file \"%s\" is %s bytes, more than the %s bytes %s files may be",
                                   {kind, platform::ShownPath(path), std::to_string(size), std::to_string(maxSize), kind}));
}
