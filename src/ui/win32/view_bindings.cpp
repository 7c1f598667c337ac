// Bindings of the composite kinds: tree, report list, toolbar, status bar,
// splitter and document view. The list and the tree are written into by
// other libraries with window messages; what those messages leave in the
// control, read back from it, is what the model then holds.
#include <windowsx.h>

#include <algorithm>
#include <set>
#include <unordered_map>

#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/image_group.h"
#include "ui/report_list.h"
#include "ui/services.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"
#include "ui/win32/binding.h"
#include "ui/win32/document_window.h"

namespace ui::win32 {
namespace {

// WS_VISIBLE is left out, so a window made with this style stays off the screen until something
// shows it.
constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;

// An image list of an image group's cells, made again only when its bytes change.
class GroupImages {
public:
    // The image list belongs to this object; a tree view or toolbar only borrows the handle and
    // does not destroy it.
    ~GroupImages() { reset(); }
    // The handle returned stays owned here and dies as soon as other bytes are asked for, so a
    // caller passes it to its control at once. Bytes that cannot be decoded are remembered too:
    // asking again with them returns null without another attempt.
    HIMAGELIST of(const std::string& bytes) {
        if (bytes == m_bytes)
            return m_list;
        // reset also empties m_bytes, so the new bytes have to be stored after it.
        reset();
        m_bytes = bytes;
        Picture group = decodePicture(bytes);
        if (group.empty())
            return nullptr;
        // Cells are square with the picture's height as their edge: a group 16 pixels high gives
        // cells of 16 by 16.
        m_size = group.height;
        // The mask as well as the alpha: a cell with no opaque pixel at all
        // counts as having no alpha channel and would be drawn as black.
        m_list = ImageList_Create(m_size, m_size, ILC_COLOR32 | ILC_MASK, imageGroupCellCount(group.width, m_size), 1);
        HBITMAP bitmap = bitmapOf(group);
        HBITMAP mask = maskOf(group);
        // ImageList_Add cuts the strip into cells by the list's width and copies the pixels, which
        // is why both bitmaps can be deleted below. On failure it returns -1 and the list is kept
        // without pictures.
        if (m_list && bitmap && ImageList_Add(m_list, bitmap, mask) < 0)
            logFailure("ImageList_Add");
        if (bitmap)
            DeleteObject(bitmap);
        if (mask)
            DeleteObject(mask);
        return m_list;
    }
    // reset leaves m_size as it was, so the list's presence decides whether the number still means
    // something.
    int size() const { return m_list ? m_size : 0; }

private:
    void reset() {
        if (m_list)
            ImageList_Destroy(m_list);
        m_list = nullptr;
        m_bytes.clear();
    }
    // The whole content is the key for m_list, compared byte for byte; no hash or revision is
    // involved.
    std::string m_bytes;
    HIMAGELIST m_list = nullptr;
    int m_size = 0;
};

// Must stay the inverse of modelAlignment: setColumns compares what it reads back with the model,
// and an alignment that did not survive the round trip would make it rebuild the columns every
// time.
int listAlignment(Alignment a) {
    switch (a) {
    case Alignment::Center:
        return LVCFMT_CENTER;
    case Alignment::Right:
        return LVCFMT_RIGHT;
    case Alignment::Left:
        break;
    }
    return LVCFMT_LEFT;
}

Alignment modelAlignment(int format) {
    // The mask drops the other format bits a column may carry, such as those for pictures. Left is
    // the value 0, so it falls to the default.
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_CENTER:
        return Alignment::Center;
    case LVCFMT_RIGHT:
        return Alignment::Right;
    default:
        return Alignment::Left;
    }
}

// Mirrors a tree in both directions. The apply methods write the model into the control. message
// and notify take over what others, or the person, did to the control. The vector shown is the
// common ground: entry i describes model item i, and both directions keep it, indexOf and
// mirroredRevision in step.
class TreeBinding : public Binding {
public:
    TreeBinding(Control& m, HWND parent)
        : Binding(
              m, createWindow(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                              kChild | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                              parent)) {}
    // The cast relies on createViewBinding, which makes this binding only for a model of kind
    // TreeView.
    TreeView& tree() const { return static_cast<TreeView&>(m_model); }

    // What the control shows, by the model's index.
    struct Shown {
        // Valid until the control deletes the item; after a removal the entry must go as well.
        HTREEITEM item;
        // The text as last exchanged with the control, so a changed text is found without asking
        // the control for it.
        std::string text;
        // An index into shown, not a handle, and negative at the top level. It has to be
        // renumbered when earlier entries go away, which forget does.
        int parent;
    };
    // Same order and same indices as the model's items. A parent stands before its children;
    // insert and forget both depend on that.
    std::vector<Shown> shown;
    // The way back from a handle in a message or notification to the model's index.
    std::unordered_map<HTREEITEM, int> indexOf;
    // The model's revision that the control already shows. It is moved forward after each change
    // taken from the control, so the next applyContent does not treat that change as news. The
    // starting value is the largest possible, so a fresh model counts as not yet mirrored.
    uint64_t mirroredRevision = ~uint64_t{0};
    GroupImages images;
    // While it is set, decorate leaves this item's expansion alone and applySelection does
    // nothing.
    HTREEITEM expanding = nullptr; // the item whose expansion notification runs
    // While it is set, selection notifications are passed over; the message handler calls
    // takeSelection itself once its bookkeeping is done.
    bool editing = false;          // another library's message is being carried out

    // A handle that is not known, null included, gives -1, which takeSelection passes on as no
    // current item.
    int index(HTREEITEM item) const {
        auto it = indexOf.find(item);
        return it == indexOf.end() ? -1 : it->second;
    }
    // A tree has no caption of its own; the item texts travel with applyContent.
    void applyText() override {}

