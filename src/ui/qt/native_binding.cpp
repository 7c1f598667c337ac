/*
 * Sets up the Qt runtime; repeated calls change nothing further.
 */
#include "ui/native_binding.h"

#include "ui/qt/qt_ui.h"

namespace ui {

void installNativeBinding() {
    qt::ensureInstalled();
}

} // namespace ui
