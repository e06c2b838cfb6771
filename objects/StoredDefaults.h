#pragma once
// The class library leaves out of the object block every value equal to its declared default, and
// reading gives a left-out property the constructor's value. Where a kind's creation value differs
// from the declared default, that would turn the user's value back into the creation value on
// reload (an anti-aliased label 46 wide would come back 60 wide), so such properties are
// published again without a declared default: they are always written.
#include <initializer_list>

#include "classlib/Component.h"

inline void PublishWithoutDefault(TPropTable& table, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (const TPropInfo* found = table.Find(name)) {
            TPropInfo info = *found;
            info.Default.reset();
            table.Add(std::move(info));
        }
}
