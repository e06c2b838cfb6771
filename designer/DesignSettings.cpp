/*
 * Reads and writes the designer's settings file through TIniFile. Each field of TDesignOptions
 * maps to a key of the Option section, the project folder to Start/DefaultPath, the icon path to
 * ExeFile/ExeFileIcon and the recent folders to FileList/File0 onward. Loading starts from a
 * default-built TDesignOptions, so any missing key keeps its default, and both grid steps go
 * through HeldGridStep. Saving changes the settings it is given: the project folder moves to the
 * head of the recent list before the list is written.
 */
#include "designer/DesignSettings.h"

#include <algorithm>

#include "classlib/IniFile.h"
#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

// std::clamp keeps the step in kMinGridStep..kMaxGridStep, so 0 becomes 2 and 150 becomes 99, and
// no later division by a step can see zero.
int HeldGridStep(int step) { return std::clamp(step, kMinGridStep, kMaxGridStep); }

TDesignSettings LoadSettings(const AnsiString& path, const AnsiString& appFolder)
{
    const TIniFile ini(path);
    TDesignSettings s;
    TDesignOptions& o = s.Options;
    const TDesignOptions d;
    o.DesignGridX = HeldGridStep(ini.ReadInteger("Option", "GridX", d.DesignGridX));
    o.DesignGridY = HeldGridStep(ini.ReadInteger("Option", "GridY", d.DesignGridY));
    o.OptionDisplayGrid = ini.ReadBool("Option", "DisplayGrid", d.OptionDisplayGrid);
    o.OptionSnaptoGrid = ini.ReadBool("Option", "SnaptoGrid", d.OptionSnaptoGrid);
    o.OptionKeepInForm = ini.ReadBool("Option", "KeepInForm", d.OptionKeepInForm);
    o.OptionDesignSound = ini.ReadBool("Option", "DesignSound", d.OptionDesignSound);
    o.OptionDesignHint = ini.ReadBool("Option", "DesignHint", d.OptionDesignHint);
    o.OptionBackColor = TColor(ini.ReadInteger("Option", "BackColor", d.OptionBackColor));
    o.OptionGridColor = TColor(ini.ReadInteger("Option", "GridColor", d.OptionGridColor));
    o.MoverNormalColor = TColor(ini.ReadInteger("Option", "NColor", d.MoverNormalColor));
    o.MoverMultiColor = TColor(ini.ReadInteger("Option", "MColor", d.MoverMultiColor));
    o.MoverLockColor = TColor(ini.ReadInteger("Option", "LColor", d.MoverLockColor));
    o.OptionShowWhatsNew = ini.ReadBool("Option", "Show", d.OptionShowWhatsNew);
    s.ProjectFolder = platform::FolderPath(ini.ReadString("Start", "DefaultPath", appFolder + "\\CDROM"));
    s.ExeFileIconPath = ini.ReadString("ExeFile", "ExeFileIcon", "");
    // Every slot is read even after an empty one, so a gap in the keys does not end the list; kept
    // folders close up in key order and are renumbered from File0 on the next save.
    for (int i = 0; i < kMaxRecentFolders; ++i) {
        const AnsiString folder = platform::FolderPath(ini.ReadString("FileList", "File" + std::to_string(i), ""));
        if (!folder.empty() && platform::DirectoryExists(folder))
            s.RecentFolders.Add(folder);
    }
    return s;
}

void SaveSettings(const AnsiString& path, TDesignSettings& s)
{
    TIniFile ini(path);
    // Every key of a save lands in one write of the file.
    ini.BeginUpdate();
    const TDesignOptions& o = s.Options;
    ini.WriteInteger("Option", "GridX", o.DesignGridX);
    ini.WriteInteger("Option", "GridY", o.DesignGridY);
    ini.WriteInteger("Option", "BackColor", o.OptionBackColor);
    ini.WriteInteger("Option", "GridColor", o.OptionGridColor);
    ini.WriteInteger("Option", "NColor", o.MoverNormalColor);
    ini.WriteInteger("Option", "MColor", o.MoverMultiColor);
    ini.WriteInteger("Option", "LColor", o.MoverLockColor);
    ini.WriteBool("Option", "DisplayGrid", o.OptionDisplayGrid);
    ini.WriteBool("Option", "SnaptoGrid", o.OptionSnaptoGrid);
    ini.WriteBool("Option", "KeepInForm", o.OptionKeepInForm);
    ini.WriteBool("Option", "DesignSound", o.OptionDesignSound);
    ini.WriteBool("Option", "DesignHint", o.OptionDesignHint);
    ini.WriteBool("Option", "Show", o.OptionShowWhatsNew);
    ini.WriteString("Start", "DefaultPath", s.ProjectFolder);
    ini.WriteString("ExeFile", "ExeFileIcon", s.ExeFileIconPath);

    // Walking backwards lets Delete(i) shift only entries already checked. SameText ignores case,
    // so with the list [A, p, B] and the project folder P the result is [P, A, B].
    for (int i = s.RecentFolders.Count() - 1; i >= 0; --i)
        if (SameText(s.RecentFolders[i], s.ProjectFolder))
            s.RecentFolders.Delete(i);
    s.RecentFolders.Insert(0, s.ProjectFolder);
    // All twenty old keys go first, so a shorter list leaves no stale entries: five folders before
    // and three now removes File3 and File4.
    for (int i = 0; i < kMaxRecentFolders; ++i)
        ini.DeleteKey("FileList", "File" + std::to_string(i));
    // After the insert the list can hold twenty-one folders; only the first twenty are written,
    // and the last stays in memory only.
    for (int i = 0; i < std::min(s.RecentFolders.Count(), kMaxRecentFolders); ++i)
        ini.WriteString("FileList", "File" + std::to_string(i), s.RecentFolders[i]);
    ini.UpdateFile();
}

// ReopenCaption(3, "D:\\Work") gives "3: D:\\Work".
AnsiString ReopenCaption(int index, const AnsiString& folder) { return std::to_string(index) + ": " + folder; }
