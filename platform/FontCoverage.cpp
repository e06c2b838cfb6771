#include "platform/FontCoverage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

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

// A face that maps its characters only through a symbol table (the Windows symbol encoding) draws
// pictures wherever it is asked for letters; the font configuration reports such a table as the
// characters 0x20 to 0xFF, so its character set alone does not tell.
bool MapsUnicode(const FcChar8* file, int index)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return true;
    bool unicode = true;
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
        unicode = false;
        for (int i = 0; i < face->num_charmaps; ++i)
            unicode = unicode || face->charmaps[i]->encoding == FT_ENCODING_UNICODE;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return unicode;
}

bool FaceDrawsText(FcPattern* face)
{
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) != FcResultMatch || !charset ||
        !HoldsLettersAndDigits(charset))
        return false;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch || !file)
        return true;
    FcPatternGetInteger(face, FC_INDEX, 0, &index);
    return MapsUnicode(file, index);
}

}  // namespace

bool FontFamilyDrawsText(const std::string& family)
{
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_CHARSET, FC_FILE, FC_INDEX, nullptr),
                                                                       FcObjectSetDestroy);
    if (!pattern || !objects)
        return true;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> faces(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                  FcFontSetDestroy);
    if (!faces || faces->nfont == 0)
        return true;
    for (int i = 0; i < faces->nfont; ++i)
        if (FaceDrawsText(faces->fonts[i]))
            return true;
    return false;
}

}  // namespace platform
