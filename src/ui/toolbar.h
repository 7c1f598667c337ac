#pragma once
#include "ui/control.h"

namespace ui {

// How a toolbar too narrow for its commands is laid out, for every binding:
// the entries (shown buttons and separators, in the bar's order, each with
// the width the toolkit gives it) that fit, with room left for the »
// button, stay on the bar; the rest go into the » button's menu.
struct ToolBarEntry {
    int index; // the model's button
    int width; // on the bar
    bool separator = false;
};
struct ToolBarFit {
    size_t onBar = 0;     // the first entries that stay on the bar
    bool chevron = false; // whether the » button shows
    // The model's buttons in the » menu, in order; -1 a separator, only
    // between two commands.
    std::vector<int> menu;
};
// Nothing overflows while all entries fit in `room`; otherwise the bar keeps
// the longest run of entries that fits in `room - chevronWidth`, and a
// separator does not end it.
ToolBarFit fitToolBar(const std::vector<ToolBarEntry>& entries, int room, int chevronWidth);

class ToolBar : public Control {
public:
    // Button states of the common toolbar convention.
    static constexpr int Enabled = 4;
    // The states are separate bits that can be combined: 4 | 8 = 12 is a button that is enabled
    // but hidden.
    static constexpr int Hidden = 8;
    enum class Style { Button, Separator, DropDown };
    struct ToolButton {
        std::string caption;
        int image = -1; // index into the image group, -1 none
        int state = Enabled;
        Style style = Style::Button;
    };

    ToolBar(std::string name, Control* parent) : Control(Kind::ToolBar, std::move(name), parent) {}

    const std::vector<ToolButton>& buttons() const { return m_buttons; }
    int count() const { return static_cast<int>(m_buttons.size()); }
    int addButton(std::string caption, int image, Style style = Style::Button) {
        m_buttons.push_back({std::move(caption), image, Enabled, style});
        changed(Change::Content);
        return count() - 1;
    }
    // An index out of range gives 0, which reads as neither hidden nor enabled.
    int buttonState(int i) const { return (i >= 0 && i < count()) ? m_buttons[i].state : 0; }
    void setButtonState(int i, int state) {
        if (i < 0 || i >= count())
            return;
        // The whole state is replaced, so hiding a button with Hidden alone also clears Enabled.
        m_buttons[i].state = state;
        changed(Change::Content);
    }
    bool isButtonHidden(int i) const { return (buttonState(i) & Hidden) != 0; }
    bool isButtonEnabled(int i) const { return (buttonState(i) & Enabled) != 0; }

    // Captions beside the pictures.
    bool listStyle() const { return m_listStyle; }
    void setListStyle(bool v) {
        m_listStyle = v;
        changed(Change::Content);
    }
    // Image group bytes (ui/image_group.h).
    const std::string& imageGroup() const { return m_imageGroup; }
    void setImageGroup(std::string bytes) {
        m_imageGroup = std::move(bytes);
        changed(Change::Content);
    }

    // The user pressed a button, or the drop-down arrow of a DropDown button
    // at (x, y) in the toolbar's client area.
    void click(int i) {
        if (i < 0 || i >= count() || isButtonHidden(i) || !isButtonEnabled(i) || m_buttons[i].style == Style::Separator)
            return;
        // DropDown buttons reach this handler too when their main part is pressed; the arrow goes
        // through pressDropDown().
        if (onClicked)
            onClicked(i);
    }
    void pressDropDown(int i, int x, int y) {
        if (i < 0 || i >= count() || m_buttons[i].style != Style::DropDown || isButtonHidden(i))
            return;
        if (onDropDown)
            onDropDown(i, x, y);
    }

    std::function<void(int)> onClicked;
    std::function<void(int, int, int)> onDropDown;

private:
    std::vector<ToolButton> m_buttons;
    bool m_listStyle = false;
    std::string m_imageGroup;
};

} // namespace ui
