#pragma once
// Path tables of both trees: the root's record, then one record per directory in path table
// order, little-endian (L table) or big-endian (M table), padded to whole sectors.
#include <cstdint>
#include <string>
#include <vector>

#include "burner/DirectoryRecords.h"

void AppendPathTable(std::string& out, const std::vector<TDEntry*>& order, TTree tree, uint32_t dirAreaSector,
                     bool bigEndian);
