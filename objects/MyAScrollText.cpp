/*
 * Builds the scrolling text object and its stored property table. Its paint resets the pack's
 * scroll step from DDesign and DStep after every inherited paint, so a change to either takes
 * effect from the next paint.
 */
#include "objects/MyAScrollText.h"

#include "objects/StoredDefaults.h"

TMyAScrollText::TMyAScrollText(TComponent* owner) : TAAScrollText(owner)
{
    // The object starts still, with step 0, while DStep is 1. It is published without a default so
    // this 0 is always written.
    SetScrollStep(0);
    SetWidth(200);
    SetHeight(200);
    Text().FontEffect.Shadow.Enabled = true;
    DSound = true;
    DDesign = false;
    DStep = 1;
    TextBack = Text().Lines.Text();
    CommentName = Name();
}

void TMyAScrollText::Paint(QPainter& canvas)
{
    TAAScrollText::Paint(canvas);
    // The step is set after drawing. For example, DDesign on and DStep 3 give ScrollStep 3, and
    // DDesign off gives 0 whatever DStep holds.
    SetScrollStep(DDesign ? DStep : 0);
}

const TPropTable& TMyAScrollText::StaticProps()
{
    static const TPropTable table = [] {
        using S = TMyAScrollText;
        TPropTable t(&TAAScrollText::StaticProps());
        PublishWithoutDefault(t, {"Width", "Height", "ScrollStep"});
        t.Add(props::Str<S>("BackGroundS", PROP_FIELD(S, BackGroundS)));
        t.Add(props::Str<S>("TexturePicS", PROP_FIELD(S, TexturePicS)));
        PublishBehaviour<S>(t, kSoundMembers);
        PublishBehaviour<S>(t, {"TextBack"});
        PublishBehaviour<S>(t, kCommentMembers);
        PublishBehaviour<S>(t, {"DSound", "DDesign"});
        t.Add(props::Int<S>("DStep", PROP_FIELD(S, DStep)));
        PublishBehaviour<S>(t, {"DColor", "ClickAction", "Files", "Parameter", "StartDirectory", "Close", "CursorFile",
                                "CommentName", "PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

const TPropTable& TMScrollText::StaticProps() { return TMyAScrollText::StaticProps(); }
