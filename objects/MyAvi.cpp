/*
 * Builds the AVI object as a 150 x 150, auto-sized, transparent animation. Beyond the animation's
 * own properties, it publishes only the file, cursor, comment name, page and hint.
 */
#include "objects/MyAvi.h"

TMyAviG::TMyAviG(TComponent* owner) : TAnimate(owner)
{
    SetAutoSize(true);
    SetTransparent(true);
    SetBounds(Left(), Top(), 150, 150);
    CommentName = Name();
}

const TPropTable& TMyAviG::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyAviG;
        TPropTable t(&TAnimate::StaticProps());
        PublishBehaviour<C>(t, {"Files", "CursorFile", "CommentName", "PageName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        return t;
    }();
    return table;
}

const TPropTable& TMAvi::StaticProps() { return TMyAviG::StaticProps(); }
