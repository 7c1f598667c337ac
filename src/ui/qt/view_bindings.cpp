// Bindings of the composite kinds: tree, report list, toolbar, status bar,
// splitter and document view; and the factory over every kind.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <set>

#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/qt/basic_bindings.h"
#include "ui/qt/print_preview.h"
#include "ui/qt/window_binding.h"
#include "ui/report_list.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"

namespace ui::qt {
namespace {

// A model's image group, decoded again only when its bytes change.
class DecodedGroup {
public:
    // The whole byte string is compared, so an equal group costs no second decoding. The result
    // refers to the member: a later call with other bytes changes the picture an earlier caller
    // still refers to.
    const QImage& of(const std::string& bytes) {
        if (bytes != m_bytes) {
            m_bytes = bytes;
            m_image = imageFromBytes(bytes);
        }
        return m_image;
    }

private:
    std::string m_bytes;
    QImage m_image;
};

// Tree items mirror the model's items by index.
class TreeBinding : public Binding {
public:
    // Besides the wiring, the constructor fixes the tree to one column without a header, which is
    // why the other methods use column 0 alone.
    TreeBinding(TreeView& m, QWidget* parent) : Binding(m, new QTreeWidget(parent)), tree(m) {
        w()->setHeaderHidden(true);
        w()->setColumnCount(1);
        QObject::connect(w(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (m_updating)
                return;
            // The index is looked up at the time of the signal, as items may have been rebuilt
            // since the connection was made.
            int i = indexOf(item);
            if (i != tree.currentItem())
                tree.setCurrentItem(i);
        });
        // A click on the item that was already current when the button went down.
        w()->viewport()->installEventFilter(this);
        QObject::connect(w(), &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            if (!m_updating)
                tree.takeClick(indexOf(item), m_currentAtPress);
        });
        QObject::connect(w(), &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
            // An item the mirror does not know gives -1, and that test must come before items()[i]
            // is read. An item the model already counts as expanded does not ask it to expand
            // again.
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
    // The model's current item at the last mouse press, -1 when there was none. It has to be kept,
    // since the current item may have changed by the time itemClicked arrives.
    int m_currentAtPress = -1;

    // The filter only takes a note. The press goes on to the tree, which still does its own
    // selecting.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w()->viewport() && e->type() == QEvent::MouseButtonPress)
            m_currentAtPress = tree.currentItem();
        return Binding::eventFilter(o, e);
    }

