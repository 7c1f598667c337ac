/*
 * Defines the concrete controls as plain state holders on top of Control: they store texts, items,
 * selections and colours, and leave showing them to the binding. A setter stores its value first
 * and then reports it through changed() or contentReplaced(), so whatever reacts to the report can
 * already read the new state. Methods that stand for a user's action update the state where there
 * is any, then run the matching callback. Setters written out here run no callback, so a handler
 * may call them without being called back by them. A callback that was never assigned is skipped,
 * and -1 as a current index means no selection.
 */
#pragma once
// The simple control kinds. Each holds what the logic reads and writes; the
// user-action methods (click, choose, ...) are what the binding and headless
// tests call when a person acts, and they raise the kind's events.
#include "ui/control.h"

namespace ui {

class Label : public Control {
public:
    Label(std::string name, Control* parent, std::string text = {}) : Control(Kind::Label, std::move(name), parent) {
        setText(std::move(text));
    }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a) {
        m_alignment = a;
        changed(Change::Content);
    }
    std::function<void()> onClicked;
    // Unlike Button, the label does not consult enabled(), so the handler runs for a disabled
    // label too.
    void click() {
        if (onClicked)
            onClicked();
    }

private:
    Alignment m_alignment = Alignment::Left;
};

class EditBox : public Control {
public:
    // The choice between one line and many is made here for good: it is passed to Control as a
    // trait and there is no setter for it.
    EditBox(std::string name, Control* parent, bool multiLine = false)
        : Control(Kind::EditBox, std::move(name), parent, multiLine ? MultiLineTrait : 0u), m_multiLine(multiLine) {}
    bool multiLine() const { return m_multiLine; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool v) {
        m_readOnly = v;
        changed(Change::Content);
    }
    bool password() const { return m_password; }
    void setPassword(bool v) {
        m_password = v;
        changed(Change::Content);
    }
    // The most characters the box takes; 0 for no limit.
    int maxLength() const { return m_maxLength; }
    // Zero and negative values both end up as 0, which clipped() reads as no limit. Text already
    // in the box is not shortened; the limit takes effect at the next type().
    void setMaxLength(int n) {
        m_maxLength = n > 0 ? n : 0;
        changed(Change::Content);
    }
    // The user typed: the text changes (no further than the limit) and onChanged runs.
    void type(std::string text) {
        // The argument is the whole new content of the box, not just the added keys. Only this
        // path clips; a setText() from code may exceed the limit. The handler runs even if the
        // text came out the same.
        setText(clipped(std::move(text)));
        if (onChanged)
            onChanged();
    }
    std::function<void()> onChanged;
    std::function<void()> onReturnPressed;
    void pressReturn() {
        if (onReturnPressed)
            onReturnPressed();
    }

private:
    // Counts characters of UTF-8 text rather than bytes, so a limit of 2 admits two accented or
    // Chinese characters whatever their byte length.
    std::string clipped(std::string text) const {
        if (m_maxLength == 0)
            return text;
        int characters = 0;
        // Bytes of the form 10xxxxxx continue a character and are not counted; the order of the
        // test matters, because the counter may only rise on a first byte. With a limit of 2 and
        // the bytes 61 C3 A9 62, the count is 1 at index 0, 2 at index 1, unchanged at index 2 and
        // 3 at index 3, so three bytes are kept.
        for (size_t i = 0; i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > m_maxLength) {
                // The cut falls on the first byte of the surplus character, so the kept text never
                // ends in the middle of one.
                text.resize(i);
                break;
            }
        return text;
    }
    bool m_multiLine;
    bool m_readOnly = false;
    bool m_password = false;
    int m_maxLength = 0;
};

class Button : public Control {
public:
    Button(std::string name, Control* parent, std::string caption = {})
        : Control(Kind::Button, std::move(name), parent) {
        setText(std::move(caption));
    }
    std::function<void()> onClicked;
    // A disabled button swallows the click. This matters to callers such as headless tests, which
    // reach the method without a real window that would filter the input.
    void click() {
        if (enabled() && onClicked)
            onClicked();
    }
};

