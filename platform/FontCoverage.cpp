#include "platform/FontCoverage.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {

bool HoldsLettersAndDigits(FcCharSet* charset)
{
    for (FcChar32 c = '0'; c <= 'z'; ++c) {
        const bool needed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (needed && !FcCharSetHasChar(charset, c))
            return false;
    }
    return true;
}

}  // namespace

bool FontFamilyDrawsText(const std::string& family)
{
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_CHARSET, nullptr),
                                                                       FcObjectSetDestroy);
    if (!pattern || !objects)
        return true;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> faces(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                  FcFontSetDestroy);
    if (!faces || faces->nfont == 0)
        return true;
    for (int i = 0; i < faces->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch && charset &&
            HoldsLettersAndDigits(charset))
            return true;
    }
    return false;
}

}  // namespace platform
