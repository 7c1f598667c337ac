#pragma once
// The print preview, the save dialog and the progress box of the Win32
// runtime, for whatever records its pages as enhanced metafiles.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::win32 {

// A button of the preview's tool bar; `run` gets the preview window.
struct PreviewAction {
    std::string label;
    std::function<void(HWND preview)> run;
};

// Opens a modeless preview captioned `caption` over pages recorded as
// enhanced metafiles of `paperWidth` by `paperHeight` (0.01 mm); the
// preview owns the metafiles and deletes them when it closes. Zoom, page
// forward and back, the actions, close. Returns the window, or nullptr.
HWND openPrintPreview(const std::string& caption, std::vector<HENHMETAFILE> pages, int paperWidth, int paperHeight,
                      std::vector<PreviewAction> actions, HWND owner = nullptr);

// What the preview shows, for the tests and the actions.
int previewPage(HWND preview); // 0-based
int previewPageCount(HWND preview);
int previewZoom(HWND preview); // per cent of the paper's real size; 0 fits the page
void showPreviewPage(HWND preview, int page);
void setPreviewZoom(HWND preview, int percent);

// The first top-level window, in z order, captioned exactly `caption`
// (windows without a caption skipped), or 0.
intptr_t findTopLevelWindow(const std::string& caption);
// The caption of the first visible top-level window in z order, or "".
std::string frontWindowCaption();

// The save dialog of everything printed: it starts in the folder last saved
// to (at first the user's documents) with `name` + "." + `suffix` offered;
// returns the path chosen, with the suffix, or "" when cancelled.
std::string chooseSaveFile(HWND owner, const std::string& title, const std::string& name, const std::string& suffix,
                           const std::string& filterName);

// A progress box with a cancel button, shown once work runs long.
class ProgressBox {
public:
    ProgressBox(const std::string& text, int total);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;
    // False once the user has cancelled.
    bool update(int done);
    HWND window() const;
    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

} // namespace ui::win32
