/*
 * Makes the rich text object hidden and read-only, loads its stored document from DataString into
 * the lines, and publishes it with the shared behaviour settings.
 */
#include "objects/MyRichTextBox.h"

#include "objects/HolderForm.h"

TMyRichTextBox::TMyRichTextBox(TComponent* owner) : TRichEdit(owner)
{
    SetVisible(false);
    SetReadOnly(true);
    CommentName = Name();
    holder_.Attach(*this);
}

TMyRichTextBox::~TMyRichTextBox() { holder_.Release(*this); }

void TMyRichTextBox::ParentChanged()
{
    TRichEdit::ParentChanged();
    holder_.ParentChanged(*this);
}

void TMyRichTextBox::SetDataString(const AnsiString& text)
{
    // The text is kept even when empty, so DataString always returns what was set last.
    dataString_ = text;
    // An empty text stops here, before any stream is made.
    if (text.empty())
        return;
    // The text goes into a memory stream that is read from its start, and LoadLinesFromStream
    // takes the lines from there.
    TMemoryStream stream(text);
    stream.SetPosition(0);
    LoadLinesFromStream(stream);
}

const TPropTable& TMyRichTextBox::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyRichTextBox;
        TPropTable t(&TRichEdit::StaticProps());
        // Made hidden and read-only, unlike the class library's declared defaults: written always,
        // so a rich text comes back as it was stored.
        TPropInfo visible = PropVisible();
        visible.Default.reset();
        t.Add(visible);
        TPropInfo readOnly = PropReadOnly();
        readOnly.Default.reset();
        t.Add(readOnly);
        PublishBehaviour<C>(t, kSoundMembers);
        PublishBehaviour<C>(t, kCommentMembers);
        PublishBehaviour<C>(t, {"DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter", "StartDirectory",
                                "Close", "CursorFile", "CommentName"});
        // DataString is written through SetDataString, so reading a page file also loads the
        // document into the lines.
        t.Add(props::Str<C>("DataString", PROP_ACCESS(C, DataString)));
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<C>(t, {"PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

const TPropTable& TMRichTextBox::StaticProps() { return TMyRichTextBox::StaticProps(); }
