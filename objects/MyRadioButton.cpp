/*
 * Publishes the radio button's behaviour settings and its check requirement with its messages, and
 * maps TOrder onto the control's tab order.
 */
#include "objects/MyRadioButton.h"

#include <cstdint>

// CommentName takes the name as it is when the button is made.
TMyRadioButton::TMyRadioButton(TComponent* owner) : TRadioButton(owner) { CommentName = Name(); }

void TMyRadioButton::SetTOrder(int value)
{
    tOrder_ = value;
    // Only the low 16 bits are used, read as signed: 0x18000 gives a tab order of -32768, while
    // TOrder still returns 0x18000.
    SetTabOrder(static_cast<int16_t>(value & 0xFFFF));
}

const TPropTable& TMyRadioButton::StaticProps()
{
    static const TPropTable table = [] {
        // Built once on the radio button's table, without overriding any of the base's entries or
        // defaults.
        TPropTable t(&TRadioButton::StaticProps());
        PublishBehaviour<TMyRadioButton>(t, kSoundMembers);
        PublishBehaviour<TMyRadioButton>(t, kCommentMembers);
        PublishBehaviour<TMyRadioButton>(t, {"CursorFile", "DSound", "DDesign", "DColor", "ClickAction", "Files",
                                             "Parameter", "StartDirectory", "Close"});
        t.Add(props::Int<TMyRadioButton>("TOrder", PROP_ACCESS(TMyRadioButton, TOrder)));
        t.Add(props::Bool<TMyRadioButton>("NeedCheck", PROP_FIELD(TMyRadioButton, NeedCheck)));
        t.Add(props::Str<TMyRadioButton>("ErrorCaption", PROP_FIELD(TMyRadioButton, ErrorCaption)));
        t.Add(props::Str<TMyRadioButton>("ErrorInformation", PROP_FIELD(TMyRadioButton, ErrorInformation)));
        PublishBehaviour<TMyRadioButton>(t, {"CommentName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<TMyRadioButton>(t, {"PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

const TPropTable& TMRadioButton::StaticProps() { return TMyRadioButton::StaticProps(); }
