#pragma once
#include <algorithm>
#include <set>

#include "ui/control.h"

namespace ui {

// A report-style list: columns, rows of texts, an item value per row (the
// record's id), a current row and an optional multiple selection.
class ReportList : public Control {
public:
    struct Column {
        std::string title;
        int width = 80;
        Alignment alignment = Alignment::Left;
    };
    struct Row {
        std::vector<std::string> texts;
        int64_t itemValue = 0;
        bool checked = false;
        bool bold = false; // unread, or new to the reader
    };
    enum class ViewType { Report = 0, List = 1, SmallIcons = 2, LargeIcons = 3 };

    ReportList(std::string name, Control* parent) : Control(Kind::ReportList, std::move(name), parent) {}

    const std::vector<Column>& columns() const { return m_columns; }
    void clearColumns() {
        m_columns.clear();
        contentReplaced();
    }
    int addColumn(std::string title, int width = 80, Alignment alignment = Alignment::Left) {
        m_columns.push_back({std::move(title), width, alignment});
        contentReplaced();
        return static_cast<int>(m_columns.size()) - 1;
    }

    // A column placed before `index` (past the end: appended); the rows'
    // texts move with their columns.
    int insertColumn(int index, Column column) {
        if (index < 0 || index > static_cast<int>(m_columns.size()))
            index = static_cast<int>(m_columns.size());
        m_columns.insert(m_columns.begin() + index, std::move(column));
        for (Row& row : m_rows)
            if (index < static_cast<int>(row.texts.size()))
                row.texts.insert(row.texts.begin() + index, std::string());
        contentReplaced();
        return index;
    }
    void setColumn(int index, Column column) {
        if (index < 0 || index >= static_cast<int>(m_columns.size()))
            return;
        m_columns[index] = std::move(column);
        contentReplaced();
    }
    void removeColumn(int index) {
        if (index < 0 || index >= static_cast<int>(m_columns.size()))
            return;
        m_columns.erase(m_columns.begin() + index);
        for (Row& row : m_rows)
            if (index < static_cast<int>(row.texts.size()))
                row.texts.erase(row.texts.begin() + index);
        contentReplaced();
    }

