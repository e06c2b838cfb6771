/*
 * Builds the anti-aliased text object, 200 x 200 with the shadow on, and its stored property
 * table, which TMText returns unchanged.
 */
#include "objects/MyAText.h"

#include "objects/StoredDefaults.h"

TMyAText::TMyAText(TComponent* owner) : TAAText(owner)
{
    SetAutoSize(false);
    SetWidth(200);
    SetHeight(200);
    Text().FontEffect.Shadow.Enabled = true;
    DSound = true;
    DDesign = true;
    // TextBack keeps the lines as they are at creation, and CommentName keeps the Name.
    TextBack = Text().Lines.Text();
    CommentName = Name();
}

const TPropTable& TMyAText::StaticProps()
{
    static const TPropTable table = [] {
        using T = TMyAText;
        TPropTable t(&TAAText::StaticProps());
        // These are written always, because the constructor's values differ from the inherited
        // defaults.
        PublishWithoutDefault(t, {"AutoSize", "Width", "Height"});
        t.Add(props::Str<T>("BackGroundS", PROP_FIELD(T, BackGroundS)));
        t.Add(props::Str<T>("TexturePicS", PROP_FIELD(T, TexturePicS)));
        PublishBehaviour<T>(t, kSoundMembers);
        // TextBack takes the place that CaptionBack has in the label objects' tables.
        PublishBehaviour<T>(t, {"TextBack"});
        PublishBehaviour<T>(t, kCommentMembers);
        PublishBehaviour<T>(t, {"DSound", "DDesign", "DColor", "ClickAction", "Files", "Parameter", "StartDirectory",
                                "Close", "CursorFile", "CommentName", "PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

const TPropTable& TMText::StaticProps() { return TMyAText::StaticProps(); }
