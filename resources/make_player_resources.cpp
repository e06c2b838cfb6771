// Fills a freshly linked player's resource block with its own resources: the icon group
// "MAINICON" over icon resources 1 to 7 (the images of resources/icons/player.ico in their order)
// and version resource 1 with one string table for US English and code page 1252, whose texts
// CompanyName, FileDescription and LegalCopyright are 99 blanks each, the room a build's patch has.
// All of them in language 0x0409.
//
//   make_player_resources <player executable> <icon file>
#include <cstdio>
#include <string>

#include "platform/ExeResources.h"
#include "platform/Files.h"
#include "platform/IconFile.h"
#include "platform/VersionInfo.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <player executable> <icon file>\n", argv[0]);
        return 2;
    }
    constexpr uint16_t kLanguage = 0x0409;
    try {
        const auto images = platform::ReadIconFile(platform::ReadFileBytes(argv[2]), 16);
        if (!images || images->empty()) {
            std::fprintf(stderr, "%s: no icon images in %s\n", argv[0], argv[2]);
            return 1;
        }
        std::string player = platform::ReadFileBytes(argv[1]);
        platform::ResourceUpdate update;
        if (!update.BeginIn(player)) {
            std::fprintf(stderr, "%s: %s holds no resource block\n", argv[0], argv[1]);
            return 1;
        }
        for (size_t i = 0; i < images->size(); ++i)
            update.Update({platform::RT_ICON, uint16_t(i + 1), "", kLanguage, (*images)[i].Data});
        update.Update({platform::RT_GROUP_ICON, 0, "MAINICON", kLanguage, platform::BuildIconGroup(*images, 1)});
        const std::u16string slot(99, u' ');
        update.Update({platform::RT_VERSION, 1, "", kLanguage,
                       platform::BuildVersionInfo(kLanguage, 0x04E4,
                                                  {{"CompanyName", slot}, {"FileDescription", slot}, {"LegalCopyright", slot}})});
        if (!update.End()) {
            std::fprintf(stderr, "%s: the resources do not fit into %s\n", argv[0], argv[1]);
            return 1;
        }
        // Through a temporary file and a rename: the player keeps its mode, and a failure leaves it whole.
        platform::WriteFileBytes(argv[1], player);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
