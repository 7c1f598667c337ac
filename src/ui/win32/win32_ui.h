#pragma once
// The Win32 side of the UI layer. Each library that links the UI layer (the
// module, the stand-in suite, a test program) has its own copy of it: its own
// registry, its own window classes and its own activation context.
#include <windows.h>

#include <string>

namespace ui {
class Control;
class Window;
class ModalRunner;
class MessageBoxService;
} // namespace ui

namespace ui::win32 {

// Makes every control constructed from now on a native control whose handle
// is its HWND, and installs the native message boxes and modal runner unless
// another runner is installed. Safe to call more than once.
void ensureInstalled();

// The native services themselves, whatever is installed at the moment.
ModalRunner& win32ModalRunner();
MessageBoxService& win32MessageBoxes();

// The window of a model (its handle, for controls made after ensureInstalled),
// or nullptr when it has none. bind() finishes what a window's controls set
// up once they are whole (a document view's printer, say); the runner does it
// before showing.
HWND bind(Window& window);
HWND hwndFor(const Control& control);

// The modal window whose loop runs innermost, or nullptr.
HWND runningModalWindow();

// Runs the messages waiting in this thread's queue through the same keyboard
// handling as the modal loop, without waiting for more.
void processPendingMessages();

// Saves a picture of the window as it is shown (PNG), the whole screen for a
// null window; false on failure.
bool screenshot(Window& window, const std::string& path);
bool screenshot(HWND window, const std::string& path);

// This library's module (its window classes and resources belong to it).
HINSTANCE moduleInstance();
// Registers a window class of this module, checked: `c`'s size and instance
// are filled in; a class of that name left by an earlier load of the library
// at the same address (with another procedure) is made anew. False, logged,
// when the class cannot be had.
bool registerWindowClass(WNDCLASSEXW c);

// The models are laid out in pixels at 96 DPI, as designed; a native window
// has the DPI of its top-level window (read once as it is made, again on
// WM_DPICHANGED). The conversions round to the nearest pixel, so that a
// design value taken to the window and back is the same value at any DPI
// from 96 up.
constexpr int kDesignDpi = 96;
int systemDpi();
int dpiOf(HWND hwnd);
inline int toNative(int v, int dpi) {
    return dpi == kDesignDpi ? v : MulDiv(v, dpi, kDesignDpi);
}
inline int toDesign(int v, int dpi) {
    return dpi == kDesignDpi ? v : MulDiv(v, kDesignDpi, dpi);
}

// UTF-8 inside, UTF-16 at the API.
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& text);
std::string utf8(const wchar_t* text, int length = -1);

} // namespace ui::win32
