// Installing the Win32 side; UTF-16 at the API, the module, DPI and fonts,
// the Win32 calls wrapped once, and screenshots.
#include "ui/win32/win32_ui.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "base/text.h"
#include "ui/services.h"
#include "ui/win32/binding.h"
#include "ui/win32/window_binding.h"

namespace ui::win32 {
namespace {

// ensureInstalled registers this as the native creator. The number it gives back is the binding's
// own handle, or 0 when createBinding yields no binding.
Handle createNative(Control& model, unsigned traits) {
    Binding* b = createBinding(model, traits);
    return b ? b->handle() : 0;
}

} // namespace

std::wstring wide(const std::string& text) {
    return base::utf8ToWide(text);
}

std::string utf8(const wchar_t* text, int length) {
    if (!text)
        return {};
    // A negative length means the text ends at its null character; otherwise exactly that many
    // UTF-16 units are read and no terminator is needed.
    return base::wideToUtf8(length < 0 ? std::wstring_view(text)
                                       : std::wstring_view(text, static_cast<size_t>(length)));
}

std::string utf8(const std::wstring& text) {
    // The length is passed explicitly, so null characters inside the string do not cut it short.
    return utf8(text.data(), static_cast<int>(text.size()));
}

std::string fromAnsi(const char* text) {
    // LPSTR_TEXTCALLBACKA is a marker that common controls put in place of a text pointer. It is
    // not an address and must be caught before anything reads through it.
    if (!text || text == reinterpret_cast<const char*>(LPSTR_TEXTCALLBACKA))
        return {};
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // With -1 as the input length the count includes the terminator: 0 is a failure and 1 an empty
    // text.
    if (n <= 1)
        return {};
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, w.data(), n);
    // Drops the terminator that the API wrote: "abc" gives n = 4 and a string of 3.
    w.resize(static_cast<size_t>(n - 1));
    return utf8(w);
}

void logFailure(const char* what) {
    // Read before anything else, since the printing below may itself change the thread's last
    // error.
    const DWORD error = GetLastError();
    std::fprintf(stderr, "ui/win32: %s failed (error %lu)\n", what, static_cast<unsigned long>(error));
}

HINSTANCE moduleInstance() {
    static HINSTANCE instance = [] {
        HMODULE module = nullptr;
        // The address of this very function picks out the module that contains this code, be it a
        // DLL or the program. The reference count is left alone, so nobody has to free the handle.
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<LPCWSTR>(&moduleInstance), &module))
            logFailure("GetModuleHandleExW");
        return module;
    }();
    return instance;
}

int systemDpi() {
    static int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int d = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen)
            ReleaseDC(nullptr, screen);
        // The result is never 0, which matters because toDesign and fontAt divide by it. It is
        // read once and kept for the life of the module.
        return d > 0 ? d : kDesignDpi;
    }();
    return dpi;
}

// A window's own DPI where the thread is aware of each monitor's (Windows 10
// and later); elsewhere the system's, at which the fonts are made. Found by
// name: Windows 7 has neither function.
int windowDpiFromSystem(HWND hwnd) {
    using ThreadContext = HANDLE(WINAPI*)();
    using Awareness = int(WINAPI*)(HANDLE);
    using ForWindow = UINT(WINAPI*)(HWND);
    static const struct Functions {
        ThreadContext threadContext;
        Awareness awareness;
        ForWindow forWindow;
    } f = [] {
        HMODULE user = GetModuleHandleW(L"user32.dll");
        // Through the generic function type, which any other casts from.
        auto find = [user](const char* name) {
            return user ? reinterpret_cast<void (*)()>(GetProcAddress(user, name)) : nullptr;
        };
        return Functions{reinterpret_cast<ThreadContext>(find("GetThreadDpiAwarenessContext")),
                         reinterpret_cast<Awareness>(find("GetAwarenessFromDpiAwarenessContext")),
                         reinterpret_cast<ForWindow>(find("GetDpiForWindow"))};
    }();
    constexpr int kPerMonitorAware = 2;
    // All three functions are needed before any is called. A thread with another awareness gets
    // the system DPI, as does a window for which GetDpiForWindow returns 0.
    if (hwnd && f.threadContext && f.awareness && f.forWindow && f.awareness(f.threadContext()) == kPerMonitorAware)
        if (const UINT d = f.forWindow(hwnd); d > 0)
            return static_cast<int>(d);
    return systemDpi();
}

int dpiOf(HWND hwnd) {
    // GA_ROOT climbs through parents but not owners, so a control ends at its top-level window,
    // and an owned dialog is its own root.
    HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    // The DPI stored in the binding wins over a fresh query, so controls agree with the window
    // even while changeDpi is at work. A top-level window still being created has no WindowBinding
    // yet and takes the system query below.
    if (auto* window = dynamic_cast<WindowBinding*>(bindingFor(root)))
        return window->windowDpi();
    return windowDpiFromSystem(root);
}

