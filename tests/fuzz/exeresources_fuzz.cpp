// Feeds arbitrary bytes to the executable readers: as an ELF file whose resource block is looked
// for, and as a resource block and a version block. They may refuse them; a block they find lies
// inside the file, every entry they accept lies inside its block, and a value found in a version
// block lies inside it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ExeResources.h"
#include "platform/VersionInfo.h"
#include "tests/platform/ElfFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const auto place = platform::FindResourceBlock(bytes))
        if (place->Offset > size || place->Size > size - place->Offset)
            std::abort();

    // The bytes as the block of a section, with the header that makes it one.
    std::string block = platform::EmptyResourceBlock(uint32_t(platform::kResourceDataStart + size));
    block.replace(24, std::min<size_t>(size, block.size() - 24), bytes.substr(0, block.size() - 24));
    try {
        for (const auto& resource : platform::ParseResourceBlock(block)) {
            if (resource.Data.size() > block.size())
                std::abort();
            for (const auto& [language, codePage] : platform::VersionTranslations(resource.Data))
                (void)language, (void)codePage;
        }
    } catch (const platform::EResourceError&) {
    }
    (void)platform::FindResourceBlock(elf_fixture::ElfWithBlock(block));

    for (const char* path : {"\\StringFileInfo\\040904E4\\CompanyName", "\\VarFileInfo\\Translation", "\\"}) {
        if (const auto value = platform::FindVersionValue(bytes, path))
            if (value->Offset > size || value->Size > size - value->Offset)
                std::abort();
    }
    (void)platform::VersionTranslations(bytes);
    return 0;
}
