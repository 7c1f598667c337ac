#pragma once
// The suite's libraries as the module sees them: one function per suite call,
// named like it, with UTF-8 texts and intptr_t handles. Arguments stand in the
// order the suite defines; the Windows binding converts texts to GBK.
#include <cstdint>
#include <string>

namespace suite {

using Handle = intptr_t;

class SuiteServices {
public:
    virtual ~SuiteServices() = default;

    // dll_基本接口 ----------------------------------------------------------
    virtual void 外部接口_错误报告(const std::string& errorNo, const std::string& context,
                                   const std::string& version) = 0;
    virtual void 外部接口_开始事务(Handle mysql, const std::string& tables) = 0;
    virtual void 外部接口_回滚事务(Handle mysql, const std::string& tables) = 0;
    virtual void 外部接口_保存事务(Handle mysql, const std::string& tables) = 0;
    virtual void 外部接口_日志报告(Handle mysql, const std::string& employeeNo, const std::string& module,
                                   const std::string& code, const std::string& text) = 0;

    // dll_公共接口 ----------------------------------------------------------
    // Returns the button pressed; 5 is Yes.
    virtual int 外部接口_信息框(Handle mysql, const std::string& messageNo, const std::string& extra) = 0;
    // 0: the requirements are not met (the service has told the user).
    virtual int 外部接口_版本需求检查(Handle mysql, const std::string& requirements) = 0;
    virtual std::string 外部接口_取权限(Handle mysql, const std::string& employeeNo, const std::string& menuNo) = 0;
    virtual int 外部接口_是否有某权限(const std::string& permissions, const std::string& code) = 0;
    virtual std::string 外部接口_取登陆用户(Handle mysql, const std::string& employeeNo) = 0;
    // Non-zero when executed; a query's rows stay pending on the connection.
    virtual int 外部接口_执行语句(Handle mysql, const std::string& statement) = 0;
    virtual std::string 外部接口_取mysql错误(Handle mysql) = 0;
    // A record-set handle (> 0) that db::RecordSet::adopt takes over.
    virtual Handle 外部接口_多项查询(Handle mysql, const std::string& statement) = 0;
    // The column of the first row; empty when none, "{wrong}" on failure.
    virtual std::string 外部接口_单项查询(Handle mysql, const std::string& statement, const std::string& column) = 0;
    virtual std::string 外部接口_取主标题(Handle mysql) = 0;
    virtual std::string 外部接口_取副标题(Handle mysql, const std::string& menuNo) = 0;
    // "YYYY-MM-DD HH:MM:SS"; "{wrong}" on failure.
    virtual std::string 外部接口_取服务器时间(Handle mysql) = 0;

    // choose.dll -----------------------------------------------------------
    virtual std::string 外部接口_取默认方案编号(Handle mysql, const std::string& group,
                                                const std::string& employeeNo) = 0;
    // Fills the list control `list` with page `page`; returns the page count.
    virtual int 外部接口_刷新超表(Handle mysql, Handle list, const std::string& scheme, const std::string& statement,
                                  int queryFlag, int page, const std::string& employeeNo) = 0;
    // Rows of the statement; -1 on failure.
    virtual int 外部接口_取记录总数(Handle mysql, const std::string& statement, const std::string& scheme) = 0;
    // The chosen scheme number; empty when cancelled.
    virtual std::string 外部接口_筛选(Handle mysql, const std::string& group, const std::string& employeeNo,
                                      const std::string& statement) = 0;
    virtual void 外部接口_刷新超表单条(Handle mysql, const std::string& scheme, Handle list, int row,
                                       const std::string& employeeNo) = 0;

    // dll_调整界面.dll --------------------------------------------------------
    virtual void 外部接口_调整窗口_初始化(Handle window, const std::string& splitters, const std::string& panes,
                                          const std::string& buttons) = 0;
    // pane 1..3; action 0 minimise, 1 restore, 2 maximise.
    virtual void 外部接口_调整窗口_执行(Handle window, int pane, int action) = 0;
    // splitter 1 or 2 with the new top; 0, 0 after a reflow.
    virtual void 外部接口_调整窗口_执行分割条(Handle window, int splitter, int value) = 0;