// A small button drawn only from pictures (the pane buttons).
class ImageButton : public Control {
public:
    ImageButton(std::string name, Control* parent) : Control(Kind::ImageButton, std::move(name), parent) {}
    // The values are indexes into m_pictures, so a new state also needs a larger array.
    enum State { Normal = 0, Hot = 1, Pressed = 2, Disabled = 3 };
    const std::string& picture(State s) const { return m_pictures[s]; }
    // Replaces the picture of one state and leaves the other three alone. The bytes are stored as
    // given, without being decoded here.
    void setPicture(State s, std::string bytes) {
        m_pictures[s] = std::move(bytes);
        changed(Change::Content);
    }
    std::function<void()> onClicked;
    void click() {
        if (enabled() && onClicked)
            onClicked();
    }

private:
    std::string m_pictures[4];
};

// A captioned push button with three state pictures (normal, hot, pressed).
class ImagePushButton : public Control {
public:
    ImagePushButton(std::string name, Control* parent, std::string caption = {})
        : Control(Kind::ImagePushButton, std::move(name), parent) {
        setText(std::move(caption));
    }
    const std::string& statePicture(int i) const { return m_pictures[i]; }
    // An index other than 0, 1 or 2 is ignored and no change is reported.
    void setStatePicture(int i, std::string bytes) {
        if (i < 0 || i > 2)
            return;
        m_pictures[i] = std::move(bytes);
        changed(Change::Content);
    }
    // The three colour settings of the button (normal, hot, pressed).
    const std::optional<Color>& stateColor(int i) const { return m_colors[i]; }
    // Reported as Change::Colors, not Change::Content as for the pictures, so the two kinds of
    // update can be told apart.
    void setStateColor(int i, Color c) {
        if (i < 0 || i > 2)
            return;
        m_colors[i] = c;
        changed(Change::Colors);
    }
    std::function<void()> onClicked;
    void click() {
        if (enabled() && onClicked)
            onClicked();
    }

private:
    std::string m_pictures[3];
    // An empty entry means that no colour was set for that state, which is different from a colour
    // of value 0. Once set, an entry can be replaced but not emptied again.
    std::optional<Color> m_colors[3];
};

class CheckBox : public Control {
public:
    CheckBox(std::string name, Control* parent, std::string caption = {})
        : Control(Kind::CheckBox, std::move(name), parent) {
        setText(std::move(caption));
    }
    bool checked() const { return m_checked; }
    // Setting the value it already has reports nothing, so code may call this freely to bring the
    // box in line with its own data.
    void setChecked(bool v) {
        if (v == m_checked)
            return;
        m_checked = v;
        changed(Change::Selection);
    }
    void click() {
        if (!enabled())
            return;
        // The mark is flipped before the handler runs, so onClicked reads the new value from
        // checked().
        setChecked(!m_checked);
        if (onClicked)
            onClicked();
    }
    std::function<void()> onClicked;

private:
    bool m_checked = false;
};

// Radio buttons with the same parent form one group.
class RadioButton : public Control {
public:
    RadioButton(std::string name, Control* parent, std::string caption = {})
        : Control(Kind::RadioButton, std::move(name), parent) {
        setText(std::move(caption));
    }
    bool checked() const { return m_checked; }
    void setChecked(bool v);
    void click() {
        if (!enabled())
            return;
        // A click only ever turns the button on. Clicking a button that is already checked leaves
        // it checked, and onClicked still runs.
        setChecked(true);
        if (onClicked)
            onClicked();
    }
    std::function<void()> onClicked;

private:
    bool m_checked = false;
};

