#include "platform/ReadAhead.h"

#include <fontconfig/fontconfig.h>

namespace platform {

ReadAhead::ReadAhead(std::function<void()> work) : thread_(std::move(work)) {}

ReadAhead::~ReadAhead() { Wait(); }

void ReadAhead::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

// FcInit makes the configuration fontconfig's current one, which is the one the toolkit's font
// database then takes; a configuration that cannot be read leaves the toolkit to find that out
// itself, as without the read-ahead.
void LoadFontConfiguration() { FcInit(); }

}  // namespace platform