    const std::vector<Row>& rows() const { return m_rows; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    void clearRows() {
        m_rows.clear();
        m_current = -1;
        m_selected.clear();
        contentReplaced();
    }
    int addRow(std::vector<std::string> texts, int64_t itemValue = 0) {
        m_rows.push_back({std::move(texts), itemValue, false});
        changed(Change::Content);
        return rowCount() - 1;
    }
    // A row placed before `r` (past the end: appended); the selection keeps
    // to its rows. Returns where it went.
    int insertRow(int r, std::vector<std::string> texts, int64_t itemValue = 0) {
        if (r < 0 || r >= rowCount())
            return addRow(std::move(texts), itemValue);
        m_rows.insert(m_rows.begin() + r, Row{std::move(texts), itemValue, false});
        std::set<int> moved;
        for (int s : m_selected)
            moved.insert(s >= r ? s + 1 : s);
        m_selected = std::move(moved);
        if (m_current >= r)
            ++m_current;
        contentReplaced();
        return r;
    }
    void setRow(int r, std::vector<std::string> texts) {
        if (r < 0 || r >= rowCount())
            return;
        m_rows[r].texts = std::move(texts);
        contentReplaced();
    }
    void removeRow(int r) {
        if (r < 0 || r >= rowCount())
            return;
        m_rows.erase(m_rows.begin() + r);
        std::set<int> kept;
        for (int s : m_selected)
            if (s != r)
                kept.insert(s > r ? s - 1 : s);
        m_selected = kept;
        if (m_current == r)
            m_current = -1;
        else if (m_current > r)
            --m_current;
        contentReplaced();
    }
    std::string cellText(int r, int c) const {
        if (r < 0 || r >= rowCount() || c < 0 || c >= static_cast<int>(m_rows[r].texts.size()))
            return {};
        return m_rows[r].texts[c];
    }
    int64_t itemValue(int r) const { return (r >= 0 && r < rowCount()) ? m_rows[r].itemValue : 0; }
    // The first row carrying this item value; -1 when none does.
    int rowOfValue(int64_t value) const {
        for (int r = 0; r < rowCount(); ++r)
            if (m_rows[r].itemValue == value)
                return r;
        return -1;
    }
    void setItemValue(int r, int64_t v) {
        if (r < 0 || r >= rowCount() || m_rows[r].itemValue == v)
            return;
        m_rows[r].itemValue = v;
        // A native list holds the value too; no row is added or replaced.
        changed(Change::Content);
    }

    bool isBold(int r) const { return r >= 0 && r < rowCount() && m_rows[r].bold; }
    bool anyBold() const {
        return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.bold; });
    }
    // The rows of these indices bold, every other row plain.
    void setBoldRows(const std::set<int>& rows) {
        bool changedAny = false;
        for (int r = 0; r < rowCount(); ++r)
            if (m_rows[r].bold != (rows.count(r) > 0)) {
                m_rows[r].bold = !m_rows[r].bold;
                changedAny = true;
            }
        if (changedAny)
            contentReplaced();
    }
    bool checkBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool v) {
        m_checkBoxes = v;
        contentReplaced();
    }
    bool isChecked(int r) const { return r >= 0 && r < rowCount() && m_rows[r].checked; }
    void setChecked(int r, bool v) {
        if (r < 0 || r >= rowCount())
            return;
        m_rows[r].checked = v;
        changed(Change::Selection);
    }

    bool multipleSelection() const { return m_multiple; }
    void setMultipleSelection(bool v) {
        m_multiple = v;
        contentReplaced();
    }
    ViewType viewType() const { return m_viewType; }
    void setViewType(ViewType v) {
        m_viewType = v;
        contentReplaced();
    }

    // -1 when no row is current.
    int currentRow() const { return m_current; }
    const std::set<int>& selectedRows() const { return m_selected; }
    bool isSelected(int r) const { return m_selected.count(r) > 0; }
    // Selects one row (clearing the others) and makes it current, as the
    // list does for a single click; raises the row-selected event.
    void selectRow(int r) {
        if (r < 0 || r >= rowCount())
            return;
        m_current = r;
        m_selected = {r};
        changed(Change::Selection);
        if (onRowSelected)
            onRowSelected(r);
    }
    // The selection the user made with Ctrl or Shift: the rows and the
    // current one, without the event (the current row's content stays).
    void setSelection(std::set<int> rows, int current) {
        std::set<int> kept;
        for (int r : rows)
            if (r >= 0 && r < rowCount())
                kept.insert(r);
        m_selected = std::move(kept);
        m_current = (current >= 0 && current < rowCount()) ? current : -1;
        changed(Change::Selection);
    }
    // What a selection the person made on the native list means, for both
    // bindings: `rows` now selected, `focused` the list's focus row,
    // `extending` while Ctrl or Shift is held (or for a change that is not
    // the person's). One row selected that was not
    // the one selection before is that row's selection, with its event,
    // whether a click or a key (arrows, Home, End, the page keys) made it;
    // anything else is taken as it is, without the event. A list that passes
    // through a state on the way (the focus moved before the old row lost
    // its selection) raises the event once. True when the event ran.
    bool takeSelection(std::set<int> rows, int focused, bool extending) {
        if (const int r = chosenRow(rows, extending); r >= 0) {
            selectRow(r);
            return true;
        }
        std::set<int> kept;
        for (int r : rows)
            if (r >= 0 && r < rowCount())
                kept.insert(r);
        int current = kept.count(focused) ? focused : m_current;
        if (!kept.count(current))
            current = kept.empty() ? -1 : *kept.begin();
        if (kept != m_selected || current != m_current)
            setSelection(std::move(kept), current);
        return false;
    }
    // The row such a selection chooses, or -1 when it is taken as it is.
    int chosenRow(const std::set<int>& rows, bool extending) const {
        if (extending || rows.size() != 1)
            return -1;
        const int r = *rows.begin();
        if (r < 0 || r >= rowCount() || (m_current == r && m_selected == rows))
            return -1;
        return r;
    }
    // Whether a selection the person makes adds to the others: Ctrl or
    // Shift held on a list that allows several rows.
    bool extendsSelection(bool ctrl, bool shift) const { return m_multiple && (ctrl || shift); }
    // A click the person made on row r, for both bindings: on the row that
    // is current and alone selected it is a click; elsewhere it makes the
    // row's selection, unless the press already made it (`selectedByPress`,
    // a list that selects as the button goes down) or the click extends the
    // selection (taken from the list as it is, by takeSelection).
    void takeClick(int r, bool extending, bool selectedByPress) {
        if (r < 0 || r >= rowCount() || extending || selectedByPress)
            return;
        if (r == m_current && m_selected.size() == 1)
            clickRow(r);
        else
            selectRow(r);
    }
    // A key pressed on the list before anything else has it: Enter opens the
    // current row (nothing without one), Delete asks for deletion. True when
    // the list took the key.
    bool takeKey(Key key) {
        if (key == Key::Enter && m_current >= 0) {
            activateRow(m_current);
            return true;
        }
        if (key == Key::Delete) {
            pressKey(key);
            return true;
        }
        return false;
    }
    // The least height at which a person can read the list: its header, one
    // row and the scroll bar that wide columns bring, inside its border.
    static int minimumHeightFor(int header, int row, int scrollBar, int border) {
        return header + row + scrollBar + 2 * border;
    }

    // Selected rows in the list's order.
    std::vector<int> selectedInOrder() const { return {m_selected.begin(), m_selected.end()}; }
    // Adds a row to the multiple selection (ctrl-click) without the event.
    void setSelected(int r, bool v) {
        if (r < 0 || r >= rowCount())
            return;
        if (v)
            m_selected.insert(r);
        else
            m_selected.erase(r);
        if (v && m_current < 0)
            m_current = r;
        changed(Change::Selection);
    }
    void ensureVisible(int r) {
        m_scrollTo = r;
        changed(Change::Selection);
    }
    int scrolledTo() const { return m_scrollTo; }

    // A click on the row that is already current (a click that changes the
    // current row is its selection), and a double click or Enter.
    void clickRow(int r) {
        if (onClicked)
            onClicked(r);
    }
    void activateRow(int r) {
        if (onActivated)
            onActivated(r);
    }

    // A right click at (x, y) in the client area of the list's window.
    void rightClick(int x, int y) {
        if (onRightClicked)
            onRightClicked(x, y);
    }
    // A key pressed while the list has the focus.
    void pressKey(Key key) {
        if (onKeyPressed)
            onKeyPressed(key);
    }

    std::function<void(int)> onRowSelected;
    std::function<void(int, int)> onRightClicked;
    std::function<void(Key)> onKeyPressed;
    std::function<void(int)> onClicked;
    std::function<void(int)> onActivated;

private:
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_current = -1;
    std::set<int> m_selected;
    bool m_checkBoxes = false;
    bool m_multiple = false;
    ViewType m_viewType = ViewType::Report;
    int m_scrollTo = -1;
};

} // namespace ui
