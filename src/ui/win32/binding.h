#pragma once
// One binding per model: it owns the model's native window, mirrors the model
// onto it (the model's observer) and turns what happens on the window (the
// user, or another library writing into it with messages) into the model's
// state and events. Internal to ui/win32.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/win32/win32_ui.h"

namespace ui::win32 {

class Binding {
public:
    Binding(Control& model, HWND hwnd);
    virtual ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    Control& model() const { return m_model; }
    HWND hwnd() const { return m_hwnd; }
    // The handle the registry keys the model by.
    virtual Handle handle() const { return reinterpret_cast<Handle>(m_hwnd); }

    // Brings the window up to the model's base state (creation time: the
    // derived parts of the model are not built yet).
    void applyBase();
    // Everything the derived model holds, once it is whole; runs once.
    void complete();
    void onChange(Change change);

    // A message this window receives, before its own procedure; true when
    // handled, with the result.
    virtual bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // Notifications this control sends its parent, forwarded to it.
    virtual bool command(WORD /*code*/, WORD /*id*/) { return false; }
    virtual bool notify(NMHDR* /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool drawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
    // WM_CTLCOLOR*: the brush behind this control, nullptr for the default.
    virtual HBRUSH controlColors(HDC dc);

    // The window's DPI, and the design's 96-DPI pixels converted to it and back.
    int dpi() const { return dpiOf(m_hwnd); }
    int toNative(int v) const { return win32::toNative(v, dpi()); }
    int toDesign(int v) const { return win32::toDesign(v, dpi()); }
    // The control's font at its window's DPI.
    virtual void applyFont();
    // Font, place and content again at a DPI the window changed to.
    virtual void applyDpi();

    // Calls the window's own procedure (under the subclass).
    LRESULT callDefault(UINT msg, WPARAM wp, LPARAM lp);

    // Whether a change of this kind is the model following the window, which
    // must not go back onto it.
    bool quiet(Change change) const { return (m_quiet & (1u << static_cast<unsigned>(change))) != 0; }

protected:
    virtual void applyGeometry();
    virtual void applyVisibility();
    virtual void applyEnabled();
    virtual void applyText();
    virtual void applyColors();
    virtual void applyContent() {}
    virtual void applySelection() {}
    virtual void applyPopup() {}
    virtual void applyFocus();
    virtual void completed() {}
    bool isComplete() const { return m_completed; }

    // The model's rectangle from where the window now is in its parent.
    virtual void takeGeometryFromWindow();
    // Where the window now is in its parent, in its own pixels.
    Rect nativeRect() const;
    // The window's text, in UTF-8.
    std::string windowText() const;

public:
    // The model's background colour as a brush, or nullptr.
    HBRUSH backgroundBrush();

protected:
    // WM_ERASEBKGND with the model's background colour; false (Windows
    // erases) where it has none.
    bool eraseBackground(WPARAM wp, LRESULT& result);

protected:
    // While a scope lives, changes of one kind on the model are not applied
    // back: the model is being brought in line with the window.
    struct Quiet {
        Quiet(Binding& b, Change change) : binding(b), bit(1u << static_cast<unsigned>(change)), was(b.m_quiet) {
            b.m_quiet |= bit;
        }
        ~Quiet() { binding.m_quiet = was; }
        Binding& binding;
        unsigned bit;
        unsigned was;
    };
    // True while the binding writes to the window, so that the notifications
    // this causes are not taken for the user's actions.
    bool m_updating = false;
    struct Updating {
        explicit Updating(Binding& b) : binding(b), was(b.m_updating) { b.m_updating = true; }
        ~Updating() { binding.m_updating = was; }
        Binding& binding;
        bool was;
    };

    Control& m_model;
    HWND m_hwnd;

private:
    friend LRESULT CALLBACK controlProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    unsigned m_quiet = 0;
    bool m_completed = false;
    HBRUSH m_brush = nullptr;
    COLORREF m_brushColor = 0;
};

// The binding of a model or of a window of this library, or nullptr.
Binding* bindingFor(const Control& model);
Binding* bindingFor(HWND hwnd);
// Each binding of the model and of its descendants, parents first (the
// children as they are when each is reached: f may remove some).
void forEachBinding(Control& model, const std::function<void(Binding&)>& f);
// The HWND a control's children are created in, or nullptr.
HWND containerFor(Control* parent);

// Creates the binding (and window) for a model under construction; nullptr
// when the kind is not bound here.
Binding* createBinding(Control& model, unsigned traits);
Binding* createBasicBinding(Control& model, HWND parent, unsigned traits);
Binding* createViewBinding(Control& model, HWND parent, unsigned traits);
Binding* createWindowBinding(Control& model);
Binding* createRichTextBinding(Control& model, HWND parent);

// The font every control starts with, at the system's DPI or at another;
// its bold face. Kept for the module's life.
HFONT defaultFont();
HFONT defaultFont(int dpi);
HFONT boldFont(int dpi);

// The DPI the system gives a top-level window now.
int windowDpiFromSystem(HWND hwnd);
// The design's rectangles in the window's pixels, and back.
Rect toNative(const Rect& r, int dpi);
Rect toDesign(const Rect& r, int dpi);

// Each Win32 call that can fail, wrapped once: the failure is logged with
// the system's error and the caller gets a plain value.
HWND createWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style, HWND parent,
                  int id = 0);
void destroyWindow(HWND hwnd);
void placeWindow(HWND hwnd, const Rect& r);
void logFailure(const char* what);
// A class of our own, registered for this module once under a name no other
// module's copy of this code uses; returns the name to create with.
const wchar_t* registerClass(const wchar_t* baseName, HCURSOR cursor, HBRUSH background, UINT style = 0);

// The common-controls-6 context of this module's manifest, active while the
// scope lives (the host program may have none).
class ActivationScope {
public:
    ActivationScope();
    ~ActivationScope();
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

private:
    ULONG_PTR m_cookie = 0;
    bool m_active = false;
};

// A row's or item's texts in the ANSI code page (A-form messages).
std::string fromAnsi(const char* text);

// Pictures decoded by WIC, premultiplied 32-bit BGRA, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
};
Picture decodePicture(const std::string& bytes);
// Cell n of an image group (square cells of the picture's height), or empty.
Picture groupCell(const Picture& group, int n);
// The picture resampled to that size (a larger one for a higher DPI).
Picture scaledPicture(const Picture& picture, int width, int height);
// An image group whose cells are resampled to that size.
Picture scaledGroup(const Picture& group, int cellSize);
// A DIB section of the picture; nullptr for an empty one. The caller owns it.
HBITMAP bitmapOf(const Picture& picture);
// A 32-bit DIB section of that size, top row first, its pixels at *bits.
HBITMAP topDownBitmap(HDC dc, int width, int height, void** bits);
// A monochrome mask of the picture: set where it is fully transparent.
HBITMAP maskOf(const Picture& picture);
// Draws the picture into the rectangle with its alpha.
void drawPicture(HDC dc, const Picture& picture, const RECT& into);
// PNG bytes of a picture, or empty bytes.
std::string encodePng(const Picture& picture);

} // namespace ui::win32
