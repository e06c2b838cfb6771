#pragma once
// A small ELF64 file for the resource-block tests: the ELF header, some bytes standing for code,
// a ".exeres" section holding the given block, the section-name table and three section headers.
#include <cstdint>
#include <string>

#include "platform/ExeResources.h"

namespace elf_fixture {

inline void Put(std::string& b, size_t at, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// `sectionName` lets a test give the block another section name.
inline std::string ElfWithBlock(const std::string& block, const std::string& sectionName = ".exeres")
{
    const std::string names = std::string("\0", 1) + sectionName + std::string("\0.shstrtab\0", 11);
    const size_t blockAt = 256;
    const size_t namesAt = blockAt + block.size();
    const size_t headersAt = (namesAt + names.size() + 7) & ~size_t(7);
    std::string file(headersAt + 3 * 64, '\0');
    file.replace(0, 4, "\x7f" "ELF");
    file[4] = 2;  // 64-bit
    file[5] = 1;  // little-endian
    file[6] = 1;
    Put(file, 0x10, 2, 2);     // executable
    Put(file, 0x12, 0x3E, 2);  // x86-64
    Put(file, 0x14, 1, 4);
    Put(file, 0x28, headersAt, 8);
    Put(file, 0x34, 64, 2);
    Put(file, 0x3A, 64, 2);
    Put(file, 0x3C, 3, 2);
    Put(file, 0x3E, 2, 2);
    for (size_t i = 64; i < blockAt; ++i)
        file[i] = char(0x90);  // "code"
    file.replace(blockAt, block.size(), block);
    file.replace(namesAt, names.size(), names);
    const size_t block1 = headersAt + 64, names2 = headersAt + 128;
    Put(file, block1, 1, 4);  // name offset in the table
    Put(file, block1 + 4, 1, 4);  // PROGBITS
    Put(file, block1 + 8, 2, 8);  // allocated
    Put(file, block1 + 0x18, blockAt, 8);
    Put(file, block1 + 0x20, block.size(), 8);
    Put(file, names2, 1 + sectionName.size() + 1, 4);
    Put(file, names2 + 4, 3, 4);  // STRTAB
    Put(file, names2 + 0x18, namesAt, 8);
    Put(file, names2 + 0x20, names.size(), 8);
    return file;
}

inline std::string ElfWithEmptyBlock(uint32_t size = 8192)
{
    return ElfWithBlock(platform::EmptyResourceBlock(size));
}

}  // namespace elf_fixture
