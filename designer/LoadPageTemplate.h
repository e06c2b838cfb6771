#pragma once
// The current page replaced by a page template ("Load From Template..."): the template's settings
// go into the page record and a new design form, which takes the template's objects at once. The
// page keeps its PageName and TabName.
#include "classlib/Strings.h"

class IDesignerSession;

// Nothing happens when the file does not exist or no page is current. The caller has closed and
// forgotten the page's previous design form; afterwards it marks the project modified. A damaged
// file or value raises its error before the page is touched.
void LoadPageTemplate(IDesignerSession& session, const AnsiString& path);
