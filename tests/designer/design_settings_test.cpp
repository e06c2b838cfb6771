// The designer's settings file: defaults, the values as stored, recent folders and the grid steps
// held to the grid dialog's range.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "classlib/IniFile.h"
#include "classlib/SysUtils.h"
#include "designer/DesignSettings.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace {

class DesignSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ASSERT in SetUp ends the test before any step runs if the temporary folder could not
        // be made.
        ASSERT_TRUE(dir_.isValid());
        // The temporary folder plays the program's folder, holding the settings file and every
        // test folder, so each test starts from nothing.
        app_ = dir_.path().toStdString();
        ini_ = app_ + "\\Pelldrin.ini";
    }
    AnsiString Folder(const AnsiString& name)
    {
        const AnsiString folder = app_ + "\\" + name;
        // The folder is created on disk because the loader keeps only recent folders that exist.
        platform::ForceDirectories(folder);
        return folder;
    }
    void Write(const AnsiString& section, const AnsiString& key, const AnsiString& value)
    {
        TIniFile(ini_).WriteString(section, key, value);
    }
    QTemporaryDir dir_;
    AnsiString app_;
    AnsiString ini_;
};

TEST_F(DesignSettingsTest, MissingFileGivesTheDefaults)
{
    // Nothing has written ini_ yet, so every value below comes from the loader's defaults.
    const TDesignSettings s = LoadSettings(ini_, app_);
    const TDesignOptions& o = s.Options;
    EXPECT_EQ(o.DesignGridX, 8);
    EXPECT_EQ(o.DesignGridY, 8);
    EXPECT_FALSE(o.OptionDisplayGrid);
    EXPECT_FALSE(o.OptionSnaptoGrid);
    EXPECT_FALSE(o.OptionKeepInForm);
    EXPECT_FALSE(o.OptionDesignSound);
    EXPECT_FALSE(o.OptionDesignHint);
    EXPECT_TRUE(o.OptionShowWhatsNew);
    // Compared as int32_t because the literal 0xFF000018 exceeds INT_MAX; as a signed 32-bit value
    // it is -16777192, the number the file stores.
    EXPECT_EQ(int32_t(o.OptionBackColor), int32_t(0xFF000018));
    EXPECT_EQ(o.OptionGridColor, 255);
    EXPECT_EQ(o.MoverNormalColor, 255);
    EXPECT_EQ(o.MoverMultiColor, 255);
    EXPECT_EQ(o.MoverLockColor, 255);
    EXPECT_EQ(s.ProjectFolder, app_ + "/CDROM");  // folders are held in the host's one form
    EXPECT_EQ(s.ExeFileIconPath, "");
    EXPECT_EQ(s.RecentFolders.Count(), 0);
}

// Each key as the file stores it, and what the reader makes of it.
TEST_F(DesignSettingsTest, StoredValuesAreRead)
{
    struct Case {
        const char* Key;
        const char* Stored;
        // Each field is widened to int64_t so that bools, ints and colours share one column of
        // expectations.
        std::function<int64_t(const TDesignOptions&)> Read;
        int64_t Expected;
    };
    const std::vector<Case> cases = {
        {"GridX", "16", [](auto& o) { return o.DesignGridX; }, 16},
        {"GridY", "99", [](auto& o) { return o.DesignGridY; }, 99},
        {"DisplayGrid", "1", [](auto& o) { return o.OptionDisplayGrid; }, 1},
        {"SnaptoGrid", "5", [](auto& o) { return o.OptionSnaptoGrid; }, 1},  // any number but 0
        {"KeepInForm", "0", [](auto& o) { return o.OptionKeepInForm; }, 0},
        {"DesignSound", "True", [](auto& o) { return o.OptionDesignSound; }, 0},  // no number: default
        {"DesignHint", "1", [](auto& o) { return o.OptionDesignHint; }, 1},
        {"Show", "0", [](auto& o) { return o.OptionShowWhatsNew; }, 0},
        {"BackColor", "-16777192", [](auto& o) { return int32_t(o.OptionBackColor); }, int32_t(0xFF000018)},
        {"GridColor", "65280", [](auto& o) { return o.OptionGridColor; }, 65280},
        {"NColor", "1", [](auto& o) { return o.MoverNormalColor; }, 1},
        {"MColor", "2", [](auto& o) { return o.MoverMultiColor; }, 2},
        {"LColor", "3", [](auto& o) { return o.MoverLockColor; }, 3},
    };
    // All thirteen keys go into the file before a single load reads them together.
    for (const Case& c : cases)
        Write("Option", c.Key, c.Stored);
    const TDesignSettings s = LoadSettings(ini_, app_);
    for (const Case& c : cases)
        EXPECT_EQ(c.Read(s.Options), c.Expected) << c.Key << "=" << c.Stored;
}

