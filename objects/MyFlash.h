#pragma once
// The Flash movie object. The designer places, stores and clones a white placeholder panel
// (TMPFlash), written to page files as a Flash record. No Flash player exists for this platform,
// so the run-time movie (TMFlash) cannot be made, and run mode shows the placeholder with its
// install notice, as the system does on a machine without the Flash control.
#include "classlib/Panel.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectRecords.h"

class TShockwaveFlash : public TWinControl {
    DECLARE_PERSISTENT(TShockwaveFlash, TWinControl)
public:
    // Raises EOleSysError "Class not registered": there is no Flash control to host.
    explicit TShockwaveFlash(TComponent* owner);

    AnsiString Movie;  // the movie file's full path
    bool Loop = true;
};

class EOleSysError : public Exception {
    using Exception::Exception;
};

class TMyShockwaveFlash : public TShockwaveFlash, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyShockwaveFlash, TShockwaveFlash)
public:
    explicit TMyShockwaveFlash(TComponent* owner);
};

class TMFlash : public TMyShockwaveFlash {
    DECLARE_PERSISTENT(TMFlash, TMyShockwaveFlash)
public:
    explicit TMFlash(TComponent* owner) : TMyShockwaveFlash(owner) {}
};

class TMyPFlash : public TPanel, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyPFlash, TPanel)
public:
    explicit TMyPFlash(TComponent* owner);  // 192 x 192, white, no bevel, no caption

    bool Loop = false;
    AnsiString Movie;  // project-relative, beginning with a backslash
};

class TMPFlash : public TMyPFlash {
    DECLARE_PERSISTENT(TMPFlash, TMyPFlash)
public:
    explicit TMPFlash(TComponent* owner) : TMyPFlash(owner) {}
};

extern const char* const kInstallFlashNotice;

// The Flash record of a placeholder, with the given page name (empty for object templates).
AnsiString WriteFlashRecord(const TMPFlash& placeholder, const AnsiString& pageName);

// Reads a Flash record onto a page window, which owns the result and is its parent; the caller
// makes it visible. Run mode tries the Flash movie, with Movie := baseFolder + the record's value
// (the program's folder in the player, the project folder in the designer's previews), and
// otherwise gives the placeholder with the install notice; design mode gives the placeholder
// captioned with its Movie, or (the designer's build) with its CommentName when Movie is empty.
// A Left, Top, Width or Height that is no integer raises EConvertError.
TControl* ReadFlashRecord(const TStrings& lines, TWinControl& window, bool runMode, const AnsiString& baseFolder,
                          TProgramBuild build = TProgramBuild::Designer);
// A placeholder at (x, y) from a record: only Movie, Loop, Width, Height and CommentName are taken.
TMPFlash* ReadFlashRecordAt(const TStrings& lines, TWinControl& window, int x, int y);
