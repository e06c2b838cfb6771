#include "burner/ImageFilling.h"

#include <cstdlib>

#include "burner/IsoNames.h"
#include "classlib/IniFile.h"
#include "platform/HostFiles.h"

AnsiString BurnerOptionsFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config)
        return AnsiString(config) + "/Pelldrin.ini";
    const char* home = std::getenv("HOME");
    return AnsiString(home ? home : "") + "/.config/Pelldrin.ini";
}

TBurnerOptions ReadBurnerOptions(const AnsiString& fileName, const TMyCDB& cdb)
{
    const TIniFile ini(fileName);
    const AnsiString s = "Options";
    TBurnerOptions o;
    o.CloseDisc = ini.ReadBool(s, "CloseDisc", cdb.FinalizeDisc);
    o.JolietFS = ini.ReadBool(s, "JolietFS", cdb.JolietFileSystem);
    o.TestWrite = ini.ReadBool(s, "TestWrite", cdb.TestWrite);
    o.PerformOPC = ini.ReadBool(s, "PerformOPC", cdb.PerformOPC);
    o.ImportSession = ini.ReadBool(s, "ImportSession", false);
    o.SessionNo = o.ImportSession ? ini.ReadInteger(s, "SessionNo", cdb.ImportSessionNo) & 0xFF : 0;
    o.EjectDisc = ini.ReadBool(s, "EjectDisc", false);
    o.ShowFiles = ini.ReadBool(s, "ShowFiles", false);
    o.BootImage = ini.ReadString(s, "BootImage", cdb.BootImageFile);
    o.Bootable = ini.ReadBool(s, "Bootable", cdb.MakeBootable);
    o.VolumeLable = ini.ReadString(s, "VolumeLable", cdb.IdVolume);
    o.CacheSize = ini.ReadInteger(s, "CacheSize", cdb.CacheSize());
    return o;
}

void ApplyBurnerOptions(TMyCDB& cdb, const TBurnerOptions& o)
{
    cdb.FinalizeDisc = o.CloseDisc;
    cdb.JolietFileSystem = o.JolietFS;
    cdb.TestWrite = o.TestWrite;
    cdb.PerformOPC = o.PerformOPC;
    cdb.BootImageFile = o.BootImage;
    cdb.MakeBootable = o.Bootable;
    cdb.IdVolume = o.VolumeLable;
    cdb.SetCacheSize(o.CacheSize);
}

AnsiString VolumeLabelOption(const AnsiString& fileName)
{
    AnsiString label = TIniFile(fileName).ReadString("Options", "VolumeLable", "");
    label.erase(0, label.find_first_not_of(' '));
    label.erase(label.find_last_not_of(' ') + 1);
    return label;
}

void CDCreateFile(TMyCDB& cdb, const AnsiString& fullPath, const AnsiString& longFileName, bool& skip)
{
    // Word documents (".doc" exactly, as written) stay off the disc; the log names each one, so
    // that no file of the project is left out unsaid.
    const size_t dot = longFileName.find_last_of('.');
    if (dot != AnsiString::npos && longFileName.compare(dot, AnsiString::npos, ".doc") == 0) {
        cdb.ShowMessage("--- SKIPING; DOC FILE " + LoggedName(fullPath), 0);
        skip = true;
        return;
    }
    // Opening for reading is all the writer will do, so a read-only file is not in use.
    if (!fullPath.empty() && !platform::CanOpenForReading(fullPath)) {
        cdb.ShowMessage("--- SKIPING; FILE IS IN USE " + LoggedName(fullPath), 0);
        skip = true;
        return;
    }
    if (Ucs2(longFileName).size() > 107) {
        cdb.ShowMessage("--- SKIPING; FILE NAME LENGTH > 107 " + LoggedName(fullPath), 0);
        skip = true;
    }
}

void UseCreateFileRules(TMyCDB& cdb)
{
    cdb.OnCreateFile = [](TMyCDB* sender, const AnsiString& fullPath, AnsiString& longFileName, AnsiString&,
                          int64_t&, int, int64_t, bool& skip) { CDCreateFile(*sender, fullPath, longFileName, skip); };
}

void AddFolderToImage(TMyCDB& cdb, const AnsiString& folder)
{
    AnsiString base = folder;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    for (const platform::HostEntry& e : platform::ListHostFolder(base)) {
        const AnsiString path = base + "/" + e.Name;
        cdb.FlattenPaths = true;
        if (e.Kind == platform::HostKind::Folder) {
            const int dirsBefore = cdb.DirCount();
            cdb.AddDirectory(cdb.RootDir(), path + "/", true, true, 63, "*.*");
            // A folder left without files goes at once, as the folders inside it did: kept to the
            // end, it would hold a place in the tables that a later folder needs.
            if (cdb.DirCount() > dirsBefore) {
                TDEntry* made = cdb.Tree().DirTable[size_t(dirsBefore)];
                if (!made->FirstChild)
                    cdb.RemoveDir(made);
            }
        } else {
            cdb.AddFile("\\", path, false);  // refuses links to folders and special files with a line
        }
    }
    cdb.RemoveEmptyDirs();
}
