#pragma once
// An emulated drive for the burner tests: a drive file, an image and a journal in a scratch
// folder, bound as the library layer for the life of the fixture; a component whose log is
// recorded from any thread; a burn that waits for its one OnWriteCd.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "burner/AspiLoader.h"
#include "burner/MyCDB.h"
#include "tests/burner/BurnerTestSupport.h"

namespace burner_test {

struct EmulatedDriveFiles {
    QTemporaryDir Dir;
    std::string DriveFile, Image, Journal;

    // `profile` in hex ("" for no disc); `extra` is appended to the drive file (more sections).
    explicit EmulatedDriveFiles(const std::string& profile, const std::string& extra = "",
                                const std::string& driveSection = "")
    {
        DriveFile = Dir.filePath("drive.ini").toStdString();
        Image = Dir.filePath("disc.img").toStdString();
        Journal = Dir.filePath("journal.txt").toStdString();
        Rewrite(profile, extra, driveSection);
    }
    void Rewrite(const std::string& profile, const std::string& extra = "", const std::string& driveSection = "")
    {
        WriteFile(DriveFile, "[Drive]\nVendor=PELLDRIN\nProduct=EMU WRITER\nRevision=1.00\nLetter=E\n"
                             "WriteSpeeds=1764,4234,8467,11080,22160\nJournal=journal.txt\n" +
                                 driveSection + "\n[Medium]\nProfile=" + profile + "\nImage=disc.img\n" + extra);
    }
    std::vector<std::string> JournalLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(Journal));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Journal lines whose CDB starts with `opcode` (two hex digits).
    std::vector<std::string> Commands(const std::string& opcode) const
    {
        std::vector<std::string> found;
        for (const std::string& line : JournalLines())
            if (line.compare(0, 2, opcode) == 0)
                found.push_back(line);
        return found;
    }
};

// Binds the emulated drive of `files` as the library layer until destroyed.
struct BoundDrive {
    explicit BoundDrive(const EmulatedDriveFiles& files)
    {
        UnloadASPI();
        setenv(kEmulatedDriveVariable, files.DriveFile.c_str(), 1);
    }
    ~BoundDrive()
    {
        UnloadASPI();
        unsetenv(kEmulatedDriveVariable);
    }
};

// A component with its log recorded from whatever thread reports.
struct DriveLog {
    TMyCDB Cdb;
    mutable std::mutex Mutex;
    std::vector<std::pair<std::string, int>> Lines;
    DriveLog()
    {
        Cdb.OnShowMessage = [this](TMySCSIDevice*, const AnsiString& m, uint8_t level) {
            std::lock_guard<std::mutex> lock(Mutex);
            Lines.emplace_back(m, level);
        };
    }
    bool Logged(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(Mutex);
        for (const auto& [line, level] : Lines)
            if (line == text)
                return true;
        return false;
    }
    std::string All() const
    {
        std::lock_guard<std::mutex> lock(Mutex);
        std::string all;
        for (const auto& [line, level] : Lines)
            all += line + "\n";
        return all;
    }
    // Binds the layer and selects the one drive.
    bool Open()
    {
        if (!Cdb.InitializeASPI(true, "") || Cdb.Devices.empty())
            return false;
        Cdb.SelectDevice(Cdb.Devices.front());
        return Cdb.DeviceSelected();
    }
};

// Burns the image and waits on the event loop for OnWriteCd.
inline SaveResult BurnAndWait(TMyCDB& cdb, int timeoutMs = 120000)
{
    EnsureApp();
    SaveResult result;
    QEventLoop loop;
    cdb.OnWriteCd = [&](TMyCDB*, const AnsiString& error) {
        ++result.Calls;
        result.Error = error;
        loop.quit();
    };
    if (!cdb.BurnImage())
        return result;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();
    return result;
}

}  // namespace burner_test
