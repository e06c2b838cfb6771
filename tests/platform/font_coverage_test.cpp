// The font configuration tells text faces from symbol faces: the dingbat face of fonts-urw-base35
// claims no letters, text faces do, and a family it does not know is not judged.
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
        {"D050000L", false},        {"No Such Family At All", true},
    };
    for (const auto& [family, text] : cases)
        EXPECT_EQ(platform::FontFamilyDrawsText(family), text) << family;
}

}  // namespace
