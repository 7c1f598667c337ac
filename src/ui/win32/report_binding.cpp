// The report list's binding. Other libraries write into the list with window
// messages; what those leave in the control, read back from it, is what the
// model then holds.
#include <windowsx.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ui/report_list.h"
#include "ui/win32/view_bindings.h"

namespace ui::win32 {
namespace {

// Left has no return of its own in the switch: it breaks out to the last line, so a value with no
// case of its own reads as left too.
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
    // A column's format can carry image flags beside its justification, so the other bits are
    // masked off first; a right-aligned column with an image still reads as Right.
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_CENTER:
        return Alignment::Center;
    case LVCFMT_RIGHT:
        return Alignment::Right;
    default:
        return Alignment::Left;
    }
}

// Keeps a ReportList and a list-view control alike in both directions. The apply methods push the
// model's style, columns, rows, selection and colours into the control. In message() the control
// carries out another library's change first, and the result is read back into the model; notify()
// does the same for what the person does. Quiet guards the way back, so that a change just taken
// from the control is not sent to it again, and mirroredRevision tells applyContent whether the
// control's rows are still current.
class ReportBinding : public Binding {
public:
    ReportBinding(Control& m, HWND parent)
        : Binding(m, createWindow(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                  kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, parent)) {
        // Extended list-view styles are set by a message of their own, so they cannot be given to
        // createWindow with the others and need the finished window.
        ListView_SetExtendedListViewStyle(m_hwnd, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    }
    // The cast is unchecked: the binding must be made for a ReportList and nothing else.
    ReportList& list() const { return static_cast<ReportList&>(m_model); }
    // The content revision that the control's rows and columns last matched. It starts at all
    // ones, a value an ordinary revision does not have, so the first applyContent builds the whole
    // list.
    uint64_t mirroredRevision = ~uint64_t{0};
    // While it is set, item and header notices are left alone, because the message's own case
    // reads the outcome once the control is done.
    bool editing = false;             // another library's message is being carried out
    // Set by takeSelection, handed to takeClick by NM_CLICK, and cleared at the next press so that
    // one click's answer does not reach another.
    bool selectedByThisClick = false; // the mouse press changed the selection

    void applyText() override {}
    int shownRows() const { return ListView_GetItemCount(m_hwnd); }
    int shownColumns() const { return Header_GetItemCount(ListView_GetHeader(m_hwnd)); }

    void setStyle() {
        LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
        // The view type and the single-selection bit are cleared together and built up again from
        // the model; the other style bits stay as the control has them.
        LONG_PTR want = style & ~static_cast<LONG_PTR>(LVS_TYPEMASK | LVS_SINGLESEL);
        switch (list().viewType()) {
        case ReportList::ViewType::List:
            want |= LVS_LIST;
            break;
        case ReportList::ViewType::SmallIcons:
            want |= LVS_SMALLICON;
            break;
        case ReportList::ViewType::LargeIcons:
            // LVS_ICON is zero, so it is the clearing of LVS_TYPEMASK above that really chooses
            // this view.
            want |= LVS_ICON;
            break;
        case ReportList::ViewType::Report:
            want |= LVS_REPORT;
            break;
        }
        if (!list().multipleSelection())
            want |= LVS_SINGLESEL;
        // Written only when something differs, since applyContent comes through here on each run
        // and a new style makes the control lay itself out again.
        if (want != style)
            SetWindowLongPtrW(m_hwnd, GWL_STYLE, want);
        DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | (list().checkBoxes() ? LVS_EX_CHECKBOXES : 0);
        if (ListView_GetExtendedListViewStyle(m_hwnd) != ex)
            ListView_SetExtendedListViewStyle(m_hwnd, ex);
    }
    // Compares the model's columns with those read back from the control, and replaces them all
    // when one title, width or alignment differs. When they match, the control's header is left
    // untouched.
    void setColumns() {
        const auto& columns = list().columns();
        // The counts are compared first, so the loop below reads columns that exist on both sides.
        bool same = shownColumns() == static_cast<int>(columns.size());
        for (int c = 0; same && c < static_cast<int>(columns.size()); ++c) {
            auto now = readColumn(c);
            same =
                now.title == columns[c].title && now.width == columns[c].width && now.alignment == columns[c].alignment;
        }
        if (same)
            return;
        // The first column is deleted each time because the others move down by one; the loop ends
        // when the header is empty.
        while (shownColumns() > 0)
            ListView_DeleteColumn(m_hwnd, 0);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            std::wstring title = wide(columns[c].title);
            LVCOLUMNW col{};
            col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            col.pszText = title.data();
            col.cx = toNative(columns[c].width);
            col.fmt = listAlignment(columns[c].alignment);
            SendMessageW(m_hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        }
    }
    // The first text is the item itself and the later ones are its subitems, which can be set only
    // once the item exists. A row without texts still gets an item with an empty label, so row
    // numbers stay the same on both sides.
    void insertRow(int r) {
        const auto& row = list().rows()[static_cast<size_t>(r)];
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
    void setCell(int r, int c, const std::string& text) {
        std::wstring w = wide(text);
        LVITEMW it{};
        it.iSubItem = c;
        it.pszText = w.data();
        SendMessageW(m_hwnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&it));
    }
    // Takes a short path when the revision is unchanged and no row has gone, else rebuilds. With 5
    // rows shown and 7 in the model, rows 5 and 6 are inserted; with 5 and 5, only the item values
    // are compared; with 5 and 3, everything is built again.
    void applyContent() override {
        setStyle();
        const int shown = shownRows();
        if (list().contentRevision() == mirroredRevision && list().rowCount() >= shown) {
            // Rows added since, or an item value set: nothing else changed.
            for (int r = shown; r < list().rowCount(); ++r)
                insertRow(r);
            // `shown` is the count from before the loop above, so the values are compared only
            // when that loop had nothing to add.
            if (list().rowCount() == shown)
                for (int r = 0; r < shown; ++r)
                    if (readValue(r) != list().itemValue(r))
                        setValue(r, list().itemValue(r));
        } else {
            mirroredRevision = list().contentRevision();
            setColumns();
            // Painting is off while the rows go and come back, which avoids flicker and a repaint
            // per row. It must be turned on again below, and the window invalidated, or the new
            // rows would not appear.
            SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
            ListView_DeleteAllItems(m_hwnd);
            // For a long list the control is told the count beforehand, so it can make room once
            // and not again and again as rows arrive.
            if (list().rowCount() > 64)
                ListView_SetItemCount(m_hwnd, list().rowCount());
            for (int r = 0; r < list().rowCount(); ++r)
                insertRow(r);
            SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        // Measured after the rows are in, so that a real row's height can be used.
        noteMinimumHeight();
        applySelection();
    }
    void setValue(int r, int64_t value) {
        LVITEMW it{};
        // The mask names the value alone, so the row's text and state are left as they are.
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
        // Stands in, in pixels, while the list is empty and has no row to measure.
        int rowHeight = 18;
        if (shownRows() > 0 && ListView_GetItemRect(m_hwnd, 0, &row, LVIR_BOUNDS))
            rowHeight = row.bottom - row.top;
        // All four measures are in pixels; the result is turned into design units, in which the
        // model keeps its sizes.
        list().setMinimumHeight(
            toDesign(ReportList::minimumHeightFor(static_cast<int>(header.bottom - header.top), rowHeight,
                                                  GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYEDGE))));
    }
    // Compares each row's state with the model's and writes only the differences, since each state
    // that really changes brings an LVN_ITEMCHANGED notice.
    void applySelection() override {
        const int n = shownRows();
        const int current = list().currentRow();
        for (int r = 0; r < n; ++r) {
            // Selection and focus are separate bits: a row that is selected and current wants
            // both, one that is only selected wants LVIS_SELECTED, and the current row may be
            // unselected.
            UINT want = (list().isSelected(r) ? LVIS_SELECTED : 0) | (r == current ? LVIS_FOCUSED : 0);
            if (ListView_GetItemState(m_hwnd, r, LVIS_SELECTED | LVIS_FOCUSED) != want)
                ListView_SetItemState(m_hwnd, r, want, LVIS_SELECTED | LVIS_FOCUSED);
            if (list().checkBoxes() && (ListView_GetCheckState(m_hwnd, r) != 0) != list().isChecked(r))
                ListView_SetCheckState(m_hwnd, r, list().isChecked(r));
        }
        // A negative row asks for no scrolling, and a row the control does not have yet is passed
        // over. FALSE means that a row only partly in view is scrolled in whole.
        if (list().scrolledTo() >= 0 && list().scrolledTo() < n)
            ListView_EnsureVisible(m_hwnd, list().scrolledTo(), FALSE);
    }
    // A colour the model does not set leaves the control's present one. The background is set
    // twice because the list paints the ground behind its text in a colour of its own.
    void applyColors() override {
        if (m_model.background()) {
            ListView_SetBkColor(m_hwnd, *m_model.background());
            ListView_SetTextBkColor(m_hwnd, *m_model.background());
        }
        if (m_model.foreground())
            ListView_SetTextColor(m_hwnd, *m_model.foreground());
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }

    // Reads a cell of unknown length by growing the buffer until the text surely fits. A cell of
    // 1500 characters first fills the 1024 buffer with 1023, which may be a cut text, and is read
    // again with 4096.
    std::string readCell(int r, int c) const {
        std::wstring buffer(1024, L'\0');
        for (;;) {
            LVITEMW it{};
            it.iSubItem = c;
            it.pszText = buffer.data();
            it.cchTextMax = static_cast<int>(buffer.size());
            int n = static_cast<int>(
                SendMessageW(m_hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&it)));
            // An answer of size minus one means that the text may go on. Growth ends once the
            // buffer has passed 1,048,576 characters, and what was read by then is returned.
            if (n < static_cast<int>(buffer.size()) - 1 || buffer.size() > (1u << 20))
                return utf8(buffer.data(), n);
            buffer.resize(buffer.size() * 4);
        }
    }
    std::vector<std::string> readRow(int r) const {
        std::vector<std::string> texts;
        // A list without columns still has item labels, so at least one cell is read.
        const int columns = std::max(1, shownColumns());
        for (int c = 0; c < columns; ++c)
            texts.push_back(readCell(r, c));
        return texts;
    }
    // The structure starts at zero, so a row the control cannot answer for reads as value 0.
    int64_t readValue(int r) const {
        LVITEMW it{};
        it.mask = LVIF_PARAM;
        it.iItem = r;
        SendMessageW(m_hwnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        return static_cast<int64_t>(it.lParam);
    }
    // Gives the width in design units and the alignment as the model's own type, so that
    // setColumns can compare the result with a model column field by field.
    ReportList::Column readColumn(int c) const {
        wchar_t title[512] = {};
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.pszText = title;
        col.cchTextMax = 512;
        SendMessageW(m_hwnd, LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        return {utf8(title), toDesign(col.cx), modelAlignment(col.fmt)};
    }
    std::set<int> shownSelection() const {
        std::set<int> rows;
        // Starting at -1 looks from before the first row, and -1 comes back after the last
        // selected one. Unselected rows cost no message here.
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
        // For another library's message the keys held at that moment have no say: the change
        // always counts as extending. For the person, the model judges by Ctrl and Shift.
        const bool extending =
            !byPerson || list().extendsSelection(GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
        std::set<int> rows = shownSelection();
        // When the model picks one row out of these, it is passed no current row and no Quiet is
        // held, so the selection the model settles on can go back to the control.
        if (list().chosenRow(rows, extending) >= 0) {
            selectedByThisClick = pressed;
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
        // Both counts bound the loop, because the model and the control can differ in length while
        // a change is being taken over.
        for (int r = 0; r < list().rowCount() && r < shownRows(); ++r)
            if ((ListView_GetCheckState(m_hwnd, r) != 0) != list().isChecked(r))
                list().setChecked(r, !list().isChecked(r));
    }
    void takeColumnWidth(int c) {
        if (c < 0 || c >= static_cast<int>(list().columns().size()) || c >= shownColumns())
            return;
        ReportList::Column column = list().columns()[static_cast<size_t>(c)];
        // The widths are compared in design units, so a drag that comes to the same design width
        // changes nothing in the model.
        const int width = toDesign(ListView_GetColumnWidth(m_hwnd, c));
        if (width == column.width)
            return;
        column.width = width;
        Quiet q(*this, Change::Content);
        list().setColumn(c, std::move(column));
        // The control already has this width. Without noting the revision, the next applyContent
        // could take the change for a new one and rebuild the whole list.
        mirroredRevision = list().contentRevision();
    }
    // After another library's message: the model has the rows, then the selection.
    void afterEdit() {
        // The control is where these rows came from, so the revision they gave the model counts as
        // shown already.
        mirroredRevision = list().contentRevision();
        takeSelection(false);
    }

    // Each list-view case has the same order: the control acts on the message, the affected part
    // is read back from it, and afterEdit closes. Reading back, instead of decoding the message,
    // serves the ANSI and wide forms alike.
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
            selectedByThisClick = false;
        // During an update by the binding itself the messages only pass through, so nothing is
        // read back into the model.
        if (m_updating)
            return Binding::message(msg, wp, lp, result);
        switch (msg) {
        case LVM_INSERTITEMA:
        case LVM_INSERTITEMW: {
            complete();
            // The control sends its notices from within callDefault, so the flag has to stand
            // around exactly this call.
            editing = true;
            result = callDefault(msg, wp, lp);
            editing = false;
            // The row's real place is the control's answer, not the index asked for.
            const int r = static_cast<int>(result);
            // Asked for row 100 in a list of three, the control answers 3. It answers -1 when it
            // refuses, and then the model gets no row.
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
            // The ANSI structure has the same layout, and only the mask and the row number are
            // read here, so one cast serves both forms.
            auto* it = reinterpret_cast<const LVITEMW*>(lp);
            // The text form carries the row in wParam, the item form inside the structure. A null
            // pointer gives -1, which fails the test below and so also guards the reads of the
            // mask.
            const int r = textForm ? static_cast<int>(wp) : (it ? it->iItem : -1);
            if (result && r >= 0 && r < list().rowCount()) {
                Quiet q(*this, Change::Content);
                if (textForm || (it->mask & LVIF_TEXT))
                    list().setRow(r, readRow(r));
                if (!textForm && (it->mask & LVIF_PARAM))
                    list().setItemValue(r, readValue(r));
            }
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
                // The index counts rows as they stood before the deletion, which is how the model
                // still has them here.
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
            // Only the control knows the new order, so each row is read again where it now stands,
            // with its text and value together.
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
            // Only the list's own header counts, and not while a column message is being carried
            // out, since that case reads the column itself.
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
            // An insertion answers with the place the column really got; the other messages name
            // their column in wParam.
            const int c = (msg == LVM_INSERTCOLUMNA || msg == LVM_INSERTCOLUMNW) ? static_cast<int>(result)
                                                                                 : static_cast<int>(wp);
            // Success reads differently: an insertion at the front answers 0, which is a valid
            // index, while for the other messages 0 means failure.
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

    void applyDpi() override {
        Binding::applyDpi();
        // Keeps the header notices that the new widths bring from being taken for a drag by the
        // person. The widths are worked out from the model's design units, so rounding does not
        // add up over several changes of DPI.
        Updating u(*this);
        const auto& columns = list().columns();
        for (int c = 0; c < shownColumns() && c < static_cast<int>(columns.size()); ++c)
            ListView_SetColumnWidth(m_hwnd, c, toNative(columns[static_cast<size_t>(c)].width));
        noteMinimumHeight();
    }

    // Each row, and in the report view each cell, takes its face: bold for a
    // marked row, the list's own otherwise (the face selected stays for the next row).
    bool customDraw(NMLVCUSTOMDRAW* draw, LRESULT& result) {
        // Drawing is asked about in stages: the whole list, then a row, then a cell. Each answer
        // says whether the control should come back for the next finer stage.
        const DWORD stage = draw->nmcd.dwDrawStage;
        if (stage == CDDS_PREPAINT) {
            // A list with no bold row is drawn as it always was, without a word per row.
            result = list().anyBold() ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
            return true;
        }
        if (stage != CDDS_ITEMPREPAINT && stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
            result = CDRF_DODEFAULT;
            return true;
        }
        const bool bold = list().isBold(static_cast<int>(draw->nmcd.dwItemSpec));
        // The control answers null while it has no font set, and the default font for the DPI is
        // used then.
        HFONT own = reinterpret_cast<HFONT>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0));
        // The rows the model marks bold (unread, new) in the bold face of the list's font.
        SelectObject(draw->nmcd.hdc, bold ? boldFont(dpi()) : own ? own : defaultFont(dpi()));
        // CDRF_NEWFONT tells the control that the device context has another font. The cells are
        // asked for only from the row stage, as a cell has nothing finer below it.
        result = CDRF_NEWFONT | (stage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYSUBITEMDRAW : 0);
        return true;
    }

    bool notify(NMHDR* header, LRESULT& result) override {
        // Answered before the test of m_updating, so rows painted during an update still get their
        // proper face.
        if (header->code == NM_CUSTOMDRAW)
            return customDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header), result);
        if (m_updating)
            return false;
        switch (header->code) {
        case LVN_ITEMCHANGED: {
            auto* change = reinterpret_cast<NMLISTVIEW*>(header);
            if (editing || !(change->uChanged & LVIF_STATE))
                return true;
            // Only the bits that changed are set here. A row that was selected and now has the
            // focus as well gives LVIS_FOCUSED alone.
            const UINT flipped = change->uNewState ^ change->uOldState;
            // Taken before setChecked, so that the lookup below can tell whether the model is
            // still there; if it is gone, the selection is not read.
            const Handle handle = m_model.handle();
            if ((flipped & LVIS_STATEIMAGEMASK) && change->iItem >= 0 && change->iItem < list().rowCount()) {
                // The state image number sits in bits 12 to 15: 1 is an empty box and 2 a ticked
                // one, so 0x2000 gives 2, checked.
                bool checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
                if (checked != list().isChecked(change->iItem))
                    list().setChecked(change->iItem, checked);
            }
            if (Control::find(handle) != &m_model)
                return true;
            if (flipped & (LVIS_SELECTED | LVIS_FOCUSED))
                takeSelection();
            return true;
        }
        case NM_CLICK: {
            auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
            // Read and cleared before the model is called, so the mark serves this click alone.
            const bool pressed = selectedByThisClick;
            selectedByThisClick = false;
            // A click beside the rows arrives as row -1 and is passed on as well, unlike the
            // double click below.
            list().takeClick(click->iItem, (click->uKeyFlags & (LVKF_CONTROL | LVKF_SHIFT)) != 0, pressed);
            return true;
        }
        case NM_DBLCLK: {
            auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
            if (click->iItem >= 0)
                list().activateRow(click->iItem);
            return true;
        }
        case NM_RCLICK: {
            DWORD pos = GetMessagePos();
            // The macros keep the sign, which matters on a monitor left of or above the main one,
            // where screen coordinates are negative.
            POINT at{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
            // The point is given relative to the top-level window's client area, not to the list.
            ScreenToClient(GetAncestor(m_hwnd, GA_ROOT), &at);
            list().rightClick(toDesign(at.x), toDesign(at.y));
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

} // namespace

// The class is local to this file, so other code makes the binding through here. The model must be
// a ReportList.
Binding* createReportBinding(Control& model, HWND parent) {
    return new ReportBinding(model, parent);
}

} // namespace ui::win32
