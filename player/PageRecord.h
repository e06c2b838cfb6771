#pragma once
// The player's records of a project: one page record (A_CForm, player layout) per page block, the
// kept page data (mt_AutoList) and the kept archive entries (mt_Exe). The designer keeps pages in
// its own layout (project/PageRecord.h); the two meet only in the project file.
#include <QPointer>
#include <memory>
#include <vector>

#include "classlib/Colors.h"
#include "classlib/Streams.h"
#include "classlib/Strings.h"

class TAutoRunForm;
struct A_CForm;

namespace player {

struct A_CForm {
    // The page's window while it exists; the main page's record points to the main window.
    QPointer<TAutoRunForm> Form;

    AnsiString PageName;
    AnsiString Caption;
    AnsiString TabName;  // the page's kind, and the name of its window
    int Staytime = 0;    // seconds before a splash or exit page closes by itself
    bool ClickContinue = false;
    TColor BackColor = clBlack;
    TColor GradualColor = clBlack;
    AnsiString BackImageStyle;
    AnsiString GradualStyle;
    bool TransparentColor = false;
    TColor TransparentColorValue = clBlack;
    AnsiString StartAction;
    AnsiString Files;
    AnsiString Parameter;
    AnsiString Closeb;  // "True" or "False"
    int HintC = 0;
    int HintP = 0;
    bool Selected = false;
    bool Shadow = false;
    TColor ShadowColor = clBlack;
    int ShadowXoff = 0;
    int ShadowYoff = 0;
    int ShadowAlpha = 0;  // percent
    bool FadeIn = false;
    int FadeInDelay = 0;  // ms between steps
    int FadeInStep = 0;   // percent of full opacity
    bool FadeOut = false;
    int FadeOutDelay = 0;
    int FadeOutStep = 0;
    AnsiString PageShape;
    AnsiString BorderStyle;
    AnsiString CursorFile;
    AnsiString CursorHint;
    bool CursorShowHint = false;
    TStrings ObjectLoadFile;  // "object name=file" lines for "Load File For Objects"

    // The state of the special pages.
    bool Refused = false;  // an agreement or security page closed unaccepted
    bool SecurityAccepted = false;
    bool AgreementAccepted = false;
    bool ExitAccepted = false;
};

// The page record of a page block as the project file reader gives it.
A_CForm FromProjectRecord(const ::A_CForm& read);

// Copies Form, PageName, Caption, TabName, every setting and the ObjectLoadFile items; the four
// state flags of the target keep their values.
void LoadPageRecord(A_CForm& target, const A_CForm& source);
// The same without Form, PageName and TabName.
void LoadPageSettings(A_CForm& target, const A_CForm& source);

// One page as read from the project: its page object file, still compressed, and its size.
struct mt_AutoList {
    TMemoryStream ObjectData;
    AnsiString PageName;
    AnsiString TabName;
    int Width = 0;  // clamped to the screen
    int Height = 0;
    AnsiString Caption;
};

// One archive entry kept for the pages: its bytes as stored (still compressed).
struct mt_Exe {
    TMemoryStream Data;
    AnsiString Name;
};

using TPageList = std::vector<std::unique_ptr<A_CForm>>;
using TPageDataList = std::vector<std::unique_ptr<mt_AutoList>>;
using TArchiveEntries = std::vector<std::unique_ptr<mt_Exe>>;

}  // namespace player
