/*
 * Reads a whole file as unconverted bytes; an unopenable file gives the same empty string as an
 * empty one.
 */
#include <fstream>
#include <iterator>

#include "ui/image_group.h"

namespace ui {

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace ui
