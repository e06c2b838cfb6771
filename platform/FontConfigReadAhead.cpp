#include "platform/FontConfigReadAhead.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// FcInit makes the configuration fontconfig's current one, which is the one the toolkit's font
// database then takes; a configuration that cannot be read leaves the toolkit to find that out
// itself, as without the read-ahead.
FontConfigReadAhead::FontConfigReadAhead() : reader_([] { FcInit(); }) {}

FontConfigReadAhead::~FontConfigReadAhead() { Wait(); }

void FontConfigReadAhead::Wait()
{
    if (reader_.joinable())
        reader_.join();
}

}  // namespace platform