// Width and height are scaled by themselves, so a size does not depend on the position. At 144
// DPI, left 1 and width 1 become 2 and 2, a right edge of 4, while the edge 2 scaled alone would
// be 3.
Rect toNative(const Rect& r, int dpi) {
    return {toNative(r.left, dpi), toNative(r.top, dpi), toNative(r.width, dpi), toNative(r.height, dpi)};
}

Rect toDesign(const Rect& r, int dpi) {
    return {toDesign(r.left, dpi), toDesign(r.top, dpi), toDesign(r.width, dpi), toDesign(r.height, dpi)};
}

namespace {

// The message font of the system, at its DPI.
LOGFONTW messageFont() {
    NONCLIENTMETRICSW metrics{};
    // The API checks this size and fails when it is not set.
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfMessageFont;
    LOGFONTW face{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    return face;
}

// Fonts are made on first use and shared by every caller with the same DPI and weight. The cache
// owns the handles, so callers must not delete them.
HFONT fontAt(int dpi, bool bold) {
    static auto* fonts = new std::unordered_map<int, HFONT>;
    // Packs both properties into one number: 96 DPI gives 192 for regular and 193 for bold, so no
    // two combinations collide.
    const int key = dpi * 2 + (bold ? 1 : 0);
    if (auto it = fonts->find(key); it != fonts->end())
        return it->second;
    LOGFONTW face = messageFont();
    // The message font's height is for the system DPI. A height of -12 at 96 becomes -18 at 144;
    // MulDiv keeps the sign, which tells character height from cell height.
    if (dpi != systemDpi())
        face.lfHeight = MulDiv(face.lfHeight, dpi, systemDpi());
    if (bold)
        face.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&face);
    // The stock font is cached under the same key, so a failed creation is not tried again.
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return fonts->emplace(key, font).first->second;
}

} // namespace

HFONT defaultFont() {
    return fontAt(systemDpi(), false);
}

HFONT defaultFont(int dpi) {
    return fontAt(dpi, false);
}

HFONT boldFont(int dpi) {
    return fontAt(dpi, true);
}

namespace {

// Created once and kept. A failure is kept too, as INVALID_HANDLE_VALUE, so it is logged once and
// later scopes simply go without a context.
HANDLE activationContext() {
    static HANDLE context = [] {
        ACTCTXW act{};
        act.cbSize = sizeof act;
        // These flags make the API look at hModule and lpResourceName; without them the fields are
        // ignored.
        act.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        act.hModule = moduleInstance();
        act.lpResourceName = MAKEINTRESOURCEW(2);
        HANDLE h = CreateActCtxW(&act);
        if (h == INVALID_HANDLE_VALUE)
            logFailure("CreateActCtxW");
        return h;
    }();
    return context;
}

} // namespace

// Activation belongs to the thread and is stacked, so a scope must end on the thread that began
// it, innermost first. That is why it is used as a local variable.
ActivationScope::ActivationScope() {
    HANDLE context = activationContext();
    if (context != INVALID_HANDLE_VALUE)
        m_active = ActivateActCtx(context, &m_cookie) != FALSE;
}

ActivationScope::~ActivationScope() {
    if (m_active)
        DeactivateActCtx(0, m_cookie);
}

HWND createWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style, HWND parent, int id) {
    // Has to be active during CreateWindowExW, which resolves common control class names through
    // the current context.
    ActivationScope context;
    // For a child window this argument carries the control's id; for a top-level one it would be a
    // menu handle, so the id is dropped.
    HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    HWND hwnd =
        CreateWindowExW(exStyle, className, text.c_str(), style, 0, 0, 0, 0, parent, menu, moduleInstance(), nullptr);
    if (!hwnd) {
        logFailure("CreateWindowExW");
        return nullptr;
    }
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont(dpiOf(hwnd))), FALSE);
    return hwnd;
}

void destroyWindow(HWND hwnd) {
    // A child goes together with its parent, so the handle may already be dead by now; that case
    // and null are passed over without a log entry.
    if (hwnd && IsWindow(hwnd) && !DestroyWindow(hwnd))
        logFailure("DestroyWindow");
}

void placeWindow(HWND hwnd, const Rect& r) {
    if (!SetWindowPos(hwnd, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE))
        logFailure("SetWindowPos");
}

