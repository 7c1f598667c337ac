// The report list's binding: rows, columns, clicks, keys and the selection.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <set>

#include "ui/qt/view_bindings.h"
#include "ui/report_list.h"

namespace ui::qt {
namespace {

class ReportBinding : public Binding {
public:
    ReportBinding(ReportList& m, QWidget* parent) : Binding(m, new QTreeWidget(parent)), list(m) {
        w()->setRootIsDecorated(false);
        w()->setUniformRowHeights(true);
        w()->setAllColumnsShowFocus(true);
        // Each column keeps the scheme's width; the last does not take up the rest.
        w()->header()->setStretchLastSection(false);
        w()->viewport()->installEventFilter(this);
        QObject::connect(w(), &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            m_mousePressed = false;
            int r = w()->indexOfTopLevelItem(item);
            if (r < 0)
                return;
            // The release that ends a double click is no click of its own.
            if (m_doubleClicked.isValid() && m_doubleClicked.elapsed() < QApplication::doubleClickInterval()) {
                m_doubleClicked.invalidate();
                return;
            }
            // One click, one event, as the model says.
            const bool extending = extendingSelection();
            if (extending)
                takeSelectionFromWidget();
            list.takeClick(r, extending, false);
        });
        QObject::connect(w(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            m_doubleClicked.start();
            int r = w()->indexOfTopLevelItem(item);
            if (r >= 0)
                list.activateRow(r);
        });
        // Ctrl and Shift, with the mouse or the keys, add to the selection.
        QObject::connect(w(), &QTreeWidget::itemSelectionChanged, this, [this] {
            if (!m_updating && extendingSelection())
                takeSelectionFromWidget();
        });
        // Keyboard moves select as a click does (mouse clicks are handled
        // above). The current row the widget takes when it gets the focus
        // without one is not selected, and nobody chose it.
        QObject::connect(w(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (m_updating || m_mousePressed || !item || !item->isSelected() || extendingSelection())
                return;
            if (int r = w()->indexOfTopLevelItem(item); r >= 0)
                list.takeSelection(widgetSelection(), r, false);
        });
        w()->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w(), &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            const QPoint inWindow = w()->viewport()->mapTo(w()->window(), at);
            list.rightClick(inWindow.x(), inWindow.y());
        });
        QObject::connect(w(), &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
            int r = w()->indexOfTopLevelItem(item);
            if (m_updating || column != 0 || r < 0 || !list.checkBoxes())
                return;
            bool checked = item->checkState(0) == Qt::Checked;
            if (checked != list.isChecked(r))
                list.setChecked(r, checked);
        });
    }
    ReportList& list;
    bool m_mousePressed = false;
    QElapsedTimer m_doubleClicked;

    bool extendingSelection() const {
        const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
        return list.extendsSelection(held & Qt::ControlModifier, held & Qt::ShiftModifier);
    }
    // The rows the widget shows selected; the current row stays while it is
    // one of them, else the first of them is current.
    void takeSelectionFromWidget() { list.takeSelection(widgetSelection(), list.currentRow(), true); }
    std::set<int> widgetSelection() const {
        std::set<int> rows;
        for (QTreeWidgetItem* item : w()->selectedItems())
            if (int r = w()->indexOfTopLevelItem(item); r >= 0)
                rows.insert(r);
        return rows;
    }

    QTreeWidget* w() const { return static_cast<QTreeWidget*>(m_widget.data()); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w()->viewport()) {
            if (e->type() == QEvent::MouseButtonPress) {
                m_mousePressed = true;
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                // The second press of a double click comes as this alone; the
                // row shown again after the first click may keep the widget
                // from reporting the double click itself.
                m_mousePressed = true;
                m_doubleClicked.start();
            } else if (e->type() == QEvent::MouseButtonRelease) {
                QTimer::singleShot(0, this, [this] { m_mousePressed = false; });
            }
        } else if (o == m_widget && e->type() == QEvent::KeyPress) {
            auto key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                list.takeKey(Key::Enter);
            else if (key == Qt::Key_Delete)
                list.takeKey(Key::Delete);
        }
        return Binding::eventFilter(o, e);
    }
    uint64_t mirroredRevision = ~uint64_t{0};
    void applyContent() override {
        // Rows added since the last time, and nothing else changed: only those.
        const int shown = w()->topLevelItemCount();
        if (list.contentRevision() == mirroredRevision && list.rowCount() >= shown) {
            appendRows(shown);
            return;
        }
        mirroredRevision = list.contentRevision();
        const auto& columns = list.columns();
        w()->setColumnCount(std::max<int>(1, static_cast<int>(columns.size())));
        QStringList titles;
        for (const auto& c : columns)
            titles << qstr(c.title);
        w()->setHeaderLabels(titles);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            w()->setColumnWidth(c, columns[c].width);
            w()->headerItem()->setTextAlignment(c, qalign(columns[c].alignment));
        }
        w()->setSelectionMode(list.multipleSelection() ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
        appendRows(0);
    }
    // Rows from `first` on become items, added to the widget in one go.
    void appendRows(int first) {
        const auto& columns = list.columns();
        if (first == 0)
            w()->clear();
        QList<QTreeWidgetItem*> rows;
        for (int r = first; r < list.rowCount(); ++r) {
            const auto& row = list.rows()[static_cast<size_t>(r)];
            auto* item = new QTreeWidgetItem;
            for (int c = 0; c < static_cast<int>(row.texts.size()); ++c) {
                item->setText(c, qstr(row.texts[c]));
                if (c < static_cast<int>(columns.size()))
                    item->setTextAlignment(c, qalign(columns[c].alignment));
            }
            if (list.checkBoxes())
                item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
            if (row.bold) {
                QFont bold = w()->font();
                bold.setBold(true);
                for (int c = 0; c < static_cast<int>(row.texts.size()); ++c)
                    item->setFont(c, bold);
            }
            rows << item;
        }
        w()->addTopLevelItems(rows);
        noteMinimumHeight();
        applySelection();
    }
    // The header, one row and the scroll bar that wide columns bring: below
    // that the list shows nothing a person can read.
    void noteMinimumHeight() {
        const int header = w()->header()->sizeHint().height();
        const int row = w()->topLevelItemCount() > 0 ? w()->sizeHintForRow(0) : w()->fontMetrics().height() + 4;
        const int scrollBar = w()->horizontalScrollBar()->sizeHint().height();
        list.setMinimumHeight(ReportList::minimumHeightFor(header, row, scrollBar, w()->frameWidth()));
    }
    void applySelection() override {
        int n = w()->topLevelItemCount();
        int current = list.currentRow();
        if (current >= 0 && current < n)
            w()->setCurrentItem(w()->topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
        for (int r = 0; r < n; ++r) {
            QTreeWidgetItem* item = w()->topLevelItem(r);
            item->setSelected(list.isSelected(r));
            if (list.checkBoxes())
                item->setCheckState(0, list.isChecked(r) ? Qt::Checked : Qt::Unchecked);
        }
        if (list.scrolledTo() >= 0 && list.scrolledTo() < n)
            w()->scrollToItem(w()->topLevelItem(list.scrolledTo()));
    }
};

} // namespace

Binding* createReportBinding(ReportList& model, QWidget* parent) {
    return new ReportBinding(model, parent);
}

} // namespace ui::qt
