/*
 * Works out cell positions and whole-cell counts from a group picture's size alone.
 */
#include "ui/image_group.h"

#include <cstdint>

namespace ui {

std::optional<int> imageGroupCellLeft(int groupWidth, int groupHeight, int n) {
    // The product is taken in 64 bits because a large n would overflow int.
    if (groupHeight <= 0 || n < 0 || (static_cast<int64_t>(n) + 1) * groupHeight > groupWidth)
        return std::nullopt;
    return n * groupHeight;
}

int imageGroupCellCount(int groupWidth, int groupHeight) {
    return groupHeight <= 0 || groupWidth <= 0 ? 0 : groupWidth / groupHeight;
}

} // namespace ui
