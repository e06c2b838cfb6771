#pragma once
// The pixels the pictures of one page hold together. Picture controls take their pictures into
// their page's budget before they are decoded; pictures of equal data are decoded once and count
// once, however many controls show them. A picture that would take the page past its budget is
// refused: its control draws nothing, and the page says so once for that control and picture.
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "classlib/Graphics.h"

// A page holds as many pixels as one picture may have.
constexpr int64_t kMaxPagePicturePixels = kMaxGraphicPixels;

class TPictureBudget {
public:
    explicit TPictureBudget(int64_t maxPixels = kMaxPagePicturePixels) : maxPixels_(maxPixels) {}

    // Whether `holder` may hold the picture `key` of `pixels` pixels. On true it holds it, in place
    // of what it held before; on false it keeps what it held.
    bool Hold(const void* holder, const AnsiString& key, int64_t pixels);
    // The holder lets go of its picture.
    void Release(const void* holder);
    // The holder is gone: its picture and its refusals.
    void Forget(const void* holder);
    // True the first time the holder is refused this picture.
    bool FirstRefusal(const void* holder, const AnsiString& key);

    int64_t MaxPixels() const { return maxPixels_; }
    int64_t Pixels() const { return pixels_; }

private:
    struct Held {
        int64_t Pixels = 0;
        int Holders = 0;
    };
    int64_t maxPixels_;
    int64_t pixels_ = 0;
    std::map<AnsiString, Held> pictures_;
    std::map<const void*, AnsiString> holders_;
    std::set<std::pair<const void*, AnsiString>> refused_;
};
