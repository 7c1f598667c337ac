#pragma once
// What the modal runner decides that the message boxes ask too.
#include <windows.h>

namespace ui::win32 {

// The window a box or a window without an owner belongs to: the innermost
// modal window, else this thread's active window.
HWND defaultOwner(HWND except);

} // namespace ui::win32
