#pragma once
// What the test programs under Wine share: each check printed on a line of
// its own ("ok  " or "FAIL"), flushed so that a crash keeps the lines before
// it, and the few conversions they compare texts with.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/text.h"

namespace wine_check {

inline int failures = 0;

inline bool check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok)
        ++failures;
    return ok;
}

inline std::string utf8(const std::wstring& wide) {
    return base::wideToUtf8(wide);
}

// A tree item's text, through the tree's message.
inline std::wstring treeItemText(HWND tree, HTREEITEM item) {
    wchar_t text[256] = {};
    TVITEMW t{};
    t.mask = TVIF_TEXT | TVIF_HANDLE;
    t.hItem = item;
    t.pszText = text;
    t.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&t));
    return text;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace wine_check
