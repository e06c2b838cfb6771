/*
 * Upper-cases only ASCII a to z and leaves every other byte alone; the prefix test compares the
 * upper-cased head of the text.
 */
#include "player/TextCompare.h"

AnsiString AnsiUpper(AnsiString text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool StartsUpper(const AnsiString& prefix, const AnsiString& text)
{
    return text.size() >= prefix.size() && SameUpper(text.substr(0, prefix.size()), prefix);
}
