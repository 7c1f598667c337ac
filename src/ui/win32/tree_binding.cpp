// The tree's binding. Other libraries write into the tree with window
// messages; what those leave in the control, read back from it, is what the
// model then holds.
#include <windowsx.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/image_group.h"
#include "ui/tree_view.h"
#include "ui/win32/view_bindings.h"

namespace ui::win32 {
namespace {

class TreeBinding : public Binding {
public:
    TreeBinding(Control& m, HWND parent)
        : Binding(
              m, createWindow(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                              kChild | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                              parent)),
          designIndent(m_hwnd ? toDesign(TreeView_GetIndent(m_hwnd)) : 0) {}
    // The system's indent as the tree was made, in design pixels.
    const int designIndent;
    TreeView& tree() const { return static_cast<TreeView&>(m_model); }

    // What the control shows, by the model's index.
    struct Shown {
        HTREEITEM item;
        std::string text;
        int parent;
    };
    std::vector<Shown> shown;
    std::unordered_map<HTREEITEM, int> indexOf;
    uint64_t mirroredRevision = ~uint64_t{0};
    GroupImages images;
    HTREEITEM expanding = nullptr; // the item whose expansion notification runs
    bool editing = false;          // another library's message is being carried out

    int index(HTREEITEM item) const {
        auto it = indexOf.find(item);
        return it == indexOf.end() ? -1 : it->second;
    }
    void applyText() override {}
    void applyDpi() override {
        // The pictures' list is made again, maybe at the old one's address.
        TreeView_SetImageList(m_hwnd, nullptr, TVSIL_NORMAL);
        Binding::applyDpi();
        // The indent at the new DPI; the items are measured anew, with the larger pictures.
        TreeView_SetIndent(m_hwnd, toNative(designIndent));
        applyFont();
    }

    HTREEITEM insert(int i) {
        const auto& it = tree().items()[static_cast<size_t>(i)];
        std::wstring text = wide(it.text);
        TVINSERTSTRUCTW ins{};
        ins.hParent = it.parent >= 0 && it.parent < i ? shown[static_cast<size_t>(it.parent)].item : TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
        ins.item.pszText = text.data();
        ins.item.lParam = static_cast<LPARAM>(it.data);
        ins.item.cChildren = it.expandable ? 1 : 0;
        if (it.image >= 0) {
            ins.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
            ins.item.iImage = ins.item.iSelectedImage = it.image;
        }
        return reinterpret_cast<HTREEITEM>(SendMessageW(m_hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    }
    void decorate(int i) {
        const auto& it = tree().items()[static_cast<size_t>(i)];
        HTREEITEM item = shown[static_cast<size_t>(i)].item;
        TVITEMW now{};
        now.mask = TVIF_CHILDREN | TVIF_STATE | TVIF_HANDLE;
        now.hItem = item;
        now.stateMask = TVIS_EXPANDED;
        SendMessageW(m_hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&now));
        if ((now.cChildren != 0) != it.expandable) {
            TVITEMW set{};
            set.mask = TVIF_CHILDREN | TVIF_HANDLE;
            set.hItem = item;
            set.cChildren = it.expandable ? 1 : 0;
            SendMessageW(m_hwnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set));
        }
        if (((now.state & TVIS_EXPANDED) != 0) != it.expanded && item != expanding)
            TreeView_Expand(m_hwnd, item, it.expanded ? TVE_EXPAND : TVE_COLLAPSE);
    }
    void applyContent() override {
        HIMAGELIST list = images.of(tree().imageGroup(), dpi());
        if (TreeView_GetImageList(m_hwnd, TVSIL_NORMAL) != list)
            TreeView_SetImageList(m_hwnd, list, TVSIL_NORMAL);
        const bool same = tree().contentRevision() == mirroredRevision;
        // Items are appended, cleared, or changed in place (expanded, a text);
        // anything else rebuilds.
        bool prefix = shown.size() <= static_cast<size_t>(tree().count());
        for (size_t i = 0; !same && prefix && i < shown.size(); ++i)
            prefix = shown[i].parent == tree().items()[i].parent;
        if (!prefix) {
            TreeView_DeleteAllItems(m_hwnd);
            shown.clear();
            indexOf.clear();
        }
        mirroredRevision = tree().contentRevision();
        const size_t first = shown.size();
        for (int i = static_cast<int>(first); i < tree().count(); ++i) {
            HTREEITEM item = insert(i);
            shown.push_back(
                {item, tree().items()[static_cast<size_t>(i)].text, tree().items()[static_cast<size_t>(i)].parent});
            indexOf[item] = i;
        }
        if (!same)
            for (size_t i = 0; i < first; ++i)
                if (shown[i].text != tree().items()[i].text) {
                    shown[i].text = tree().items()[i].text;
                    std::wstring text = wide(shown[i].text);
                    TVITEMW set{};
                    set.mask = TVIF_TEXT | TVIF_HANDLE;
                    set.hItem = shown[i].item;
                    set.pszText = text.data();
                    SendMessageW(m_hwnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set));
                }
        for (int i = 0; i < tree().count(); ++i)
            decorate(i);
        applySelection();
    }
    void applySelection() override {
        // Not while the control itself is expanding an item: its selection is still on its way.
        if (expanding)
            return;
        int c = tree().currentItem();
        HTREEITEM want = c >= 0 && c < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(c)].item : nullptr;
        if (TreeView_GetSelection(m_hwnd) != want)
            TreeView_SelectItem(m_hwnd, want);
    }
    void applyColors() override {
        if (m_model.background())
            TreeView_SetBkColor(m_hwnd, *m_model.background());
        if (m_model.foreground())
            TreeView_SetTextColor(m_hwnd, *m_model.foreground());
    }

