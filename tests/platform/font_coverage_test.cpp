// Text faces are told from symbol faces: the dingbat and symbol faces of fonts-urw-base35 (whose
// OpenType files claim the Latin letters for their pictures and Greek letters) draw no text, text
// faces do, and a family the font configuration does not know is not judged.
#include "platform/FontCoverage.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

namespace {

bool Installed(const char* family)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, objects);
    const bool found = faces && faces->nfont > 0;
    if (faces)
        FcFontSetDestroy(faces);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

TEST(FontCoverage, TextFacesDrawTextAndDingbatsDoNot)
{
    if (!Installed("D050000L"))
        GTEST_SKIP() << "fonts-urw-base35 is not installed (scripts/setup.sh installs it)";
    const std::pair<const char*, bool> cases[] = {
        {"DejaVu Sans", true},      {"Liberation Serif", true},       {"Nimbus Sans", true},
        {"D050000L", false},        {"Standard Symbols PS", false},   {"No Such Family At All", true},
    };
    for (const auto& [family, text] : cases)
        EXPECT_EQ(platform::FontFamilyDrawsText(family), text) << family;
}

}  // namespace
