#pragma once
// What a page object read from a working copy needs before it is designed: the kept copies of its
// text that the hover handlers restore, a still scrolling text and GIF, the kinds that are stored
// hidden made visible, and an edit's blank text emptied.
#include "classlib/Strings.h"

class TControl;

void PrepareKindForDesign(TControl& object);

// The object's display name (its CommentName); the component name for a control of no kind.
AnsiString CommentNameOf(const TControl& object);
