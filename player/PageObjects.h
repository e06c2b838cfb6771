#pragma once
// The objects of a page, rebuilt from the page's object text onto its window: the page's own
// pictures (background, icon, shape) go into the window's picture holders, every other block
// becomes an object of the page.
#include "classlib/Streams.h"
#include "classlib/Strings.h"
#include "project/PageLimits.h"

class TAutoRunForm;
class TControl;

// The page object file's text, inflated from its start; an empty stream gives an empty text.
// Damaged data raises the decompression error with the page named.
AnsiString InflatePageData(const TMemoryStream& data, const AnsiString& pageName);

// Builds the objects of the object text onto the window. The main page (built by the loaders)
// also takes a stored ShapeImageBmp picture and keeps its own icon when the stored one is empty.
// An object block that cannot be read raises the class library's reading error.
void BuildPageObjects(TAutoRunForm& window, const AnsiString& objectText, bool mainPage);

// The PageName an object, a picture holder or a sound player carries; empty for controls without one.
AnsiString PageNameOf(const TControl* control);
