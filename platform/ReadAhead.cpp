#include "platform/ReadAhead.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

ReadAhead::ReadAhead(std::function<void()> work)
{
    try {
        thread_ = std::thread(std::move(work));
    } catch (const std::system_error&) {
        // No thread to be had: what was to be read ahead is read where it is first needed.
    }
}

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
