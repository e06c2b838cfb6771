/*
 * Extends the media control's property table, built once, with PageName, so each sound player is
 * stored together with the name of its page.
 */
#include "objects/MyMediaPlayerG.h"

#include "classlib/PropBuilders.h"

const TPropTable& TMyMediaPlayerG::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyMediaPlayerG;
        TPropTable t(&TMediaPlayer::StaticProps());
        t.Add(props::Str<C>("PageName", PROP_FIELD(C, PageName)));
        return t;
    }();
    return table;
}
