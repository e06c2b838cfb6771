/*
 * Reads and rewrites a fixed-size resource block kept in a named section of a little-endian ELF64
 * executable. FindBlock locates that section through a read callback, and ParseResourceBlockWith
 * decodes the block's header, entry table and data through another. The in-memory functions pass
 * substrings; ReadExeResources passes a PartReader, so only the needed ranges of the file are
 * read. ResourceUpdate works in order: BeginIn parses a string's block, Update edits the list, and
 * End writes the rebuilt block over the same bytes.
 */
#include "platform/ExeResources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/ByteOrder.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace platform {

namespace {

using namespace byte_order;

// PutAt16 and PutAt32 overwrite bytes in place, so the string must already hold them;
// BuildResourceBlock allocates the whole block first.
uint16_t Get16(std::string_view b, size_t at) { return uint16_t(LE16(b, at)); }
void PutAt16(std::string& b, size_t at, uint16_t v) { PutLE16(b.data() + at, v); }
void PutAt32(std::string& b, size_t at, uint32_t v) { PutLE32(b.data() + at, v); }

// The magic XOR 0xA5; see ResourceBlockMagic.
constexpr unsigned char kMaskedMagic[16] = {0x2C, 0xF3, 0xE0, 0xF6, 0xF6, 0xE4, 0xF7, 0xEA,
                                            0x88, 0xF7, 0xE0, 0xF6, 0xA8, 0xAF, 0xBF, 0xA4};

// Upper-cases ASCII letters only. Other bytes pass unchanged, so names compare case-insensitively
// only in ASCII.
std::string UpperName(std::string name)
{
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return name;
}

// The value GetUserDefaultLangID returns. It is atomic, so a test may change it while other
// threads read it.
std::atomic<uint16_t> userLanguage{0x0409};

}  // namespace

// Unmasks kMaskedMagic byte by byte with 0xA5 into the 16 bytes every block starts with.
std::string ResourceBlockMagic()
{
    std::string magic(16, '\0');
    for (size_t i = 0; i < magic.size(); ++i)
        magic[i] = char(kMaskedMagic[i] ^ 0xA5);
    return magic;
}

bool ExeResource::SameKey(const ExeResource& other) const
{
    // Named entries match by name, ignoring ASCII case, whatever their ids; "main" and "MAIN" of
    // equal type and language are one key. An unnamed entry matches only another unnamed entry
    // with the same id.
    return Type == other.Type && Language == other.Language && UpperName(Name) == UpperName(other.Name) &&
           (!Name.empty() || Id == other.Id);
}

std::string EmptyResourceBlock(uint32_t blockSize) { return BuildResourceBlock({}, blockSize); }

namespace {

// Reads a block of `blockSize` bytes through `read` (offset and size within the block, both
// checked to lie inside it): its header and entry table first, then each entry's data alone, so
// that a reader of a file reads only what the entries use.
template <class Read>
std::vector<ExeResource> ParseResourceBlockWith(uint64_t blockSize, const Read& read)
{
    auto damaged = [](const std::string& what) { return EResourceError("The resource block is damaged: " + what); };
    // The first kResourceDataStart bytes hold the header and the entry table. The header has the
    // magic, a size field that must equal the section size, format version 1, and an entry count
    // at 24. The count is capped at kResourceSlots before any entry is read.
    if (blockSize < kResourceDataStart)
        throw damaged("it does not start with its header");
    const std::string head = read(0, kResourceDataStart);
    const std::string_view block(head);
    if (block.substr(0, 16) != ResourceBlockMagic())
        throw damaged("it does not start with its header");
    if (LE32(block, 16) != blockSize)
        throw damaged("its size field does not match its section");
    if (LE32(block, 20) != 1)
        throw damaged("its format version is unknown");
    const uint32_t count = LE32(block, 24);
    if (count > kResourceSlots)
        throw damaged("it counts " + std::to_string(count) + " entries");
    std::vector<ExeResource> resources;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kResourceHeaderSize + size_t(i) * kResourceEntrySize;
        ExeResource r;
        r.Type = Get16(block, at);
        r.Language = Get16(block, at + 2);
        r.Id = Get16(block, at + 4);
        // The name field is kResourceNameLength + 1 bytes and must contain a zero. The name is
        // kept as stored, without case folding.
        const std::string_view name = block.substr(at + 8, kResourceNameLength + 1);
        const size_t end = name.find('\0');
        if (end == std::string_view::npos)
            throw damaged("entry " + std::to_string(i) + " has an unterminated name");
        r.Name = std::string(name.substr(0, end));
        const uint32_t offset = LE32(block, at + 24);
        const uint32_t size = LE32(block, at + 28);
        if (r.Type == 0 || (r.Name.empty() && r.Id == 0))
            throw damaged("entry " + std::to_string(i) + " has no type or no name");
        // The data must start after the header and fit inside the block. Comparing size with
        // blockSize - offset cannot wrap once offset <= blockSize is known.
        if (offset < kResourceDataStart || offset > blockSize || size > blockSize - offset)
            throw damaged("entry " + std::to_string(i) + " lies outside the block");
        // Offsets are relative to the block; the file reader shifts them by the section's place.
        r.Data = read(offset, size);
        resources.push_back(std::move(r));
    }
    return resources;
}

}  // namespace

