/*
 * Holds the sides and label endings of the five dice in one table, from which the sides, the
 * labels and the range of sums are derived by die type.
 */
#include "engine/die_table.h"

#include <cstdio>

namespace vorl {

namespace {
struct DieType {
    int sides;
    const char* suffix;
};
constexpr std::array<DieType, kDieTypeCount> kDieTypes{
    {{4, "4"}, {6, "6"}, {8, "8"}, {10, "10"}, {100, "100"}}};

std::string LabelPrefix(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%dk", count);
    return text;
}
}  // namespace

int GetSides(int dieType) {
    if (dieType < 0 || dieType >= kDieTypeCount) return 0;
    return kDieTypes[static_cast<std::size_t>(dieType)].sides;
}

std::array<std::string, kDieTypeCount> LabelTexts(int count) {
    const std::string prefix = LabelPrefix(count);
    std::array<std::string, kDieTypeCount> labels;
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = prefix + kDieTypes[i].suffix;
    return labels;
}

void DeriveRange(int dieType, int count, std::int64_t& from, std::int64_t& to) {
    if (dieType == kRangeMode) return;
    from = count;
    // Widened before multiplying, as 100 * 2147483647 does not fit an int. Three dice of 6 give 3
    // to 18.
    to = std::int64_t{GetSides(dieType)} * count;
}

}  // namespace vorl
