#pragma once
// Reading the font configuration ahead. The first text a program draws makes fontconfig parse its
// configuration files and load its font caches, a few milliseconds of work that a program with text
// pays before its first window shows; a program that starts it here, before connecting to the
// window system, has it done on a thread of its own while that connection mostly waits, and the
// first text finds the configuration read.
#include <thread>

namespace platform {

class FontConfigReadAhead {
public:
    FontConfigReadAhead();  // starts the reading
    ~FontConfigReadAhead();  // waits for it
    FontConfigReadAhead(const FontConfigReadAhead&) = delete;
    FontConfigReadAhead& operator=(const FontConfigReadAhead&) = delete;

    // Returns when the configuration is read; call it before the first text is drawn, so that
    // the toolkit does not read the configuration a second time meanwhile.
    void Wait();

private:
    std::thread reader_;
};

}  // namespace platform
