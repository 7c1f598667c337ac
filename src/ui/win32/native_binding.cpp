/*
 * Forwards the neutral install call to the Win32 side's ensureInstalled.
 */
#include "ui/native_binding.h"

#include "ui/win32/win32_ui.h"

namespace ui {

void installNativeBinding() {
    win32::ensureInstalled();
}

} // namespace ui
