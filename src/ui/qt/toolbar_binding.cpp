// The toolbar's binding: its buttons, and the chevron for those that do not fit.
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "ui/qt/view_bindings.h"
#include "ui/toolbar.h"

namespace ui::qt {
namespace {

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
    std::vector<QWidget*> parts;
    int laidOutFor = -1; // the visible width the buttons were last placed for

    static constexpr int kArrowWidth = 14;
    static constexpr int kSeparatorWidth = 8;

    // The width a person sees: the bar may reach past its window's edge.
    int visibleWidth() const {
        int width = m_widget->width();
        if (QWidget* parent = m_widget->parentWidget())
            width = std::min(width, parent->width() - m_widget->x());
        return std::max(0, width);
    }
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
    void applyContent() override {
        const QImage& pictures = group.of(bar.imageGroup());
        // A click handler may change the buttons while the clicked button is
        // still emitting: old buttons go later.
        for (QWidget* p : parts) {
            p->hide();
            p->setObjectName(QString());
            p->deleteLater();
        }
        parts.clear();
        const int height = m_widget->height();
        const int iconSize = pictures.isNull() ? 16 : pictures.height();

        // Each shown command with its width on the bar.
        std::vector<ToolBarEntry> entries;
        std::vector<QToolButton*> buttons; // by entry, nullptr for a separator
        for (int i = 0; i < bar.count(); ++i) {
            if (bar.isButtonHidden(i))
                continue;
            const auto& b = bar.buttons()[i];
            if (b.style == ToolBar::Style::Separator) {
                entries.push_back({i, kSeparatorWidth, true});
                buttons.push_back(nullptr);
            } else {
                QToolButton* button = makeButton(i, pictures, iconSize);
                int width = button->sizeHint().width();
                entries.push_back({i, width + (b.style == ToolBar::Style::DropDown ? kArrowWidth : 0)});
                buttons.push_back(button);
            }
        }

        const int room = visibleWidth();
        laidOutFor = room;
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
        const int chevronLeft = room - chevron->sizeHint().width();
        for (int i : fit.menu) {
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
    static size_t buttonEntry(const std::vector<ToolBarEntry>& entries, int index) {
        size_t k = 0;
        while (k + 1 < entries.size() && entries[k].index != index)
            ++k;
        return k;
    }
    void applyGeometry() override {
        QSize before = m_widget->size();
        Binding::applyGeometry();
        if (m_widget->size() != before || visibleWidth() != laidOutFor)
            applyContent();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_widget->parentWidget() && e->type() == QEvent::Resize && visibleWidth() != laidOutFor)
            applyContent();
        return Binding::eventFilter(o, e);
    }
};

} // namespace

Binding* createToolBarBinding(ToolBar& model, QWidget* parent) {
    return new ToolBarBinding(model, parent);
}

} // namespace ui::qt
