/*
 * Gives the check box object its comment name and tab-position setter, and builds its property
 * table: the check box's table extended with the sound, comment and click behaviour members,
 * TOrder, the NeedCheck rule and its two error texts.
 */
#include "objects/MyCheckBox.h"

#include <cstdint>

TMyCheckBox::TMyCheckBox(TComponent* owner) : TCheckBox(owner) { CommentName = Name(); }

void TMyCheckBox::SetTOrder(int value)
{
    // The full int is kept in tOrder_, but TabOrder gets only its low 16 bits read as a signed
    // number: 70000 (0x11170) gives 4464, and 0xFFFF gives -1.
    tOrder_ = value;
    SetTabOrder(static_cast<int16_t>(value & 0xFFFF));
}

const TPropTable& TMyCheckBox::StaticProps()
{
    // Built once, on the first call, then shared by every later call.
    static const TPropTable table = [] {
        TPropTable t(&TCheckBox::StaticProps());
        PublishBehaviour<TMyCheckBox>(t, kSoundMembers);
        PublishBehaviour<TMyCheckBox>(t, kCommentMembers);
        PublishBehaviour<TMyCheckBox>(t, {"DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter",
                                          "StartDirectory", "Close"});
        t.Add(props::Int<TMyCheckBox>("TOrder", PROP_ACCESS(TMyCheckBox, TOrder)));
        t.Add(props::Bool<TMyCheckBox>("NeedCheck", PROP_FIELD(TMyCheckBox, NeedCheck)));
        t.Add(props::Str<TMyCheckBox>("ErrorCaption", PROP_FIELD(TMyCheckBox, ErrorCaption)));
        t.Add(props::Str<TMyCheckBox>("ErrorInformation", PROP_FIELD(TMyCheckBox, ErrorInformation)));
        PublishBehaviour<TMyCheckBox>(t, {"CursorFile", "CommentName", "PageName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<TMyCheckBox>(t, {"ObjectLoadFile"});
        return t;
    }();
    return table;
}

// Same table as TMyCheckBox: the subclass adds nothing.
const TPropTable& TMCheckBox::StaticProps() { return TMyCheckBox::StaticProps(); }
