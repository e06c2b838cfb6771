/*
 * Counts each distinct picture key once, with the pixels it holds and how many holders share it,
 * and keeps a running total against the maximum. Hold switches a holder to a new key and Release
 * drops one.
 */
#include "classlib/PictureBudget.h"

bool TPictureBudget::Hold(const void* holder, const AnsiString& key, int64_t pixels)
{
    auto current = holders_.find(holder);
    // Holding the same key again changes nothing.
    if (current != holders_.end() && current->second == key)
        return true;
    auto held = pictures_.find(key);
    if (held == pictures_.end()) {
        // What the holder lets go of counts as free for its new picture.
        int64_t freed = 0;
        if (current != holders_.end())
            if (const Held& old = pictures_.at(current->second); old.Holders == 1)
                freed = old.Pixels;
        // Written as a subtraction so that no sum can overflow. For example, with a maximum of 100
        // and 80 pixels held, 60 of them by this holder alone, a 70-pixel picture passes because
        // 70 ≤ 100 - 20.
        if (pixels < 0 || pixels > maxPixels_ - (pixels_ - freed))
            return false;
        held = pictures_.emplace(key, Held{pixels, 0}).first;
        pixels_ += pixels;
    }
    ++held->second.Holders;
    // Done after the new picture is counted. The total can briefly go over the maximum, here to
    // 150, and then falls back to 90.
    Release(holder);
    holders_[holder] = key;
    return true;
}

void TPictureBudget::Release(const void* holder)
{
    auto current = holders_.find(holder);
    if (current == holders_.end())
        return;
    auto held = pictures_.find(current->second);
    if (--held->second.Holders == 0) {
        pixels_ -= held->second.Pixels;
        pictures_.erase(held);
    }
    holders_.erase(current);
}

void TPictureBudget::Forget(const void* holder)
{
    Release(holder);
    std::erase_if(refused_, [holder](const auto& refusal) { return refusal.first == holder; });
}

bool TPictureBudget::FirstRefusal(const void* holder, const AnsiString& key)
{
    // The set's insert succeeds only for a new pair.
    return refused_.emplace(holder, key).second;
}