// Keeps an item list and one selected index. Each method that changes the list or the selection
// leaves m_current at -1 or at a valid index; currentText() indexes the list relying on that.
class ComboBox : public Control {
public:
    ComboBox(std::string name, Control* parent, bool editable = false)
        : Control(Kind::ComboBox, std::move(name), parent, editable ? EditableTrait : 0u), m_editable(editable) {}
    bool editable() const { return m_editable; }
    const std::vector<std::string>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    // The combo-box messages the module uses: reset content, add string,
    // find exact string, select.
    void resetContent() {
        // The selection has to go together with the items, or it would point into an empty list.
        // onSelectionChanged does not run for this.
        m_items.clear();
        m_current = -1;
        contentReplaced();
    }
    // Appending moves no existing item, so m_current stays right and a plain content change is
    // enough.
    int addString(std::string item) {
        m_items.push_back(std::move(item));
        changed(Change::Content);
        return count() - 1;
    }
    // An item placed before `index` (past the end: appended); returns where it went.
    int insertString(int index, std::string item) {
        // A negative index appends as well. The returned position is then the one addString()
        // gives, not the index passed in.
        if (index < 0 || index >= count())
            return addString(std::move(item));
        m_items.insert(m_items.begin() + index, std::move(item));
        // Keeps the same item selected when it moves down. With a, b, c and b selected (1),
        // inserting at 1 makes the selection 2, which is still b. With no selection, -1 is below
        // any valid index and stays.
        if (m_current >= index)
            ++m_current;
        contentReplaced();
        return index;
    }
    void deleteString(int index) {
        if (index < 0 || index >= count())
            return;
        m_items.erase(m_items.begin() + index);
        // Deleting the selected item clears the selection instead of passing it to a neighbour.
        // Deleting an earlier one shifts it: with 2 selected, removing item 0 leaves 1. No
        // selection event runs in either case.
        if (m_current == index)
            m_current = -1;
        else if (m_current > index)
            --m_current;
        contentReplaced();
    }
    // First item after `after` (-1: from the start) whose text is exactly `text`; -1 if none.
    int findStringExact(const std::string& text, int after = -1) const {
        // The search starts one past the given index, so passing the previous result finds the
        // next duplicate. It does not wrap round to the start.
        for (int i = after + 1; i < count(); ++i)
            if (m_items[i] == text)
                return i;
        return -1;
    }
    int currentIndex() const { return m_current; }
    // Programmatic selection: no event, like the combo's select message.
    void select(int index) {
        // Any index outside the list clears the selection, so select(-1) is the way to deselect.
        m_current = (index >= 0 && index < count()) ? index : -1;
        changed(Change::Selection);
    }
    // No selection and a selected item with empty text both give an empty string; currentIndex()
    // tells them apart.
    std::string currentText() const { return m_current >= 0 ? m_items[m_current] : std::string(); }
    void showDropDown() { changed(Change::Popup); }
    // The user picked an item.
    void choose(int index) {
        // The handler runs after the selection is stored, also when the same item is picked again
        // or the index was invalid and the selection became -1.
        select(index);
        if (onSelectionChanged)
            onSelectionChanged();
    }
    std::function<void()> onSelectionChanged;

private:
    bool m_editable;
    std::vector<std::string> m_items;
    int m_current = -1;
};

// The ticks and the current row are independent: toggle() changes a tick and leaves the current
// row, and choose() moves the current row and leaves the ticks.
class CheckedListBox : public Control {
public:
    struct Item {
        std::string text;
        bool checked = false;
        // A number the caller attaches to the row; the list stores it and does not interpret it.
        int64_t data = 0;
    };
    CheckedListBox(std::string name, Control* parent) : Control(Kind::CheckedListBox, std::move(name), parent) {}
    const std::vector<Item>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    void clear() {
        m_items.clear();
        m_current = -1;
        changed(Change::Content);
    }
    int addItem(std::string text, bool checked = false, int64_t data = 0) {
        m_items.push_back({std::move(text), checked, data});
        changed(Change::Content);
        return count() - 1;
    }
    void removeItem(int i) {
        if (i < 0 || i >= count())
            return;
        m_items.erase(m_items.begin() + i);
        // The same adjustment as in a combo box: the current row follows its item upwards, or
        // becomes -1 if that item was the one removed.
        if (m_current == i)
            m_current = -1;
        else if (m_current > i)
            --m_current;
        changed(Change::Content);
    }
    // An index outside the list counts as not checked.
    bool isChecked(int i) const { return i >= 0 && i < count() && m_items[i].checked; }
    void setChecked(int i, bool v) {
        if (i < 0 || i >= count())
            return;
        // Unlike CheckBox, this reports a change even when the tick already had that value.
        m_items[i].checked = v;
        changed(Change::Selection);
    }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int i) {
        m_current = (i >= 0 && i < count()) ? i : -1;
        changed(Change::Selection);
    }
    // The user ticked or unticked an item.
    void toggle(int i) {
        if (i < 0 || i >= count())
            return;
        // The tick is stored before onItemChecked gets the index, so the handler can ask
        // isChecked() for the new state.
        setChecked(i, !m_items[i].checked);
        if (onItemChecked)
            onItemChecked(i);
    }
    void choose(int i) {
        setCurrentIndex(i);
        if (onSelectionChanged)
            onSelectionChanged();
    }
    std::function<void(int)> onItemChecked;
    std::function<void()> onSelectionChanged;

