/*
 * Makes the memo object hidden and read-only and keeps the text it starts with in TextBack.
 * Publishes Visible and ReadOnly, without defaults, together with the shared behaviour settings.
 */
#include "objects/MyMemo.h"

#include "objects/HolderForm.h"

TMyMemo::TMyMemo(TComponent* owner) : TMemo(owner)
{
    SetVisible(false);
    SetReadOnly(true);
    // TextBack holds the text of the lines when the object is made; it is the text put back after
    // a comment has been shown.
    TextBack = Lines().Text();
    CommentName = Name();
    // The holder is attached here and released in the destructor, and ParentChanged keeps it
    // current after the memo's own handling.
    holder_.Attach(*this);
}

TMyMemo::~TMyMemo() { holder_.Release(*this); }

void TMyMemo::ParentChanged()
{
    TMemo::ParentChanged();
    holder_.ParentChanged(*this);
}

const TPropTable& TMyMemo::StaticProps()
{
    // Built once, on the first call, on top of the memo's table.
    static const TPropTable table = [] {
        using C = TMyMemo;
        TPropTable t(&TMemo::StaticProps());
        // Made hidden and read-only, unlike the class library's declared defaults: written always,
        // so a memo comes back as it was stored.
        TPropInfo visible = PropVisible();
        visible.Default.reset();
        t.Add(visible);
        TPropInfo readOnly = PropReadOnly();
        readOnly.Default.reset();
        t.Add(readOnly);
        PublishBehaviour<C>(t, kSoundMembers);
        PublishBehaviour<C>(t, {"TextBack"});
        PublishBehaviour<C>(t, kCommentMembers);
        PublishBehaviour<C>(t, {"CursorFile", "DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter",
                                "StartDirectory", "Close", "CommentName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<C>(t, {"PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

const TPropTable& TMMemo::StaticProps() { return TMyMemo::StaticProps(); }