    // Creates the control's item for model item i and returns its handle. The caller has to append
    // it to shown before inserting the next one, because a child finds its parent's handle there.
    HTREEITEM insert(int i) {
        const auto& it = tree().items()[static_cast<size_t>(i)];
        std::wstring text = wide(it.text);
        TVINSERTSTRUCTW ins{};
        // A parent that does not come before the item has no handle yet, so the item goes to the
        // top level: item 3 with parent 5 is put under the root.
        ins.hParent = it.parent >= 0 && it.parent < i ? shown[static_cast<size_t>(it.parent)].item : TVI_ROOT;
        // Appending keeps siblings in the order of the model.
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
        ins.item.pszText = text.data();
        ins.item.lParam = static_cast<LPARAM>(it.data);
        // With 1 the item gets its expand button even before it has children, so they can be added
        // when it is first opened.
        ins.item.cChildren = it.expandable ? 1 : 0;
        if (it.image >= 0) {
            ins.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
            // The selected picture is separate; left unset, a chosen item would switch to picture
            // 0.
            ins.item.iImage = ins.item.iSelectedImage = it.image;
        }
        return reinterpret_cast<HTREEITEM>(SendMessageW(m_hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    }
    // Brings the expand button and the expanded state in line with the model. Both are read first
    // and written only when they differ, so an unchanged item causes no repainting and no
    // expansion notifications.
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
        // An item in the middle of its expansion does not carry the state bit yet, though the
        // model may already call it expanded. Without the exception, the same expansion would be
        // started again from inside itself.
        if (((now.state & TVIS_EXPANDED) != 0) != it.expanded && item != expanding)
            TreeView_Expand(m_hwnd, item, it.expanded ? TVE_EXPAND : TVE_COLLAPSE);
    }
    // Finds the least work that makes the control match: keep the entries already shown, append
    // the missing ones, correct changed texts, then set expansion and selection. Everything is
    // deleted and built anew only when the structure no longer matches.
    void applyContent() override {
        HIMAGELIST list = images.of(tree().imageGroup());
        // When the picture bytes changed, the list the control still holds has just been
        // destroyed, so the new one is set before items are touched.
        if (TreeView_GetImageList(m_hwnd, TVSIL_NORMAL) != list)
            TreeView_SetImageList(m_hwnd, list, TVSIL_NORMAL);
        const bool same = tree().contentRevision() == mirroredRevision;
        // Items are appended, cleared, or changed in place (expanded, a text);
        // anything else rebuilds.
        bool prefix = shown.size() <= static_cast<size_t>(tree().count());
        // Only parents are compared, as a changed text can be corrected in place. Shown parents
        // -1, 0, 0 against model parents -1, 0, 0, 1 keep three items and append one; against -1,
        // 0, 1 they differ at index 2 and lead to a rebuild.
        for (size_t i = 0; !same && prefix && i < shown.size(); ++i)
            prefix = shown[i].parent == tree().items()[i].parent;
        if (!prefix) {
            TreeView_DeleteAllItems(m_hwnd);
            // The deletion made every stored handle invalid, so both lookups are emptied along
            // with the control.
            shown.clear();
            indexOf.clear();
        }
        mirroredRevision = tree().contentRevision();
        // Entries before this index were kept and may hold old texts; those from here on are
        // inserted with their present text.
        const size_t first = shown.size();
        for (int i = static_cast<int>(first); i < tree().count(); ++i) {
            HTREEITEM item = insert(i);
            shown.push_back(
                {item, tree().items()[static_cast<size_t>(i)].text, tree().items()[static_cast<size_t>(i)].parent});
            indexOf[item] = i;
        }
        // An unchanged revision means no text can have changed, so the comparison is skipped.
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
        // A separate pass after the inserts, because an item cannot be expanded before its
        // children exist.
        for (int i = 0; i < tree().count(); ++i)
            decorate(i);
        applySelection();
    }
    void applySelection() override {
        // Not while the control itself is expanding an item: its selection is still on its way.
        if (expanding)
            return;
        int c = tree().currentItem();
        // A current index outside the shown items becomes null, which clears the control's
        // selection.
        HTREEITEM want = c >= 0 && c < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(c)].item : nullptr;
        // Selecting only on a difference avoids needless selection notifications.
        if (TreeView_GetSelection(m_hwnd) != want)
            TreeView_SelectItem(m_hwnd, want);
    }
    // A colour the model does not set is left as the control has it.
    void applyColors() override {
        if (m_model.background())
            TreeView_SetBkColor(m_hwnd, *m_model.background());
        if (m_model.foreground())
            TreeView_SetTextColor(m_hwnd, *m_model.foreground());
    }

