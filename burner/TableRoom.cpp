/*
 * Builds one refusal line from up to two messages, the directory table's first, each naming the
 * table's limit and what the tree needs of it.
 */
#include "burner/TableRoom.h"

#include "burner/BurnerMessages.h"
#include "burner/LayoutHelpers.h"

AnsiString ImageTableRefusal(int64_t dirsNeeded, int64_t filesNeeded, int dirCapacity, int fileCapacity)
{
    AnsiString refusal;
    if (dirsNeeded > dirCapacity)
        refusal = Format(BurnerMessage(burner_msg::MaxDirectories), {std::to_string(dirCapacity)}) +
                  " [THE FOLDER NEEDS " + GroupedWhole(dirsNeeded) + " WITH THE ROOT]";
    if (filesNeeded > fileCapacity) {
        // When both tables overflow, the two messages are joined with "; ".
        if (!refusal.empty())
            refusal += "; ";
        refusal += Format(BurnerMessage(burner_msg::MaxFiles), {std::to_string(fileCapacity)}) +
                   " [THE FOLDER NEEDS " + GroupedWhole(filesNeeded) + ", A FOLDER COUNTING AS ONE]";
    }
    return refusal;
}
