#pragma once
// The module's main window: every control under its design name. The
// constructor builds the controls at their design rectangles; wireHandlers()
// ties their events to the window's handlers and the worklog operations.
#include <memory>

#include "session/module_state.h"
#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/report_list.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"
#include "ui/window.h"
#include "worklog/browse_view.h"

namespace window {

class UnwrittenLogsWindow;
class StatisticsWindow;

// One paging bar: the frame and the thirteen controls inside it.
struct PagingBar {
    PagingBar(ui::Control* parent, const std::string& frameName, const std::string& suffix,
              const std::string& jumpLabel, const std::string& pageCounter, const std::string& positionLabel,
              const std::string& rowsCounter, const std::string& rowsCaption);
    ui::ShapeFrame frame;
    ui::ImagePushButton first;    // 超级按钮_首页
    ui::ImagePushButton previous; // 超级按钮_上页
    ui::ImagePushButton next;     // 超级按钮_下页
    ui::ImagePushButton last;     // 超级按钮_尾页
    ui::Label current;            // 当前
    ui::Label jumpCaption;        // 标签5 / 标签8 "跳到："
    ui::ComboBox jump;            // 组合框_跳到
    ui::Label pageUnit;           // 页数3 / 页数2 "页"
    ui::Label positionCaption;    // 标签9 / 标签7 "位置："
    ui::Label pageLabel;          // 标签_页
    ui::Label rowsUnit;           // 页数1 / 页数4
    ui::Label rowsCaption;        // 标签10 / 标签6 "本页/共："
    ui::Label rowsLabel;          // 标签_行
};

class WorkLogWindow : public ui::Window {
public:
    // The window works on the module's record it is given; the opening gives it.
    explicit WorkLogWindow(session::ModuleState& state);
    ~WorkLogWindow() override;

    ui::PictureBox 图片框1;
    ui::Label 填充标签;
    ui::ToolBar 工具条;
    ui::GroupBox 分组框1;
    ui::Label 标签4;
    ui::EditBox 编辑框_查找;
    ui::CheckBox 选择框_模糊;
    ui::ImagePushButton 超级按钮_查找;
    ui::ImagePushButton 超级按钮_筛选;
    ui::ComboBox 组合框_筛选;
    ui::ComboBox 组合框_类别;
    ui::TreeView 树型框_分类;
    ui::Splitter 分隔条_人员;
    ui::Label 标签_人员列表;
    ui::ReportList 超级列表框1;
    ui::Splitter 分隔条_纵向;
    ui::Label 标签1;
    ui::ReportList 超级列表框_日志;
    PagingBar logBar; // 外形框_外形 and its controls
    ui::Splitter 分隔条_超之间;
    ui::Label 标签2;
    ui::ReportList 超级列表框_评论;
    PagingBar commentBar; // 外形框_外形1 and its controls
    ui::Splitter 分隔条_横向;
    ui::Label 标签3;
    ui::DocumentView 办公组件_日志内容;
    ui::ImageButton 图形按钮_最小化1;
    ui::ImageButton 图形按钮_恢复1;
    ui::ImageButton 图形按钮_最大化1;
    ui::ImageButton 图形按钮_最小化2;
    ui::ImageButton 图形按钮_恢复2;
    ui::ImageButton 图形按钮_最大化2;
    ui::ImageButton 图形按钮_最小化3;
    ui::ImageButton 图形按钮_恢复3;
    ui::ImageButton 图形按钮_最大化3;
    ui::StatusBar 状态条_提示信息;
    ui::PopupMenu 打印菜单;   // the print button's drop-down menu
    ui::CheckBox 选择框_内容; // "搜索内容": the fuzzy search also reads what the logs say
    ui::Button 按钮_未写日志; // who of the chosen department has not written (department view)
    ui::PopupMenu 模板菜单;   // 新建日志's drop-down: the templates, 存为模板, 管理模板
    ui::Timer 定时器_提醒;    // looks every minute whether to remind the person to write
    ui::Label 标签_已读;      // "已读 5 人 · 未读 3 人" beside the content's caption; a click names them
    ui::Button 按钮_提交统计; // beside 未写日志: each person's working days with a log over a period

    // Aliases under the design names of the paging controls.
    ui::ShapeFrame& 外形框_外形 = logBar.frame;
    ui::ImagePushButton& 超级按钮_首页 = logBar.first;
    ui::ImagePushButton& 超级按钮_上页 = logBar.previous;
    ui::ImagePushButton& 超级按钮_下页 = logBar.next;
    ui::ImagePushButton& 超级按钮_尾页 = logBar.last;
    ui::ComboBox& 组合框_跳到 = logBar.jump;
    ui::Label& 标签_页 = logBar.pageLabel;
    ui::Label& 标签_行 = logBar.rowsLabel;
    ui::ShapeFrame& 外形框_外形1 = commentBar.frame;
    ui::ImagePushButton& 超级按钮_首页1 = commentBar.first;
    ui::ImagePushButton& 超级按钮_上页1 = commentBar.previous;
    ui::ImagePushButton& 超级按钮_下页1 = commentBar.next;
    ui::ImagePushButton& 超级按钮_尾页1 = commentBar.last;
    ui::ComboBox& 组合框_跳到1 = commentBar.jump;
    ui::Label& 标签_页1 = commentBar.pageLabel;
    ui::Label& 标签_行1 = commentBar.rowsLabel;

    // Who of the chosen department has not written; open beside this window.
    std::unique_ptr<UnwrittenLogsWindow> 未写日志窗口;
    std::unique_ptr<StatisticsWindow> 提交统计窗口;

    // What the worklog operations see of this window.
    worklog::BrowseView view;
    session::ModuleState& state() const { return view.state; }

    // Toolbar button indices.
    enum ToolButton {
        NewLog = 0,
        EditLog = 1,
        DeleteLog = 2,
        Separator1 = 3,
        PostComment = 4,
        EditComment = 5,
        DeleteComment = 6,
        Separator2 = 7,
        CategorySettings = 8,
        Separator3 = 9,
        Print = 10,
        Help = 11,
        About = 12,
        Exit = 13,
    };

    // The window now alive, or nullptr: handlers reached from other exports
    // (the category editor's check) find it here.
    static WorkLogWindow* current();

    // Sets every handler of the window and its controls; the constructor
    // calls it once.
    void wireHandlers();
};

} // namespace window