std::vector<ExeResource> ParseResourceBlock(std::string_view block)
{
    return ParseResourceBlockWith(block.size(), [&](uint64_t offset, uint64_t size) {
        return std::string(block.substr(size_t(offset), size_t(size)));
    });
}

std::string BuildResourceBlock(const std::vector<ExeResource>& resources, uint32_t blockSize)
{
    if (blockSize < kResourceDataStart)
        throw EResourceError("A resource block needs at least " + std::to_string(kResourceDataStart) + " bytes");
    if (resources.size() > kResourceSlots)
        throw EResourceError("The executable's resource block holds at most " + std::to_string(kResourceSlots) +
                             " entries; " + std::to_string(resources.size()) + " were to be stored");
    // The block is zero-filled at exactly blockSize, so unused table slots and the tail stay zero.
    // Data is packed in list order from kResourceDataStart. Two resources of 100 and 40 bytes land
    // at kResourceDataStart and kResourceDataStart + 100, and the field at 28 records 140.
    std::string block(blockSize, '\0');
    const std::string magic = ResourceBlockMagic();
    std::memcpy(block.data(), magic.data(), magic.size());
    PutAt32(block, 16, blockSize);
    PutAt32(block, 20, 1);
    PutAt32(block, 24, uint32_t(resources.size()));
    size_t offset = kResourceDataStart;
    for (size_t i = 0; i < resources.size(); ++i) {
        const ExeResource& r = resources[i];
        const std::string name = UpperName(r.Name);
        // A zero byte would cut the name short when parsed, so it is refused like a long name.
        // Upper-casing leaves the length unchanged.
        if (name.size() > kResourceNameLength || name.find('\0') != std::string::npos)
            throw EResourceError("The resource name \"" + r.Name + "\" is too long");
        // offset never exceeds blockSize here, because each earlier entry passed this check, so
        // the subtraction cannot wrap.
        if (r.Data.size() > blockSize - offset)
            throw EResourceError("The executable's resource block of " + std::to_string(blockSize) +
                                 " bytes has no room for the resources to be stored");
        const size_t at = kResourceHeaderSize + i * kResourceEntrySize;
        PutAt16(block, at, r.Type);
        PutAt16(block, at + 2, r.Language);
        // An id is stored only for an unnamed entry; a named entry parses back with id 0.
        PutAt16(block, at + 4, name.empty() ? r.Id : 0);
        std::memcpy(block.data() + at + 8, name.data(), name.size());
        PutAt32(block, at + 24, uint32_t(offset));
        PutAt32(block, at + 28, uint32_t(r.Data.size()));
        std::memcpy(block.data() + offset, r.Data.data(), r.Data.size());
        offset += r.Data.size();
    }
    PutAt32(block, 28, uint32_t(offset - kResourceDataStart));
    return block;
}

