#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vorl {

// Die type indexes; -1 selects range mode instead of a die.
inline constexpr int kRangeMode = -1;
inline constexpr int kDieTypeCount = 5;

// Sides of the die with this index: 4, 6, 8, 10 or 100; 0 for any other index.
int GetSides(int dieType);

// The notations shown beside the five die types, in die-type order: "3k4", "3k6", ... for a
// count of 3. A negative count keeps its sign.
std::array<std::string, kDieTypeCount> LabelTexts(int count);

// In die mode the bounds become the span of possible sums; in range mode they stay as they are.
void DeriveRange(int dieType, int count, std::int64_t& from, std::int64_t& to);

}  // namespace vorl
