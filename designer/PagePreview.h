#pragma once
// The page preview: the current page in a page window of the player, in the player's designer
// mode (its actions only say that they are disabled), built from a copy of the page record and
// clones of the design form's objects. The window paints the page itself: there is no second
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

// The session a preview runs in: designer mode, the running program's name, project paths
// resolved against the project folder.
std::unique_ptr<TPlayerSession> PreviewSession(const AnsiString& projectFolder);
