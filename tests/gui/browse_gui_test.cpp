// Browsing the real window offscreen the way a person does: a month in the
// tree, a log, the department view and a colleague.
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "base/text.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/gui_support.h"
#include "support/module_fixture.h"
#include "support/test_db.h"
#include "ui/qt/qt_ui.h"
#include "ui/services.h"
#include "window/opening.h"
#include "window/work_log_window.h"

// The entry point as the host calls it, from the module's static build.
extern "C" void 外部接口_工作日志(intptr_t 参数_MySql句柄, const char* 参数_员工编号, const char* 参_菜单编号);

namespace {

using testing_support::FakeSuite;
using testing_support::TestDatabase;

// Documents are stored as UTF-8 bytes, whatever the connection speaks.
constexpr const char* kSeed = R"(
insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values
 ('L1','005_001','日志',1,20), ('C1','005_002','评论',1,20), ('P1','005_003','人员',1,20);
insert into standin_scheme_column (scheme_no, position, title, source_column, width) values
 ('L1',1,'标题','日志标题',160), ('L1',2,'发布时间','发布时间',140), ('L1',3,'点击','点击次数',50),
 ('C1',1,'评论','评论标题',160), ('C1',2,'评论者','评论者',80), ('P1',1,'姓名','姓名',80);
insert into standin_permission (employee_no, menu_no, codes) values ('E001','M1','01,02,03,04,05,06,07,08,09,10,11');
insert into personmanage_sort (id, 类别编号, 类别名称, 上级编号, 类别备注, 分类项) values
 (100,'bm-1','研发部','0','','bm'), (101,'rzlb-E001_1','工作日志','0','工作日志','rz.E001');
insert into personnel_file (id, 员工编号, 姓名, 所属部门) values (1,'E001','张三','bm-1'), (2,'E002','李四','bm-1');
insert into rz (id, 日志编号, 日志标题, 日志类型, 日志内容, 发布者, 发布时间) values
 (1,'rz_1','周一例会','rzlb-E001_1',convert('<p>讨论排期</p>' using utf8mb4),'E001','2026-01-05 09:30:00'),
 (2,'rz_2','接口联调','rzlb-E001_1',convert('<p>本周完成接口联调</p>' using utf8mb4),'E001','2026-01-06 17:10:00'),
 (3,'rz_3','去年总结','rzlb-E001_1',convert('<p>总结</p>' using utf8mb4),'E001','2025-12-30 18:00:00'),
 (4,'rz_4','李四的周报','',convert('<p>测试</p>' using utf8mb4),'E002','2026-01-07 09:00:00');
insert into re_rz (id, 评论编号, 日志编号, 评论者, 评论时间, 评论标题) values
 (1,'rerz_1','rz_2','E002','2026-01-06 18:00:00','辛苦了'), (2,'rerz_2','rz_2','E003','2026-01-06 19:00:00','收到')
)";

// Searches at every depth but compares the first column only. The first match wins, and null means
// there was none, so callers check before clicking.
QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The click goes to the viewport, since that is the widget whose coordinates visualItemRect uses
// and which receives an item view's mouse events. Scrolling comes first so that the item's centre
// lies inside it. The events are then processed so that the window has reacted before the caller
// looks.
void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    testing_support::processEvents();
}

// The control must be one that a QLabel stands behind, as the cast's result is used directly.
QString labelText(const ui::Control& label) {
    return qobject_cast<QLabel*>(ui::qt::widgetFor(label))->text();
}

