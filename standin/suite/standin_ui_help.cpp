// The module's help. Kept apart from the rest of the stand-in so that the
// help library links only this and the UI layer.
#include "standin/suite/standin_ui_part.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "ui/window.h"

namespace standin {
namespace {

constexpr const char* kWorkLogHelp = "工作日志\n"
                                     "\n"
                                     "左侧\n"
                                     "  类别选择框：按日期时间、按日志类型或按部门类别浏览日志。\n"
                                     "  树型框：选择年、月、日，某个日志类别，或某个部门。按部门浏览时，\n"
                                     "  下方的人员列表列出该部门的员工，选择一名员工即列出他的日志。\n"
                                     "\n"
                                     "右侧\n"
                                     "  日志相关内容：所选范围内的日志，分页显示。首页、上页、下页、尾页\n"
                                     "  和“跳到”用来翻页。选择一条日志，下方显示它的评论和内容。\n"
                                     "  回复人信息：所选日志的评论。选择一条评论，下方显示评论的内容。\n"
                                     "  日志具体内容：日志或评论的正文。\n"
                                     "  每个区域右上角的按钮可以将其最小化、恢复或最大化；\n"
                                     "  区域之间的分隔条可以上下拖动。\n"
                                     "\n"
                                     "工具条\n"
                                     "  新建日志、编辑日志、删除日志：写新日志，修改或删除所选日志\n"
                                     "  （删除日志会同时删除它的评论）。\n"
                                     "  发布评论、编辑评论、删除评论：评论所选日志，修改或删除所选评论。\n"
                                     "  类别设置：新建、重命名、备注或删除自己的日志类别。删除类别会\n"
                                     "  同时删除该类别及其下级类别中的全部日志和评论。\n"
                                     "  打印：打印日志列表、评论列表或日志内容。\n"
                                     "\n"
                                     "搜索\n"
                                     "  输入标题后按“查询”：精确查询只找标题完全相同的日志，勾选\n"
                                     "  “模糊查询”则找标题中含有该文字的日志。模糊查询时还可以勾选\n"
                                     "  “搜索内容”，同时在日志正文中查找：按阅读时看到的文字查找，\n"
                                     "  不受格式影响。按部门浏览并选中一名员工时，查找他的日志。\n"
                                     "  “筛选”可以换一种显示方案查看自己的日志或自己日志的评论，\n"
                                     "  并可以将其设为默认方案。\n"
                                     "\n"
                                     "未写日志\n"
                                     "  按部门浏览时，人员列表上方的“未写日志”列出所选部门及其下级\n"
                                     "  部门的人员，以及每人今天、本周、本月写的日志篇数和最近一篇的\n"
                                     "  时间，今天没有写日志的人排在前面。双击一个人即显示他的日志。\n"
                                     "\n"
                                     "您能使用哪些命令由您的权限决定；没有权限的按钮不会显示。";

} // namespace

void showModuleHelp(const std::string& moduleCode) {
    ui::Window dialog("帮助对话框", "帮助");
    dialog.setRect({0, 0, 560, 460});
    ui::EditBox text("编辑框_帮助", &dialog, true);
    text.setRect({12, 12, 536, 396});
    text.setReadOnly(true);
    if (moduleCode == "005" || moduleCode.empty())
        text.setText(kWorkLogHelp);
    else
        text.setText("模块 " + moduleCode + " 没有帮助内容。");
    ui::Button close("按钮_关闭", &dialog, "关闭");
    close.setRect({468, 420, 80, 28});
    close.onClicked = [&] { dialog.close(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { dialog.close(); });
    ui::modalRunner().runModal(dialog);
}

} // namespace standin
