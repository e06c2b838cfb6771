/*
 * Gives the label object its starting look and builds its property table: the hover, pressed and
 * leave fonts and colours, and the shared behaviour members.
 */
#include "objects/MyLabel.h"

#include "objects/StoredDefaults.h"

TMyLabel::TMyLabel(TComponent* owner) : TLabel(owner)
{
    // Caption is cleared before CaptionBack copies it, so CaptionBack starts empty, and
    // CommentName takes the Name the label has at construction.
    SetCaption("");
    SetAutoSize(false);
    SetWordWrap(true);
    SetWidth(53);
    SetTransparent(true);
    DSound = true;
    DDesign = true;
    CaptionBack = Caption();
    CommentName = Name();
}

const TPropTable& TMyLabel::StaticProps()
{
    static const TPropTable table = [] {
        using L = TMyLabel;
        TPropTable t(&TLabel::StaticProps());
        // The constructor sets AutoSize, Transparent and WordWrap itself, so they are republished
        // without a default and every value is written and read back as set.
        PublishWithoutDefault(t, {"AutoSize", "Transparent", "WordWrap"});
        t.Add(props::Object<L>("FontIn", "TFont", [](L& c) { return &c.FontIn; }));
        t.Add(props::Object<L>("FontOut", "TFont", [](L& c) { return &c.FontOut; }));
        t.Add(props::Object<L>("FontDown", "TFont", [](L& c) { return &c.FontDown; }));
        t.Add(props::Color<L>("FontInColor", PROP_FIELD(L, FontInColor)));
        t.Add(props::Color<L>("FontOutColor", PROP_FIELD(L, FontOutColor)));
        t.Add(props::Color<L>("FontDownColor", PROP_FIELD(L, FontDownColor)));
        PublishBehaviour<L>(t, kSoundMembers);
        PublishBehaviour<L>(t, {"CaptionBack"});
        PublishBehaviour<L>(t, kCommentMembers);
        PublishBehaviour<L>(t, {"DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter", "StartDirectory",
                                "Close", "WindowsMoveHandle", "CursorFile", "CommentName", "PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

// TMLabel returns the same table, so both classes publish identical properties.
const TPropTable& TMLabel::StaticProps() { return TMyLabel::StaticProps(); }