namespace {

// Reads `size` bytes at `offset` of a file whose size the caller knows; the range lies inside it.
using ReadRange = std::function<std::string(uint64_t offset, uint64_t size)>;

// The largest section-name table looked at; linkers write a few hundred bytes.
constexpr uint64_t kMaxSectionNames = uint64_t(1) << 20;

// FindResourceBlock over a file that is read only where its headers and its block lie, so that a
// large executable costs no more than a small one.
std::optional<ResourceBlockPlace> FindBlock(uint64_t fileSize, const ReadRange& read)
{
    // ELF64, little-endian: the section headers and the section-name string table.
    if (fileSize < 64)
        return std::nullopt;
    const std::string head = read(0, 64);
    // Accepts only a 64-bit (class byte 2), little-endian (data byte 1) ELF file. The
    // section-header offset, entry size, count and name-table index are read at the standard ELF64
    // offsets.
    if (head.substr(0, 4) != "\x7f" "ELF" || head[4] != 2 || head[5] != 1)
        return std::nullopt;
    const uint64_t shoff = LE64(head, 0x28);
    const uint16_t shentsize = Get16(head, 0x3A);
    const uint16_t shnum = Get16(head, 0x3C);
    const uint16_t shstrndx = Get16(head, 0x3E);
    // An entry size of at least 64 keeps each header's fields inside its slice. The whole table
    // must lie in the file, with the product computed in 64 bits.
    if (shentsize < 64 || shnum == 0 || shstrndx >= shnum || shoff > fileSize ||
        uint64_t(shnum) * shentsize > fileSize - shoff)
        return std::nullopt;
    const std::string headers = read(shoff, uint64_t(shnum) * shentsize);
    auto header = [&](uint16_t index) { return size_t(index) * shentsize; };
    const uint64_t namesOffset = LE64(headers, header(shstrndx) + 0x18);
    const uint64_t namesSize = LE64(headers, header(shstrndx) + 0x20);
    if (namesOffset > fileSize || namesSize > fileSize - namesOffset || namesSize > kMaxSectionNames)
        return std::nullopt;
    const std::string names = read(namesOffset, namesSize);
    // Comparing the terminating zero too means a section whose name merely begins with
    // kResourceSectionName does not match.
    const std::string_view wanted(kResourceSectionName, sizeof kResourceSectionName);  // with its zero
    std::optional<ResourceBlockPlace> found;
    for (uint16_t i = 0; i < shnum; ++i) {
        const uint32_t nameAt = LE32(headers, header(i));
        const uint32_t type = LE32(headers, header(i) + 4);
        if (nameAt >= names.size() || std::string_view(names).substr(nameAt, wanted.size()) != wanted)
            continue;
        const uint64_t offset = LE64(headers, header(i) + 0x18);
        const uint64_t size = LE64(headers, header(i) + 0x20);
        constexpr uint32_t SHT_PROGBITS = 1;
        // The section must be SHT_PROGBITS, lie inside the file and be large enough for a header.
        // A second section of the same name rejects the file rather than choosing one.
        if (found || type != SHT_PROGBITS || offset > fileSize || size > fileSize - offset || size < kResourceDataStart)
            return std::nullopt;  // a second section of the name, or one without its bytes in the file
        // The first 20 bytes must carry the magic and a size field equal to the section size, the
        // same check the parser makes.
        const std::string start = read(offset, 20);
        if (start.substr(0, 16) != ResourceBlockMagic() || LE32(start, 16) != size)
            return std::nullopt;
        found = ResourceBlockPlace{offset, size};
    }
    return found;
}

// A regular file read in parts. EFOpenError when it cannot be opened or read, as ReadFileBytes.
class PartReader {
public:
    explicit PartReader(const std::string& path) : path_(path)
    {
        // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. The S_ISREG check then
        // rejects it, reporting EISDIR for a folder and EINVAL for anything else.
        fd_ = ::open(HostPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0)
            throw Failed(std::strerror(errno));
        if (!S_ISREG(st.st_mode))
            throw Failed(std::strerror(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
        size_ = uint64_t(st.st_size);
    }
    ~PartReader()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;

    uint64_t Size() const { return size_; }
    // pread leaves the file position alone, so a const reader can read ranges in any order. EINTR
    // is retried, and a zero-byte read means the file shrank after its size was taken.
    std::string Read(uint64_t offset, uint64_t size) const
    {
        std::string bytes(size_t(size), '\0');
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                throw Failed(got < 0 ? std::strerror(errno) : "The file became shorter while it was read.");
            done += size_t(got);
        }
        return bytes;
    }

private:
    EFOpenError Failed(const std::string& reason) const
    {
        return EFOpenError("Cannot open file \"" + ShownPath(path_) + "\". " + reason);
    }

    std::string path_;
    int fd_ = -1;
    uint64_t size_ = 0;
};

}  // namespace

std::optional<ResourceBlockPlace> FindResourceBlock(std::string_view file)
{
    return FindBlock(file.size(), [&](uint64_t offset, uint64_t size) {
        return std::string(file.substr(size_t(offset), size_t(size)));
    });
}

std::vector<ExeResource> ReadExeResources(const std::string& exePath)
{
    // Only the headers, the block's table and the entries are read: the program reads its own icons
    // at every start.
    const PartReader file(exePath);
    const auto place = FindBlock(file.Size(), [&](uint64_t offset, uint64_t size) { return file.Read(offset, size); });
    if (!place)
        throw EResourceError("\"" + exePath + "\" holds no resource block");
    try {
        return ParseResourceBlockWith(place->Size, [&](uint64_t offset, uint64_t size) {
            return file.Read(place->Offset + offset, size);
        });
    } catch (EResourceError& e) {
        e.Message += " in \"" + exePath + "\"";
        throw;
    }
}

std::vector<ExeResource> ExeResourcesIn(std::string_view exe)
{
    const auto place = FindResourceBlock(exe);
    if (!place)
        throw EResourceError("The executable holds no resource block");
    return ParseResourceBlock(exe.substr(size_t(place->Offset), size_t(place->Size)));
}

bool ResourceUpdate::BeginIn(std::string& exe)
{
    // Cleared first, so a failed BeginIn leaves no earlier update open for End. Any Exception from
    // parsing becomes false.
    begun_ = false;
    try {
        const auto place = FindResourceBlock(exe);
        if (!place)
            return false;
        place_ = *place;
        resources_ = ParseResourceBlock(std::string_view(exe).substr(size_t(place_.Offset), size_t(place_.Size)));
    } catch (const Exception&) {
        return false;
    }
    // Only a pointer is kept, so `exe` must outlive the update until End.
    exe_ = &exe;
    begun_ = true;
    return true;
}

void ResourceUpdate::Update(ExeResource resource)
{
    // The first entry with the same key is replaced; otherwise the entry is appended. The entry
    // limit is enforced only when End builds the block.
    auto same = std::find_if(resources_.begin(), resources_.end(), [&](const ExeResource& r) { return r.SameKey(resource); });
    if (same != resources_.end())
        *same = std::move(resource);
    else
        resources_.push_back(std::move(resource));
}

bool ResourceUpdate::End(bool discard)
{
    if (!begun_)
        return false;
    // Cleared before anything else, so End succeeds at most once per BeginIn. A discard leaves
    // `exe` untouched.
    begun_ = false;
    if (discard)
        return true;
    try {
        // The block is rebuilt at the section's size and replaces exactly that many bytes, so the
        // string's length and every other section's offset stay as they were. If building throws,
        // `exe` is unchanged and End returns false.
        const std::string block = BuildResourceBlock(resources_, uint32_t(place_.Size));
        exe_->replace(size_t(place_.Offset), block.size(), block);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

uint16_t GetUserDefaultLangID() { return userLanguage.load(); }

void SetUserDefaultLangIDForTests(uint16_t language) { userLanguage.store(language); }

}  // namespace platform
