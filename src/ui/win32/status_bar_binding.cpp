// The status bar's binding.
#include <algorithm>
#include <vector>

#include "ui/controls.h"
#include "ui/win32/view_bindings.h"

namespace ui::win32 {
namespace {

class StatusBarBinding : public Binding {
public:
    StatusBarBinding(Control& m, HWND parent)
        : Binding(m, createWindow(0, STATUSCLASSNAMEW, L"",
                                  kChild | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | SBARS_TOOLTIPS, parent)) {
    }
    StatusBar& status() const { return static_cast<StatusBar&>(m_model); }
    void applyText() override {}
    void applyContent() override {
        const auto& panels = status().panels();
        std::vector<int> edges;
        int x = 0;
        for (const auto& p : panels) {
            x += std::max(0, p.width);
            edges.push_back(toNative(x));
        }
        if (edges.empty())
            edges.push_back(-1);
        SendMessageW(m_hwnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
        for (size_t i = 0; i < panels.size(); ++i) {
            const std::wstring text = wide(panels[i].text);
            SendMessageW(m_hwnd, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(text.c_str()));
            // The whole text where the panel is too narrow.
            SendMessageW(m_hwnd, SB_SETTIPTEXTW, i, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    bool notify(NMHDR* header, LRESULT&) override {
        if (header->code != NM_CLICK)
            return false;
        status().clickPanel(static_cast<int>(reinterpret_cast<NMMOUSE*>(header)->dwItemSpec));
        return true;
    }
};

} // namespace

Binding* createStatusBarBinding(Control& model, HWND parent) {
    return new StatusBarBinding(model, parent);
}

} // namespace ui::win32
