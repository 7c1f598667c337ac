#include "ui/win32/document_window.h"

namespace ui::win32 {

struct DocumentPages::Layout {
    int pages = 1;
    int height = 0;
};

HWND createDocumentWindow(HWND parent, int x, int y, int w, int h) {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void setDocumentBytes(HWND, const std::string&) {}
void setDocumentCaption(HWND, const std::string&) {}
void setDocumentBackground(HWND, COLORREF) {}
int documentMinimumHeight(HWND) {
    return 40;
}

DocumentPages::DocumentPages(const std::string&, HDC, int, int) : m_layout(std::make_unique<Layout>()) {}
DocumentPages::~DocumentPages() = default;
int DocumentPages::pageCount() const {
    return m_layout->pages;
}
int DocumentPages::contentHeight() const {
    return m_layout->height;
}
void DocumentPages::drawPage(HDC, int, int, int) const {}

bool printDocument(HWND, const std::string&, const std::string&, bool, std::string* reason) {
    if (reason)
        *reason = "没有可用的打印机。";
    return false;
}

} // namespace ui::win32
