#pragma once
// Filling an image from a project folder as the CD writer dialog does it, as plain functions that
// the dialog and the benchmark share: the writer options file, the rules that decide whether a file
// is added, and the walk over the folder's top level.
#include "burner/MyCDB.h"

struct TBurnerOptions {
    bool CloseDisc = false;
    bool JolietFS = true;
    bool TestWrite = false;
    bool PerformOPC = false;
    bool ImportSession = false;
    int SessionNo = 0;
    bool EjectDisc = false;
    bool ShowFiles = false;
    AnsiString BootImage;
    bool Bootable = false;
    AnsiString VolumeLable;
    int CacheSize = 4194304;
};

// "$XDG_CONFIG_HOME/Pelldrin.ini", or "~/.config/Pelldrin.ini" when that variable is not set.
AnsiString BurnerOptionsFile();
// The "Options" section; a key that is missing keeps the component's value.
TBurnerOptions ReadBurnerOptions(const AnsiString& fileName, const TMyCDB& cdb);
void ApplyBurnerOptions(TMyCDB& cdb, const TBurnerOptions& options);
// The VolumeLable option as the file gives it, blanks around it removed; empty when the file sets
// none (the component's label is no default here).
AnsiString VolumeLabelOption(const AnsiString& fileName);

// Decides whether a file goes into the image: a file that cannot be opened for reading is in use,
// and a long name over 107 characters is too long; each refusal is logged with the path.
void CDCreateFile(TMyCDB& cdb, const AnsiString& fullPath, const AnsiString& longFileName, bool& skip);
// Makes the component ask CDCreateFile for every file it adds.
void UseCreateFileRules(TMyCDB& cdb);

// Every top-level folder of `folder` becomes a directory of the root and every top-level file a
// file in the root; folders left empty are removed.
void AddFolderToImage(TMyCDB& cdb, const AnsiString& folder);
