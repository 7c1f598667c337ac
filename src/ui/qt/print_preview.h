#pragma once
// The print preview, the printer and the progress box of the UI runtime, for
// whatever paints pages onto a printer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace ui::qt {

// An extra button on the preview's tool bar that saves what is previewed:
// the user picks a file, `save` writes it and returns an error text or "".
struct PreviewSaveAction {
    std::string label;
    std::string fileFilter; // "PDF 文件 (*.pdf)"
    std::string suffix;     // "pdf"
    std::string fileName;   // offered without the suffix: the report's title
    std::function<std::string(const std::string& path)> save;
};

// Opens a modeless print preview captioned `caption`. `prepare` sets the
// printer's paper and layout, `paint` paints every page onto it (for the
// preview and for printing). The preview deletes itself when closed.
void openPrintPreview(const std::string& caption, std::function<void(QPrinter&)> prepare,
                      std::function<void(QPrinter&)> paint, std::vector<PreviewSaveAction> actions);

// The save dialog of everything printed: it starts in the folder last saved
// to (at first the user's documents) with `name` + "." + `suffix` offered;
// returns the path chosen, with the suffix, or "" when cancelled.
std::string chooseSaveFile(QWidget* parent, const std::string& caption, const std::string& name,
                           const std::string& suffix, const std::string& filter);

// The family to print `family` with: itself when installed, else the first
// installed CJK face whose PDF text is searched and copied as written.
std::string printableFamily(const std::string& family);

// The first visible top-level window captioned exactly `caption`, or 0.
intptr_t findTopLevelWindow(const std::string& caption);
// The caption of the window in front (the active one), or "".
std::string frontWindowCaption();

// A progress box with a cancel button, shown once work runs long.
class ProgressBox {
public:
    ProgressBox(const std::string& text, int total);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;
    // False once the user has cancelled.
    bool update(int done);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace ui::qt
