// Bindings of the lists to choose from: the combo box and the list of check boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringListModel>

#include "ui/controls.h"
#include "ui/qt/basic_bindings.h"

namespace ui::qt {
namespace {

class ComboBinding : public Binding {
public:
    ComboBinding(ComboBox& m, QWidget* parent) : Binding(m, new QComboBox(parent)), combo(m) {
        // Plain texts: a list of strings refilled at once, rather than one
        // item object per entry (a pager's jump list has one per page).
        texts = new QStringListModel(w());
        // The model is a child of the combo box and is destroyed with it.
        w()->setModel(texts);
        w()->setEditable(m.editable());
        // activated reports only choices made by the user, including choosing the current entry
        // again.
        QObject::connect(w(), &QComboBox::activated, this, [this](int i) {
            if (!m_updating)
                combo.choose(i);
        });
        // The line edit exists only after setEditable(true), so this connection has to follow that
        // call.
        if (m.editable())
            QObject::connect(w()->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
                if (!m_updating)
                    combo.setText(ustr(t));
            });
    }
    ComboBox& combo;
    QComboBox* w() const { return static_cast<QComboBox*>(m_widget.data()); }
    // Items added since the widget last mirrored the model go in as one
    // insertion; only other changes refill the whole widget.
    void applyContent() override {
        // Items count as appended when the revision is unchanged and the model has at least as
        // many as the widget. With 3 shown and 5 in the model, first is 3 and only items 3 and 4
        // are converted and added; under a new revision first is 0 and all 5 replace the list.
        const bool appended = combo.contentRevision() == mirroredRevision && combo.count() >= w()->count();
        const int first = appended ? w()->count() : 0;
        QStringList items;
        items.reserve(combo.count() - first);
        for (int i = first; i < combo.count(); ++i)
            items << qstr(combo.items()[static_cast<size_t>(i)]);
        if (!appended)
            texts->setStringList(items);
        else if (!items.isEmpty())
            w()->addItems(items);
        mirroredRevision = combo.contentRevision();
        // Refilling loses the current entry, and adding to an empty combo box can select the first
        // one, so the model's selection is set again.
        applySelection();
    }
    QStringListModel* texts = nullptr;
    // Starts at the largest 64-bit value, so the first applyContent refills the list unless the
    // model reports that very number.
    uint64_t mirroredRevision = ~uint64_t{0};
    void applySelection() override {
        w()->setCurrentIndex(combo.currentIndex());
        // An index of -1 also empties the edit field, so the model's free text is put back
        // afterwards.
        if (combo.editable() && combo.currentIndex() < 0)
            w()->setEditText(qstr(combo.text()));
    }
    void applyText() override {
        // Comparing first keeps the cursor where it is while the user types.
        if (combo.editable() && w()->currentText() != qstr(combo.text()))
            w()->setEditText(qstr(combo.text()));
    }
    void applyPopup() override { w()->showPopup(); }
};

class CheckedListBinding : public Binding {
public:
    CheckedListBinding(CheckedListBox& m, QWidget* parent) : Binding(m, new QListWidget(parent)), list(m) {
        // itemChanged fires for any change to an item, not only its check mark. toggle() flips the
        // state, so it is called only when the widget and the model disagree.
        QObject::connect(w(), &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            if (m_updating)
                return;
            int i = w()->row(item);
            if ((item->checkState() == Qt::Checked) != list.isChecked(i))
                list.toggle(i);
        });
        QObject::connect(w(), &QListWidget::currentRowChanged, this, [this](int i) {
            if (!m_updating && i != list.currentIndex())
                list.choose(i);
        });
    }
    CheckedListBox& list;
    QListWidget* w() const { return static_cast<QListWidget*>(m_widget.data()); }
    // Clearing and refilling send signals; the Updating guard held by onChange or applyAll keeps
    // them from the model. Each new item is owned by the list and gets its check mark only in
    // applySelection.
    void applyContent() override {
        w()->clear();
        for (const auto& item : list.items()) {
            auto* it = new QListWidgetItem(qstr(item.text), w());
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        }
        applySelection();
    }
    void applySelection() override {
        // The loop stops at the smaller of the two counts, so neither side is read out of range if
        // the widget and the model differ in length.
        for (int i = 0; i < w()->count() && i < list.count(); ++i)
            w()->item(i)->setCheckState(list.isChecked(i) ? Qt::Checked : Qt::Unchecked);
        w()->setCurrentRow(list.currentIndex());
    }
};

} // namespace

Binding* createComboBinding(ComboBox& model, QWidget* parent) {
    return new ComboBinding(model, parent);
}

Binding* createCheckedListBinding(CheckedListBox& model, QWidget* parent) {
    return new CheckedListBinding(model, parent);
}

} // namespace ui::qt
