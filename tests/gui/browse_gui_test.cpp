// Browsing the real window offscreen the way a person does: a month in the
// tree, a log, the department view and a colleague.
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "plugin/module_state.h"
#include "standin/suite/standin_suite.h"
#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/gui_support.h"
#include "support/test_db.h"
#include "ui/qt/qt_ui.h"
#include "ui/services.h"
#include "window/opening.h"
#include "window/work_log_window.h"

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

QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    testing_support::processEvents();
}

QString labelText(const ui::Control& label) {
    return qobject_cast<QLabel*>(ui::qt::widgetFor(label))->text();
}

// What a person does and sees; the window is closed by the caller.
void browse(window::WorkLogWindow& w, TestDatabase& db) {
    testing_support::processEvents();
    auto* tree = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.树型框_分类));
    auto* logs = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.超级列表框_日志));
    auto* comments = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.超级列表框_评论));
    auto* people = qobject_cast<QTreeWidget*>(ui::qt::widgetFor(w.超级列表框1));
    auto* views = qobject_cast<QComboBox*>(ui::qt::widgetFor(w.组合框_类别));
    ASSERT_TRUE(tree && logs && comments && people && views);

    // A month of the date tree.
    QTreeWidgetItem* month = findItem(tree, "2026年01月");
    ASSERT_NE(month, nullptr) << "the date tree has the month of the logs";
    if (month->parent())
        month->parent()->setExpanded(true);
    clickItem(tree, month);
    ASSERT_EQ(logs->topLevelItemCount(), 2);
    EXPECT_EQ(labelText(w.标签_页), "1/1");
    EXPECT_EQ(labelText(w.标签_行), "2/2");
    EXPECT_EQ(labelText(w.标签_页1), "0/0");

    // A log: its content and its comments.
    QTreeWidgetItem* log = nullptr;
    for (int r = 0; r < logs->topLevelItemCount(); ++r)
        if (logs->topLevelItem(r)->text(0) == "接口联调")
            log = logs->topLevelItem(r);
    ASSERT_NE(log, nullptr);
    clickItem(logs, log);
    auto* document = ui::qt::widgetFor(w.办公组件_日志内容)->findChild<QTextBrowser*>("document");
    auto* caption = ui::qt::widgetFor(w.办公组件_日志内容)->findChild<QLabel*>("caption");
    ASSERT_TRUE(document && caption);
    EXPECT_TRUE(document->toPlainText().contains("本周完成接口联调")) << document->toPlainText().toStdString();
    EXPECT_EQ(caption->text(), "日志内容");
    ASSERT_EQ(comments->topLevelItemCount(), 2);
    EXPECT_EQ(comments->topLevelItem(0)->text(0), "辛苦了");
    EXPECT_EQ(labelText(w.标签_行1), "2/2");
    EXPECT_NE(db.scalar("select `点击次数` from rz where id=2"), "0");
    testing_support::saveScreenshot(w, "browse_log");

    // The department view and a colleague.
    views->setFocus();
    QTest::keyClick(views, Qt::Key_End);
    testing_support::processEvents();
    ASSERT_EQ(w.组合框_类别.currentIndex(), 2);
    EXPECT_TRUE(people->isVisible());
    ASSERT_EQ(people->topLevelItemCount(), 2);
    QTreeWidgetItem* colleague = findItem(people, "李四");
    ASSERT_NE(colleague, nullptr);
    clickItem(people, colleague);
    ASSERT_EQ(logs->topLevelItemCount(), 1);
    EXPECT_EQ(logs->topLevelItem(0)->text(0), "李四的周报");
    EXPECT_EQ(document->toPlainText(), "");
    EXPECT_EQ(comments->topLevelItemCount(), 0);
    testing_support::saveScreenshot(w, "browse_person");
}

TEST(BrowseGui, MonthLogAndColleagueThroughTheWidgets) {
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    ASSERT_TRUE(db.exec(kSeed)) << db.error();
    standin::StandinSuite standin;
    FakeSuite fake;
    fake.fallback = &standin;
    fake.on_外部接口_信息框 = [](suite::Handle, const std::string&, const std::string&) { return 1; };
    suite::setServices(&fake);
    ui::setModalRunner(nullptr);
    ui::qt::ensureInstalled();
    testing_support::ensureGui();
    plugin::state().release();

    bool driven = false;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        window::WorkLogWindow* w = window::WorkLogWindow::current();
        if (driven || !w || !w->isCreated())
            return;
        driven = true;
        timer.stop();
        browse(*w, db);
        if (!w->requestClose())
            w->close();
    });
    timer.start();
    window::OpenWorkLog(db.handle(), "E001", "M1");

    EXPECT_TRUE(driven) << "the window opened";
    EXPECT_TRUE(fake.callsOf("外部接口_信息框").empty());
    plugin::state().release();
    suite::setServices(nullptr);
}

} // namespace
