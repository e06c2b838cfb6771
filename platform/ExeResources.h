#pragma once
// The resources of our executables (icons, icon group, version information), kept the way Windows
// keys them: a type, an id or a name, and a language. They live in one fixed-size block in the
// executable's own ELF section ".exeres", which the linker places like any read-only data. Updates
// rewrite bytes inside that block only, so the file keeps its size, its ELF headers and every other
// byte, and a patched player still runs.
//
// Block layout, all integers little-endian:
//   0   16  magic
//   16   4  block size (the section's size)
//   20   4  format version, 1
//   24   4  number of entries, at most kResourceSlots
//   28   4  bytes of data in use behind the entry table
//   32      kResourceSlots entries of 32 bytes:
//             0 u16 type, 2 u16 language, 4 u16 id (0 for a named entry), 6 u16 0,
//             8 16 bytes name (upper-case ANSI, zero-padded; empty for an id),
//             24 u32 offset of the data from the block's start, 28 u32 size
//   then the entries' data, back to back, and zeros to the end of the block.
//
// Executables are outside input: the section, the header and every entry are checked before use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SysException.h"

namespace platform {

constexpr uint16_t RT_ICON = 3;
constexpr uint16_t RT_GROUP_ICON = 14;
constexpr uint16_t RT_VERSION = 16;

constexpr char kResourceSectionName[] = ".exeres";
constexpr uint32_t kResourceBlockSize = 256 * 1024;
constexpr uint32_t kResourceSlots = 64;
constexpr uint32_t kResourceHeaderSize = 32;
constexpr uint32_t kResourceEntrySize = 32;
constexpr uint32_t kResourceNameLength = 15;  // characters of a resource name, besides its zero
constexpr uint32_t kResourceDataStart = kResourceHeaderSize + kResourceSlots * kResourceEntrySize;

// The 16 bytes that open a block. They are assembled at run time so that no code or data of a
// program that patches executables holds them: only a block does.
std::string ResourceBlockMagic();

// A block or an executable that cannot be read as one; the message names the file when known.
class EResourceError : public Exception { using Exception::Exception; };

struct ExeResource {
    uint16_t Type = 0;
    uint16_t Id = 0;   // when Name is empty
    std::string Name;  // a named resource, kept upper-case as Windows keeps names
    uint16_t Language = 0;
    std::string Data;

    // Same type, same id or name (names without regard to case) and same language.
    bool SameKey(const ExeResource& other) const;
};

// An empty block with the magic and the header: what a program's section starts as.
std::string EmptyResourceBlock(uint32_t blockSize = kResourceBlockSize);
// The entries of a block, every one checked; EResourceError on the first fault.
std::vector<ExeResource> ParseResourceBlock(std::string_view block);
// A block of `blockSize` bytes holding the entries; EResourceError when they do not fit.
std::string BuildResourceBlock(const std::vector<ExeResource>& resources, uint32_t blockSize);

// Where an ELF file holds its block: the file offset and size of the section ".exeres", found
// through the section headers and confirmed by the magic and the block's own size field.
struct ResourceBlockPlace {
    uint64_t Offset = 0;
    uint64_t Size = 0;
};
std::optional<ResourceBlockPlace> FindResourceBlock(std::string_view file);

// The resources of an executable; EResourceError naming the file when it has no readable block,
// EFOpenError when it cannot be read.
std::vector<ExeResource> ReadExeResources(const std::string& exePath);
// The resources of an executable's bytes held in memory; EResourceError when they hold no readable
// block.
std::vector<ExeResource> ExeResourcesIn(std::string_view exe);

// A resource update of one executable, as Windows offers it: begin, change entries, end, here on
// the executable's bytes held in memory, so that a build that makes several changes to a copy
// writes the copy once. Nothing changes before End; an update that does not fit leaves the bytes
// as they were.
class ResourceUpdate {
public:
    // Reads the block of the executable's bytes `exe`, which End changes in place and which must
    // outlive the update; false when they hold no block.
    bool BeginIn(std::string& exe);
    // Adds the resource, or replaces the one with its key.
    void Update(ExeResource resource);
    // Writes the block unless `discard`; true when the bytes now hold the update.
    bool End(bool discard = false);

private:
    std::string* exe_ = nullptr;
    ResourceBlockPlace place_;
    std::vector<ExeResource> resources_;
    bool begun_ = false;
};

// The language a rewritten version resource is stored under: US English (0x0409) here, since the
// host has no Windows user language. Tests may set another.
uint16_t GetUserDefaultLangID();
void SetUserDefaultLangIDForTests(uint16_t language);

}  // namespace platform
