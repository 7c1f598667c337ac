// Bindings of the lists to choose from: the combo box and the list of check boxes.
#include <string>

#include "ui/controls.h"
#include "ui/win32/basic_bindings.h"

namespace ui::win32 {
namespace {

class ComboBinding : public Binding {
public:
    static constexpr int kDropHeight = 240;
    ComboBinding(Control& m, HWND parent, bool editable)
        : Binding(m, createWindow(0, L"COMBOBOX", L"",
                                  kChild | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                                      (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST),
                                  parent)) {
        SendMessageW(m_hwnd, CB_SETMINVISIBLE, 20, 0);
    }
    ComboBox& combo() const { return static_cast<ComboBox&>(m_model); }
    uint64_t mirroredRevision = ~uint64_t{0};

    int shownCount() const { return static_cast<int>(SendMessageW(m_hwnd, CB_GETCOUNT, 0, 0)); }
    std::string itemText(int i) const {
        LRESULT n = SendMessageW(m_hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (n == CB_ERR)
            return {};
        std::wstring text(static_cast<size_t>(n) + 1, L'\0');
        n = SendMessageW(m_hwnd, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(n > 0 ? n : 0));
        return utf8(text);
    }
    // The window's height is the dropped list's; the model's is the field's.
    void applyGeometry() override {
        const Rect r = win32::toNative(m_model.rect(), dpi());
        if (nativeRect() == r)
            return;
        // The field keeps the height the system gives it for its font: a
        // smaller one cuts the text at the bottom.
        placeWindow(m_hwnd, {r.left, r.top, r.width, r.height + toNative(kDropHeight)});
    }
    void applyContent() override {
        const int shown = shownCount();
        const bool appended = combo().contentRevision() == mirroredRevision && combo().count() >= shown;
        if (!appended) {
            SendMessageW(m_hwnd, CB_RESETCONTENT, 0, 0);
        }
        const int first = appended ? shown : 0;
        if (combo().count() - first > 64)
            SendMessageW(m_hwnd, CB_INITSTORAGE, static_cast<WPARAM>(combo().count() - first), 0);
        for (int i = first; i < combo().count(); ++i)
            SendMessageW(m_hwnd, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(wide(combo().items()[static_cast<size_t>(i)]).c_str()));
        mirroredRevision = combo().contentRevision();
        applySelection();
    }
    void applySelection() override {
        if (static_cast<int>(SendMessageW(m_hwnd, CB_GETCURSEL, 0, 0)) != combo().currentIndex())
            SendMessageW(m_hwnd, CB_SETCURSEL, static_cast<WPARAM>(combo().currentIndex()), 0);
        if (combo().editable() && combo().currentIndex() < 0 && windowText() != m_model.text())
            SetWindowTextW(m_hwnd, wide(m_model.text()).c_str());
    }
    void applyText() override {
        if (isComplete() && combo().editable() && windowText() != m_model.text())
            SetWindowTextW(m_hwnd, wide(m_model.text()).c_str());
    }
    void applyPopup() override { SendMessageW(m_hwnd, CB_SHOWDROPDOWN, TRUE, 0); }
    bool command(WORD code, WORD) override {
        if (m_updating)
            return false;
        if (code == CBN_SELCHANGE) {
            int i = static_cast<int>(SendMessageW(m_hwnd, CB_GETCURSEL, 0, 0));
            combo().choose(i);
            return true;
        }
        if (code == CBN_EDITCHANGE) {
            Quiet q(*this, Change::Text);
            m_model.setText(windowText());
            return true;
        }
        return false;
    }
    // What another library writes into the combo: the model takes the items
    // the combo now holds (texts read back, whatever form they came in).
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (m_updating)
            return Binding::message(msg, wp, lp, result);
        switch (msg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            complete();
            result = callDefault(msg, wp, lp);
            if (result >= 0) {
                Quiet q(*this, Change::Content);
                combo().insertString(static_cast<int>(result), itemText(static_cast<int>(result)));
                mirroredRevision = combo().contentRevision();
            }
            return true;
        }
        case CB_DELETESTRING:
            complete();
            result = callDefault(msg, wp, lp);
            if (result >= 0) {
                Quiet q(*this, Change::Content);
                combo().deleteString(static_cast<int>(wp));
                mirroredRevision = combo().contentRevision();
            }
            return true;
        case CB_RESETCONTENT: {
            complete();
            result = callDefault(msg, wp, lp);
            Quiet q(*this, Change::Content);
            combo().resetContent();
            mirroredRevision = combo().contentRevision();
            return true;
        }
        case CB_SETCURSEL:
        case CB_SELECTSTRING: {
            complete();
            result = callDefault(msg, wp, lp);
            Quiet q(*this, Change::Selection);
            combo().select(static_cast<int>(SendMessageW(m_hwnd, CB_GETCURSEL, 0, 0)));
            return true;
        }
        default:
            return Binding::message(msg, wp, lp, result);
        }
    }
};

// A list of check boxes: a report list without a header, one column.
class CheckedListBinding : public Binding {
public:
    CheckedListBinding(Control& m, HWND parent)
        : Binding(
              m, createWindow(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                              kChild | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                              parent)) {
        ListView_SetExtendedListViewStyle(m_hwnd, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = 100;
        SendMessageW(m_hwnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    }
    CheckedListBox& list() const { return static_cast<CheckedListBox&>(m_model); }
    void applyGeometry() override {
        Binding::applyGeometry();
        RECT client;
        GetClientRect(m_hwnd, &client);
        ListView_SetColumnWidth(m_hwnd, 0, std::max<LONG>(20, client.right));
    }
    void applyContent() override {
        ListView_DeleteAllItems(m_hwnd);
        int i = 0;
        for (const auto& item : list().items()) {
            std::wstring text = wide(item.text);
            LVITEMW it{};
            it.mask = LVIF_TEXT | LVIF_PARAM;
            it.iItem = i++;
            it.pszText = text.data();
            it.lParam = static_cast<LPARAM>(item.data);
            SendMessageW(m_hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
        }
        applySelection();
    }
    void applySelection() override {
        const int n = ListView_GetItemCount(m_hwnd);
        for (int i = 0; i < n && i < list().count(); ++i) {
            if ((ListView_GetCheckState(m_hwnd, i) != 0) != list().isChecked(i))
                ListView_SetCheckState(m_hwnd, i, list().isChecked(i));
            const UINT want = i == list().currentIndex() ? LVIS_SELECTED | LVIS_FOCUSED : 0;
            if (ListView_GetItemState(m_hwnd, i, LVIS_SELECTED | LVIS_FOCUSED) != want)
                ListView_SetItemState(m_hwnd, i, want, LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
    bool notify(NMHDR* header, LRESULT&) override {
        if (header->code != LVN_ITEMCHANGED || m_updating)
            return false;
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        const int i = change->iItem;
        if (i < 0 || i >= list().count() || !(change->uChanged & LVIF_STATE))
            return true;
        const Handle handle = m_model.handle();
        if ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) {
            bool checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
            if (checked != list().isChecked(i))
                list().toggle(i);
        }
        if (Control::find(handle) != &m_model)
            return true;
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && i != list().currentIndex())
            list().choose(i);
        return true;
    }
};

} // namespace

Binding* createComboBinding(Control& model, HWND parent, bool editable) {
    return new ComboBinding(model, parent, editable);
}

Binding* createCheckedListBinding(Control& model, HWND parent) {
    return new CheckedListBinding(model, parent);
}

} // namespace ui::win32
