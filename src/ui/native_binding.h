#pragma once
// The toolkit binding this build draws with (Qt on Linux, Win32 on Windows),
// installed once before the first window: each binding's folder defines it.
namespace ui {

void installNativeBinding();

} // namespace ui
