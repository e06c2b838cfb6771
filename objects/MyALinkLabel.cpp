/*
 * Builds the link label object, with the caption NewALinkLabel and the shadow on, and its stored
 * property table, which TMALinkLabel returns unchanged.
 */
#include "objects/MyALinkLabel.h"

#include "objects/StoredDefaults.h"

TMyALinkLabel::TMyALinkLabel(TComponent* owner) : TAALinkLabel(owner)
{
    // The caption is set before CaptionBack copies it, so CaptionBack starts as NewALinkLabel.
    SetCaption("NewALinkLabel");
    SetAutoSize(false);
    SetHeight(17);
    SetWidth(80);
    Effect().FontEffect.Shadow.Enabled = true;
    DSound = true;
    DDesign = true;
    CaptionBack = Caption();
    CommentName = Name();
}

const TPropTable& TMyALinkLabel::StaticProps()
{
    static const TPropTable table = [] {
        using L = TMyALinkLabel;
        TPropTable t(&TAALinkLabel::StaticProps());
        // These are written always, because the constructor changes them from the inherited
        // defaults.
        PublishWithoutDefault(t, {"AutoSize", "Width", "Height"});
        // The four plain strings are stored in this order, right after the inherited properties.
        t.Add(props::Str<L>("BackGroundS", PROP_FIELD(L, BackGroundS)));
        t.Add(props::Str<L>("TexturePicS", PROP_FIELD(L, TexturePicS)));
        t.Add(props::Str<L>("HBackGroundS", PROP_FIELD(L, HBackGroundS)));
        t.Add(props::Str<L>("HTexturePicS", PROP_FIELD(L, HTexturePicS)));
        PublishBehaviour<L>(t, kSoundMembers);
        PublishBehaviour<L>(t, {"CaptionBack"});
        PublishBehaviour<L>(t, kCommentMembers);
        // The shared behaviour members follow in this fixed stored order, after the sound and
        // comment members.
        PublishBehaviour<L>(t, {"DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter", "StartDirectory",
                                "Close", "WindowsMoveHandle", "CursorFile", "CommentName", "PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

const TPropTable& TMALinkLabel::StaticProps() { return TMyALinkLabel::StaticProps(); }