    // Reads through the Unicode message whatever form the item was written with. Text is cut at
    // 1023 characters. If the item cannot be read, the preset values remain: an empty text and the
    // value 0.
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
        // The comparison keeps a selection that was already taken from being set, and reported, a
        // second time.
        if (now != tree().currentItem())
            tree().setCurrentItem(now);
    }
    // Drops entry i and everything below it, then renumbers the rest. With parents -1, 0, 1, -1,
    // 3, forgetting 1 also drops 2; the old entries 0, 3, 4 become 0, 1, 2 with parents -1, -1, 1.
    // The index i must be valid.
    void forget(int i) {
        std::vector<bool> gone(shown.size(), false);
        gone[static_cast<size_t>(i)] = true;
        // One pass forward is enough: a parent precedes its children, so its mark is final by the
        // time a child looks at it.
        for (size_t k = static_cast<size_t>(i) + 1; k < shown.size(); ++k)
            gone[k] = shown[k].parent >= 0 && gone[static_cast<size_t>(shown[k].parent)];
        std::vector<int> newIndex(shown.size(), -1);
        std::vector<Shown> kept;
        for (size_t k = 0; k < shown.size(); ++k)
            if (!gone[k]) {
                newIndex[k] = static_cast<int>(kept.size());
                kept.push_back(shown[k]);
            }
        // The parent of a kept entry was kept too, so the new index looked up here is never -1.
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
    // Taken before the control handles the press, since the press itself can move the selection
    // before NM_CLICK arrives.
    int currentAtPress = -1;

    // Messages that change items follow one pattern: let the control carry them out, read the
    // outcome back from it, and enter that in the model under Quiet. Reading back covers the ANSI
    // and the Unicode forms alike, and whatever the control adjusted. Returning true means that
    // result already holds the answer.
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // Recorded ahead of the m_updating test and without consuming the message, which goes on
        // to its normal handling below.
        if (msg == WM_LBUTTONDOWN) {
            TVHITTESTINFO hit{};
            hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            const HTREEITEM item = TreeView_HitTest(m_hwnd, &hit);
            // TVHT_ONITEM covers the picture and the text. A press on the expand button, the
            // indent or the empty area counts as no item.
            pressedItem = (item && (hit.flags & TVHT_ONITEM)) ? index(item) : -1;
            currentAtPress = tree().currentItem();
        }
        // The binding's own writes go straight to the control; handled below, an item inserted by
        // applyContent would be added to the model a second time.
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
            // A null handle means the insertion failed, so there is nothing to enter in the model.
            if (!item)
                return true;
            // Asked of the control rather than taken from the message, so the place it really gave
            // the item counts.
            const int parent = index(TreeView_GetParent(m_hwnd, item));
            auto [text, data] = readItem(item);
            TVITEMW kids{};
            kids.mask = TVIF_CHILDREN | TVIF_HANDLE;
            kids.hItem = item;
            SendMessageW(m_hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&kids));
            {
                // The inner block ends Quiet before takeSelection, whose change is meant to be
                // reported.
                Quiet q(*this, Change::Content);
                const int i = tree().addItem(parent, text, data, kids.cChildren != 0);
                // Appended at the end wherever the item stands among its siblings. The index from
                // addItem must be this same position, or shown and the model would drift apart.
                shown.push_back({item, text, parent});
                indexOf[item] = i;
                mirroredRevision = tree().contentRevision();
            }
            // An insertion can move the selection, and its notification was passed over while
            // editing was set.
            takeSelection();
            return true;
        }
        case TVM_SETITEMA:
        case TVM_SETITEMW: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            // Only the mask and the handle are read, and they lie at the same place in the ANSI
            // and the Unicode structure. The text is read from the control instead.
            auto* it = reinterpret_cast<const TVITEMW*>(lp);
            const int i = it ? index(it->hItem) : -1;
            if (result && i >= 0) {
                auto [text, data] = readItem(it->hItem);
                Quiet q(*this, Change::Content);
                // Only the text and the value have a place in the model here; a message that sets
                // just pictures or state leaves it as it is.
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
            // A null handle and TVI_ROOT both ask for the whole tree to be emptied.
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
            // Runs after forget, because the control may have moved the selection to a neighbour
            // whose index has just been renumbered.
            takeSelection();
            return true;
        }
        case TVM_EXPAND: {
            complete();
            result = callDefault(msg, wp, lp);
            // Looked up after the control has done its work, as a handler run by the expansion may
            // have changed the items.
            const int i = index(reinterpret_cast<HTREEITEM>(lp));
            if (i >= 0) {
                Quiet q(*this, Change::Content);
                // The state is read back instead of derived from the message: a toggle does not
                // say which way it went, and an item without children stays as it was.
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

    // Notifications caused by the binding's own writes are ignored. The others come from the
    // person or from messages carried out for another library.
    bool notify(NMHDR* header, LRESULT& result) override {
        if (m_updating)
            return false;
        switch (header->code) {
        case TVN_SELCHANGEDW:
        case TVN_SELCHANGEDA:
            // In the middle of such a message shown may not know the item yet, or may still hold a
            // removed one.
            if (!editing)
                takeSelection();
            return true;
        case NM_CUSTOMDRAW: {
            // The chosen item stays marked while another control has the
            // focus, in the colours the lists use for theirs (Wine's own
            // unfocused mark is the window's face colour, invisible on white).
            auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
            // The control sends the stage for single items only when this first stage asks for it.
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
            // NM_CLICK does not say which item was hit, so the item noted at the press is used. It
            // is cleared before the model is told, so a click without a fresh press counts as
            // none.
            const int clicked = pressedItem;
            pressedItem = -1;
            tree().takeClick(clicked, currentAtPress);
            return false;
        }
        case TVN_ITEMEXPANDINGW:
        case TVN_ITEMEXPANDINGA: {
            auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
            const int i = index(change->itemNew.hItem);
            // An expansion the model already knows of, for instance one decorate carries out, does
            // not call expand again.
            if (i >= 0 && (change->action & TVE_EXPAND) && !tree().items()[static_cast<size_t>(i)].expanded) {
                // Children the handler adds show at once, under the item.
                expanding = change->itemNew.hItem;
                tree().expand(i);
                expanding = nullptr;
            }
            // FALSE lets the control go on with the expansion.
            result = FALSE;
            return true;
        }
        case TVN_ITEMEXPANDEDW:
        case TVN_ITEMEXPANDEDA: {
            auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
            const int i = index(change->itemNew.hItem);
            // A collapse is entered after it has happened, while an expansion is passed on before,
            // so that children can still be added.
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

// Mirrors a list whose rows are identified by their index alone. It keeps no copy of what is
// shown: rows, columns and selection are read back from the control when something else has
// changed them. mirroredRevision tells applyContent whether appending is enough or a rebuild is
// due.
class ReportBinding : public Binding {
public:
    // Starts as a single-selection report; setStyle changes both as soon as the model is applied.
    ReportBinding(Control& m, HWND parent)
        : Binding(m, createWindow(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                  kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, parent)) {
        ListView_SetExtendedListViewStyle(m_hwnd, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    }
    ReportList& list() const { return static_cast<ReportList&>(m_model); }
    // The revision whose rows the control holds. Edits taken from the control move it forward,
    // which spares a full rebuild afterwards.
    uint64_t mirroredRevision = ~uint64_t{0};
    bool editing = false;             // another library's message is being carried out
    // Set by takeSelection, cleared at the next press, and handed to the model with NM_CLICK.
    bool selectedByThisClick = false; // the mouse press changed the selection

    void applyText() override {}
    int shownRows() const { return ListView_GetItemCount(m_hwnd); }
    // A list view has no message for its number of columns, so its header is asked.
    int shownColumns() const { return Header_GetItemCount(ListView_GetHeader(m_hwnd)); }

    void setStyle() {
        LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
        // Only the view type and the single-selection bit are cleared; the remaining bits,
        // visibility among them, are carried over.
        LONG_PTR want = style & ~static_cast<LONG_PTR>(LVS_TYPEMASK | LVS_SINGLESEL);
        switch (list().viewType()) {
        case ReportList::ViewType::List:
            want |= LVS_LIST;
            break;
        case ReportList::ViewType::SmallIcons:
            want |= LVS_SMALLICON;
            break;
        case ReportList::ViewType::LargeIcons:
            want |= LVS_ICON;
            break;
        case ReportList::ViewType::Report:
            want |= LVS_REPORT;
            break;
        }
        // The style bit means the opposite of the model's property: it is set when several rows
        // may not be chosen.
        if (!list().multipleSelection())
            want |= LVS_SINGLESEL;
        if (want != style)
            SetWindowLongPtrW(m_hwnd, GWL_STYLE, want);
        // The call below replaces the whole extended style, so the two bits from the constructor
        // have to be repeated here.
        DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | (list().checkBoxes() ? LVS_EX_CHECKBOXES : 0);
        if (ListView_GetExtendedListViewStyle(m_hwnd) != ex)
            ListView_SetExtendedListViewStyle(m_hwnd, ex);
    }
    // Compares the control's columns with the model's and does nothing if count, titles, widths
    // and alignments agree. Otherwise all are deleted and inserted again, as there is no attempt
    // to change single ones.
    void setColumns() {
        const auto& columns = list().columns();
        bool same = shownColumns() == static_cast<int>(columns.size());
        for (int c = 0; same && c < static_cast<int>(columns.size()); ++c) {
            auto now = readColumn(c);
            same =
                now.title == columns[c].title && now.width == columns[c].width && now.alignment == columns[c].alignment;
        }
        if (same)
            return;
        // The remaining columns move down after each deletion, so index 0 is always the next to
        // go.
        while (shownColumns() > 0)
            ListView_DeleteColumn(m_hwnd, 0);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            std::wstring title = wide(columns[c].title);
            LVCOLUMNW col{};
            col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            col.pszText = title.data();
            col.cx = columns[c].width;
            col.fmt = listAlignment(columns[c].alignment);
            SendMessageW(m_hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        }
    }
    // Rows are inserted in ascending order, because the control moves an index beyond its end back
    // to the end. The first text belongs to the item itself; the others are cells of a row that
    // must already exist.
    void insertRow(int r) {
        const auto& row = list().rows()[static_cast<size_t>(r)];
        // A row without texts still gets an item with an empty text, so the row indices on both
        // sides stay equal.
        std::wstring first = row.texts.empty() ? std::wstring() : wide(row.texts[0]);
        LVITEMW it{};
        it.mask = LVIF_TEXT | LVIF_PARAM;
        it.iItem = r;
        it.pszText = first.data();
        it.lParam = static_cast<LPARAM>(row.itemValue);
        SendMessageW(m_hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
        for (int c = 1; c < static_cast<int>(row.texts.size()); ++c)
            setCell(r, c, row.texts[static_cast<size_t>(c)]);
    }
    // The row travels in wParam; the structure carries only the column and the text.
    void setCell(int r, int c, const std::string& text) {
        std::wstring w = wide(text);
        LVITEMW it{};
        it.iSubItem = c;
        it.pszText = w.data();
        SendMessageW(m_hwnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&it));
    }
    // With an unchanged revision and no fewer rows than shown, the missing rows are appended: 3
    // shown and 5 in the model means inserting rows 3 and 4. Otherwise columns and rows are
    // written anew. Selection comes last in both cases, since it needs the rows to be there.
    void applyContent() override {
        setStyle();
        const int shown = shownRows();
        if (list().contentRevision() == mirroredRevision && list().rowCount() >= shown) {
            // Rows added since, or an item value set: nothing else changed.
            for (int r = shown; r < list().rowCount(); ++r)
                insertRow(r);
            // The count from before the appending is compared, so the values are checked only if
            // no row was added.
            if (list().rowCount() == shown)
                for (int r = 0; r < shown; ++r)
                    if (readValue(r) != list().itemValue(r))
                        setValue(r, list().itemValue(r));
        } else {
            mirroredRevision = list().contentRevision();
            setColumns();
            // Painting is held back during the rebuild, so a long list does not flicker or repaint
            // per row. The matching call below turns it on again, and the invalidation draws what
            // was held back.
            SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
            ListView_DeleteAllItems(m_hwnd);
            // Only a hint to reserve memory once for a long list; the rows still have to be
            // inserted.
            if (list().rowCount() > 64)
                ListView_SetItemCount(m_hwnd, list().rowCount());
            for (int r = 0; r < list().rowCount(); ++r)
                insertRow(r);
            SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        // Measured after the rows are in, because the height is read from the first row.
        noteMinimumHeight();
        applySelection();
    }
    // Only the value is named in the mask, so text, picture and state remain untouched.
    void setValue(int r, int64_t value) {
        LVITEMW it{};
        it.mask = LVIF_PARAM;
        it.iItem = r;
        it.lParam = static_cast<LPARAM>(value);
        SendMessageW(m_hwnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    }
    // The header, one row and the scroll bar that wide columns bring.
    void noteMinimumHeight() {
        RECT header{};
        GetWindowRect(ListView_GetHeader(m_hwnd), &header);
        RECT row{};
        // Stands in until there is a row to measure.
        int rowHeight = 18;
        if (shownRows() > 0 && ListView_GetItemRect(m_hwnd, 0, &row, LVIR_BOUNDS))
            rowHeight = row.bottom - row.top;
        list().setMinimumHeight(ReportList::minimumHeightFor(static_cast<int>(header.bottom - header.top), rowHeight,
                                                             GetSystemMetrics(SM_CYHSCROLL),
                                                             GetSystemMetrics(SM_CYEDGE)));
    }
    // Goes through every row, since rows that lost their selection must be cleared as well. Each
    // state is read first and written only on a difference, which keeps notifications few.
    void applySelection() override {
        const int n = shownRows();
        const int current = list().currentRow();
        for (int r = 0; r < n; ++r) {
            // The focus mark follows the model's current row, independent of whether that row is
            // selected.
            UINT want = (list().isSelected(r) ? LVIS_SELECTED : 0) | (r == current ? LVIS_FOCUSED : 0);
            if (ListView_GetItemState(m_hwnd, r, LVIS_SELECTED | LVIS_FOCUSED) != want)
                ListView_SetItemState(m_hwnd, r, want, LVIS_SELECTED | LVIS_FOCUSED);
            if (list().checkBoxes() && (ListView_GetCheckState(m_hwnd, r) != 0) != list().isChecked(r))
                ListView_SetCheckState(m_hwnd, r, list().isChecked(r));
        }
        // A negative row, or one beyond the end, leaves the scroll position alone. FALSE asks for
        // the row to be wholly visible.
        if (list().scrolledTo() >= 0 && list().scrolledTo() < n)
            ListView_EnsureVisible(m_hwnd, list().scrolledTo(), FALSE);
    }
    void applyColors() override {
        if (m_model.background()) {
            ListView_SetBkColor(m_hwnd, *m_model.background());
            // The background behind the texts is a separate colour; without this the cells would
            // keep the old one.
            ListView_SetTextBkColor(m_hwnd, *m_model.background());
        }
        if (m_model.foreground())
            ListView_SetTextColor(m_hwnd, *m_model.foreground());
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }

    std::string readCell(int r, int c) const {
        // Grows until the text fits, as the control cuts long text without saying so.
        std::wstring buffer(1024, L'\0');
        for (;;) {
            LVITEMW it{};
            it.iSubItem = c;
            it.pszText = buffer.data();
            it.cchTextMax = static_cast<int>(buffer.size());
            int n = static_cast<int>(
                SendMessageW(m_hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&it)));
            // A length that fills the buffer may mean a cut text, so the read is repeated with
            // four times the room: 1023 characters in 1024 lead to a buffer of 4096. Beyond
            // 1048576 characters it stops growing, so the last try is made with 4194304.
            if (n < static_cast<int>(buffer.size()) - 1 || buffer.size() > (1u << 20))
                return utf8(buffer.data(), n);
            buffer.resize(buffer.size() * 4);
        }
    }
    std::vector<std::string> readRow(int r) const {
        std::vector<std::string> texts;
        // Without columns an item still has its own text, so at least one cell is read.
        const int columns = std::max(1, shownColumns());
        for (int c = 0; c < columns; ++c)
            texts.push_back(readCell(r, c));
        return texts;
    }
    // If the row cannot be read, the zeroed structure makes the answer 0.
    int64_t readValue(int r) const {
        LVITEMW it{};
        it.mask = LVIF_PARAM;
        it.iItem = r;
        SendMessageW(m_hwnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        return static_cast<int64_t>(it.lParam);
    }
    // Titles are cut at 511 characters. Alignment comes back through modelAlignment, so the result
    // can be compared directly with a column of the model.
    ReportList::Column readColumn(int c) const {
        wchar_t title[512] = {};
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.pszText = title;
        col.cchTextMax = 512;
        SendMessageW(m_hwnd, LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        return {utf8(title), col.cx, modelAlignment(col.fmt)};
    }
    std::set<int> shownSelection() const {
        std::set<int> rows;
        // The search begins after the given row, so -1 starts at row 0 and passing the last hit
        // moves on.
        for (int r = ListView_GetNextItem(m_hwnd, -1, LVNI_SELECTED); r >= 0;
             r = ListView_GetNextItem(m_hwnd, r, LVNI_SELECTED))
            rows.insert(r);
        return rows;
    }
    // The model's selection from the control's, as the model reads it; a
    // change another library's message made is taken as it is.
    void takeSelection(bool byPerson = true) {
        // During a press of the mouse: the click that follows made the selection.
        const bool pressed = GetKeyState(VK_LBUTTON) < 0;
        // The keys matter only for a change the person made. For another library's message,
        // whatever keys happen to be held are ignored and the selection counts as extending.
        const bool extending =
            !byPerson || list().extendsSelection(GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
        std::set<int> rows = shownSelection();
        if (list().chosenRow(rows, extending) >= 0) {
            // Stored before the model is told, as nothing of this object is used after that call.
            selectedByThisClick = pressed;
            // This path is not under Quiet: the model sees a chosen row, and the control is
            // brought in line with its decision.
            list().takeSelection(std::move(rows), -1, extending);
            return;
        }
        // Taken as it is: nothing goes back to the control, which may be
        // half way through its own change (Wine moves the focus before the
        // old row loses its selection).
        Quiet q(*this, Change::Selection);
        list().takeSelection(std::move(rows), ListView_GetNextItem(m_hwnd, -1, LVNI_FOCUSED), extending);
    }
    void takeChecks() {
        if (!list().checkBoxes())
            return;
        Quiet q(*this, Change::Selection);
        // Both counts limit the loop, because the control and the model may differ in length while
        // an edit is being taken over.
        for (int r = 0; r < list().rowCount() && r < shownRows(); ++r)
            if ((ListView_GetCheckState(m_hwnd, r) != 0) != list().isChecked(r))
                list().setChecked(r, !list().isChecked(r));
    }
    void takeColumnWidth(int c) {
        // The column must exist on both sides; the header can report one the model does not have
        // yet.
        if (c < 0 || c >= static_cast<int>(list().columns().size()) || c >= shownColumns())
            return;
        ReportList::Column column = list().columns()[static_cast<size_t>(c)];
        const int width = ListView_GetColumnWidth(m_hwnd, c);
        // An equal width ends the matter here, which also stops the echo of a width the model
        // itself set.
        if (width == column.width)
            return;
        column.width = width;
        Quiet q(*this, Change::Content);
        list().setColumn(c, std::move(column));
        // Without this the new width would look like changed content, and the next applyContent
        // would rebuild all rows.
        mirroredRevision = list().contentRevision();
    }
    // After another library's message: the model has the rows, then the selection.
    void afterEdit() {
        // Noted before the selection is taken, since a selection event may lead to applyContent,
        // which must find the rows up to date.
        mirroredRevision = list().contentRevision();
        takeSelection(false);
    }

    // Works by the same pattern as the tree: the control acts first, the result is read back, and
    // afterEdit closes the edit. The editing flag is up only during the default call, when the
    // control has already changed but the model has not.
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
            selectedByThisClick = false;
        if (m_updating)
            return Binding::message(msg, wp, lp, result);
        switch (msg) {
        case LVM_INSERTITEMA:
        case LVM_INSERTITEMW: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            // The row's real place is the control's answer, not the index asked for.
            const int r = static_cast<int>(result);
            // The control answers -1 if it could not insert the row.
            if (r >= 0) {
                Quiet q(*this, Change::Content);
                list().insertRow(r, readRow(r), readValue(r));
                takeChecks();
            }
            afterEdit();
            return true;
        }
        case LVM_SETITEMTEXTA:
        case LVM_SETITEMTEXTW:
        case LVM_SETITEMA:
        case LVM_SETITEMW: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            const bool textForm = msg == LVM_SETITEMTEXTA || msg == LVM_SETITEMTEXTW;
            auto* it = reinterpret_cast<const LVITEMW*>(lp);
            // The text messages name the row in wParam, the general ones inside the structure. A
            // null structure gives -1, which the next test turns away before the mask is read.
            const int r = textForm ? static_cast<int>(wp) : (it ? it->iItem : -1);
            if (result && r >= 0 && r < list().rowCount()) {
                Quiet q(*this, Change::Content);
                if (textForm || (it->mask & LVIF_TEXT))
                    list().setRow(r, readRow(r));
                if (!textForm && (it->mask & LVIF_PARAM))
                    list().setItemValue(r, readValue(r));
            }
            // Called whether or not a text or value was entered, because LVM_SETITEM can also
            // change which rows are selected.
            afterEdit();
            return true;
        }
        case LVM_DELETEITEM: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            if (result) {
                Quiet q(*this, Change::Content);
                list().removeRow(static_cast<int>(wp));
            }
            afterEdit();
            return true;
        }
        case LVM_DELETEALLITEMS: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            {
                Quiet q(*this, Change::Content);
                list().clearRows();
            }
            afterEdit();
            return true;
        }
        case LVM_SORTITEMS:
        case LVM_SORTITEMSEX: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            Quiet q(*this, Change::Content);
            // The control does not report where rows went, so each is read back in full at its new
            // place.
            for (int r = 0; r < list().rowCount() && r < shownRows(); ++r) {
                list().setRow(r, readRow(r));
                list().setItemValue(r, readValue(r));
            }
            afterEdit();
            return true;
        }
        case WM_NOTIFY: {
            // A column's divider dragged (or double-clicked) by the person:
            // the list has taken the header's width, and the model takes it.
            result = callDefault(msg, wp, lp);
            const auto* header = reinterpret_cast<const NMHEADERW*>(lp);
            // The header is a child of the list, so its notifications arrive here and not in
            // notify. Those caused by column messages are left out through editing, as the case
            // below takes them.
            if (!editing && header && header->hdr.hwndFrom == ListView_GetHeader(m_hwnd) &&
                (header->hdr.code == HDN_ITEMCHANGEDW || header->hdr.code == HDN_ITEMCHANGEDA))
                takeColumnWidth(header->iItem);
            return true;
        }
        case LVM_INSERTCOLUMNA:
        case LVM_INSERTCOLUMNW:
        case LVM_SETCOLUMNA:
        case LVM_SETCOLUMNW:
        case LVM_SETCOLUMNWIDTH:
        case LVM_DELETECOLUMN: {
            complete();
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            // For an insertion the control's answer is the column's real place; for the others
            // wParam names it.
            const int c = (msg == LVM_INSERTCOLUMNA || msg == LVM_INSERTCOLUMNW) ? static_cast<int>(result)
                                                                                 : static_cast<int>(wp);
            // Success looks different: an insertion fails with -1 and may succeed with 0, while
            // the other messages fail with 0.
            if (msg == LVM_INSERTCOLUMNA || msg == LVM_INSERTCOLUMNW ? result >= 0 : result != 0) {
                Quiet q(*this, Change::Content);
                if (msg == LVM_INSERTCOLUMNA || msg == LVM_INSERTCOLUMNW)
                    list().insertColumn(c, readColumn(c));
                else if (msg == LVM_DELETECOLUMN)
                    list().removeColumn(c);
                else
                    list().setColumn(c, readColumn(c));
            }
            afterEdit();
            return true;
        }
        default:
            return Binding::message(msg, wp, lp, result);
        }
    }

    // The rows the model marks bold (unread, new) drawn in the bold face of the list's font.
    static HFONT boldFont() {
        // Made from defaultFont() at the first use, then shared by all lists and kept until the
        // program ends.
        static HFONT bold = [] {
            LOGFONTW face{};
            GetObjectW(defaultFont(), sizeof face, &face);
            face.lfWeight = FW_BOLD;
            return CreateFontIndirectW(&face);
        }();
        return bold;
    }
    // Each row, and in the report view each cell, takes its face: bold for a
    // marked row, the list's own otherwise (the face selected stays for the next row).
    bool customDraw(NMLVCUSTOMDRAW* draw, LRESULT& result) {
        const DWORD stage = draw->nmcd.dwDrawStage;
        if (stage == CDDS_PREPAINT) {
            // A list with no bold row is drawn as it always was, without a word per row.
            result = list().anyBold() ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
            return true;
        }
        // The cell stage comes as the item stage combined with the subitem bit, so both values
        // have to be let through.
        if (stage != CDDS_ITEMPREPAINT && stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
            result = CDRF_DODEFAULT;
            return true;
        }
        const bool bold = list().isBold(static_cast<int>(draw->nmcd.dwItemSpec));
        HFONT own = reinterpret_cast<HFONT>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0));
        // WM_GETFONT answers null for a control that was never given a font; defaultFont() then
        // takes its place.
        SelectObject(draw->nmcd.hdc, bold ? boldFont() : own ? own : defaultFont());
        // CDRF_NEWFONT tells the control that the font in the device context has changed. Cells
        // are asked for only from the row's own stage, as a cell has no further stage below it.
        result = CDRF_NEWFONT | (stage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYSUBITEMDRAW : 0);
        return true;
    }

    bool notify(NMHDR* header, LRESULT& result) override {
        // Handled before the m_updating test, so rows painted during the binding's own writes get
        // the right face too.
        if (header->code == NM_CUSTOMDRAW)
            return customDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header), result);
        if (m_updating)
            return false;
        switch (header->code) {
        case LVN_ITEMCHANGED: {
            auto* change = reinterpret_cast<NMLISTVIEW*>(header);
            // During another library's message the model may not have the row yet; afterEdit takes
            // the selection then.
            if (editing || !(change->uChanged & LVIF_STATE))
                return true;
            // The bits that differ: going from focused (1) to focused and selected (3) leaves 2,
            // the selected bit alone.
            const UINT flipped = change->uNewState ^ change->uOldState;
            // Kept because the handler run by setChecked may destroy the control; the handle can
            // still be looked up afterwards.
            const Handle handle = m_model.handle();
            if ((flipped & LVIS_STATEIMAGEMASK) && change->iItem >= 0 && change->iItem < list().rowCount()) {
                // The state image number sits in bits 12 to 15, with 1 for an empty box and 2 for
                // a checked one: 0x2000 shifted by 12 is 2.
                bool checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
                if (checked != list().isChecked(change->iItem))
                    list().setChecked(change->iItem, checked);
            }
            // If the control is gone, neither the model nor this binding may be touched any more.
            if (Control::find(handle) != &m_model)
                return true;
            if (flipped & (LVIS_SELECTED | LVIS_FOCUSED))
                takeSelection();
            return true;
        }
        case NM_CLICK: {
            auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
            // Copied and cleared before the model is told, so the mark serves one click only.
            const bool pressed = selectedByThisClick;
            selectedByThisClick = false;
            list().takeClick(click->iItem, (click->uKeyFlags & (LVKF_CONTROL | LVKF_SHIFT)) != 0, pressed);
            return true;
        }
        case NM_DBLCLK: {
            auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
            // A double click on the empty area comes with row -1.
            if (click->iItem >= 0)
                list().activateRow(click->iItem);
            return true;
        }
        case NM_RCLICK: {
            DWORD pos = GetMessagePos();
            // The position is in screen coordinates and signed, as a screen left of or above the
            // main one has negative values. It is passed on relative to the top-level window.
            POINT at{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
            ScreenToClient(GetAncestor(m_hwnd, GA_ROOT), &at);
            list().rightClick(at.x, at.y);
            return true;
        }
        case LVN_KEYDOWN: {
            auto* key = reinterpret_cast<NMLVKEYDOWN*>(header);
            // The keys our own loop does not give the list first (another's loop).
            if (key->wVKey == VK_DELETE || key->wVKey == VK_RETURN)
                list().takeKey(key->wVKey == VK_DELETE ? Key::Delete : Key::Enter);
            return true;
        }
        default:
            return false;
        }
    }
};

// A strip of tool buttons. The commands that do not fit go into the menu of
// a » button at the right end, so every command stays reachable however
// narrow the window.
class ToolBarBinding : public Binding {
public:
    // Command id of the » button. The model's buttons use index plus one, so their number has to
    // stay below this value.
    static constexpr int kChevron = 0x7FFF;
    // The CCS styles stop the toolbar from sizing and placing itself, so the model's rectangle
    // holds.
    ToolBarBinding(Control& m, HWND parent)
        : Binding(m, createWindow(0, TOOLBARCLASSNAMEW, L"",
                                  kChild | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                      CCS_NODIVIDER,
                                  parent)) {
        // The toolbar needs the structure's size before the first button is added.
        SendMessageW(m_hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        // Gives a drop-down button a separate arrow: the arrow sends TBN_DROPDOWN, the rest of the
        // button an ordinary command.
        SendMessageW(m_hwnd, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    }
    ToolBar& bar() const { return static_cast<ToolBar&>(m_model); }
    GroupImages images;
    std::vector<int> overflow; // the model's buttons in the » menu, -1 a separator
    // The width the present layout was made for. visibleWidth is never negative, so -1 makes the
    // first geometry change lay out the bar.
    int laidOutFor = -1;

    void applyText() override {}
    void completed() override {
        // The window's width decides what fits, as much as the bar's own.
        if (Control* parent = m_model.parent()) {
            const Handle self = m_model.handle();
            // The listener stays with the parent and may be called after the bar is gone. It
            // therefore holds the handle and looks the bar up each time, instead of keeping a
            // pointer to this binding.
            parent->addGeometryListener([self](Control&) {
                if (Control* c = Control::find(self))
                    if (auto* b = dynamic_cast<ToolBarBinding*>(bindingFor(*c));
                        b && b->visibleWidth() != b->laidOutFor)
                        b->applyContent();
            });
        }
    }
    // The part of the bar inside its parent: a bar 500 wide at left 10 in a parent 400 wide has
    // min(500, 390) = 390. A bar wholly outside has 0.
    int visibleWidth() const {
        int width = m_model.rect().width;
        if (Control* parent = m_model.parent())
            width = std::min(width, parent->rect().width - m_model.rect().left);
        return std::max(0, width);
    }
    void applyGeometry() override {
        Binding::applyGeometry();
        // A layout deletes and recreates all buttons, so it is done only when the width really
        // changed.
        if (isComplete() && visibleWidth() != laidOutFor)
            applyContent();
    }
    // Builds the bar from nothing in three steps: add every button, measure them as the control
    // sized them, then move what does not fit into the » menu. The measuring needs real buttons,
    // because captions and pictures decide their widths.
    void applyContent() override {
        Updating u(*this);
        SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
        // The buttons after it move up, so index 0 is deleted until none is left.
        while (SendMessageW(m_hwnd, TB_BUTTONCOUNT, 0, 0) > 0)
            SendMessageW(m_hwnd, TB_DELETEBUTTON, 0, 0);
        HIMAGELIST list = images.of(bar().imageGroup());
        // Sent in each case, since the earlier list may have been destroyed by of(); null takes
        // the pictures away.
        SendMessageW(m_hwnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
        LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
        LONG_PTR want = bar().listStyle() ? (style | TBSTYLE_LIST) : (style & ~static_cast<LONG_PTR>(TBSTYLE_LIST));
        if (want != style)
            SetWindowLongPtrW(m_hwnd, GWL_STYLE, want);

        std::vector<std::wstring> captions;
        // The buttons point into these strings. Reserving the room keeps them from moving when the
        // vector grows, which would leave those pointers dangling.
        captions.reserve(static_cast<size_t>(bar().count()) + 1);
        for (int i = 0; i < bar().count(); ++i) {
            const auto& b = bar().buttons()[static_cast<size_t>(i)];
            captions.push_back(wide(b.caption));
            TBBUTTON button{};
            // Ids start at 1 because the pop-up menu answers 0 when nothing is chosen.
            button.idCommand = i + 1;
            button.iBitmap = b.image >= 0 && list ? b.image : I_IMAGENONE;
            button.fsState = static_cast<BYTE>((bar().isButtonEnabled(i) ? TBSTATE_ENABLED : 0) |
                                               (bar().isButtonHidden(i) ? TBSTATE_HIDDEN : 0));
            switch (b.style) {
            case ToolBar::Style::Separator:
                button.fsStyle = BTNS_SEP;
                // In a separator this field is its width in pixels, not a picture.
                button.iBitmap = 8;
                break;
            case ToolBar::Style::DropDown:
                button.fsStyle = BTNS_DROPDOWN | BTNS_AUTOSIZE;
                break;
            case ToolBar::Style::Button:
                button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
                break;
            }
            if (b.style != ToolBar::Style::Separator)
                button.iString = reinterpret_cast<INT_PTR>(captions.back().c_str());
            SendMessageW(m_hwnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
        }
        overflow.clear();
        const int room = visibleWidth();
        laidOutFor = room;
        // Right edge of button i as the control laid it out. TB_GETRECT takes the command id,
        // hence the plus one.
        auto right = [this](int i) {
            RECT r{};
            SendMessageW(m_hwnd, TB_GETRECT, static_cast<WPARAM>(i + 1), reinterpret_cast<LPARAM>(&r));
            return static_cast<int>(r.right);
        };
        // Each shown button's width is how far it moves the bar's right end.
        std::vector<ToolBarEntry> entries;
        for (int i = 0, end = 0; i < bar().count(); ++i)
            if (!bar().isButtonHidden(i)) {
                // Right edges 30, 38 and 80 give widths 30, 8 and 42. Hidden buttons are left out
                // and so appear neither on the bar nor in the menu.
                entries.push_back(
                    {i, right(i) - end, bar().buttons()[static_cast<size_t>(i)].style == ToolBar::Style::Separator});
                end = right(i);
            }
        // Asked first with no room for the » button: if everything fits without it, it is not
        // added. Otherwise it is added, measured, and the fit worked out again with its true
        // width.
        if (fitToolBar(entries, room, 0).chevron) {
            std::wstring chevron = L"\u00BB";
            TBBUTTON more{};
            more.idCommand = kChevron;
            more.iBitmap = I_IMAGENONE;
            more.fsState = TBSTATE_ENABLED;
            more.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
            more.iString = reinterpret_cast<INT_PTR>(chevron.c_str());
            SendMessageW(m_hwnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&more));
            RECT c{};
            SendMessageW(m_hwnd, TB_GETRECT, kChevron, reinterpret_cast<LPARAM>(&c));
            const ToolBarFit fit = fitToolBar(entries, room, c.right - c.left);
            // The buttons are hidden, not deleted, so the » button moves up beside the last one
            // shown and the ids stay valid.
            for (size_t k = fit.onBar; k < entries.size(); ++k)
                SendMessageW(m_hwnd, TB_HIDEBUTTON, static_cast<WPARAM>(entries[k].index + 1), TRUE);
            overflow = fit.menu;
        }
        SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    // The picture laid on the menu's colour: a menu draws its item bitmaps
    // without their alpha.
    static Picture onMenuColour(Picture picture) {
        const COLORREF back = GetSysColor(COLOR_MENU);
        const uint32_t r = GetRValue(back), g = GetGValue(back), bl = GetBValue(back);
        for (uint32_t& p : picture.pixels) {
            // The colours are taken as already multiplied by alpha, so only the background is
            // scaled. With alpha 128, a channel of 64 and a background of 240: keep is 127, 240 *
            // 127 / 255 is 119, and the result is 183. Sums above 255 are capped, and the pixel
            // becomes opaque.
            const uint32_t a = p >> 24, keep = 255 - a;
            const uint32_t pb = (p & 0xFF) + bl * keep / 255, pg = ((p >> 8) & 0xFF) + g * keep / 255,
                           pr = ((p >> 16) & 0xFF) + r * keep / 255;
            p = 0xFF000000u | (std::min(pr, 255u) << 16) | (std::min(pg, 255u) << 8) | std::min(pb, 255u);
        }
        return picture;
    }
    // Shows the commands that did not fit and carries out the one chosen. The menu runs its own
    // message loop, so much can happen before it returns; the control is looked up again before it
    // is used.
    void showOverflow() {
        HMENU menu = CreatePopupMenu();
        if (!menu) {
            logFailure("CreatePopupMenu");
            return;
        }
        // Each command with the picture its button shows.
        const Picture group = decodePicture(bar().imageGroup());
        std::vector<HBITMAP> pictures;
        for (int i : overflow) {
            if (i < 0) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const auto& b = bar().buttons()[static_cast<size_t>(i)];
            AppendMenuW(menu, MF_STRING | (bar().isButtonEnabled(i) ? 0 : MF_GRAYED), static_cast<UINT_PTR>(i + 1),
                        wide(b.caption).c_str());
            // Buttons without a picture, or whose bitmap could not be made, appear with their text
            // only.
            if (HBITMAP picture = b.image >= 0 ? bitmapOf(onMenuColour(groupCell(group, b.image))) : nullptr) {
                MENUITEMINFOW item{};
                item.cbSize = sizeof item;
                item.fMask = MIIM_BITMAP;
                item.hbmpItem = picture;
                SetMenuItemInfoW(menu, static_cast<UINT>(i + 1), FALSE, &item);
                pictures.push_back(picture);
            }
        }
        RECT c{};
        // Taken before the menu opens; the same corner later serves as the place for a drop-down's
        // own menu.
        SendMessageW(m_hwnd, TB_GETRECT, kChevron, reinterpret_cast<LPARAM>(&c));
        POINT at{c.left, c.bottom};
        ClientToScreen(m_hwnd, &at);
        const Handle handle = m_model.handle();
        // TPM_RETURNCMD hands back the chosen id instead of sending it as a command, so command()
        // is not run for it as well.
        int chosen = static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y,
                                                       GetAncestor(m_hwnd, GA_ROOT), nullptr));
        DestroyMenu(menu);
        // A menu does not own the bitmaps of its items. They must live as long as it does and be
        // deleted here afterwards.
        for (HBITMAP picture : pictures)
            DeleteObject(picture);
        // 0 means the menu was closed without a choice.
        if (chosen <= 0 || Control::find(handle) != &m_model)
            return;
        const int i = chosen - 1;
        // A drop-down command opens its own menu under the » button; the others are clicked.
        if (bar().buttons()[static_cast<size_t>(i)].style == ToolBar::Style::DropDown)
            bar().pressDropDown(i, c.left, c.bottom);
        else
            bar().click(i);
    }
    bool command(WORD, WORD id) override {
        // Commands that arrive while the bar is being rebuilt are swallowed, as the buttons may
        // not match the model then.
        if (m_updating)
            return true;
        if (id == kChevron)
            showOverflow();
        else if (id >= 1 && id <= bar().count())
            bar().click(id - 1);
        return true;
    }
    bool notify(NMHDR* header, LRESULT& result) override {
        if (header->code != TBN_DROPDOWN)
            return false;
        auto* drop = reinterpret_cast<NMTOOLBARW*>(header);
        // The notification carries the command id, which is one more than the model's index.
        const int i = drop->iItem - 1;
        RECT r{};
        SendMessageW(m_hwnd, TB_GETRECT, static_cast<WPARAM>(drop->iItem), reinterpret_cast<LPARAM>(&r));
        // The range test also turns away the » button, whose id has no counterpart in the model.
        if (i >= 0 && i < bar().count())
            bar().pressDropDown(i, r.left, r.bottom);
        result = TBDDRET_DEFAULT;
        return true;
    }
};

// Writes the panels from the model to the control; the only thing that comes back is a click on a
// panel.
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
            // The control wants each part's right edge, not its width: widths 100, 50 and -5 give
            // the edges 100, 150 and 150. A negative width counts as 0, so edges never run
            // backwards.
            x += std::max(0, p.width);
            edges.push_back(x);
        }
        // The control needs at least one part; the edge -1 stretches it to the end of the bar.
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
        // For a status bar this field holds the index of the part that was clicked.
        status().clickPanel(static_cast<int>(reinterpret_cast<NMMOUSE*>(header)->dwItemSpec));
        return true;
    }
};