    QTreeWidget* w() const { return static_cast<QTreeWidget*>(m_widget.data()); }
    // The cost grows with the number of items, and the prefix check calls it once for each
    // mirrored item it compares.
    int indexOf(QTreeWidgetItem* item) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == item)
                return static_cast<int>(i);
        return -1;
    }
    // Copies the look of one model item, without its text, onto its widget item. A negative image
    // clears the icon, so a picture from an earlier pass does not remain.
    void decorate(int i, const QImage& pictures) {
        const auto& it = tree.items()[i];
        items[i]->setChildIndicatorPolicy(it.expandable ? QTreeWidgetItem::ShowIndicator
                                                        : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        items[i]->setIcon(0, it.image >= 0 ? QIcon(groupCell(pictures, it.image)) : QIcon());
        items[i]->setExpanded(it.expanded);
    }
    void applyContent() override {
        const QImage& pictures = group.of(tree.imageGroup());
        // An equal revision is taken to mean that mirrored items have not changed. With 10 items
        // mirrored and 12 in the model, only 10 and 11 are made; with equal counts both loops do
        // nothing and just the selection is applied.
        if (tree.contentRevision() == mirroredRevision && items.size() <= static_cast<size_t>(tree.count())) {
            // Only additions since the last time: add and dress just those
            // (and the parents they made expandable).
            const int first = static_cast<int>(items.size());
            // Top-level items are gathered and inserted in one call, which spares the view an
            // update for each. Children join their parent at once, even if that parent is itself
            // not in the widget yet.
            QList<QTreeWidgetItem*> topLevel;
            for (int i = first; i < tree.count(); ++i) {
                const auto& it = tree.items()[i];
                auto* item = new QTreeWidgetItem;
                item->setText(0, qstr(it.text));
                if (it.parent >= 0 && it.parent < i)
                    items[it.parent]->addChild(item);
                else
                    topLevel << item;
                items.push_back(item);
            }
            // This comes before decorate, because setExpanded works only on items that belong to a
            // tree.
            w()->addTopLevelItems(topLevel);
            for (int i = first; i < tree.count(); ++i) {
                decorate(i, pictures);
                if (int parent = tree.items()[i].parent; parent >= 0 && parent < first)
                    decorate(parent, pictures);
            }
            applySelection();
            return;
        }
        // Noted before the comparison below, so the next call with the same revision can take the
        // short path, whether the items are kept or rebuilt here.
        mirroredRevision = tree.contentRevision();
        // Items are only ever appended or all cleared; anything else rebuilds.
        bool prefix = items.size() <= static_cast<size_t>(tree.count());
        for (size_t i = 0; prefix && i < items.size(); ++i)
            prefix = items[i]->text(0) == qstr(tree.items()[i].text) &&
                     indexOf(items[i]->parent()) == tree.items()[i].parent;
        if (!prefix) {
            // clear() deletes the widget items, so the pointers in items must go with them before
            // the loop below indexes into the vector.
            w()->clear();
            items.clear();
        }
        // Starts after the kept items, or at 0 following a rebuild. Parents come before children
        // in the model's order, so items[it.parent] is already there whenever the test passes.
        for (int i = static_cast<int>(items.size()); i < tree.count(); ++i) {
            const auto& it = tree.items()[i];
            QTreeWidgetItem* item =
                it.parent >= 0 && it.parent < i ? new QTreeWidgetItem(items[it.parent]) : new QTreeWidgetItem(w());
            item->setText(0, qstr(it.text));
            items.push_back(item);
        }
        for (int i = 0; i < tree.count(); ++i)
            decorate(i, pictures);
        applySelection();
    }
    // Starts at the highest 64-bit value, so the first applyContent takes the full path unless the
    // model's revision happens to be that same number.
    uint64_t mirroredRevision = ~uint64_t{0};
    void applySelection() override {
        int c = tree.currentItem();
        // A current index beyond the mirrored items, or a negative one, clears the tree's current
        // item instead of reading past the vector.
        w()->setCurrentItem(c >= 0 && c < static_cast<int>(items.size()) ? items[c] : nullptr);
    }
};

// A list whose rows are the top-level items of a tree widget, so a row number is simply the item's
// top-level index and no second table is kept. Clicks, key moves, check marks and double clicks go
// to the model through the handlers; applySelection writes the model's state back. The delicate
// part is telling mouse from keyboard, since the widget raises the same signals for both;
// m_mousePressed and m_doubleClicked exist for that.
class ReportBinding : public Binding {
public:
    ReportBinding(ReportList& m, QWidget* parent) : Binding(m, new QTreeWidget(parent)), list(m) {
        w()->setRootIsDecorated(false);
        // Lets the view measure one row and use its height for the rest, which keeps long lists
        // quick but requires rows of equal height.
        w()->setUniformRowHeights(true);
        w()->setAllColumnsShowFocus(true);
        // Each column keeps the scheme's width; the last does not take up the rest.
        w()->header()->setStretchLastSection(false);
        w()->viewport()->installEventFilter(this);
        QObject::connect(w(), &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            // The press has led to its click, so later changes of the current row may count as
            // keyboard moves again.
            m_mousePressed = false;
            int r = w()->indexOfTopLevelItem(item);
            if (r < 0)
                return;
            // The release that ends a double click is no click of its own.
            if (m_doubleClicked.isValid() && m_doubleClicked.elapsed() < QApplication::doubleClickInterval()) {
                // Just one click is swallowed for each double click. With the timer invalid, the
                // next click counts even if it follows within the interval.
                m_doubleClicked.invalidate();
                return;
            }
            // One click, one event, as the model says.
            const bool extending = extendingSelection();
            if (extending)
                takeSelectionFromWidget();
            // The widget's extended selection reaches the model first, so the model already holds
            // it when it takes the click.
            list.takeClick(r, extending, false);
        });
        QObject::connect(w(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            // The filter has already started this timer at the second press. Starting it again
            // moves the period in which the closing release is ignored to the later moment.
            m_doubleClicked.start();
            int r = w()->indexOfTopLevelItem(item);
            if (r >= 0)
                list.activateRow(r);
        });
        // Ctrl and Shift, with the mouse or the keys, add to the selection.
        QObject::connect(w(), &QTreeWidget::itemSelectionChanged, this, [this] {
            // Without those keys the change comes from a plain click or key move, which have their
            // own handlers, or from the model.
            if (!m_updating && extendingSelection())
                takeSelectionFromWidget();
        });
        // Keyboard moves select as a click does (mouse clicks are handled
        // above). The current row the widget takes when it gets the focus
        // without one is not selected, and nobody chose it.
        QObject::connect(w(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            // A press changes the current row before itemClicked follows, so without the
            // m_mousePressed test one click would reach the model twice. Extended moves are left
            // out because itemSelectionChanged reports them.
            if (m_updating || m_mousePressed || !item || !item->isSelected() || extendingSelection())
                return;
            if (int r = w()->indexOfTopLevelItem(item); r >= 0)
                list.takeSelection(widgetSelection(), r, false);
        });
        w()->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w(), &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            // The signal gives a point in the viewport, while the model gets one in the window.
            // With the list at (10, 50) in the window and its viewport at (0, 24) inside the list,
            // a click at (5, 6) becomes (15, 80).
            const QPoint inWindow = w()->viewport()->mapTo(w()->window(), at);
            list.rightClick(inWindow.x(), inWindow.y());
        });
        QObject::connect(w(), &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
            // itemChanged is raised for texts, fonts and alignment too, so the handler narrows it
            // down to the check box in column 0 and then compares with the model before passing
            // anything on.
            int r = w()->indexOfTopLevelItem(item);
            if (m_updating || column != 0 || r < 0 || !list.checkBoxes())
                return;
            bool checked = item->checkState(0) == Qt::Checked;
            if (checked != list.isChecked(r))
                list.setChecked(r, checked);
        });
    }
    ReportList& list;
    // Set from a press on the viewport until its click has been handled or the event loop has
    // turned once after the release.
    bool m_mousePressed = false;
    QElapsedTimer m_doubleClicked;

    // Reads the modifier keys as they are now, not as they were at the press. Whether they extend
    // anything is the model's decision.
    bool extendingSelection() const {
        const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
        return list.extendsSelection(held & Qt::ControlModifier, held & Qt::ShiftModifier);
    }
    // The rows the widget shows selected; the current row stays while it is
    // one of them, else the first of them is current.
    void takeSelectionFromWidget() { list.takeSelection(widgetSelection(), list.currentRow(), true); }
    // selectedItems() promises no row order; the set returns the rows ascending, and is empty when
    // nothing is selected.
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
                // Started at the press itself, so the release that follows is recognised even when
                // itemDoubleClicked is never raised.
                m_doubleClicked.start();
            } else if (e->type() == QEvent::MouseButtonRelease) {
                // The filter sees the release before the widget does. Clearing the flag at once
                // would let a row change raised by that release pass for a keyboard move. The
                // delay also covers a release over empty space, which brings no itemClicked.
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
        // With 100 rows shown and 103 in the model, only rows 100 to 102 are made. Equal counts
        // come here as well, add nothing and still refresh the selection. Fewer rows than shown
        // need the full pass.
        if (list.contentRevision() == mirroredRevision && list.rowCount() >= shown) {
            appendRows(shown);
            return;
        }
        mirroredRevision = list.contentRevision();
        const auto& columns = list.columns();
        // The widget keeps one column even while the model has none.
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
        // The header is set up before the rows, and starting from 0 makes appendRows drop the old
        // ones.
        appendRows(0);
    }
    // Rows from `first` on become items, added to the widget in one go.
    void appendRows(int first) {
        const auto& columns = list.columns();
        // clear() removes the rows but leaves the header that applyContent has just set. When
        // nothing is shown yet it does no harm.
        if (first == 0)
            w()->clear();
        QList<QTreeWidgetItem*> rows;
        for (int r = first; r < list.rowCount(); ++r) {
            const auto& row = list.rows()[static_cast<size_t>(r)];
            auto* item = new QTreeWidgetItem;
            for (int c = 0; c < static_cast<int>(row.texts.size()); ++c) {
                item->setText(c, qstr(row.texts[c]));
                // A row may carry more texts than there are columns; the extra ones are stored
                // without an alignment, as columns[c] would be out of range.
                if (c < static_cast<int>(columns.size()))
                    item->setTextAlignment(c, qalign(columns[c].alignment));
            }
            // An item that never gets a check state shows no box, so lists without check boxes
            // must skip this.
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
        // The rows have to be in the widget before the two calls below: the height is measured on
        // a real row, and selecting works only on items in a view.
        w()->addTopLevelItems(rows);
        noteMinimumHeight();
        applySelection();
    }
    // The header, one row and the scroll bar that wide columns bring: below
    // that the list shows nothing a person can read.
    void noteMinimumHeight() {
        const int header = w()->header()->sizeHint().height();
        // With no row to measure, the font's height plus 4 pixels stands in until rows arrive and
        // appendRows calls this again.
        const int row = w()->topLevelItemCount() > 0 ? w()->sizeHintForRow(0) : w()->fontMetrics().height() + 4;
        const int scrollBar = w()->horizontalScrollBar()->sizeHint().height();
        list.setMinimumHeight(ReportList::minimumHeightFor(header, row, scrollBar, w()->frameWidth()));
    }
    void applySelection() override {
        int n = w()->topLevelItemCount();
        int current = list.currentRow();
        // NoUpdate moves the current row without touching the selection, which the loop below sets
        // row by row. Otherwise making a row current would also select it.
        if (current >= 0 && current < n)
            w()->setCurrentItem(w()->topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
        for (int r = 0; r < n; ++r) {
            QTreeWidgetItem* item = w()->topLevelItem(r);
            // Written for unselected rows too, so a selection the widget made on its own is undone
            // where the model disagrees.
            item->setSelected(list.isSelected(r));
            if (list.checkBoxes())
                item->setCheckState(0, list.isChecked(r) ? Qt::Checked : Qt::Unchecked);
        }
        // A row outside the list, or a negative number, leaves the scroll position alone.
        if (list.scrolledTo() >= 0 && list.scrolledTo() < n)
            w()->scrollToItem(w()->topLevelItem(list.scrolledTo()));
    }
};

// A strip of tool buttons placed left to right. The commands that do not fit
// go into a chevron's menu at the right end, as toolbars do, so every command
// stays reachable however narrow the window.
class ToolBarBinding : public Binding {
public:
    ToolBarBinding(ToolBar& m, QWidget* parent) : Binding(m, new QWidget(parent)), bar(m) {
        // The window's width decides what fits, as much as the bar's own.
        if (parent)
            parent->installEventFilter(this);
    }
    ToolBar& bar;
    DecodedGroup group;
    // What is on the bar now: buttons, arrows, separator lines and the chevron, in the order
    // placed. The next applyContent retires them all; the overflow menu is the chevron's child and
    // goes with it.
    std::vector<QWidget*> parts;
    int laidOutFor = -1; // the visible width the buttons were last placed for

    static constexpr int kArrowWidth = 14;
    static constexpr int kSeparatorWidth = 8;

    // The width a person sees: the bar may reach past its window's edge.
    int visibleWidth() const {
        // A bar 800 wide at x 10 in a parent 600 wide has 590 visible. A bar that starts beyond
        // the parent's edge gets 0, never a negative room.
        int width = m_widget->width();
        if (QWidget* parent = m_widget->parentWidget())
            width = std::min(width, parent->width() - m_widget->x());
        return std::max(0, width);
    }
    // Returns the button unshown: the caller needs its size hint first, and the hint depends on
    // the text, icon and style set here. The click carries the model's index i, not the position
    // on the bar.
    QToolButton* makeButton(int i, const QImage& pictures, int iconSize) {
        const auto& b = bar.buttons()[i];
        auto* button = new QToolButton(m_widget);
        button->setObjectName(QStringLiteral("button_%1").arg(i));
        button->setAutoRaise(true);
        button->setText(qstr(b.caption));
        button->setIconSize(QSize(iconSize, iconSize));
        if (b.image >= 0)
            button->setIcon(QIcon(groupCell(pictures, b.image)));
        button->setToolButtonStyle(bar.listStyle() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
        button->setEnabled(bar.isButtonEnabled(i));
        QObject::connect(button, &QToolButton::clicked, this, [this, i] { bar.click(i); });
        return button;
    }
    // Lays the bar out from scratch. Every visible command first gets a button, because its width
    // is known only from a real one; fitToolBar then decides how many stay. Those are placed, the
    // others lend their icon and caption to the chevron's menu and are deleted. Buttons are not
    // reused between calls.
    void applyContent() override {
        const QImage& pictures = group.of(bar.imageGroup());
        // A click handler may change the buttons while the clicked button is
        // still emitting: old buttons go later.
        for (QWidget* p : parts) {
            p->hide();
            // The retired widget lives until the event loop deletes it. Without its name, a search
            // by object name finds the new button and not the old one.
            p->setObjectName(QString());
            p->deleteLater();
        }
        parts.clear();
        const int height = m_widget->height();
        // The height of the picture strip doubles as the icon size; without pictures it is 16.
        const int iconSize = pictures.isNull() ? 16 : pictures.height();

        // Each shown command with its width on the bar.
        std::vector<ToolBarEntry> entries;
        std::vector<QToolButton*> buttons; // by entry, nullptr for a separator
        for (int i = 0; i < bar.count(); ++i) {
            // Leaving hidden buttons out makes entry positions differ from button indices: with
            // button 1 of three hidden, entries 0 and 1 stand for buttons 0 and 2.
            // ToolBarEntry::index leads back to the model.
            if (bar.isButtonHidden(i))
                continue;
            const auto& b = bar.buttons()[i];
            if (b.style == ToolBar::Style::Separator) {
                entries.push_back({i, kSeparatorWidth, true});
                buttons.push_back(nullptr);
            } else {
                QToolButton* button = makeButton(i, pictures, iconSize);
                int width = button->sizeHint().width();
                // The entry's width includes the arrow, so a drop-down whose button wants 60 takes
                // 74. Fitting therefore never parts a button from its arrow.
                entries.push_back({i, width + (b.style == ToolBar::Style::DropDown ? kArrowWidth : 0)});
                buttons.push_back(button);
            }
        }

        const int room = visibleWidth();
        // Both the resize filter and applyGeometry compare with this, so an unchanged width causes
        // no second layout.
        laidOutFor = room;
        // Made before it is known to be needed, since its own width is an input to the fitting. If
        // everything fits it is deleted at once, which is possible because it has not been shown
        // or connected.
        auto* chevron = new QToolButton(m_widget);
        chevron->setObjectName(QStringLiteral("overflow"));
        chevron->setAutoRaise(true);
        chevron->setText(QStringLiteral("»"));
        chevron->setToolTip(QString::fromUtf8("更多命令"));
        chevron->setPopupMode(QToolButton::InstantPopup);
        chevron->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        const ToolBarFit fit = fitToolBar(entries, room, chevron->sizeHint().width());
        if (!fit.chevron) {
            delete chevron;
            chevron = nullptr;
        }

        int x = 0;
        // A button of 60, a separator and a drop-down of 74 give: the button at 0, the line at 62,
        // the drop-down's button at 68 with width 60, its arrow at 128, and x ending at 142.
        for (size_t k = 0; k < fit.onBar; ++k) {
            const ToolBarEntry& e = entries[k];
            if (e.separator) {
                auto* line = new QFrame(m_widget);
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
                line->setGeometry(x + 2, 2, 4, std::max(0, height - 4));
                line->show();
                parts.push_back(line);
                x += e.width;
                continue;
            }
            const bool dropDown = bar.buttons()[e.index].style == ToolBar::Style::DropDown;
            const int width = e.width - (dropDown ? kArrowWidth : 0);
            buttons[k]->setGeometry(x, 0, width, height);
            buttons[k]->show();
            parts.push_back(buttons[k]);
            x += width;
            if (dropDown) {
                auto* arrow = new QToolButton(m_widget);
                arrow->setObjectName(QStringLiteral("arrow_%1").arg(e.index));
                arrow->setAutoRaise(true);
                arrow->setArrowType(Qt::DownArrow);
                // x has already moved past the button, so its width is taken off again to get the
                // left edge for the menu.
                const int left = x - width;
                const int i = e.index;
                // The drop-down event gets the point under the button where a menu would open.
                QObject::connect(arrow, &QToolButton::clicked, this,
                                 [this, i, left, height] { bar.pressDropDown(i, left, height); });
                arrow->setGeometry(x, 0, kArrowWidth, height);
                arrow->show();
                parts.push_back(arrow);
                x += kArrowWidth;
            }
        }
        if (!chevron)
            return;

        auto* menu = new QMenu(chevron);
        menu->setObjectName(QStringLiteral("overflow_menu"));
        // Puts the chevron against the visible right edge, not behind the last button: with a room
        // of 300 and a hint of 24 it starts at 276.
        const int chevronLeft = room - chevron->sizeHint().width();
        for (int i : fit.menu) {
            // A negative number in the menu list stands for a separator.
            if (i < 0) {
                menu->addSeparator();
                continue;
            }
            const QToolButton* button = buttons[buttonEntry(entries, i)];
            QAction* action = menu->addAction(button->icon(), button->text());
            action->setObjectName(QStringLiteral("overflow_%1").arg(i));
            action->setEnabled(bar.isButtonEnabled(i));
            // A drop-down command opens its own menu under the chevron; the
            // others are clicked.
            if (bar.buttons()[i].style == ToolBar::Style::DropDown)
                QObject::connect(action, &QAction::triggered, this,
                                 [this, i, chevronLeft, height] { bar.pressDropDown(i, chevronLeft, height); });
            else
                QObject::connect(action, &QAction::triggered, this, [this, i] { bar.click(i); });
        }
        // The buttons left off the bar: hidden as well, since deletion may
        // wait for an outer event loop, and a bar laid out before its window
        // shows would show them meanwhile.
        for (size_t k = fit.onBar; k < entries.size(); ++k)
            if (QToolButton* button = buttons[k]) {
                button->hide();
                button->setObjectName(QString());
                button->deleteLater();
            }
        chevron->setMenu(menu);
        chevron->setGeometry(chevronLeft, 0, chevron->sizeHint().width(), height);
        chevron->show();
        parts.push_back(chevron);
    }
    // Turns a button index into its position among the entries, which differ once a button is
    // hidden. The loop stops at the last entry without checking it, so callers must pass an index
    // that is present.
    static size_t buttonEntry(const std::vector<ToolBarEntry>& entries, int index) {
        size_t k = 0;
        while (k + 1 < entries.size() && entries[k].index != index)
            ++k;
        return k;
    }
    void applyGeometry() override {
        // The old size has to be read before the base class applies the new geometry. A change of
        // height also needs a new layout, and a mere move can change the visible width.
        QSize before = m_widget->size();
        Binding::applyGeometry();
        if (m_widget->size() != before || visibleWidth() != laidOutFor)
            applyContent();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // When the Resize event arrives the parent already has its new size, so visibleWidth() is
        // up to date. The bar's own geometry need not change for commands to stop fitting.
        if (o == m_widget->parentWidget() && e->type() == QEvent::Resize && visibleWidth() != laidOutFor)
            applyContent();
        return Binding::eventFilter(o, e);
    }
};

// Shows the model's panels as child labels in the same order. The vector's positions double as
// panel numbers, both in the object names and in the clicks sent back, so labels are added and
// removed only at the end.
class StatusBarBinding : public Binding {
public:
    StatusBarBinding(StatusBar& m, QWidget* parent) : Binding(m, new QWidget(parent)), status(m) {}
    StatusBar& status;
    std::vector<QLabel*> panels;
    void applyContent() override {
        const auto& model = status.panels();
        while (panels.size() > model.size()) {
            delete panels.back();
            panels.pop_back();
        }
        while (panels.size() < model.size()) {
            auto* label = new QLabel(m_widget);
            label->setObjectName(QStringLiteral("panel_%1").arg(panels.size()));
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->installEventFilter(this);
            label->show();
            panels.push_back(label);
        }
        int x = 0;
        // Both loops above have made the counts equal, so one index serves both lists. Labels are
        // reused, hence each text is set anew.
        for (size_t i = 0; i < model.size(); ++i) {
            panels[i]->setText(qstr(model[i].text));
            panels[i]->setToolTip(qstr(model[i].text)); // the whole text where the panel is too narrow
            // Panels of 120 and 80 start at 0 and 120. A width below zero is drawn as zero and
            // does not pull the next panel to the left.
            panels[i]->setGeometry(x, 0, std::max(0, model[i].width), m_widget->height());
            x += std::max(0, model[i].width);
        }
    }
    // The labels' height comes from the widget, so a new size has to pass through applyContent
    // even when no text has changed.
    void applyGeometry() override {
        Binding::applyGeometry();
        applyContent();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Any mouse button counts. Returning true ends the event here, so the label does not see
        // the release.
        if (e->type() == QEvent::MouseButtonRelease)
            for (size_t i = 0; i < panels.size(); ++i)
                if (o == panels[i]) {
                    status.clickPanel(static_cast<int>(i));
                    return true;
                }
        return Binding::eventFilter(o, e);
    }
};

// A thin bar; a drag proposes its new top (horizontal) or left (vertical)
// edge in the parent's client area and leaves the moving to the handler.
class SplitterBinding : public Binding {
public:
    SplitterBinding(Splitter& m, QWidget* parent) : Binding(m, new QFrame(parent)), splitter(m) {
        auto* frame = static_cast<QFrame*>(m_widget.data());
        frame->setFrameShape(QFrame::NoFrame);
        // A horizontal bar is moved up and down, so it takes the vertical split cursor, and the
        // other way round.
        frame->setCursor(m.orientation() == Orientation::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
        frame->setMouseTracking(true);
    }
    Splitter& splitter;
    bool dragging = false;
    // Where inside the bar the drag began, in the bar's own coordinates. Subtracting it keeps the
    // bar from jumping so that its edge meets the pointer.
    QPoint grab;
    int lastSent = 0;

    // With the bar at y 200, gripped at 3 and the pointer now at local 13, the new top is 200 + 13
    // - 3 = 210. Once the handler has moved the bar there, the pointer is at local 3 and the
    // result is still 210.
    int proposed(const QPoint& local) const {
        QPoint inParent = m_widget->mapToParent(local) - grab;
        return splitter.orientation() == Orientation::Horizontal ? inParent.y() : inParent.x();
    }
    // Each new position is proposed once, while moving and on release.
    void dragTo(const QPoint& local) {
        int p = proposed(local);
        if (p != lastSent) {
            lastSent = p;
            splitter.drag(p);
        }
    }
    // Handles the left button's drag and swallows those events. Other buttons, moves without a
    // drag and a disabled splitter fall through to the base class.
    bool eventFilter(QObject* o, QEvent* e) override {
        bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                     e->type() == QEvent::MouseButtonRelease;
        if (o == m_widget && splitter.enabled() && mouse) {
            auto* me = static_cast<QMouseEvent*>(e);
            switch (e->type()) {
            case QEvent::MouseButtonPress:
                if (me->button() == Qt::LeftButton) {
                    dragging = true;
                    grab = me->position().toPoint();
                    // At the grip point this is the bar's present edge, so a press and release
                    // without movement proposes nothing.
                    lastSent = proposed(grab);
                    return true;
                }
                break;
            case QEvent::MouseMove:
                if (dragging) {
                    dragTo(me->position().toPoint());
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (dragging && me->button() == Qt::LeftButton) {
                    // The drag is over before the last position goes out, so a handler that causes
                    // more mouse events does not continue it.
                    dragging = false;
                    dragTo(me->position().toPoint());
                    return true;
                }
                break;
            default:
                break;
            }
        }
        return Binding::eventFilter(o, e);
    }
};

// The document with a small header showing the first part's caption.
class DocumentBinding : public Binding {
public:
    DocumentBinding(DocumentView& m, QWidget* parent) : Binding(m, new QWidget(parent)), doc(m) {
        header = new QLabel(m_widget);
        header->setObjectName(QStringLiteral("caption"));
        QFont small = header->font();
        // One point smaller than usual, but at least 6: 9 becomes 8 and 6.5 becomes 6. A font
        // sized in pixels reports -1 and gets 6 as well.
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
        header->setFont(small);
        browser = new QTextBrowser(m_widget);
        browser->setObjectName(QStringLiteral("document"));
        // A click on a link must not make the browser load it in place of the document shown.
        browser->setOpenLinks(false);
        // A printer already set on the model is kept; only otherwise do the model's print requests
        // come to print() below.
        if (!m.printer)
            m.printer = [this](DocumentView&, int flag) { print(flag); };
    }
    DocumentView& doc;
    QLabel* header;
    QTextBrowser* browser;

    // printStep chooses the way from whether printers exist and from the flag. Refusing shows a
    // message; the PDF and dialog ways set up the QPrinter first; any other step goes straight to
    // the default printer, which a new QPrinter starts with.
    void print(int flag) {
        const PrintStep step = printStep(!QPrinterInfo::availablePrinterNames().isEmpty(), flag, true);
        if (step == PrintStep::Refuse) {
            messageBoxes().show(kNoPrinter, "", Icon::Warning, Buttons::Ok);
            return;
        }
        QPrinter printer;
        if (step == PrintStep::SaveAsPdf) {
            const std::string path =
                chooseSaveFile(m_widget, "打印到PDF文件", doc.printName(), "pdf", "PDF 文件 (*.pdf)");
            // Without a path nothing is printed, and the same holds for a dialog that is not
            // accepted.
            if (path.empty())
                return;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(qstr(path));
        } else if (step == PrintStep::ChoosePrinter) {
            QPrintDialog dialog(&printer, m_widget);
            if (dialog.exec() != QDialog::Accepted)
                return;
        }
        // The temporary copy lives until the end of this statement, and print() has finished with
        // it by then.
        printable()->print(&printer);
    }
    // The document in the faces the report prints with, so that its PDF is
    // searched and copied as written.
    std::unique_ptr<QTextDocument> printable() const {
        // Works on a clone, so the text on screen keeps its fonts. The clone has no parent, which
        // leaves the unique_ptr as its sole owner.
        std::unique_ptr<QTextDocument> copy(browser->document()->clone());
        QFont base = copy->defaultFont();
        base.setFamily(qstr(printableFamily(ustr(base.family()))));
        // Covers text that names no font family of its own; the loop below handles fragments that
        // do.
        copy->setDefaultFont(base);
        for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                QTextCharFormat format = fragment.charFormat();
                const QStringList families = format.fontFamilies().toStringList();
                if (families.isEmpty())
                    continue;
                QStringList printed;
                for (const QString& family : families)
                    printed << qstr(printableFamily(ustr(family)));
                // Fragments whose families are all printable already are left untouched.
                if (printed == families)
                    continue;
                format.setFontFamilies(printed);
                QTextCursor cursor(copy.get());
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                // setCharFormat replaces the whole format of the selected fragment. Since format
                // began as the fragment's own, size, weight and colour survive and only the
                // families change.
                cursor.setCharFormat(format);
            }
        return copy;
    }
    // Without a caption the header is hidden and the browser fills the widget. In a widget 300
    // high, a caption of 14 puts the browser at 14 with a height of 286; a widget lower than its
    // caption leaves the browser 0.
    void place() {
        int h = doc.firstPartCaption().empty() ? 0 : header->sizeHint().height();
        header->setVisible(h > 0);
        header->setGeometry(0, 0, m_widget->width(), h);
        browser->setGeometry(0, h, m_widget->width(), std::max(0, m_widget->height() - h));
        // The caption and one line of text.
        const int line = browser->fontMetrics().height() + 2 * int(browser->document()->documentMargin());
        // The caption's height is counted here even while the header is hidden.
        doc.setMinimumHeight(header->sizeHint().height() + line + 2 * browser->frameWidth());
    }
    void applyGeometry() override {
        Binding::applyGeometry();
        place();
    }
    // The order matters: the caption decides where the browser starts, and the marks are cursors
    // into the document, so they can be made only after its new text is set.
    void applyContent() override {
        header->setText(qstr(doc.firstPartCaption()));
        const ShownDocument shown = shownDocument(doc.document());
        if (shown.html)
            browser->setHtml(qstr(shown.text));
        else
            browser->setPlainText(qstr(shown.text));
        place();
        highlight();
    }
    // Every occurrence of the search's words marked; the first one shown.
    void highlight() {
        QList<QTextEdit::ExtraSelection> marks;
        QTextCharFormat marked;
        marked.setBackground(QColor(255, 230, 80));
        for (const std::string& word : doc.highlights()) {
            if (word.empty())
                continue;
            // Each search goes on behind the previous match, so it moves forward until find()
            // returns a null cursor. The default options ignore case and also find the word inside
            // longer ones.
            for (QTextCursor at = browser->document()->find(qstr(word)); !at.isNull();
                 at = browser->document()->find(qstr(word), at))
                marks.push_back({at, marked});
        }
        // The words are searched one after another, so the marks come grouped by word. If the
        // first word is at 40 and the second at 10, sorting brings 10 to the front, where the view
        // scrolls to.
        std::sort(marks.begin(), marks.end(),
                  [](const QTextEdit::ExtraSelection& a, const QTextEdit::ExtraSelection& b) {
                      return a.cursor.selectionStart() < b.cursor.selectionStart();
                  });
        // Set even when empty, which removes the marks of an earlier search; the view then stays
        // where it is.
        browser->setExtraSelections(marks);
        if (!marks.isEmpty()) {
            QTextCursor first = marks.front().cursor;
            // Keeps the match from being drawn as selected text over its mark.
            first.clearSelection();
            browser->setTextCursor(first);
            browser->ensureCursorVisible();
        }
    }
    void applyColors() override {
        Binding::applyColors();
        if (doc.background()) {
            QPalette pal = browser->palette();
            // Base is the colour a text view paints behind its text. With no background in the
            // model the browser's palette stays as it is.
            pal.setColor(QPalette::Base, qcolor(*doc.background()));
            browser->setPalette(pal);
        }
    }
};

} // namespace

// The casts rely on kind() telling the model's real class. A kind without a binding here gives
// nullptr. The new binding has not taken over the model's state yet; createBinding sees to that.
Binding* createViewBinding(Control& model, QWidget* parent) {
    switch (model.kind()) {
    case Kind::TreeView:
        return new TreeBinding(static_cast<TreeView&>(model), parent);
    case Kind::ReportList:
        return new ReportBinding(static_cast<ReportList&>(model), parent);
    case Kind::ToolBar:
        return new ToolBarBinding(static_cast<ToolBar&>(model), parent);
    case Kind::StatusBar:
        return new StatusBarBinding(static_cast<StatusBar&>(model), parent);
    case Kind::Splitter:
        return new SplitterBinding(static_cast<Splitter&>(model), parent);
    case Kind::DocumentView:
        return new DocumentBinding(static_cast<DocumentView&>(model), parent);
    case Kind::RichTextEdit:
        return createRichTextBinding(static_cast<RichTextEdit&>(model), parent);
    default:
        return nullptr;
    }
}

// Windows are handled first because their parent may be an owner window; other kinds try the basic
// factory, then this file's. applyAll runs only on the finished object, since virtual calls made
// from a base constructor would not reach the derived class. The result is nullptr when no factory
// knows the kind.
Binding* createBinding(Control& model, QWidget* parent) {
    Binding* b = nullptr;
    if (model.kind() == Kind::Window) {
        auto& window = static_cast<Window&>(model);
        // An owner named by handle counts when it is one of ours; a foreign one Qt cannot own by.
        auto* ownerModel = window.owner() ? window.owner() : Control::findAs<Window>(window.ownerHandle());
        // An owner that has no binding yet counts as none, and the window then falls back to the
        // parent passed in.
        Binding* owner = ownerModel ? bindingFor(*ownerModel) : nullptr;
        b = new WindowBinding(window, owner ? owner->widget() : parent);
    } else {
        b = createBasicBinding(model, parent);
        if (!b)
            b = createViewBinding(model, parent);
    }
    if (b)
        b->applyAll();
    return b;
}

} // namespace ui::qt
