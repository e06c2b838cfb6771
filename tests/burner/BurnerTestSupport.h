#pragma once
// Shared pieces of the burner tests: a scratch folder with small files, a component whose log is
// recorded, a save that waits for its one OnWriteCd, and the real disc tools.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "burner/ImageFilling.h"
#include "burner/MyCDB.h"
#include "tests/support/TestApp.h"

namespace burner_test {

// Queued completions need the application's event loop.
inline void EnsureApp() { TestApp(); }

inline std::string Bytes(size_t size, unsigned seed)
{
    std::string s(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : s) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return s;
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A little-endian 32-bit field of an image held in memory.
inline uint32_t Le32At(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
}

// Sets a both-endian 32-bit field (little-endian, then big-endian) of an image held in memory.
inline void PutBoth32At(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + size_t(i)] = char(value >> (8 * i));
        bytes[at + 7 - size_t(i)] = char(value >> (8 * i));
    }
}

// A component with its log recorded.
struct Recorded {
    TMyCDB Cdb;
    std::vector<std::pair<std::string, int>> Lines;
    Recorded()
    {
        Cdb.OnShowMessage = [this](TMySCSIDevice*, const AnsiString& m, uint8_t level) {
            Lines.emplace_back(m, level);
        };
    }
    bool Logged(const std::string& text, int level = -1) const
    {
        for (const auto& [line, l] : Lines)
            if (line == text && (level < 0 || l == level))
                return true;
        return false;
    }
};

struct SaveResult {
    int Calls = 0;
    std::string Error;
};

// Saves the image and waits (on the event loop, as the dialog does) for OnWriteCd.
inline SaveResult SaveAndWait(TMyCDB& cdb, const std::string& file, int timeoutMs = 60000)
{
    EnsureApp();
    SaveResult result;
    QEventLoop loop;
    cdb.OnWriteCd = [&](TMyCDB*, const AnsiString& error) {
        ++result.Calls;
        result.Error = error;
        loop.quit();
    };
    cdb.SaveIsoFile(file);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // A second report would arrive on the next turns of the loop.
    QCoreApplication::processEvents();
    return result;
}

struct ToolRun {
    int Exit = -1;
    std::string Out;
};

// ThreadSanitizer ends a process that starts programs once threads of its own have run (a burn's,
// a dialog's): there such a test checks what it can without the tools.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kToolsAfterThreads = false;
#else
inline constexpr bool kToolsAfterThreads = true;
#endif

inline bool HaveTool(const char* program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

inline ToolRun Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll().toStdString()};
}

inline QString Walker() { return QString(PELLDRIN_BURNER_TOOLS) + "/iso_walk.py"; }

}  // namespace burner_test