    // 多用.dll ---------------------------------------------------------------
    virtual std::string 外部接口_取配置(Handle mysql, const std::string& key, const std::string& section) = 0;
    virtual void 外部接口_读时间类别到树(Handle mysql, Handle tree, const std::string& table, const std::string& column,
                                         int a, int b, int c, int d) = 0;
    // parent: -1 for the top level, else the index of the item being expanded.
    virtual void 外部接口_读类别到树(Handle mysql, Handle tree, const std::string& classItem, int parent,
                                     const std::string& text, int flag) = 0;
    // The category's number and its descendants' numbers joined by ",".
    virtual std::string 外部接口_取类别编号(Handle mysql, const std::string& table, const std::string& number,
                                            const std::string& classItem) = 0;
    virtual void 外部接口_类别设置(Handle mysql, const std::string& classItem, const std::string& title,
                                   const std::string& heading, const std::string& numberPrefix, int a,
                                   const std::string& deleteCaption, const std::string& deleteConfirmation,
                                   const std::string& schemeGroup, int b, const std::string& dataTable,
                                   const std::string& dataCategoryColumn, const std::string& dataNumberColumn,
                                   const std::string& dependentTable, const std::string& dependentLinkColumn, int c,
                                   const std::string& menuNo, const std::string& employeeNo) = 0;

    // dll_界面色.dll: colours as 0x00BBGGRR, pictures as file paths ------------
    virtual int 外部接口_界面色_取背景颜色() = 0;
    virtual int 外部接口_界面色_取边框颜色() = 0;
    virtual std::string 外部接口_界面色_取子窗口图片() = 0;
    virtual std::string 外部接口_界面色_取工具条图片组() = 0;
    virtual std::string 外部接口_界面色_取超级按钮图片组() = 0;
    virtual std::string 外部接口_界面色_取树型框小图片图片组() = 0;
    virtual std::string 外部接口_界面色_取最小化正常图片() = 0;
    virtual std::string 外部接口_界面色_取最小化点燃图片() = 0;
    virtual std::string 外部接口_界面色_取最小化按下图片() = 0;
    virtual std::string 外部接口_界面色_取最小化禁止图片() = 0;
    virtual std::string 外部接口_界面色_取最大化正常图片() = 0;
    virtual std::string 外部接口_界面色_取最大化点燃图片() = 0;
    virtual std::string 外部接口_界面色_取最大化按下图片() = 0;
    virtual std::string 外部接口_界面色_取最大化禁止图片() = 0;
    virtual std::string 外部接口_界面色_取恢复正常图片() = 0;
    virtual std::string 外部接口_界面色_取恢复点燃图片() = 0;
    virtual std::string 外部接口_界面色_取恢复按下图片() = 0;
    virtual std::string 外部接口_界面色_取恢复禁止图片() = 0;

    // usedate: the record form. Returns the row's id when saved, 0 or -1 (cancelled) otherwise.
    virtual int 外部接口_数据库操作(Handle mysql, const std::string& caption, const std::string& buttonCaption,
                                    const std::string& heading, const std::string& table,
                                    const std::string& titleColumn, const std::string& categoryColumn,
                                    const std::string& contentColumn, const std::string& keyColumn,
                                    const std::string& keyValue, int mode, const std::string& categoryTable,
                                    const std::string& classItem, const std::string& employeeNo,
                                    Handle parentWindow) = 0;

    // dll_关于.dll
    virtual void 外部接口_关于(Handle mysql, const std::string& caption, const std::string& version) = 0;

    // dll_help: the library "dll_help" in the host program's directory. The
    // caller has already checked that it loads and exports the function.
    virtual void 外部接口_帮助(Handle mysql, const std::string& moduleCode) = 0;
};

} // namespace suite
