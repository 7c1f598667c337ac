#pragma once
// The hand-over from a window to printing: the settings dialog opened on a
// list, the report built on the hidden host window, its preview, and the
// clean-up once the preview has closed.
#include <memory>
#include <string>

#include "print/evaluator.h"
#include "print/report_grid.h"
#include "print/report_settings.h"
#include "ui/controls.h"
#include "ui/window.h"

namespace ui {
class ReportList;
}
namespace session {
struct ModuleState;
}

namespace print {

class PrintSettingsDialog;

// Reports of more rows than this show a progress box with a cancel button.
inline constexpr int kProgressRows = 3000;

// The small window that tells the user to wait while a report builds, and
// holds the grid, the evaluator and the clean-up timer.
class PrintHostWindow : public ui::Window {
public:
    // `state` is the module's record, where the preview's window is noted.
    explicit PrintHostWindow(session::ModuleState& state);
    ui::Label 标签1;
    ui::Timer 时钟1;
    std::unique_ptr<ExpressionEvaluator> 脚本组件1;
    ReportGrid 表格1;
};

// Opens the settings dialog for `list` (recorded in `state` as the list to
// print) and puts the four texts into its title, header, footer and remark boxes.
PrintSettingsDialog& OpenPrintSettings(session::ModuleState& state, ui::Window* window, ui::ReportList* list,
                                       const std::string& title, const std::string& header, const std::string& footer,
                                       const std::string& remark);

// Builds the report of the settings' list and opens its preview.
void BuildReport(PrintSettingsDialog& dialog, const ReportSettings& settings);

// Sets the state's previewWindow to the window captioned "打印预览", or 0.
void FindPreviewWindow(session::ModuleState& state);

// The dialog and host window now open (nullptr when none).
PrintSettingsDialog* printSettingsDialog();
PrintHostWindow* printHostWindow();

// Frees the print windows closed so far (they may not go while one of
// their own handlers runs); with `all`, every print window.
void releasePrintWindows(bool all = false);

} // namespace print
