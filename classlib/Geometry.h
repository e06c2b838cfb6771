#pragma once
// Coordinates and sizes come from files and can be anything an int holds: sums and differences of
// them are computed in 64 bits and held to the int range, never left to overflow.
#include <algorithm>
#include <climits>
#include <cstdint>

constexpr int ClampInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