    std::pair<std::string, int64_t> readItem(HTREEITEM item) const {
        wchar_t buffer[1024];
        TVITEMW it{};
        it.mask = TVIF_TEXT | TVIF_PARAM | TVIF_HANDLE;
        it.hItem = item;
        it.pszText = buffer;
        it.cchTextMax = 1024;
        buffer[0] = 0;
        SendMessageW(m_hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        return {utf8(buffer), static_cast<int64_t>(it.lParam)};
    }
    // The model's current item from the control's, with the event when it moved.
    void takeSelection() {
        int now = index(TreeView_GetSelection(m_hwnd));
        if (now != tree().currentItem())
            tree().setCurrentItem(now);
    }
    void forget(int i) {
        std::vector<bool> gone(shown.size(), false);
        gone[static_cast<size_t>(i)] = true;
        for (size_t k = static_cast<size_t>(i) + 1; k < shown.size(); ++k)
            gone[k] = shown[k].parent >= 0 && gone[static_cast<size_t>(shown[k].parent)];
        std::vector<int> newIndex(shown.size(), -1);
        std::vector<Shown> kept;
        for (size_t k = 0; k < shown.size(); ++k)
            if (!gone[k]) {
                newIndex[k] = static_cast<int>(kept.size());
                kept.push_back(shown[k]);
            }
        for (Shown& s : kept)
            if (s.parent >= 0)
                s.parent = newIndex[static_cast<size_t>(s.parent)];
        shown = std::move(kept);
        indexOf.clear();
        for (size_t k = 0; k < shown.size(); ++k)
            indexOf[shown[k].item] = static_cast<int>(k);
    }

    // The item under the left button as it went down, and the current one
    // then: the click that follows is the model's to judge.
    int pressedItem = -1;
    int currentAtPress = -1;

    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_LBUTTONDOWN) {
            TVHITTESTINFO hit{};
            hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            const HTREEITEM item = TreeView_HitTest(m_hwnd, &hit);
            pressedItem = (item && (hit.flags & TVHT_ONITEM)) ? index(item) : -1;
            currentAtPress = tree().currentItem();
        }
        if (m_updating)
            return Binding::message(msg, wp, lp, result);
        switch (msg) {
        case TVM_INSERTITEMA:
        case TVM_INSERTITEMW: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            auto item = reinterpret_cast<HTREEITEM>(result);
            if (!item)
                return true;
            const int parent = index(TreeView_GetParent(m_hwnd, item));
            auto [text, data] = readItem(item);
            TVITEMW kids{};
            kids.mask = TVIF_CHILDREN | TVIF_HANDLE;
            kids.hItem = item;
            SendMessageW(m_hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&kids));
            {
                Quiet q(*this, Change::Content);
                const int i = tree().addItem(parent, text, data, kids.cChildren != 0);
                shown.push_back({item, text, parent});
                indexOf[item] = i;
                mirroredRevision = tree().contentRevision();
            }
            takeSelection();
            return true;
        }
        case TVM_SETITEMA:
        case TVM_SETITEMW: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            auto* it = reinterpret_cast<const TVITEMW*>(lp);
            const int i = it ? index(it->hItem) : -1;
            if (result && i >= 0) {
                auto [text, data] = readItem(it->hItem);
                Quiet q(*this, Change::Content);
                if (it->mask & TVIF_TEXT) {
                    tree().setItemText(i, text);
                    shown[static_cast<size_t>(i)].text = text;
                }
                if (it->mask & TVIF_PARAM)
                    tree().setItemData(i, data);
                mirroredRevision = tree().contentRevision();
            }
            return true;
        }
        case TVM_DELETEITEM: {
            complete();
            auto item = reinterpret_cast<HTREEITEM>(lp);
            const bool all = item == nullptr || item == TVI_ROOT;
            const int i = all ? -1 : index(item);
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            if (result) {
                Quiet q(*this, Change::Content);
                if (all) {
                    tree().clear();
                    shown.clear();
                    indexOf.clear();
                } else if (i >= 0) {
                    tree().removeItem(i);
                    forget(i);
                }
                mirroredRevision = tree().contentRevision();
            }
            takeSelection();
            return true;
        }
        case TVM_EXPAND: {
            complete();
            result = callDefault(msg, wp, lp);
            const int i = index(reinterpret_cast<HTREEITEM>(lp));
            if (i >= 0) {
                Quiet q(*this, Change::Content);
                tree().setExpanded(i,
                                   (TreeView_GetItemState(m_hwnd, shown[static_cast<size_t>(i)].item, TVIS_EXPANDED) &
                                    TVIS_EXPANDED) != 0);
                mirroredRevision = tree().contentRevision();
            }
            return true;
        }
        default:
            return Binding::message(msg, wp, lp, result);
        }
    }

    bool notify(NMHDR* header, LRESULT& result) override {
        if (m_updating)
            return false;
        switch (header->code) {
        case TVN_SELCHANGEDW:
        case TVN_SELCHANGEDA:
            if (!editing)
                takeSelection();
            return true;
        case NM_CUSTOMDRAW: {
            // The chosen item stays marked while another control has the
            // focus, in the colours the lists use for theirs (Wine's own
            // unfocused mark is the window's face colour, invisible on white).
            auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
                result = CDRF_NOTIFYITEMDRAW;
                return true;
            }
            if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && GetFocus() != m_hwnd &&
                (TreeView_GetItemState(m_hwnd, reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec), TVIS_SELECTED) &
                 TVIS_SELECTED)) {
                draw->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
                draw->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
            }
            result = CDRF_DODEFAULT;
            return true;
        }
        case NM_CLICK: {
            const int clicked = pressedItem;
            pressedItem = -1;
            tree().takeClick(clicked, currentAtPress);
            return false;
        }
        case TVN_ITEMEXPANDINGW:
        case TVN_ITEMEXPANDINGA: {
            auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
            const int i = index(change->itemNew.hItem);
            if (i >= 0 && (change->action & TVE_EXPAND) && !tree().items()[static_cast<size_t>(i)].expanded) {
                // Children the handler adds show at once, under the item.
                expanding = change->itemNew.hItem;
                tree().expand(i);
                expanding = nullptr;
            }
            result = FALSE;
            return true;
        }
        case TVN_ITEMEXPANDEDW:
        case TVN_ITEMEXPANDEDA: {
            auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
            const int i = index(change->itemNew.hItem);
            if (i >= 0 && (change->action & TVE_COLLAPSE) && tree().items()[static_cast<size_t>(i)].expanded) {
                Quiet q(*this, Change::Content);
                tree().setExpanded(i, false);
                mirroredRevision = tree().contentRevision();
            }
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

Binding* createTreeBinding(Control& model, HWND parent) {
    return new TreeBinding(model, parent);
}

} // namespace ui::win32