// The first call for a base name decides cursor, background and style; later calls get the stored
// name and their other arguments are ignored. The pointer returned stays valid because map entries
// do not move when the table grows.
const wchar_t* registerClass(const wchar_t* baseName, HCURSOR cursor, HBRUSH background, UINT style) {
    // Names are kept for the module's life; one entry per class.
    static auto* names = new std::unordered_map<std::wstring, std::wstring>;
    auto it = names->find(baseName);
    if (it != names->end())
        return it->second.c_str();
    wchar_t name[96];
    // The module's address in the name keeps the classes of several loaded copies of this library
    // apart.
    swprintf(name, 96, L"%ls.%p", baseName, static_cast<void*>(moduleInstance()));
    WNDCLASSEXW wc{};
    wc.style = style;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    registerWindowClass(wc);
    return names->emplace(baseName, name).first->second.c_str();
}

bool registerWindowClass(WNDCLASSEXW c) {
    c.cbSize = sizeof c;
    c.hInstance = moduleInstance();
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(c.hInstance, c.lpszClassName, &existing)) {
        if (existing.lpfnWndProc == c.lpfnWndProc)
            return true;
        // This fails while a window of the old class still exists; the registration below then
        // fails as well and is logged.
        UnregisterClassW(c.lpszClassName, c.hInstance);
    }
    if (RegisterClassExW(&c))
        return true;
    logFailure("RegisterClassExW");
    return false;
}

void ensureInstalled() {
    static bool installed = false;
    if (installed)
        return;
    // Set before the work, so a nested call returns at once and a step that fails is not repeated.
    installed = true;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    {
        ActivationScope context;
        if (!InitCommonControlsEx(&icc))
            logFailure("InitCommonControlsEx");
    }
    setNativeCreator(createNative);
    setScreenAreaSource([] {
        RECT area{};
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
            return Rect{};
        // In design pixels, as the windows placed in it are.
        return toDesign(Rect{area.left, area.top, area.right - area.left, area.bottom - area.top}, systemDpi());
    });
    // A runner that is already there leaves the message boxes alone too, even when none are
    // installed.
    if (!modalRunnerInstalled()) {
        if (!messageBoxesInstalled())
            setMessageBoxes(&win32MessageBoxes());
        setModalRunner(&win32ModalRunner());
    }
}

HWND bind(Window& window) {
    forEachBinding(window, [](Binding& b) { b.complete(); });
    Binding* b = bindingFor(window);
    return b ? b->hwnd() : nullptr;
}

HWND hwndFor(const Control& control) {
    Binding* b = bindingFor(control);
    return b ? b->hwnd() : nullptr;
}

bool screenshot(Window& window, const std::string& path) {
    HWND hwnd = bind(window);
    // A null handle must stop here, because the other overload takes it to mean the whole screen.
    return hwnd && screenshot(hwnd, path);
}

bool screenshot(HWND hwnd, const std::string& path) {
    const RECT screenRect{0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT r = screenRect;
    if (hwnd) {
        if (!GetWindowRect(hwnd, &r))
            return false;
        // Paints frame, client and children before the call returns, so the capture does not pick
        // up stale content.
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    // What the screen shows of a visible window (a maximised one's frame lies
    // partly off the screen, which has no pixels there); no window: the screen.
    const bool fromScreen = !hwnd || IsWindowVisible(hwnd);
    // A frame from -8 to 1928 on a screen 1920 wide is cut to 0 to 1920. With no overlap the
    // rectangle becomes empty and no picture is made.
    if (fromScreen)
        IntersectRect(&r, &r, &screenRect);
    Picture picture;
    picture.width = r.right - r.left;
    picture.height = r.bottom - r.top;
    if (picture.empty())
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = topDownBitmap(screen, picture.width, picture.height, &bits);
    bool ok = false;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // The screen's pixels, so that pop-ups and owned dialogs show as they
        // are; a hidden window draws itself.
        if (fromScreen)
            ok = BitBlt(memory, 0, 0, picture.width, picture.height, screen, r.left, r.top, SRCCOPY | CAPTUREBLT) !=
                 FALSE;
        else
            ok = PrintWindow(hwnd, memory, 0) != FALSE;
        // GDI may batch its drawing; it has to be finished before the bitmap's memory is read
        // directly.
        GdiFlush();
        const auto* px = static_cast<const uint32_t*>(bits);
        picture.pixels.assign(px, px + static_cast<size_t>(picture.width) * picture.height);
        // GDI does not keep the top byte meaningful, so every pixel is made opaque: 0x00336699
        // becomes 0xFF336699.
        for (uint32_t& p : picture.pixels)
            p |= 0xFF000000u;
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!ok)
        return false;
    std::string png = encodePng(picture);
    if (png.empty())
        return false;
    // The path goes through UTF-16, so names outside the ANSI code page work.
    std::ofstream out(std::filesystem::path(wide(path)), std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace ui::win32
