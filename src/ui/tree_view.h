#pragma once
#include "ui/control.h"

namespace ui {

// A tree whose items are addressed by index, in the order they were added.
class TreeView : public Control {
public:
    struct Item {
        std::string text;
        int64_t data = 0;
        int parent = -1;
        int image = -1;          // index into the image group, -1 none
        bool expandable = false; // shows an expander before its children are loaded
        bool expanded = false;
    };

    TreeView(std::string name, Control* parent) : Control(Kind::TreeView, std::move(name), parent) {}

    const std::vector<Item>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    const Item* item(int i) const { return (i >= 0 && i < count()) ? &m_items[i] : nullptr; }
    std::string itemText(int i) const { return item(i) ? m_items[i].text : std::string(); }
    int64_t itemData(int i) const { return item(i) ? m_items[i].data : 0; }
    std::vector<int> childrenOf(int parent) const {
        std::vector<int> out;
        for (int i = 0; i < count(); ++i)
            if (m_items[i].parent == parent)
                out.push_back(i);
        return out;
    }

    void clear() {
        m_items.clear();
        m_current = -1;
        contentReplaced();
    }
    // Adds an item under `parent` (-1 top level) and returns its index.
    int addItem(int parent, std::string text, int64_t data = 0, bool expandable = false, int image = -1) {
        m_items.push_back({std::move(text), data, parent, image, expandable, false});
        if (parent >= 0 && parent < count())
            m_items[parent].expandable = true;
        changed(Change::Content);
        return count() - 1;
    }
    void setItemText(int i, std::string text) {
        if (!item(i))
            return;
        m_items[i].text = std::move(text);
        contentReplaced();
    }
    void setItemData(int i, int64_t data) {
        if (!item(i))
            return;
        m_items[i].data = data;
        contentReplaced();
    }
    // Removes the item with everything below it; the later items move up and
    // keep their parents.
    void removeItem(int i) {
        if (!item(i))
            return;
        std::vector<bool> gone(m_items.size(), false);
        gone[i] = true;
        for (int k = i + 1; k < count(); ++k)
            gone[k] = m_items[k].parent >= 0 && gone[m_items[k].parent];
        std::vector<int> newIndex(m_items.size(), -1);
        std::vector<Item> kept;
        for (int k = 0; k < count(); ++k)
            if (!gone[k]) {
                newIndex[k] = static_cast<int>(kept.size());
                kept.push_back(std::move(m_items[k]));
            }
        for (Item& it : kept)
            if (it.parent >= 0)
                it.parent = newIndex[it.parent];
        m_items = std::move(kept);
        m_current = m_current >= 0 ? newIndex[m_current] : -1;
        contentReplaced();
    }
    void setExpanded(int i, bool v) {
        if (!item(i))
            return;
        m_items[i].expanded = v;
        contentReplaced();
    }

    int currentItem() const { return m_current; }
    // Makes the item current and raises the selection event, as the
    // toolkit's tree does when its current item changes.
    void setCurrentItem(int i) {
        int next = item(i) ? i : -1;
        m_current = next;
        changed(Change::Selection);
        if (onSelectionChanged)
            onSelectionChanged();
    }

    // The person clicked item `i`. On the current item the click asks for
    // it again (its list may show something else by now): the selection
    // event runs as for a new choice. On another item the selection the
    // click makes is the event.
    void clickItem(int i) {
        if (item(i) && i == m_current && onSelectionChanged)
            onSelectionChanged();
    }
    // A click the person made on item `clicked` (-1 beside the items), for
    // both bindings: it asks for the item again only when that item was
    // already current as the button went down (`currentAtPress`); a click
    // that makes an item current is that item's selection alone.
    void takeClick(int clicked, int currentAtPress) {
        if (clicked >= 0 && clicked == currentAtPress)
            clickItem(clicked);
    }

    // The image group of the item pictures (ui/image_group.h).
    const std::string& imageGroup() const { return m_imageGroup; }
    void setImageGroup(std::string bytes) {
        m_imageGroup = std::move(bytes);
        contentReplaced();
    }

    // The user expands an item: the expansion event carries its index first,
    // so a handler can load the children before they show.
    void expand(int i) {
        if (!item(i))
            return;
        if (onExpanding)
            onExpanding(i);
        setExpanded(i, true);
    }

    std::function<void()> onSelectionChanged;
    std::function<void(int)> onExpanding;

private:
    std::vector<Item> m_items;
    int m_current = -1;
    std::string m_imageGroup;
};

} // namespace ui
