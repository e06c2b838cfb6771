#pragma once
// Helpers of the label and text kind tests: object blocks split into lines.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"

// The lines of an object block, without their CR LF ends.
inline std::vector<AnsiString> TextLines(const AnsiString& text)
{
    std::vector<AnsiString> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == AnsiString::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Writes the object and reads the block back as a new object of the class the block names.
template <class C>
std::unique_ptr<C> Reloaded(const C& object)
{
    TComponent* read = TextToComponent(ComponentToText(object));
    auto* typed = dynamic_cast<C*>(read);
    if (!typed)
        delete read;
    return std::unique_ptr<C>(typed);
}

// Compares an object block with the expected lines and names the first line that differs.
inline void ExpectBlock(const AnsiString& text, const std::vector<AnsiString>& expected, const std::string& what)
{
    const std::vector<AnsiString> lines = TextLines(text);
    size_t i = 0;
    while (i < lines.size() && i < expected.size() && lines[i] == expected[i])
        ++i;
    if (i == lines.size() && i == expected.size())
        return;
    ADD_FAILURE() << what << ": line " << i + 1 << " is \"" << (i < lines.size() ? lines[i] : "(none)")
                  << "\", expected \"" << (i < expected.size() ? expected[i] : "(none)") << "\"\n"
                  << text;
}
