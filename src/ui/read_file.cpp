/*
 * Reads a file's bytes into a string, empty on failure.
 */
#include "base/file.h"
#include "ui/image_group.h"

namespace ui {

std::string readFileBytes(const std::string& path) {
    std::string bytes;
    return base::readFile(path, bytes) ? bytes : std::string();
}

} // namespace ui