// A thin bar; a drag proposes its new top (horizontal) or left (vertical)
// edge in the parent's client area and leaves the moving to the handler.
class SplitterBinding : public Binding {
public:
    // A window class takes a system colour as its number plus one, so that colour 0 is not
    // mistaken for having no brush. Without WS_TABSTOP the bar is passed over by the Tab key.
    SplitterBinding(Control& m, HWND parent)
        : Binding(m, createWindow(
                         0, registerClass(L"WorklogSplitter", nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                         L"", kChild, parent)) {}
    Splitter& splitter() const { return static_cast<Splitter&>(m_model); }
    bool dragging = false;
    // Where inside the bar the press fell. Subtracting it keeps the bar from jumping its edge to
    // the mouse.
    POINT grab{};
    // The last position proposed, or the starting one just after the press.
    int lastSent = 0;

    void applyText() override {}
    // Works in the parent's coordinates because the bar moves under the mouse. A bar at 200
    // pressed at 3 gives 203 - 3 = 200; ten pixels further down it gives 213 - 3 = 210, and still
    // 210 once the handler has moved the bar there.
    int proposed(POINT local) const {
        POINT inParent = local;
        MapWindowPoints(m_hwnd, GetParent(m_hwnd), &inParent, 1);
        return splitter().orientation() == Orientation::Horizontal ? inParent.y - grab.y : inParent.x - grab.x;
    }
    void dragTo(POINT local) {
        int p = proposed(local);
        // Moving the bar can bring another mouse message for the same spot, which must not start a
        // second round. The value is stored before the handler runs for the same reason.
        if (p != lastSent) {
            lastSent = p;
            splitter().drag(p);
        }
    }
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // Signed, since a captured mouse may be left of or above the bar. Only the mouse messages
        // use it.
        POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        switch (msg) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, splitter().orientation() == Orientation::Horizontal
                                               ? MAKEINTRESOURCEW(32645)
                                               : MAKEINTRESOURCEW(32644)));
            // TRUE ends the handling, so the cursor just set is not replaced by the class's own.
            result = TRUE;
            return true;
        case WM_LBUTTONDOWN:
            if (!splitter().enabled())
                return false;
            dragging = true;
            grab = at;
            // The bar is thin and the mouse soon leaves it; capture keeps the moves and the
            // release coming here.
            SetCapture(m_hwnd);
            // Set to the present edge, so a press and release without movement proposes nothing.
            lastSent = proposed(at);
            result = 0;
            return true;
        case WM_MOUSEMOVE:
            if (!dragging)
                return false;
            dragTo(at);
            result = 0;
            return true;
        case WM_LBUTTONUP:
            if (!dragging)
                return false;
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once. The last
            // position is proposed after that, with the drag already over.
            dragging = false;
            ReleaseCapture();
            dragTo(at);
            result = 0;
            return true;
        case WM_CAPTURECHANGED:
            // Capture can also be lost to another window. The drag then ends where it is, without
            // going back to the starting position.
            dragging = false;
            return false;
        case WM_ERASEBKGND:
            return eraseBackground(wp, result);
        default:
            return Binding::message(msg, wp, lp, result);
        }
    }
};

