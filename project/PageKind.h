#pragma once
// The kinds of page. A page's kind is not stored: its TabName tells it. A project has one main page,
// at most one page of each special kind and any number of sub pages.
#include <array>
#include <memory>

#include "classlib/Strings.h"
#include "project/PageRecord.h"

enum TPageKind { pkMain, pkSplash, pkScreen, pkAgreement, pkSecurity, pkExit, pkInfo, pkSub };

struct TPageKindInfo {
    TPageKind Kind;
    const char* TabName;       // "SubPage" for sub pages, which add a number
    const char* NewPageName;   // the PageName and tab caption of a new page
    const char* RadioCaption;  // its button in the new page dialog; empty for the main page
    int TemplateGroup;         // the page template group a template for it is chosen from
};

inline constexpr std::array<TPageKindInfo, 8> kPageKinds = {{
    {pkMain, "MainPage", "Main Page", "", 0},
    {pkSplash, "SplashPage", "Splash Screen Page", "Splash Screen", 1},
    {pkScreen, "ScreenPage", "Screen Background Page", "Screen Background", 2},
    {pkAgreement, "AgreementPage", "Agreement Page", "Agreement Page", 3},
    {pkSecurity, "SecurityPage", "Security Page", "Security Page", 4},
    {pkExit, "ExitPage", "Exit Page", "Exit Page", 5},
    {pkInfo, "InfoPage", "Info Page", "Info Page", 6},
    {pkSub, "SubPage", "Sub Page", "Sub Page", 0},
}};

inline const TPageKindInfo& PageKindInfo(TPageKind kind) { return kPageKinds[size_t(kind)]; }

// The design form's own outer size (a client area of 552 x 366 in a sizeable frame), which a blank
// page from the new page dialog takes.
inline constexpr int kDesignFormWidth = 560;
inline constexpr int kDesignFormHeight = 393;

// A new blank page's record with the settings every blank page starts with: white, a blue
// gradient colour from the top, fades and a shadow on, no start action, border "Sizeable"; the
// names, size and Selected are the caller's. The four name lists and ObjectLoadFile are new and empty.
std::unique_ptr<A_CForm> NewBlankPage(const AnsiString& pageName, const AnsiString& tabName, int width, int height,
                                      bool selected);
