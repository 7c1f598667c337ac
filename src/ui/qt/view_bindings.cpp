// The factory of the composite kinds, whose bindings have a file each.
#include "ui/qt/view_bindings.h"
#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/qt/basic_bindings.h"
#include "ui/report_list.h"
#include "ui/rich_text_edit.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"

namespace ui::qt {

Binding* createViewBinding(Control& model, QWidget* parent) {
    switch (model.kind()) {
    case Kind::TreeView:
        return createTreeBinding(static_cast<TreeView&>(model), parent);
    case Kind::ReportList:
        return createReportBinding(static_cast<ReportList&>(model), parent);
    case Kind::ToolBar:
        return createToolBarBinding(static_cast<ToolBar&>(model), parent);
    case Kind::StatusBar:
        return createStatusBarBinding(static_cast<StatusBar&>(model), parent);
    case Kind::Splitter:
        return createSplitterBinding(static_cast<Splitter&>(model), parent);
    case Kind::DocumentView:
        return createDocumentBinding(static_cast<DocumentView&>(model), parent);
    case Kind::RichTextEdit:
        return createRichTextBinding(static_cast<RichTextEdit&>(model), parent);
    default:
        return nullptr;
    }
}

} // namespace ui::qt
