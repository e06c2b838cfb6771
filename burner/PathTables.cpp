/*
 * Appends one path table for the ISO 9660 or the Joliet tree to a byte string, from directories
 * already ordered and numbered, in the byte order asked for.
 */
#include "burner/PathTables.h"

#include "burner/IsoNames.h"
#include "burner/LayoutHelpers.h"
#include "platform/ByteOrder.h"

using namespace platform::byte_order;

void AppendPathTable(std::string& out, const std::vector<TDEntry*>& order, TTree tree, uint32_t dirAreaSector,
                     bool bigEndian)
{
    const size_t start = out.size();
    for (size_t i = 0; i < order.size(); ++i) {
        const TDEntry& d = *order[i];
        std::string id;
        // The first record is the root's: a one-byte zero identifier and parent number 1.
        if (i == 0) {
            id.assign(1, '\0');
        } else if (tree == TTree::Iso) {
            id = d.IsoName;
        } else {
            // Joliet identifiers are big-endian UCS-2 in both the L and the M table.
            const std::u16string wide = Ucs2(d.JolietName);
            id.assign(wide.size() * 2, '\0');
            for (size_t k = 0; k < wide.size(); ++k)
                PutBE16(&id[2 * k], wide[k]);
        }
        uint8_t head[8] = {};
        head[0] = uint8_t(id.size());
        const uint32_t extent = dirAreaSector + (tree == TTree::Iso ? d.IsoExtentSector : d.JolietExtentSector);
        const uint32_t parent = i == 0 ? 1 : d.Parent->Number;
        if (bigEndian) {
            PutBE32(head + 2, extent);
            PutBE16(head + 6, parent);
        } else {
            PutLE32(head + 2, extent);
            PutLE16(head + 6, parent);
        }
        out.append(reinterpret_cast<const char*>(head), 8);
        out += id;
        if (id.size() % 2)
            out += '\0';
    }
    // Padding is counted from this table's start: a 100-byte table gets zeros up to one sector,
    // and an exact multiple of a sector gets none.
    const size_t used = (out.size() - start) % kSectorSize;
    if (used)
        out.append(kSectorSize - used, '\0');
}
