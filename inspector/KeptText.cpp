#include "inspector/KeptText.h"

#include <deque>

const char* KeptText(std::string text)
{
    // A deque never moves what it holds, so every pointer given out stays valid.
    static std::deque<std::string> kept;
    kept.push_back(std::move(text));
    return kept.back().c_str();
}
