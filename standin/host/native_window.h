#pragma once
// What a Windows host (the demo, the tests under Wine) needs to find and read
// the module's window from outside, as a person sees it: its top-level
// window, its lists by the titles of their columns and their cells.
#include <windows.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "ui/win32/win32_ui.h"

namespace demo::native {

using ui::win32::utf8;
using ui::win32::wide;
inline std::string gbk(const std::string& utf8) {
    return base::utf8ToGbk(utf8);
}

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

} // namespace demo::native
