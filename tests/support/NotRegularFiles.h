#pragma once
// What may stand under a file's name in place of a regular file (a FIFO, a link to a device, a
// folder, a link that leads nowhere), for the tests of readers that must name it and never wait on
// it, and a watch that lets go of a reader stuck on a FIFO and says so.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

enum class NotRegular { Fifo, DeviceLink, Folder, DanglingLink };

struct NotRegularCase {
    NotRegular Kind;
    const char* What;
    // Said to be no regular file; a link that leads nowhere is a missing file.
    bool Named;
};

inline constexpr NotRegularCase kNotRegularCases[] = {
    {NotRegular::Fifo, "a FIFO", true},
    {NotRegular::DeviceLink, "a link to /dev/zero", true},
    {NotRegular::Folder, "a folder", true},
    {NotRegular::DanglingLink, "a link that leads nowhere", false},
};

// Puts `kind` under the host path `path` in place of whatever stood there; false when it cannot.
inline bool PutNotRegular(NotRegular kind, const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(path, error);
    switch (kind) {
    case NotRegular::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case NotRegular::DeviceLink: fs::create_symlink("/dev/zero", path, error); break;
    case NotRegular::Folder: fs::create_directory(path, error); break;
    case NotRegular::DanglingLink: fs::create_symlink(path + ".gone", path, error); break;
    }
    return !error;
}

// Watches the FIFO at `path` while it lives (whatever else stands there is left alone): a reader that opens it is let go at once (the watch
// opens and closes the writing end, so a blocked open returns and a read finds the end) and
// remembered, so that a test of code which must never open it fails saying so instead of hanging.
class FifoReaderWatch {
public:
    explicit FifoReaderWatch(std::string path) : path_(std::move(path)), thread_([this] { watch(); }) {}
    ~FifoReaderWatch()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_all();
        thread_.join();
    }
    FifoReaderWatch(const FifoReaderWatch&) = delete;
    FifoReaderWatch& operator=(const FifoReaderWatch&) = delete;

    // Something opened the FIFO for reading.
    bool Opened() const { return opened_; }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            // Opening the writing end without waiting succeeds only while a reader has it open;
            // anything else under the name (a device a link leads to) is left alone.
            struct stat st;
            const bool fifo = ::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
            const int fd = fifo ? ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC) : -1;
            if (fd >= 0) {
                opened_ = true;
                ::close(fd);
            }
            stopped_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
        }
    }

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::atomic<bool> opened_{false};
    std::thread thread_;
};
