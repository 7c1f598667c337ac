// The module's controls through the process's one UI registry: the module,
// the stand-in and the host share one UI library, so a handle names a model.
#include "standin/suite/native_controls.h"

#include "ui/report_list.h"
#include "ui/tree_view.h"

namespace standin::native {
namespace {

// Forwards the suite's list calls to a ReportList it does not own. The object is meant to be
// short-lived: openList makes one for a handle, and the batch it holds lasts as long as it does.
class ModelList : public List {
public:
    explicit ModelList(ui::ReportList& list) : m_list(list), m_batch(&list) {}
    // Old rows go before the old columns, so no row is left without columns to belong to. Callers
    // must add their rows after this call.
    void setColumns(const std::vector<ListColumn>& columns) override {
        m_list.clearRows();
        m_list.clearColumns();
        for (const ListColumn& c : columns)
            m_list.addColumn(c.title, c.width, c.alignment);
    }
    void addRow(const std::vector<std::string>& texts, int64_t itemValue) override { m_list.addRow(texts, itemValue); }
    int rowCount() const override { return m_list.rowCount(); }
    int64_t itemValue(int row) const override { return m_list.itemValue(row); }
    void setRow(int row, const std::vector<std::string>& texts) override { m_list.setRow(row, texts); }

private:
    // A reference, so the control must outlive this object.
    ui::ReportList& m_list;
    // Opened in the constructor and closed with the object, which groups the changes made in
    // between.
    ui::ChangeBatch m_batch;
};

// The tree's counterpart of ModelList, with the same lifetime rule. Item indices are the
// TreeView's own, passed through unchanged.
class ModelTree : public Tree {
public:
    explicit ModelTree(ui::TreeView& tree) : m_tree(tree), m_batch(&tree) {}
    void clear() override { m_tree.clear(); }
    int addItem(int parent, const std::string& text, int64_t data, bool expandable) override {
        return m_tree.addItem(parent, text, data, expandable);
    }
    std::optional<int64_t> itemData(int item) const override {
        // An index without an item gives nullopt, which keeps it apart from an item whose data is
        // 0.
        if (const ui::TreeView::Item* i = m_tree.item(item))
            return i->data;
        return std::nullopt;
    }
    bool hasChildren(int item) const override { return !m_tree.childrenOf(item).empty(); }

private:
    ui::TreeView& m_tree;
    ui::ChangeBatch m_batch;
};

} // namespace

std::unique_ptr<List> openList(Handle handle) {
    // findAs gives null for a handle that is not a ReportList, so callers must check the result
    // before using it.
    if (auto* list = ui::Control::findAs<ui::ReportList>(handle))
        return std::make_unique<ModelList>(*list);
    return nullptr;
}

std::unique_ptr<Tree> openTree(Handle handle) {
    if (auto* tree = ui::Control::findAs<ui::TreeView>(handle))
        return std::make_unique<ModelTree>(*tree);
    return nullptr;
}

bool exists(Handle handle) {
    return ui::Control::find(handle) != nullptr;
}

ui::Rect rectOf(Handle handle) {
    const ui::Control* c = ui::Control::find(handle);
    // An unknown handle gives a default rectangle; exists() tells the two cases apart.
    return c ? c->rect() : ui::Rect{};
}

void setRect(Handle handle, const ui::Rect& rect) {
    // An unknown handle is passed over silently, as in the other setters here.
    if (ui::Control* c = ui::Control::find(handle))
        c->setRect(rect);
}

bool isVisible(Handle handle) {
    const ui::Control* c = ui::Control::find(handle);
    return c && c->visible();
}

bool isStatusBar(Handle handle) {
    const ui::Control* c = ui::Control::find(handle);
    return c && c->kind() == ui::Kind::StatusBar;
}

// A length of 24 stays 24 whatever the handle, which is not even looked up.
int scaled(Handle, int designPixels) {
    return designPixels; // the models are in design pixels
}

int minimumHeight(Handle handle) {
    const ui::Control* c = ui::Control::find(handle);
    return c ? c->minimumHeight() : 0;
}

void redraw(Handle handle) {
    if (ui::Control* c = ui::Control::find(handle))
        c->redraw();
}

Handle parentOf(Handle handle) {
    const ui::Control* c = ui::Control::find(handle);
    // 0 stands for both a top-level control and an unknown handle.
    return c && c->parent() ? c->parent()->handle() : 0;
}

std::vector<Handle> childrenOf(Handle handle) {
    // A copy of the handles at this moment, in the order of the control's children; later changes
    // do not show in it.
    std::vector<Handle> out;
    if (const ui::Control* c = ui::Control::find(handle))
        for (const ui::Control* child : c->children())
            out.push_back(child->handle());
    return out;
}

int clientHeight(Handle handle) {
    // A model's rectangle is its client area.
    return rectOf(handle).height;
}

void setBackground(Handle handle, ui::Color color) {
    if (ui::Control* c = ui::Control::find(handle))
        c->setBackground(color);
}

void onGeometryChange(Handle handle, std::function<void()> listener) {
    // The listener takes no arguments, so a lambda drops the control it is passed. With an unknown
    // handle nothing is registered and the listener never runs.
    if (ui::Control* c = ui::Control::find(handle))
        c->addGeometryListener([listener = std::move(listener)](ui::Control&) { listener(); });
}

void onDestroyed(Handle handle, std::function<void()> listener) {
    if (ui::Control* c = ui::Control::find(handle))
        c->addDestroyListener([listener = std::move(listener)](Handle) { listener(); });
}

void prepareDialogs() {
    // The host installed the toolkit in the one UI library it shares with us.
}

} // namespace standin::native