// What a person does and sees; the window is closed by the caller.
void browse(window::WorkLogWindow& w, TestDatabase& db, const std::string& shots) {
    testing_support::processEvents();
    auto* tree = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.树型框_分类));
    auto* logs = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.超级列表框_日志));
    auto* comments = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.超级列表框_评论));
    auto* people = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.超级列表框1));
    auto* views = qobject_cast<QComboBox*>(ui::qt::widgetFor(w.组合框_类别));
    // A failed ASSERT returns from browse only. The timer's callback goes on to close the window,
    // so a failure here does not leave the event loop running.
    ASSERT_TRUE(tree && logs && comments && people && views);

    // A month of the date tree.
    QTreeWidgetItem* month = findItem(tree, "2026年01月");
    ASSERT_NE(month, nullptr) << "the date tree has the month of the logs";
    // An item under a collapsed parent has no rectangle on screen to click.
    if (month->parent())
        month->parent()->setExpanded(true);
    clickItem(tree, month);
    // Of the four seeded logs, rz_1 and rz_2 are E001's in January 2026; rz_3 is from December
    // 2025 and rz_4 belongs to E002.
    ASSERT_EQ(logs->topLevelItemCount(), 2);
    // Two logs at the seeded page size of 20 make one page. The comments' pager stays at 0/0
    // because no log has been picked yet.
    EXPECT_EQ(labelText(w.标签_页), "1/1");
    EXPECT_EQ(labelText(w.标签_行), "2/2");
    EXPECT_EQ(labelText(w.标签_页1), "0/0");

    // A log: its content and its comments.
    QTreeWidgetItem* log = nullptr;
    // Looks the log up by its title, which scheme L1 puts in the first column, so the test does
    // not depend on the list's order.
    for (int r = 0; r < logs->topLevelItemCount(); ++r)
        if (logs->topLevelItem(r)->text(0) == "接口联调")
            log = logs->topLevelItem(r);
    ASSERT_NE(log, nullptr);
    clickItem(logs, log);
    // The viewer's inner widgets are reached by their Qt object names, so renaming either one
    // makes the assertion below fail.
    auto* document = ui::qt::widgetFor(w.办公组件_日志内容)->findChild<QTextBrowser*>("document");
    auto* caption = ui::qt::widgetFor(w.办公组件_日志内容)->findChild<QLabel*>("caption");
    ASSERT_TRUE(document && caption);
    EXPECT_TRUE(document->toPlainText().contains("本周完成接口联调")) << document->toPlainText().toStdString();
    EXPECT_EQ(caption->text(), "日志内容");
    // Both seeded comments belong to rz_2, and the one from 18:00 is expected ahead of the one
    // from 19:00.
    ASSERT_EQ(comments->topLevelItemCount(), 2);
    EXPECT_EQ(comments->topLevelItem(0)->text(0), "辛苦了");
    EXPECT_EQ(labelText(w.标签_行1), "2/2");
    // Reads the stored row rather than the list, so opening the log must have reached the
    // database. The seed sets no click count for it.
    EXPECT_NE(db.scalar("select `点击次数` from rz where id=2"), "0");
    testing_support::saveScreenshot(w, shots + "_log");

    // The department view and a colleague.
    views->setFocus();
    // End picks the last entry of the combo box without opening its popup; index 2 below means the
    // third view.
    QTest::keyClick(views, Qt::Key_End);
    testing_support::processEvents();
    ASSERT_EQ(w.组合框_类别.currentIndex(), 2);
    EXPECT_TRUE(people->isVisible());
    // Both seeded employees are in department bm-1, so both are listed.
    ASSERT_EQ(people->topLevelItemCount(), 2);
    QTreeWidgetItem* colleague = findItem(people, "李四");
    ASSERT_NE(colleague, nullptr);
    clickItem(people, colleague);
    // E002 wrote only rz_4. The log shown before, rz_2, must leave neither its text nor its
    // comments behind when the person changes.
    ASSERT_EQ(logs->topLevelItemCount(), 1);
    EXPECT_EQ(logs->topLevelItem(0)->text(0), "李四的周报");
    EXPECT_EQ(document->toPlainText(), "");
    EXPECT_EQ(comments->topLevelItemCount(), 0);
    testing_support::saveScreenshot(w, shots + "_person");
}

// The recording suite in front of the stand-in over the seeded database, and
// a timer that browses the window once it is up and then closes it.
class BrowseGui : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no window is opened over a
        // missing or unseeded database, and the timer is never started.
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(db.exec(kSeed)) << db.error();
        module.answerFrom(standin);
        ui::qt::ensureInstalled();
        testing_support::ensureGui();
        // The real event loop, whatever an earlier test installed.
        module.useRunner(ui::qt::qtModalRunner());

        // Opening the window blocks until it is closed, so the browsing has to come from inside
        // the event loop. The timer starts before there is a window, and ticks do nothing until
        // one has been created.
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            window::WorkLogWindow* w = window::WorkLogWindow::current();
            if (driven || !w || !w->isCreated())
                return;
            // Set before browsing, because browse processes events itself and another tick could
            // otherwise start a second run inside the first.
            driven = true;
            timer.stop();
            browse(*w, db, shots);
            // When the request to close is turned down, the window is closed directly, so that the
            // blocked opening call can return.
            if (!w->requestClose())
                w->close();
        });
        timer.start();
    }

    TestDatabase db;
    standin::StandinSuite standin;
    testing_support::ModuleFixture module;
    FakeSuite& fake = module.fake;
    QTimer timer;
    // Guards against a second run and also tells the test afterwards that the window really came
    // up.
    bool driven = false;
    std::string shots = "browse";
};

TEST_F(BrowseGui, MonthLogAndColleagueThroughTheWidgets) {
    // Returns only after the timer's callback has browsed and closed the window, so the checks
    // below see the finished run.
    window::openWorkLog(db.handle(), "E001", "M1");

    EXPECT_TRUE(driven) << "the window opened";
    EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
}

// The host's way in: the exported function with GBK texts, returning once
// the person has closed the window.
TEST_F(BrowseGui, ThroughTheExportTheWindowOpensBrowsesAndReturnsOnClose) {
    // Set before the call because the callback reads it while the export is still blocked; the
    // pictures then get names apart from the other test's, such as export_browse_log.
    shots = "export_browse";
    // The strings are named locals so that the pointers passed to the export stay valid for the
    // whole blocking call.
    const std::string employee = base::utf8ToGbk("E001"), menu = base::utf8ToGbk("M1");
    外部接口_工作日志(db.handle(), employee.c_str(), menu.c_str());

    EXPECT_TRUE(driven) << "the window opened";
    EXPECT_EQ(window::WorkLogWindow::current(), nullptr) << "the window is gone when the export returns";
    EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
    // An ASSERT, because the next check takes the first recorded call, which must exist.
    ASSERT_FALSE(fake.callsOf("外部接口_取权限").empty()) << "the recording suite answered the export";
    EXPECT_EQ(fake.callsOf("外部接口_取权限")[0].joined(),
              "外部接口_取权限(" + std::to_string(db.handle()) + "|E001|M1)");
    // The seed grants E001 eleven codes on M1, so an empty text here is not just the result of
    // having no permissions.
    EXPECT_EQ(session::state().permissions, "") << "emptied when the window was destroyed";
}

} // namespace
