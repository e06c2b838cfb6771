#pragma once
// Work read ahead at a program's start, on a thread of its own, while the start does other work or
// waits for the window system: what the program reads there, the first use finds read.
#include <functional>
#include <thread>

namespace platform {

class ReadAhead {
public:
    explicit ReadAhead(std::function<void()> work);  // starts the work
    ~ReadAhead();                                     // waits for it
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Returns when the work is done.
    void Wait();

private:
    std::thread thread_;
};

// The font configuration: the first text a program draws makes fontconfig parse its configuration
// files and load its font caches, a few milliseconds before the first window with text shows.
// Read before the window system is connected, the toolkit's font database takes it as it is;
// wait for it before the first text, so that the toolkit does not read it a second time meanwhile.
void LoadFontConfiguration();

}  // namespace platform
