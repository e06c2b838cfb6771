/*
 * Gives the entry box its comment name and tab-position setter, and builds its property table: the
 * edit's table extended with the sound, comment and click behaviour members, TOrder, the retry
 * limit, the expected text, both pairs of message texts, and Text.
 */
#include "objects/MyEdit.h"

#include <cstdint>

TMyEdit::TMyEdit(TComponent* owner) : TEdit(owner) { CommentName = Name(); }

void TMyEdit::SetTOrder(int value)
{
    // The full int is kept in tOrder_, but TabOrder gets only its low 16 bits as a signed number:
    // 65537 gives 1, and 40000 gives -25536.
    tOrder_ = value;
    SetTabOrder(static_cast<int16_t>(value & 0xFFFF));
}

const TPropTable& TMyEdit::StaticProps()
{
    // Built once, on the first call, then shared by every later call.
    static const TPropTable table = [] {
        TPropTable t(&TEdit::StaticProps());
        PublishBehaviour<TMyEdit>(t, kSoundMembers);
        PublishBehaviour<TMyEdit>(t, kCommentMembers);
        PublishBehaviour<TMyEdit>(t, {"DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter",
                                      "StartDirectory", "Close"});
        t.Add(props::Int<TMyEdit>("TOrder", PROP_ACCESS(TMyEdit, TOrder)));
        t.Add(props::Int<TMyEdit>("RetryTime", PROP_FIELD(TMyEdit, RetryTime)));
        t.Add(props::Str<TMyEdit>("AccurateText", PROP_FIELD(TMyEdit, AccurateText)));
        t.Add(props::Str<TMyEdit>("ErrorCaption", PROP_FIELD(TMyEdit, ErrorCaption)));
        t.Add(props::Str<TMyEdit>("ErrorInformation", PROP_FIELD(TMyEdit, ErrorInformation)));
        t.Add(props::Str<TMyEdit>("FailedCaption", PROP_FIELD(TMyEdit, FailedCaption)));
        t.Add(props::Str<TMyEdit>("FailedInformation", PROP_FIELD(TMyEdit, FailedInformation)));
        PublishBehaviour<TMyEdit>(t, {"CursorFile", "CommentName", "PageName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        t.Add(PropText());
        PublishBehaviour<TMyEdit>(t, {"ObjectLoadFile"});
        return t;
    }();
    return table;
}

// TMEdit adds no properties, so it publishes exactly the TMyEdit table.
const TPropTable& TMEdit::StaticProps() { return TMyEdit::StaticProps(); }
