/*
 * Publishes TImage's properties plus PageName, in a table built once on first use.
 */
#include "objects/MyImageG.h"

#include "classlib/PropBuilders.h"

const TPropTable& TMyImageG::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TImage::StaticProps());
        t.Add(props::Str<TMyImageG>("PageName", PROP_ACCESS(TMyImageG, PageName)));
        return t;
    }();
    return table;
}
