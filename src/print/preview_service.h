#pragma once
// The print preview and the top-level windows it is found among, behind an
// interface so that tests see what would open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "print/report_grid.h"

namespace print {

inline const std::string kPreviewCaption = "打印预览";
// What the progress box of a long build says.
inline const std::string kBuildingReport = "正在生成报表……";

// The file name offered when a report is saved: its title, or 报表.
inline std::string reportFileName(const std::string& title) {
    return title.empty() ? std::string("报表") : title;
}

class PreviewService {
public:
    virtual ~PreviewService() = default;
    // Opens the preview of a finished report, modeless; the preview keeps the grid.
    virtual void open(std::shared_ptr<const ReportGrid> grid, const std::string& title) = 0;
    // The first top-level window captioned exactly `caption`, or 0.
    virtual intptr_t findWindow(const std::string& caption) = 0;
    // The caption of the window in front.
    virtual std::string frontWindowCaption() = 0;
    // Lets the user interface show what changed (a wait text) before long work.
    virtual void flush() {}
    // A progress report with a cancel button for long builds: called with
    // (done, total), false once cancelled. Empty when none can be shown.
    virtual std::function<bool(int, int)> progress(int total) = 0;
};

// The platform's preview unless a test installed another.
PreviewService& previewService();
void setPreviewService(PreviewService* service);

// Made by the platform's folder: its own preview.
PreviewService& platformPreviewService();

} // namespace print
