#include "window/unwritten_window.h"

#include "ui/services.h"
#include "worklog/unwritten.h"

namespace window {

UnwrittenLogsWindow::UnwrittenLogsWindow(WorkLogWindow& owner)
    : ui::Window("UnwrittenLogsWindow", "未写日志", &owner), 标签_部门("标签_部门", this),
      超级列表框_未写("超级列表框_未写", this),
      bar(this, "外形框_外形2", "2", "标签11", "页数5", "标签12", "页数6", "标签13"),
      按钮_关闭("按钮_关闭", this, "关闭") {
    move(120, 120, 680, 460);
    // A double click shows a person's logs in the work-log window, which
    // comes to the front for it.
    setStaysAboveOwner(false);
    按钮_关闭.move(592, 424, 80, 24);
    按钮_关闭.onClicked = [this] { requestClose(); };
    setShortcut({ui::Key::Escape}, [this] { requestClose(); });
    标签_部门.move(8, 8, 660, 20);
    超级列表框_未写.move(8, 32, 664, 384);
    bar.frame.move(8, 424, 548, 24);
    pager.bind(&bar.first, &bar.last, &bar.previous, &bar.next, &bar.jump, &bar.rowsLabel, &bar.pageLabel,
               &超级列表框_未写);

    worklog::BrowseView* v = &owner.view;
    bar.first.onClicked = [this] { pager.showPage(1); };
    bar.previous.onClicked = [this] { pager.previousPage(); };
    bar.next.onClicked = [this] { pager.nextPage(); };
    bar.last.onClicked = [this] { pager.lastPage(); };
    bar.jump.onSelectionChanged = [this] { pager.jumpToSelectedPage(); };
    超级列表框_未写.onActivated = [this, v](int) { worklog::showUnwrittenPerson(*v, 超级列表框_未写); };
}

UnwrittenLogsWindow::~UnwrittenLogsWindow() {
    // The bar and the list still exist while this body runs, so the pager lets go of live
    // controls.
    pager.unbind();
}

void openUnwrittenLogs(WorkLogWindow& w) {
    // A fresh window each time: one closed by its user cannot be shown again.
    w.未写日志窗口 = std::make_unique<UnwrittenLogsWindow>(w);
    // The new window was complete before the assignment destroyed the former one.
    UnwrittenLogsWindow& u = *w.未写日志窗口;
    // With no node chosen the index is negative and the label keeps its initial text.
    const int item = w.树型框_分类.currentItem();
    if (item >= 0)
        u.标签_部门.setText(w.树型框_分类.itemText(item) + "及其下属部门（双击人员查看其日志）");
    ui::modalRunner().showModeless(u);
    worklog::showUnwritten(w.view, u.pager);
}

} // namespace window
