/*
 * Reads the size of a metafile picture from its header, for an enhanced metafile or a placeable
 * one. The file's bounding rectangle and its units per inch are converted to pixels at 96 dpi. Any
 * other layout, or a header whose fields fail the checks, goes to Invalid().
 */
#include <algorithm>
#include <cmath>

#include "platform/ByteOrder.h"
#include "classlib/Graphics.h"

using platform::byte_order::LE16;
using platform::byte_order::LE32;
using platform::byte_order::SLE16;
using platform::byte_order::SLE32;

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kEmfHeaderSize = 88, kPlaceableSize = 22, kWmfHeaderSize = 18;

// This needs the whole fixed header to be present, a first field of 1 and the text " EMF" at
// offset 40.
bool IsEmf(std::string_view b) { return b.size() >= kEmfHeaderSize && LE32(b, 0) == 1 && b.substr(40, 4) == " EMF"; }
// Only the first four bytes are compared with the key, and the size test comes later in
// ParseHeader.
bool IsPlaceable(std::string_view b) { return b.size() >= 4 && LE32(b, 0) == kPlaceableKey; }

// Pixels at the fixed 96 dpi for a length in units per inch.
int ToPixels(int64_t length, int64_t unitsPerInch)
{
    // The absolute value makes reversed bounds still give a positive size. For example, 2540
    // hundredths of a millimetre is one inch, and 2540 * 96 / 2540 gives 96 pixels. The result is
    // capped at kMaxGraphicDimension.
    const double pixels = std::nearbyint(double(std::llabs(length)) * 96.0 / double(unitsPerInch));
    return static_cast<int>(std::min<double>(pixels, kMaxGraphicDimension));
}

}  // namespace

const TPropTable& TMetafile::StaticProps()
{
    static const TPropTable table(&TGraphic::StaticProps());
    return table;
}

std::unique_ptr<TGraphic> TMetafile::Clone() const
{
    auto copy = std::make_unique<TMetafile>();
    copy->CopyBytesFrom(*this);
    return copy;
}

bool TMetafile::IsSignature(std::string_view bytes) const { return IsEmf(bytes) || IsPlaceable(bytes); }

void TMetafile::ParseHeader(std::string_view file)
{
    int width = 0, height = 0;
    if (IsEmf(file)) {
        // The frame rectangle, in hundredths of a millimetre.
        const uint32_t headerSize = LE32(file, 4);
        // The declared header size must cover the fixed part and fit within the file.
        if (headerSize < kEmfHeaderSize || headerSize > file.size())
            Invalid();
        // Width is right minus left; the 64-bit difference cannot overflow for any pair of 32-bit
        // bounds.
        width = ToPixels(int64_t(SLE32(file, 32)) - SLE32(file, 24), 2540);
        height = ToPixels(int64_t(SLE32(file, 36)) - SLE32(file, 28), 2540);
    } else if (IsPlaceable(file) && file.size() >= kPlaceableSize + kWmfHeaderSize) {
        // The bounding box in units of which `inch` make an inch, then the ordinary header.
        const uint32_t inch = LE16(file, 14);
        const uint32_t type = LE16(file, kPlaceableSize);
        // The units-per-inch field must be nonzero to divide by, and the type and header-size
        // fields must hold the values accepted here.
        if (inch == 0 || (type != 1 && type != 2) || LE16(file, kPlaceableSize + 2) != 9)
            Invalid();
        // For example, a box 1440 units wide at 1440 units per inch gives 96 pixels.
        width = ToPixels(int64_t(SLE16(file, 10)) - SLE16(file, 6), inch);
        height = ToPixels(int64_t(SLE16(file, 12)) - SLE16(file, 8), inch);
    } else {
        Invalid();
    }
    width_ = width;
    height_ = height;
}
