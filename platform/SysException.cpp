/*
 * Fills the messages of the exception classes by replacing printf-like markers with given texts.
 */
#include "platform/SysException.h"

AnsiString Format(const AnsiString& pattern, std::initializer_list<AnsiString> args)
{
    AnsiString out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Once the texts run out a marker is dropped; a lone % or any other % pair is copied as it
        // is, so Format("%s of %d", {"a"}) gives "a of ".
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
            if (next != args.end())
                out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
