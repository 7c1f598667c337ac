#pragma once
#include "ui/win32/binding.h"

namespace ui::win32 {

// The style every child control of ours is made with.
inline constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;

// The simple kinds that have a file of their own.
Binding* createComboBinding(Control& model, HWND parent, bool editable);
Binding* createCheckedListBinding(Control& model, HWND parent);
Binding* createGroupBoxBinding(Control& model, HWND parent);
Binding* createShapeFrameBinding(Control& model, HWND parent);
Binding* createPictureBoxBinding(Control& model, HWND parent);
Binding* createTabBinding(Control& model, HWND parent);

} // namespace ui::win32
