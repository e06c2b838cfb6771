#pragma once
// The web view object. The designer places, stores and clones a white placeholder panel
// (TMPHtml), written to page files as an HTML record; run mode reads the record into the real
// web view (TMHtml), or, when no web view can start, into a placeholder with an install notice.
#include "classlib/Panel.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectRecords.h"
#include "objects/WebBrowser.h"

// Files is the web address, or the project-relative file or folder, as Style says.
class TMyHtmlG : public TWebBrowser, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyHtmlG, TWebBrowser)
public:
    explicit TMyHtmlG(TComponent* owner);  // silent; raises when no web view can start
    TMyHtmlG(TComponent* owner, EngineLater later);  // the same, its engine maybe left for StartEngine

    AnsiString Style = "WebSite";  // "WebSite", "File" or "Folder"
    bool AutoSize = false;
};

class TMHtml : public TMyHtmlG {
    DECLARE_PERSISTENT(TMHtml, TMyHtmlG)
public:
    explicit TMHtml(TComponent* owner) : TMyHtmlG(owner) {}
    TMHtml(TComponent* owner, EngineLater later) : TMyHtmlG(owner, later) {}

    // The record it was read from: the notice that takes its place when its engine cannot start
    // after all is read from it.
    std::vector<TRecordEntry> ReadFrom;
};

class TMyPHtmlG : public TPanel, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyPHtmlG, TPanel)
public:
    explicit TMyPHtmlG(TComponent* owner);  // 300 x 150, white, lowered outer bevel

    AnsiString Style = "WebSite";
};

class TMPHtml : public TMyPHtmlG {
    DECLARE_PERSISTENT(TMPHtml, TMyPHtmlG)
public:
    explicit TMPHtml(TComponent* owner) : TMyPHtmlG(owner) {}
};

// The notice of a web view that cannot be shown (with its trailing blank).
extern const char* const kInstallBrowserNotice;

// The HTML record of a placeholder, with the given page name (empty for object templates).
AnsiString WriteHtmlRecord(const TMPHtml& placeholder, const AnsiString& pageName);

// Reads an HTML record onto a page window, which owns the result and is its parent; the caller
// makes it visible. Run mode gives the web view (its component Name stays empty), or, when it
// cannot be made or set up, a placeholder with the install notice; design mode gives the
// placeholder captioned with its Files, or (the designer's build) with its CommentName when Files
// is empty. A Left, Top, Width or Height that is no integer raises EConvertError.
//
// With the engine later (run mode), the web view may come without its engine (see IWebView):
// StartWebEngine makes it.
enum class TWebEngineStart { Now, Later };
TControl* ReadHtmlRecord(const TStrings& lines, TWinControl& window, bool runMode,
                         TProgramBuild build = TProgramBuild::Designer, TWebEngineStart start = TWebEngineStart::Now);
// Makes the engine of a run-time web view read with its engine later. When it
// cannot start, a placeholder with the install notice and the reason takes the view's place (shown
// as the view was, where it lay among its siblings) and the view is freed; the result is the
// control that stands there now.
TControl* StartWebEngine(TMHtml& view);
// A placeholder at (x, y) from a record: only Files, Style, Width, Height and CommentName are taken.
TMPHtml* ReadHtmlRecordAt(const TStrings& lines, TWinControl& window, int x, int y);
