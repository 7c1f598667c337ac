#include "standin/host/native_window.h"

#include <commctrl.h>
#include <wincodec.h>

namespace demo::native {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

namespace {

std::string narrow(const std::wstring& text, UINT codePage) {
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace

std::string utf8(const std::wstring& text) {
    return narrow(text, CP_UTF8);
}

std::string gbk(const std::string& text) {
    return narrow(wide(text), 936);
}

std::string windowText(HWND h) {
    int n = GetWindowTextLengthW(h);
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
    return TRUE;
}

BOOL CALLBACK collectOfClass(HWND h, LPARAM p) {
    auto* s = reinterpret_cast<Search*>(p);
    wchar_t buffer[128] = {};
    GetClassNameW(h, buffer, 128);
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
    int n = static_cast<int>(
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    buffer.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return utf8(buffer);
}

LPARAM rowValue(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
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

bool savePng(HWND window, const std::string& path) {
    const RECT screenRect{0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT r = screenRect;
    // A maximised window's frame lies partly off the screen, which has no pixels there.
    if (window && GetWindowRect(window, &r))
        IntersectRect(&r, &r, &screenRect);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return false;
    // The screen's pixels, so that pop-ups and owned dialogs show as they are.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY | CAPTUREBLT);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    bool saved = false;
    bool uninit = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    IWICImagingFactory* factory = nullptr;
    IWICBitmap* source = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    const std::wstring file = wide(path);
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, &source)) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        saved = SUCCEEDED(frame->SetPixelFormat(&format)) && SUCCEEDED(frame->WriteSource(source, nullptr)) &&
                SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    for (IUnknown* u : std::initializer_list<IUnknown*>{frame, encoder, stream, source, factory})
        if (u)
            u->Release();
    DeleteObject(bitmap);
    if (uninit)
        CoUninitialize();
    return saved;
}

} // namespace demo::native
