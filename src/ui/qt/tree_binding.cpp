// The tree's binding: items mirror the model's items by index.
#include <QEvent>
#include <QTreeWidget>

#include "ui/qt/view_bindings.h"
#include "ui/tree_view.h"

namespace ui::qt {
namespace {

// Tree items mirror the model's items by index.
class TreeBinding : public Binding {
public:
    // The handlers carry what a person does to the model. Each of them does nothing while
    // m_updating is set, so a change that comes from the model is not reported back to it.
    TreeBinding(TreeView& m, QWidget* parent) : Binding(m, new QTreeWidget(parent)), tree(m) {
        w()->setHeaderHidden(true);
        w()->setColumnCount(1);
        QObject::connect(w(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (m_updating)
                return;
            // No current item gives -1. The comparison stops a choice the model already holds from
            // being set again.
            int i = indexOf(item);
            if (i != tree.currentItem())
                tree.setCurrentItem(i);
        });
        // A click on the item that was already current when the button went down.
        w()->viewport()->installEventFilter(this);
        // The press filter notes the model's current item before the widget reacts. Pressing item
        // 3 while item 1 is current therefore ends in takeClick(3, 1).
        QObject::connect(w(), &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            if (!m_updating)
                tree.takeClick(indexOf(item), m_currentAtPress);
        });
        QObject::connect(w(), &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
            int i = indexOf(item);
            if (m_updating || i < 0 || tree.items()[i].expanded)
                return;
            // Children the handler adds are appended to the widget right away.
            tree.expand(i);
        });
        QObject::connect(w(), &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
            int i = indexOf(item);
            if (!m_updating && i >= 0)
                tree.setExpanded(i, false);
        });
    }
    TreeView& tree;
    std::vector<QTreeWidgetItem*> items;
    DecodedGroup group;
    int m_currentAtPress = -1;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w()->viewport() && e->type() == QEvent::MouseButtonPress)
            m_currentAtPress = tree.currentItem();
        return Binding::eventFilter(o, e);
    }

    QTreeWidget* w() const { return static_cast<QTreeWidget*>(m_widget.data()); }
    // A linear search by pointer. A null item gives -1, which the prefix check in applyContent
    // relies on for the parent of a top-level item.
    int indexOf(QTreeWidgetItem* item) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == item)
                return static_cast<int>(i);
        return -1;
    }
    // Needs items[i] to exist and to be in the widget already, since expanding an item outside a
    // tree has no effect. An expandable item shows its indicator even without children, so it can
    // be opened to fetch them.
    void decorate(int i, const QImage& pictures) {
        const auto& it = tree.items()[i];
        items[i]->setChildIndicatorPolicy(it.expandable ? QTreeWidgetItem::ShowIndicator
                                                        : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        items[i]->setIcon(0, it.image >= 0 ? QIcon(groupCell(pictures, it.image)) : QIcon());
        items[i]->setExpanded(it.expanded);
    }
    void applyContent() override {
        const QImage& pictures = group.of(tree.imageGroup());
        if (tree.contentRevision() == mirroredRevision && items.size() <= static_cast<size_t>(tree.count())) {
            // Only additions since the last time: add and dress just those
            // (and the parents they made expandable).
            const int first = static_cast<int>(items.size());
            QList<QTreeWidgetItem*> topLevel;
            for (int i = first; i < tree.count(); ++i) {
                const auto& it = tree.items()[i];
                auto* item = new QTreeWidgetItem;
                item->setText(0, qstr(it.text));
                // Only an earlier index has an item to hang from; anything else goes to the top
                // level.
                if (it.parent >= 0 && it.parent < i)
                    items[it.parent]->addChild(item);
                else
                    topLevel << item;
                items.push_back(item);
            }
            w()->addTopLevelItems(topLevel);
            for (int i = first; i < tree.count(); ++i) {
                decorate(i, pictures);
                // With first at 4, a new item under parent 2 dresses parent 2 again; a parent at 4
                // or later gets its own turn in this loop.
                if (int parent = tree.items()[i].parent; parent >= 0 && parent < first)
                    decorate(parent, pictures);
            }
            applySelection();
            return;
        }
        mirroredRevision = tree.contentRevision();
        // Items are only ever appended or all cleared; anything else rebuilds.
        bool prefix = items.size() <= static_cast<size_t>(tree.count());
        // The mirrored items must still match the model in text and in parent; the first
        // difference ends the check and leads to a rebuild.
        for (size_t i = 0; prefix && i < items.size(); ++i)
            prefix = items[i]->text(0) == qstr(tree.items()[i].text) &&
                     indexOf(items[i]->parent()) == tree.items()[i].parent;
        if (!prefix) {
            w()->clear();
            items.clear();
        }
        for (int i = static_cast<int>(items.size()); i < tree.count(); ++i) {
            const auto& it = tree.items()[i];
            QTreeWidgetItem* item =
                it.parent >= 0 && it.parent < i ? new QTreeWidgetItem(items[it.parent]) : new QTreeWidgetItem(w());
            item->setText(0, qstr(it.text));
            items.push_back(item);
        }
        // Pictures and expansion may differ although the texts match, so kept items are dressed
        // again too.
        for (int i = 0; i < tree.count(); ++i)
            decorate(i, pictures);
        applySelection();
    }
    uint64_t mirroredRevision = ~uint64_t{0};
    void applySelection() override {
        int c = tree.currentItem();
        // An index without a mirrored item leaves the tree with no current item.
        w()->setCurrentItem(c >= 0 && c < static_cast<int>(items.size()) ? items[c] : nullptr);
    }
};

} // namespace

Binding* createTreeBinding(TreeView& model, QWidget* parent) {
    return new TreeBinding(model, parent);
}

} // namespace ui::qt
