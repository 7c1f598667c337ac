// A text larger than the server takes in one packet: the record form says it
// is too long and keeps the connection, rather than send it and have the
// server drop the connection.
#include <gtest/gtest.h>

#include "db/connection.h"
#include "session/module_state.h"
#include "standin/suite/standin_suite.h"
#include "support/module_fixture.h"
#include "support/private_server.h"
#include "support/test_db.h"
#include "ui/controls.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "window/work_log_window.h"
#include "worklog/commands.h"

namespace {

TEST(RecordFormSizeTest, ATextLargerThanTheServersPacketIsSaidToBeTooLong) {
    testing_support::PrivateServer server("--max-allowed-packet=1M");
    ASSERT_TRUE(server.ok()) << server.error();
    testing_support::TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    ASSERT_TRUE(db.exec("insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values "
                        "('L1','005_001','日志',1,20), ('C1','005_002','评论',1,20);"
                        "insert into personmanage_sort (类别编号, 类别名称, 上级编号, 分类项) values "
                        "('rzlb-E001_1','工作日志','0','rz.E001')"))
        << db.error();

    standin::StandinSuite standin;
    ui::ScriptedRunner runner;
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    testing_support::ModuleFixture module;
    module.answerFrom(standin);
    module.useRunner(runner);
    module.openedAsE001(db.handle());
    session::state().permissions = "all";
    module.fake.on_外部接口_是否有某权限 = [](auto&&...) { return 1; };
    auto& w = module.makeWindow();

    const std::string longText(1536 * 1024, 'x');
    runner.scripts.push_back([&](ui::Window& form) {
        form.findChild<ui::EditBox>("编辑框_标题")->type("长日志");
        form.findChild<ui::RichTextEdit>("编辑框_内容")->type(longText);
        form.findChild<ui::Button>("按钮_确定")->click();
        // Still open, with what was typed: the user gives up.
        form.findChild<ui::Button>("按钮_取消")->click();
    });
    worklog::ToolbarCommand(w.view, "新建日志");

    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, "内容太长，无法保存。");
    EXPECT_TRUE(db::connectionAlive(db.handle())) << db::lastError(db.handle());
    EXPECT_EQ(db.scalar("select count(*) from rz"), "0");
    ui::setMessageBoxes(nullptr);
}

} // namespace
