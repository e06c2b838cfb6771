/*
 * All three ordering passes share one shell sort that takes a "greater" predicate; each public
 * function supplies only that comparison. The sort clamps `last` to the table, orders positions 1
 * to `last` in place, then stores each position in Number, which the parent comparisons of the
 * next pass read.
 */
#include "burner/DirOrder.h"

#include <utility>

#include "burner/ImageEntries.h"

namespace {

// Gap series from last / 2 down to 1; each gap is passed over until a pass makes no swap.
template <typename Greater>
void ShellSort(std::vector<TDEntry*>& table, int last, Greater greater)
{
    if (last >= int(table.size()))
        last = int(table.size()) - 1;
    // The gap is halved before its first pass: for last = 7 the gaps are 3 then 1, and for last =
    // 1 no pass runs.
    for (int gap = last; gap > 1;) {
        gap /= 2;
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int i = 1; i + gap <= last; ++i) {
                if (greater(table[size_t(i)], table[size_t(i + gap)])) {
                    std::swap(table[size_t(i)], table[size_t(i + gap)]);
                    swapped = true;
                }
            }
        }
    }
    // Renumbering starts at element 0, so the root gets 1; entries past `last` keep their numbers,
    // and an empty table, clamped to -1, is left as it is.
    for (size_t i = 0; i < table.size() && int(i) <= last; ++i)
        table[i]->Number = uint32_t(i + 1);
}

}  // namespace

void SortDirsByNumber(std::vector<TDEntry*>& table, int last)
{
    ShellSort(table, last, [](const TDEntry* a, const TDEntry* b) { return a->Number > b->Number; });
}

void SortDirsByParent(std::vector<TDEntry*>& table, int last)
{
    ShellSort(table, last, [](const TDEntry* a, const TDEntry* b) { return a->Parent->Number > b->Parent->Number; });
}

void SortDirsByParentAndName(std::vector<TDEntry*>& table, int last, bool useJolietNames)
{
    ShellSort(table, last, [useJolietNames](const TDEntry* a, const TDEntry* b) {
        if (a->Parent->Number != b->Parent->Number)
            return a->Parent->Number > b->Parent->Number;
        const AnsiString& an = useJolietNames ? a->JolietName : a->IsoName;
        const AnsiString& bn = useJolietNames ? b->JolietName : b->IsoName;
        return an.compare(bn) > 0;  // std::string compares bytes as unsigned char
    });
}
