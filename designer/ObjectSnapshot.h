#pragma once
// Pictures of objects for the object template gallery. An object is not painted where it stands
// (handles, selection and neighbours would show): a fresh copy of its kind is built on a hidden
// form's panel and that copy is painted.
#include <QImage>

#include "classlib/Forms.h"

class TPanel;

namespace designer {

// The hidden form of the snapshots (the player has a parking form of the same name).
class TTempForm : public TForm {
    DECLARE_PERSISTENT(TTempForm, TForm)
public:
    explicit TTempForm(TComponent* owner);  // "TempForm", 234 x 188, white, never shown

    TPanel* Panel1;  // holds the one copy

    // The panel takes the object's size and, in place of the previous copy, a fresh copy of the
    // object's kind with what shows of it; a control of no kind leaves the panel empty. Web view
    // and Flash placeholders are copied without their caption; a page's back picture becomes a
    // plain picture.
    void BuildObjectSnapshot(const TControl& object);
};

// The gallery picture of the object: its snapshot fitted into 64 x 48 on white (at its own size
// when it fits, else scaled down with its proportions kept), centred.
QImage MakeObjectThumbnail(TTempForm& tempForm, const TControl& object);

}  // namespace designer