private:
    std::vector<Item> m_items;
    int m_current = -1;
};

class GroupBox : public Control {
public:
    GroupBox(std::string name, Control* parent, std::string caption = {})
        : Control(Kind::GroupBox, std::move(name), parent) {
        setText(std::move(caption));
    }
    const std::optional<Color>& borderColor() const { return m_border; }
    void setBorderColor(Color c) {
        m_border = c;
        changed(Change::Colors);
    }

private:
    // Empty until a colour is set, so a reader can tell an unset border from a black one.
    std::optional<Color> m_border;
};

// A plain framed container.
class ShapeFrame : public Control {
public:
    ShapeFrame(std::string name, Control* parent) : Control(Kind::ShapeFrame, std::move(name), parent) {}
};

class PictureBox : public Control {
public:
    PictureBox(std::string name, Control* parent) : Control(Kind::PictureBox, std::move(name), parent) {}
    const std::string& picture() const { return m_picture; }
    // Bytes of a picture file (PNG, BMP, JPEG...); empty bytes show nothing.
    void setPicture(std::string bytes) {
        m_picture = std::move(bytes);
        changed(Change::Content);
    }
    // Scaled to fill the box, or shown at its natural size from the top left.
    bool stretch() const { return m_stretch; }
    void setStretch(bool v) {
        m_stretch = v;
        changed(Change::Content);
    }

private:
    std::string m_picture;
    bool m_stretch = false;
};

class TabControl : public Control {
public:
    TabControl(std::string name, Control* parent) : Control(Kind::TabControl, std::move(name), parent) {}
    const std::vector<std::string>& tabs() const { return m_tabs; }
    int addTab(std::string caption) {
        m_tabs.push_back(std::move(caption));
        // The first tab added becomes the current one, without running onChanged. Later tabs leave
        // the current index alone unless it is -1, in which case the first tab is selected again.
        if (m_current < 0)
            m_current = 0;
        changed(Change::Content);
        return static_cast<int>(m_tabs.size()) - 1;
    }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int i) {
        // An index outside the tabs leaves none current.
        m_current = (i >= 0 && i < static_cast<int>(m_tabs.size())) ? i : -1;
        changed(Change::Selection);
    }
    void choose(int i) {
        setCurrentIndex(i);
        if (onChanged)
            onChanged();
    }
    std::function<void()> onChanged;

private:
    std::vector<std::string> m_tabs;
    int m_current = -1;
};

class ColorPicker : public Control {
public:
    ColorPicker(std::string name, Control* parent) : Control(Kind::ColorPicker, std::move(name), parent) {}
    Color color() const { return m_color; }
    void setColor(Color c) {
        m_color = c;
        changed(Change::Content);
    }
    // Runs the handler for any choice, including the colour already held; setColor() is the silent
    // way to load a value.
    void choose(Color c) {
        setColor(c);
        if (onChanged)
            onChanged();
    }
    std::function<void()> onChanged;

private:
    Color m_color = 0;
};

struct Font {
    std::string family;
    int pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Two fonts are equal only if all five fields match, the family name compared exactly,
    // including its case.
    bool operator==(const Font&) const = default;
};

// A button that opens the font dialog and holds the chosen font.
class FontChoice : public Control {
public:
    FontChoice(std::string name, Control* parent) : Control(Kind::FontChoice, std::move(name), parent) {}
    const Font& font() const { return m_font; }
    void setFont(Font f) {
        m_font = std::move(f);
        changed(Change::Content);
    }
    void choose(Font f) {
        setFont(std::move(f));
        if (onChanged)
            onChanged();
    }
    std::function<void()> onChanged;

private:
    Font m_font;
};

