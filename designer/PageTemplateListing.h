#pragma once
// A page template group shown as large thumbnails: the gallery and the new-project wizard list a
// group the same way.
#include "classlib/Strings.h"

class TImageList;
class TListView;
struct TTemplatePlaces;

// Empties the list, lists the group's item files of the shared install and of the user's own place
// into PageTemplateList and adds one item per record of the group, carrying the record. An icon of
// exactly 128 x 128 is appended to `images` and shown; a missing, unreadable or other-sized icon
// leaves its item without a picture. The image list is not emptied here: the callers do it when
// they change the group.
void LoadTemplateList(const TTemplatePlaces& places, TListView& list, TImageList& images, const AnsiString& group);