// Snapping, pasting and the factory divide by the steps: a file cannot bring in 0 or a negative.
TEST_F(DesignSettingsTest, GridStepsAreHeldToTheDialogsRange)
{
    // Each pass overwrites GridX and reloads. Values below 2 become 2, values above 99 become 99
    // (2147483647 included), and the non-number x falls back to the default 8.
    for (auto [stored, held] : std::vector<std::pair<const char*, int>>{
             {"0", 2}, {"-8", 2}, {"1", 2}, {"2", 2}, {"99", 99}, {"100", 99}, {"2147483647", 99}, {"x", 8}}) {
        Write("Option", "GridX", stored);
        EXPECT_EQ(LoadSettings(ini_, app_).Options.DesignGridX, held) << stored;
    }
}

TEST_F(DesignSettingsTest, RecentFoldersKeepOnlyExistingOnes)
{
    // File0 is empty, File2 names a missing folder, File3 and File4 are absent, and File20 lies
    // past the keys read, so only a and b survive, in key order.
    const AnsiString a = Folder("a"), b = Folder("b");
    Write("FileList", "File0", "");
    Write("FileList", "File1", a);
    Write("FileList", "File2", app_ + "\\gone");
    Write("FileList", "File5", b);
    Write("FileList", "File20", Folder("c"));  // beyond the twenty keys
    const TDesignSettings s = LoadSettings(ini_, app_);
    ASSERT_EQ(s.RecentFolders.Count(), 2);
    EXPECT_EQ(s.RecentFolders[0], platform::ShownPath(a));
    EXPECT_EQ(s.RecentFolders[1], platform::ShownPath(b));
    EXPECT_EQ(ReopenCaption(0, s.RecentFolders[0]), "0: " + platform::ShownPath(a));
}

// A folder stored in the system's backslash form, or with a trailing separator, is read in the one
// form the program keeps folders in, so the status bar, the wizard and every message name it alike.
TEST_F(DesignSettingsTest, FoldersAreReadInTheHostsOneForm)
{
    const AnsiString project = Folder("Project");
    AnsiString stored = project + "\\";
    // Every forward slash becomes a backslash, so the stored value has the system form and ends in
    // a separator.
    std::replace(stored.begin(), stored.end(), '/', '\\');
    Write("Start", "DefaultPath", stored);
    Write("FileList", "File0", stored);
    const TDesignSettings s = LoadSettings(ini_, app_);
    EXPECT_EQ(s.ProjectFolder, platform::ShownPath(project));
    ASSERT_EQ(s.RecentFolders.Count(), 1);
    EXPECT_EQ(s.RecentFolders[0], platform::ShownPath(project));
}

TEST_F(DesignSettingsTest, SavingPutsTheProjectFirstWithoutDuplicates)
{
    TDesignSettings s;
    s.ProjectFolder = Folder("Project");
    s.RecentFolders.Add(s.ProjectFolder);
    s.RecentFolders.Add(Folder("other"));
    // Matching ignores case here, so this entry is dropped as a duplicate of the project and File2
    // is never written.
    s.RecentFolders.Add(app_ + "\\PROJECT");  // the same folder, other case
    SaveSettings(ini_, s);
    const TIniFile ini(ini_);
    EXPECT_EQ(ini.ReadString("FileList", "File0", ""), s.ProjectFolder);
    EXPECT_EQ(ini.ReadString("FileList", "File1", ""), app_ + "\\other");
    EXPECT_FALSE(ini.ValueExists("FileList", "File2"));
    EXPECT_EQ(ini.ReadString("Start", "DefaultPath", ""), s.ProjectFolder);
}

