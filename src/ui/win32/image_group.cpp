// Without the UI toolkit there is no picture decoder: every image group reads
// as unreadable, which the skin treats as a missing picture.
#include "ui/image_group.h"

namespace ui {

std::string imageGroupPicture(const std::string&, int) {
    return {};
}

int imageGroupCount(const std::string&) {
    return 0;
}

} // namespace ui
