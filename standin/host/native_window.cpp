/*
 * Finds windows and reads list views from outside through Win32 enumeration and window messages,
 * handing text back as UTF-8. The two enumeration callbacks append to a Search on the caller's
 * stack, reached through the LPARAM. Lists are recognised by their column titles, which the
 * lookups by title build on. List view messages carry plain pointers, so the list has to belong to
 * this process.
 */
#include "standin/host/native_window.h"

#include <commctrl.h>

namespace demo::native {

std::string windowText(HWND h) {
    int n = GetWindowTextLengthW(h);
    // One extra character makes room for the terminator that GetWindowTextW writes; the resize
    // below cuts it off again.
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(h, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return utf8(text);
}

std::string className(HWND h) {
    wchar_t buffer[128] = {};
    GetClassNameW(h, buffer, 128);
    return utf8(buffer);
}

namespace {

struct Search {
    const wchar_t* windowClass = nullptr;
    std::vector<HWND> found;
};

BOOL CALLBACK collectVisible(HWND h, LPARAM p) {
    if (IsWindowVisible(h))
        reinterpret_cast<Search*>(p)->found.push_back(h);
    // Returning FALSE would stop the enumeration at this window.
    return TRUE;
}

BOOL CALLBACK collectOfClass(HWND h, LPARAM p) {
    auto* s = reinterpret_cast<Search*>(p);
    wchar_t buffer[128] = {};
    GetClassNameW(h, buffer, 128);
    // Window class names are case-insensitive in Windows, so the comparison is too.
    if (lstrcmpiW(buffer, s->windowClass) == 0)
        s->found.push_back(h);
    return TRUE;
}

} // namespace

std::vector<HWND> threadWindows() {
    Search search;
    EnumThreadWindows(GetCurrentThreadId(), collectVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> descendants(HWND top, const wchar_t* windowClass) {
    Search search{windowClass, {}};
    EnumChildWindows(top, collectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::string> columnTitles(HWND list) {
    std::vector<std::string> out;
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // A list without a header control counts as having no columns, so it yields no titles and
    // cannot match a title search.
    int n = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < n; ++i) {
        wchar_t buffer[256] = {};
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT;
        c.pszText = buffer;
        c.cchTextMax = 256;
        SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
        out.push_back(utf8(buffer));
    }
    return out;
}

// Titles must match exactly; with duplicates the leftmost column wins.
int columnIndex(HWND list, const std::string& title) {
    std::vector<std::string> titles = columnTitles(list);
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title)
            return static_cast<int>(i);
    return -1;
}

int rowCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

std::string cellText(HWND list, int row, int column) {
    std::wstring buffer(1024, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    // The message returns the number of characters copied, which trims the buffer. Text beyond
    // 1023 characters is cut.
    int n = static_cast<int>(
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    buffer.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return utf8(buffer);
}

LPARAM rowValue(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A failed read returns 0, the same as a row whose stored value is 0; Portal::activate ignores
    // both.
    if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}

HWND listWithFirstColumn(HWND top, const std::string& title) {
    for (HWND list : descendants(top, WC_LISTVIEWW)) {
        std::vector<std::string> titles = columnTitles(list);
        if (!titles.empty() && titles[0] == title)
            return list;
    }
    return nullptr;
}

} // namespace demo::native
