#pragma once
// The page preview: the current page in a page window of the player, in the player's designer
// mode (its actions only say that they are disabled), built from a copy of the page record and
// clones of the design form's objects, or from a page template file. The window paints the page itself: there is no second
// painter. The design objects are untouched, except that a button's caption loses its outer blanks.
#include <memory>

#include "player/Session.h"
#include "project/PageRecord.h"

class TAutoRunForm;
class TDesignSite;
class TForm;

// The preview window of the page with its design form, owned by the application, not shown yet:
// the page settings copied, the window's look from them, the page pictures and a clone of every
// object. A "ScreenPage" fills the screen without a border.
TAutoRunForm* BuildPreviewWindow(TPlayerSession& session, TDesignSite& site, A_CForm& page, TForm& designForm);

// The preview window of the page template at `path`, owned by the application, not shown yet: the
// page block's settings on the window and in its record (its names are not kept), the template's
// page pictures on the window's own and its objects as the player builds them, blank captions
// empty. Null when the file is missing or holds no page block; a damaged file raises its error.
TAutoRunForm* BuildTemplatePreviewWindow(TPlayerSession& session, const AnsiString& path);

// Shows a preview window modally and frees it afterwards (unless it released itself).
void ShowPreviewModal(TAutoRunForm* window);

// The session a preview runs in: designer mode, the running program's name, project paths
// resolved against the project folder.
std::unique_ptr<TPlayerSession> PreviewSession(const AnsiString& projectFolder);