// The document through the renderer of ui/win32/document_window.h.
class DocumentBinding : public Binding {
public:
    // Created with zeros for its place and size; the real rectangle comes with applyGeometry.
    DocumentBinding(Control& m, HWND parent) : Binding(m, createDocumentWindow(parent, 0, 0, 0, 0)) {
        if (m_hwnd)
            SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont()), FALSE);
    }
    DocumentView& doc() const { return static_cast<DocumentView&>(m_model); }
    void applyText() override {}
    void completed() override {
        // A printer set beforehand is kept.
        if (doc().printer)
            return;
        // Captures nothing and finds the window from the view at the time of printing, so it does
        // not depend on this binding being alive.
        doc().printer = [](DocumentView& d, int flag) {
            HWND hwnd = hwndFor(d);
            std::string reason;
            // Without a window the print runs with no owner. A message appears only if printing
            // failed and gave a reason; a failure without one stays silent.
            if (!printDocument(hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr, d.document(), d.printName(), flag == 1,
                               &reason) &&
                !reason.empty())
                messageBoxes().show(reason, "", Icon::Warning, Buttons::Ok);
        };
    }
    void applyGeometry() override {
        Binding::applyGeometry();
        // Asked again after the window has taken its new size, as well as after new content in
        // applyContent.
        doc().setMinimumHeight(documentMinimumHeight(m_hwnd));
    }
    void applyContent() override {
        setDocumentCaption(m_hwnd, doc().firstPartCaption());
        setDocumentBytes(m_hwnd, doc().document());
        setDocumentHighlights(m_hwnd, doc().highlights());
        // Comes last, when the caption, the document and the highlights it may depend on are in
        // the window.
        doc().setMinimumHeight(documentMinimumHeight(m_hwnd));
    }
    void applyColors() override {
        // Unlike the tree and the list, an unset colour is passed on as CLR_INVALID, so a
        // background set earlier does not simply stay.
        setDocumentBackground(m_hwnd, m_model.background() ? *m_model.background() : CLR_INVALID);
    }
};

} // namespace

// The kind decides the binding, and each binding casts its model to the matching class without a
// check, so a wrong pairing here would go unnoticed. A kind not listed gives null.
Binding* createViewBinding(Control& model, HWND parent, unsigned) {
    switch (model.kind()) {
    case Kind::TreeView:
        return new TreeBinding(model, parent);
    case Kind::ReportList:
        return new ReportBinding(model, parent);
    case Kind::ToolBar:
        return new ToolBarBinding(model, parent);
    case Kind::StatusBar:
        return new StatusBarBinding(model, parent);
    case Kind::Splitter:
        return new SplitterBinding(model, parent);
    case Kind::DocumentView:
        return new DocumentBinding(model, parent);
    default:
        return nullptr;
    }
}

} // namespace ui::win32