class PopupMenu : public Control {
public:
    struct Item {
        std::string text;
        bool visible = true;
        bool enabled = true;
    };
    PopupMenu(std::string name, Control* parent) : Control(Kind::PopupMenu, std::move(name), parent) {
        // The menu object starts out hidden; opening it goes through popup(), which reports
        // Change::Popup and does not touch this flag.
        Control::setVisible(false);
    }
    const std::vector<Item>& items() const { return m_items; }
    void clear() {
        m_items.clear();
        changed(Change::Content);
    }
    int addItem(std::string text) {
        // Only the text is given, so the new item takes the defaults and is visible and enabled.
        m_items.push_back({std::move(text)});
        changed(Change::Content);
        return static_cast<int>(m_items.size()) - 1;
    }
    void setItemVisible(int i, bool v) {
        if (i < 0 || i >= static_cast<int>(m_items.size()))
            return;
        // A hidden item keeps its place in the list, so the indexes returned by addItem() stay
        // valid until clear().
        m_items[i].visible = v;
        changed(Change::Content);
    }
    void setItemEnabled(int i, bool v) {
        if (i < 0 || i >= static_cast<int>(m_items.size()))
            return;
        m_items[i].enabled = v;
        changed(Change::Content);
    }
    // Opens the menu at (x, y) in the parent's client area; the binding shows
    // it and calls choose() with what the user picked.
    void popup(int x, int y) {
        // The position is stored before the report, so that whoever reacts to it reads the new
        // place from popupX() and popupY().
        m_popupX = x;
        m_popupY = y;
        changed(Change::Popup);
    }
    int popupX() const { return m_popupX; }
    int popupY() const { return m_popupY; }
    void choose(int i) {
        // Hidden and disabled items are refused here too, so onItemChosen runs only for an item
        // that can be picked at the time of the call.
        if (i < 0 || i >= static_cast<int>(m_items.size()) || !m_items[i].visible || !m_items[i].enabled)
            return;
        if (onItemChosen)
            onItemChosen(i);
    }
    std::function<void(int)> onItemChosen;

private:
    std::vector<Item> m_items;
    int m_popupX = 0;
    int m_popupY = 0;
};

class Timer : public Control {
public:
    Timer(std::string name, Control* parent) : Control(Kind::Timer, std::move(name), parent) {}
    // 0 stops the timer.
    int interval() const { return m_interval; }
    // Only stores the period; no clock runs in this class. Ticks arrive through fire(), called
    // from outside.
    void setInterval(int ms) {
        m_interval = ms;
        changed(Change::Content);
    }
    // The binding calls this at each period.
    void fire() {
        if (onTimer)
            onTimer();
    }
    std::function<void()> onTimer;

private:
    int m_interval = 0;
};

class StatusBar : public Control {
public:
    struct Panel {
        int width = 0;
        std::string text;
    };
    StatusBar(std::string name, Control* parent) : Control(Kind::StatusBar, std::move(name), parent) {}
    const std::vector<Panel>& panels() const { return m_panels; }
    // Replaces the whole set, so panel indexes used before may now mean other panels or be out of
    // range; the setters below ignore the latter.
    void setPanels(std::vector<Panel> panels) {
        m_panels = std::move(panels);
        changed(Change::Content);
    }
    void setPanelText(int i, std::string text) {
        if (i < 0 || i >= static_cast<int>(m_panels.size()))
            return;
        m_panels[i].text = std::move(text);
        changed(Change::Content);
    }
    void setPanelWidth(int i, int width) {
        if (i < 0 || i >= static_cast<int>(m_panels.size()))
            return;
        m_panels[i].width = width;
        changed(Change::Content);
    }
    // The binding calls this when a person clicks a panel.
    void clickPanel(int i) {
        if (i >= 0 && i < static_cast<int>(m_panels.size()) && onPanelClicked)
            onPanelClicked(i);
    }
    std::function<void(int)> onPanelClicked;

private:
    std::vector<Panel> m_panels;
};

enum class Orientation { Horizontal, Vertical };

// A splitter bar. A horizontal splitter is a horizontal bar dragged up and
// down; a vertical one is dragged left and right. The splitter does not move
// itself: a drag proposes a position and the handler places everything.
class Splitter : public Control {
public:
    Splitter(std::string name, Control* parent, Orientation o)
        : Control(Kind::Splitter, std::move(name), parent), m_orientation(o) {}
    Orientation orientation() const { return m_orientation; }
    // The user dragged the bar to this top (horizontal) or left (vertical) edge.
    void drag(int proposed) {
        // Nothing is stored and no change is reported: without a handler, a drag has no effect.
        if (onDrag)
            onDrag(proposed);
    }
    std::function<void(int)> onDrag;

private:
    Orientation m_orientation;
};

} // namespace ui
