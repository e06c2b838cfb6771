/*
 * Builds the anti-aliased label object with its creation values and its stored property table,
 * which TMALabel returns unchanged.
 */
#include "objects/MyALabel.h"

#include "objects/StoredDefaults.h"

TMyALabel::TMyALabel(TComponent* owner) : TAALabel(owner)
{
    // Auto-size is turned off before the 60 x 17 size is set.
    SetAutoSize(false);
    SetHeight(17);
    SetWidth(60);
    Effect().FontEffect.Shadow.Enabled = true;
    DSound = true;
    DDesign = true;
    // CaptionBack and CommentName copy the caption and the Name as they are at creation.
    CaptionBack = Caption();
    CommentName = Name();
}

const TPropTable& TMyALabel::StaticProps()
{
    static const TPropTable table = [] {
        using L = TMyALabel;
        TPropTable t(&TAALabel::StaticProps());
        // These are written always, because the constructor sets them away from the inherited
        // defaults, so a stored label comes back the same size.
        PublishWithoutDefault(t, {"AutoSize", "Width", "Height"});
        t.Add(props::Str<L>("BackGroundS", PROP_FIELD(L, BackGroundS)));
        t.Add(props::Str<L>("TexturePicS", PROP_FIELD(L, TexturePicS)));
        PublishBehaviour<L>(t, kSoundMembers);
        PublishBehaviour<L>(t, {"CaptionBack"});
        PublishBehaviour<L>(t, kCommentMembers);
        PublishBehaviour<L>(t, {"DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter", "StartDirectory",
                                "Close", "WindowsMoveHandle", "CursorFile", "CommentName", "PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

const TPropTable& TMALabel::StaticProps() { return TMyALabel::StaticProps(); }
