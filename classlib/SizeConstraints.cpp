/*
 * Stores four size limits, with negatives folded to 0, and runs OnChange only when a stored value
 * really changes. Constrain clamps a width or height to a pair of these limits, where a limit of 0
 * switches that bound off.
 */
#include "classlib/SizeConstraints.h"

#include "classlib/PropBuilders.h"

const TPropTable& TSizeConstraints::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Int<TSizeConstraints>("MaxHeight", PROP_ACCESS(TSizeConstraints, MaxHeight), 0, "TConstraintSize"));
        t.Add(props::Int<TSizeConstraints>("MaxWidth", PROP_ACCESS(TSizeConstraints, MaxWidth), 0, "TConstraintSize"));
        t.Add(props::Int<TSizeConstraints>("MinHeight", PROP_ACCESS(TSizeConstraints, MinHeight), 0, "TConstraintSize"));
        t.Add(props::Int<TSizeConstraints>("MinWidth", PROP_ACCESS(TSizeConstraints, MinWidth), 0, "TConstraintSize"));
        return t;
    }();
    return table;
}

void TSizeConstraints::SetMaxHeight(int v) { Set(maxHeight_, v); }
void TSizeConstraints::SetMaxWidth(int v) { Set(maxWidth_, v); }
void TSizeConstraints::SetMinHeight(int v) { Set(minHeight_, v); }
void TSizeConstraints::SetMinWidth(int v) { Set(minWidth_, v); }

void TSizeConstraints::Set(int& field, int v)
{
    // A negative value is stored as 0, so Set(-5) on a field that already holds 0 returns before
    // OnChange runs.
    if (v < 0)
        v = 0;
    if (field == v)
        return;
    field = v;
    if (OnChange)
        OnChange();
}

int TSizeConstraints::Constrain(int v, int lo, int hi)
{
    // The maximum is applied before the minimum, so the minimum wins when they cross. For example,
    // v=50, lo=80, hi=60 becomes 60, then 80.
    if (hi > 0 && v > hi)
        v = hi;
    if (lo > 0 && v < lo)
        v = lo;
    return v;
}