// The project takes File0, f0 to f18 shift to File1 to File19, and f19 is dropped so that only
// twenty keys remain.
TEST_F(DesignSettingsTest, TwentyFoldersAndANewProjectKeepTheNewestTwenty)
{
    TDesignSettings s;
    for (int i = 0; i < 20; ++i)
        s.RecentFolders.Add(Folder("f" + std::to_string(i)));
    s.ProjectFolder = Folder("new");
    SaveSettings(ini_, s);
    const TIniFile ini(ini_);
    EXPECT_EQ(ini.ReadString("FileList", "File0", ""), s.ProjectFolder);
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(ini.ReadString("FileList", "File" + std::to_string(i), ""), app_ + "\\f" + std::to_string(i - 1));
    EXPECT_FALSE(ini.ValueExists("FileList", "File20"));
    EXPECT_EQ(LoadSettings(ini_, app_).RecentFolders.Count(), 20);
}

TEST_F(DesignSettingsTest, WrittenSettingsReadBack)
{
    TDesignSettings s;
    s.Options.DesignGridX = 12;
    s.Options.DesignGridY = 4;
    s.Options.OptionSnaptoGrid = true;
    s.Options.OptionShowWhatsNew = false;
    s.Options.MoverLockColor = clBlue;
    s.ProjectFolder = Folder("p");
    s.ExeFileIconPath = app_ + "\\icon.ico";
    SaveSettings(ini_, s);
    // The colour is written as a signed decimal, the same form StoredValuesAreRead stores.
    EXPECT_EQ(TIniFile(ini_).ReadString("Option", "BackColor", ""), "-16777192");
    const TDesignSettings r = LoadSettings(ini_, app_);
    EXPECT_EQ(r.Options.DesignGridX, 12);
    EXPECT_EQ(r.Options.DesignGridY, 4);
    EXPECT_TRUE(r.Options.OptionSnaptoGrid);
    EXPECT_FALSE(r.Options.OptionShowWhatsNew);
    EXPECT_EQ(r.Options.MoverLockColor, clBlue);
    // The project folder comes back in ShownPath form, while the icon path is compared exactly as
    // saved.
    EXPECT_EQ(r.ProjectFolder, platform::ShownPath(s.ProjectFolder));
    EXPECT_EQ(r.ExeFileIconPath, s.ExeFileIconPath);
}

// Times the file named `name` in `folder` was put in place (written, or renamed over) while `act` ran.
int TimesWritten(const std::string& folder, const std::string& name, const std::function<void()>& act)
{
    // IN_NONBLOCK lets the read loop end on a failed read once the queue is empty, instead of
    // waiting for more events.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // IN_CLOSE_WRITE catches a file written in place and IN_MOVED_TO one renamed over the name, so
    // either way of saving counts.
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        ADD_FAILURE() << "cannot watch " << folder;
        return -1;
    }
    // The watch is set before act runs, so its events wait in the queue until they are read below.
    act();
    int times = 0;
    // Aligning the buffer to inotify_event makes the cast at each record start valid.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Events in a watched folder carry the entry's name in len bytes after the header.
            // Other names, such as a temporary file renamed afterwards, are not counted.
            if (event->len > 0 && name == event->name)
                ++times;
            // The next record starts after the fixed header and the padded name.
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    return times;
}

// A save writes the settings file once, whether it makes the file or rewrites one full of keys.
TEST_F(DesignSettingsTest, OneSaveWritesTheFileOnce)
{
    // The same save is timed once with no file and once with a file already holding twenty recent
    // folders.
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "rewritten" : "made");
        // Deleting first makes the first pass create the file and the second pass start from only
        // the keys written below.
        platform::DeleteFile(ini_);
        TDesignSettings s;
        if (existed) {
            for (int i = 0; i < 20; ++i)
                Write("FileList", "File" + std::to_string(i), Folder("old" + std::to_string(i)));
            // Loading the filled file puts the twenty old folders into the list that the save then
            // rewrites.
            s = LoadSettings(ini_, app_);
        }
        s.ProjectFolder = Folder("p");
        s.Options.DesignGridX = 9;
        EXPECT_EQ(TimesWritten(app_, "Pelldrin.ini", [&] { SaveSettings(ini_, s); }), 1);
        const TDesignSettings r = LoadSettings(ini_, app_);
        EXPECT_EQ(r.Options.DesignGridX, 9);
        EXPECT_EQ(r.RecentFolders[0], platform::ShownPath(s.ProjectFolder));
        // With the old list, the project pushes the last old folder out and twenty remain; without
        // it, the project is the only folder.
        EXPECT_EQ(r.RecentFolders.Count(), existed ? 20 : 1);
    }
}

}  // namespace
