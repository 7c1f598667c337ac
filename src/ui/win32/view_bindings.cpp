// The factory of the composite kinds, whose bindings have a file each.
#include "ui/win32/view_bindings.h"

namespace ui::win32 {

Binding* createViewBinding(Control& model, HWND parent, unsigned) {
    switch (model.kind()) {
    case Kind::TreeView:
        return createTreeBinding(model, parent);
    case Kind::ReportList:
        return createReportBinding(model, parent);
    case Kind::ToolBar:
        return createToolBarBinding(model, parent);
    case Kind::StatusBar:
        return createStatusBarBinding(model, parent);
    case Kind::Splitter:
        return createSplitterBinding(model, parent);
    case Kind::DocumentView:
        return createDocumentBinding(model, parent);
    default:
        return nullptr;
    }
}

} // namespace ui::win32
