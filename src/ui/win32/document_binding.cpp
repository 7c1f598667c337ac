// The document view's binding.
#include <string>

#include "ui/document_view.h"
#include "ui/services.h"
#include "ui/win32/document_print.h"
#include "ui/win32/document_window.h"
#include "ui/win32/view_bindings.h"

namespace ui::win32 {
namespace {

// The document through the renderer of ui/win32/document_window.h.
class DocumentBinding : public Binding {
public:
    DocumentBinding(Control& m, HWND parent) : Binding(m, createDocumentWindow(parent, 0, 0, 0, 0)) {
        if (m_hwnd)
            SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont(dpi())), FALSE);
    }
    DocumentView& doc() const { return static_cast<DocumentView&>(m_model); }
    void applyText() override {}
    void completed() override {
        if (doc().printer)
            return;
        doc().printer = [](DocumentView& d, int flag) {
            HWND hwnd = hwndFor(d);
            std::string reason;
            if (!printDocument(hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr, d.document(), d.printName(), flag == 1,
                               &reason) &&
                !reason.empty())
                messageBoxes().show(reason, "", Icon::Warning, Buttons::Ok);
        };
    }
    void applyGeometry() override {
        Binding::applyGeometry();
        doc().setMinimumHeight(toDesign(documentMinimumHeight(m_hwnd)));
    }
    void applyContent() override {
        setDocumentCaption(m_hwnd, doc().firstPartCaption());
        setDocumentBytes(m_hwnd, doc().document());
        setDocumentHighlights(m_hwnd, doc().highlights());
        doc().setMinimumHeight(toDesign(documentMinimumHeight(m_hwnd)));
    }
    void applyColors() override {
        setDocumentBackground(m_hwnd, m_model.background() ? *m_model.background() : CLR_INVALID);
    }
};

} // namespace

Binding* createDocumentBinding(Control& model, HWND parent) {
    return new DocumentBinding(model, parent);
}

} // namespace ui::win32
