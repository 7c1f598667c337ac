#pragma once
// The controls of the work-log window that the browsing operations read and
// write, under their design names. The window builds one over its own
// members, so the operations never need the window itself.
#include <functional>

#include "session/module_state.h"
#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/report_list.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace worklog {

struct BrowseView {
    // The module's record, handed down from the opening of the window.
    session::ModuleState& state;
    ui::Window& window; // guarded against closing while an operation runs
    ui::ComboBox& 组合框_类别;
    ui::TreeView& 树型框_分类;
    ui::ReportList& 超级列表框1;
    ui::ReportList& 超级列表框_日志;
    ui::ReportList& 超级列表框_评论;
    ui::DocumentView& 办公组件_日志内容;
    // Places the tree and the person pane for the view now selected.
    std::function<void()> arrangeLeftColumn;
    // A log shown in the content pane (its id; empty: the pane cleared), after its reading was counted.
    std::function<void(const std::string&)> onLogShown;
};

// Tells onLogShown when it goes, whichever way the showing ends.
struct LogShownNotice {
    BrowseView& view;
    std::string id;
    ~LogShownNotice() {
        if (view.onLogShown)
            view.onLogShown(id);
    }
};

// The view selector's entries.
enum View { DateView = 0, TypeView = 1, DepartmentView = 2 };

} // namespace worklog
