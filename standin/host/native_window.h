#pragma once
// What a Windows host (the demo, the tests under Wine) needs to find and read
// the module's window from outside, as a person sees it: its top-level
// window, its lists by the titles of their columns, their cells, and a
// picture of the screen.
#include <windows.h>

#include <string>
#include <vector>

namespace demo::native {

std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& text);
std::string gbk(const std::string& utf8);

std::string windowText(HWND h);
std::string className(HWND h);

// The visible top-level windows of this thread, topmost first.
std::vector<HWND> threadWindows();
// Every descendant of `top` of this window class, in creation order.
std::vector<HWND> descendants(HWND top, const wchar_t* windowClass);

// A list's column titles, rows and cells, through its messages.
std::vector<std::string> columnTitles(HWND list);
int columnIndex(HWND list, const std::string& title);
int rowCount(HWND list);
std::string cellText(HWND list, int row, int column);
LPARAM rowValue(HWND list, int row);
// The report list under `top` whose first column has this title.
HWND listWithFirstColumn(HWND top, const std::string& title);

// Saves what the screen shows of the window as PNG (or the whole screen
// when `window` is null). False when it could not be written.
bool savePng(HWND window, const std::string& path);

} // namespace demo::native
