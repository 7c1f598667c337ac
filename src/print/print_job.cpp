/*
 * Runs a print job from the settings dialog to the preview. OpenPrintSettings shows the dialog,
 * whose onBuild calls BuildReport; that fills the grid in a host window, sets up the page and
 * opens the preview. The host's timer then watches for the preview to go away. Dialog and host are
 * single globals; discarding one closes it and parks it in g_closed, and releasePrintWindows
 * destroys it later.
 */
#include "print/print_job.h"

#include <vector>

#include "print/preview_service.h"
#include "print/print_settings_dialog.h"
#include "print/report_engine.h"
#include "print/template_path.h"
#include "session/module_state.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace print {
namespace {

std::unique_ptr<PrintSettingsDialog> g_dialog;
std::unique_ptr<PrintHostWindow> g_host;
// Closed windows wait here because they may be discarded from their own handlers, such as the
// host's timer or the dialog's onBuild; destroying them there would pull the object from under
// running code.
std::vector<std::unique_ptr<ui::Window>> g_closed;

void discardDialog() {
    if (!g_dialog)
        return;
    g_dialog->close();
    g_closed.push_back(std::move(g_dialog));
}

void discardHost() {
    if (!g_host)
        return;
    // Stops the timer first, so a parked host gets no more ticks.
    g_host->时钟1.setInterval(0);
    g_host->close();
    g_closed.push_back(std::move(g_host));
}

void showAgain(PrintSettingsDialog& dialog, int tab) {
    dialog.setVisible(true);
    if (tab >= 0) {
        dialog.选择夹1.setCurrentIndex(tab);
        dialog.showTab(tab);
    }
}

void cleanUpTick(session::ModuleState& state) {
    // The window is looked up after this test, so once the preview is gone one tick stores 0 and
    // the next discards the host.
    if (state.previewWindow == 0) {
        discardHost();
        return;
    }
    FindPreviewWindow(state);
}

} // namespace

PrintHostWindow::PrintHostWindow(session::ModuleState& state)
    : ui::Window("PrintHostWindow", "工作日志"), 标签1("标签1", this, "正在生成预览，请稍等... ..."),
      时钟1("时钟1", this), 脚本组件1(makeEvaluator()) {
    move(0, 0, 260, 24);
    标签1.move(0, 0, 260, 24);
    标签1.setAlignment(ui::Alignment::Center);
    时钟1.onTimer = [&state] { cleanUpTick(state); };
}

PrintSettingsDialog& OpenPrintSettings(session::ModuleState& state, ui::Window* window, ui::ReportList* list,
                                       const std::string& title, const std::string& header, const std::string& footer,
                                       const std::string& remark) {
    // Destroys windows parked earlier; a dialog still open is only parked by the next call and
    // lives until a later release.
    releasePrintWindows();
    discardDialog();
    state.printSourceList = list;
    g_dialog = std::make_unique<PrintSettingsDialog>(state, list, window);
    g_dialog->onBuild = [](PrintSettingsDialog& dialog, const ReportSettings& settings) {
        BuildReport(dialog, settings);
    };
    PrintSettingsDialog& dialog = *g_dialog;
    ui::modalRunner().showModeless(dialog);
    dialog.标题.setText(title);
    dialog.页眉.setText(header);
    dialog.页脚.setText(footer);
    dialog.备注.setText(remark);
    return dialog;
}

void BuildReport(PrintSettingsDialog& dialog, const ReportSettings& settings) {
    dialog.setVisible(false);
    ui::ReportList* list = settings.list;
    if (!list || list->viewType() != ui::ReportList::ViewType::Report) {
        ui::messageBoxes().show("非报表型列表框，不能预览", "提示", ui::Icon::Information, ui::Buttons::Ok);
        // Hidden for good it would strand the user's entries.
        showAgain(dialog, -1);
        return;
    }
    if (!g_host)
        g_host = std::make_unique<PrintHostWindow>(dialog.state());
    PrintHostWindow& host = *g_host;
    host.setVisible(true);
    ui::modalRunner().showModeless(host);
    previewService().flush();

    // Stays empty for lists of up to kProgressRows rows. With custom columns the total is doubled:
    // 3000 rows would count as 6000 steps.
    Progress progress;
    if (list->rowCount() > kProgressRows)
        progress = previewService().progress(list->rowCount() * (settings.customColumns.empty() ? 1 : 2));
    ReportGrid& grid = host.表格1;
    const FillResult filled = fillReport(grid, *list, settings, *host.脚本组件1, templatePath(), progress);
    // Lets go of the progress report before any message or dialog below appears.
    progress = nullptr;
    if (filled == FillResult::NoTemplate) {
        discardDialog();
        discardHost();
        return;
    }
    if (filled == FillResult::Cancelled) {
        discardHost();
        showAgain(dialog, -1);
        return;
    }
    const bool ready = setUpPage(grid, settings, [&host] {
        host.setVisible(false);
        return ui::messageBoxes().show(kScaleQuestion, "询问", ui::Icon::Question, ui::Buttons::OkCancel) ==
               ui::Answer::Ok;
    });
    // The host stays, hidden, and the next build reuses it; the dialog returns on its first tab.
    if (!ready) {
        showAgain(dialog, 0);
        return;
    }
    // Only parks the dialog, so the reference is still valid for dialog.state() below.
    discardDialog();
    host.setVisible(false);
    // The preview gets its own copy of the grid, which outlives the host's.
    previewService().open(std::make_shared<ReportGrid>(grid), settings.title);
    FindPreviewWindow(dialog.state());
    // Started only after the first lookup, so the ticks begin with a current previewWindow.
    host.时钟1.setInterval(200);
}

void FindPreviewWindow(session::ModuleState& state) {
    state.previewWindow = previewService().findWindow(kPreviewCaption);
}

PrintSettingsDialog* printSettingsDialog() {
    return g_dialog.get();
}

PrintHostWindow* printHostWindow() {
    return g_host.get();
}

void releasePrintWindows(bool all) {
    // Without all, an open dialog and the host are left alone; only a dialog already closed is
    // collected.
    if (g_dialog && g_dialog->isClosed())
        discardDialog();
    if (all) {
        discardDialog();
        discardHost();
    }
    // Moved out first: destroying a window may run handlers that discard more.
    auto closed = std::move(g_closed);
    closed.clear();
}

} // namespace print
