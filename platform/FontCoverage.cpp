#include "platform/FontCoverage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <string>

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

// The name a face gives the glyph of a letter is the letter's own in a text face ("A", "A.alt",
// "uni0041"); a dingbat or symbol face that places its pictures and Greek letters on the Latin
// characters names them for what they are ("a10", "Alpha"). The font configuration reports such a
// face's letters as present, so its character set alone does not tell.
bool IsLetterName(const std::string& name, char letter)
{
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(letter));
    return name == std::string(1, letter) || name.rfind(std::string(1, letter) + ".", 0) == 0 ||
           name == std::string("uni") + code || name == std::string("u") + code;
}

bool NamesItsLetters(const FcChar8* file, int index)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return true;
    bool letters = true;
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
        if (FT_HAS_GLYPH_NAMES(face))
            for (char c = 'A'; c <= 'z' && letters; ++c) {
                if (c > 'Z' && c < 'a')
                    continue;
                char name[64] = "";
                const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
                if (glyph == 0 || FT_Get_Glyph_Name(face, glyph, name, sizeof name) != 0)
                    continue;  // no name to judge by
                letters = name[0] == '\0' || IsLetterName(name, c);
            }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return letters;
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
    return NamesItsLetters(file, index);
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
