#pragma once
// The stand-in suite: every suite function the module calls, working for real
// over the same MariaDB database and the same UI layer. The database-facing
// services live in standin_db*.cpp, the dialogs, messages, layout and skin in
// standin_ui*.cpp; each part keeps its own state behind its own pointer.
#include <functional>
#include <memory>
#include <string>

#include "suite/suite_services.h"

namespace standin {

using suite::Handle;

struct Settings {
    // Trace reports go to this file; nothing is written when it is empty.
    std::string traceFile;
    // Directory of the skin pictures.
    std::string skinDir;
    // Directory of the host program, where "dll_help" lives.
    std::string programDir;
    // Read from the environment: WORKLOG_TRACE_FILE, WORKLOG_SKIN_DIR, WORKLOG_PROGRAM_DIR.
    static Settings fromEnvironment();
};

class StandinSuite : public suite::SuiteServices {
public:
    explicit StandinSuite(Settings settings = Settings::fromEnvironment());
    ~StandinSuite() override;

    const Settings& settings() const { return m_settings; }

    // How the category editor asks the module whether a category still holds
    // data before deleting it (classification item, category number: "1" yes
    // or unknown, "2" no). By default it calls the module's export
    // 外部接口_删除类别是否有数据 by name in the library this suite runs in.
    using CategoryCheck =
        std::function<std::string(Handle mysql, const std::string& classItem, const std::string& categoryNumber)>;
    void setCategoryCheck(CategoryCheck check);

    // Database-facing services (standin_db*.cpp).
    void 外部接口_错误报告(const std::string& errorNo, const std::string& context, const std::string& version) override;
    void 外部接口_开始事务(Handle mysql, const std::string& tables) override;
    void 外部接口_回滚事务(Handle mysql, const std::string& tables) override;
    void 外部接口_保存事务(Handle mysql, const std::string& tables) override;
    void 外部接口_日志报告(Handle mysql, const std::string& employeeNo, const std::string& module,
                           const std::string& code, const std::string& text) override;
    std::string 外部接口_取权限(Handle mysql, const std::string& employeeNo, const std::string& menuNo) override;
    int 外部接口_是否有某权限(const std::string& permissions, const std::string& code) override;
    std::string 外部接口_取登陆用户(Handle mysql, const std::string& employeeNo) override;
    int 外部接口_执行语句(Handle mysql, const std::string& statement) override;
    std::string 外部接口_取mysql错误(Handle mysql) override;
    Handle 外部接口_多项查询(Handle mysql, const std::string& statement) override;
    std::string 外部接口_单项查询(Handle mysql, const std::string& statement, const std::string& column) override;
    std::string 外部接口_取主标题(Handle mysql) override;
    std::string 外部接口_取副标题(Handle mysql, const std::string& menuNo) override;
    std::string 外部接口_取服务器时间(Handle mysql) override;
    std::string 外部接口_取默认方案编号(Handle mysql, const std::string& group, const std::string& employeeNo) override;
    int 外部接口_刷新超表(Handle mysql, Handle list, const std::string& scheme, const std::string& statement,
                          int queryFlag, int page, const std::string& employeeNo) override;
    int 外部接口_取记录总数(Handle mysql, const std::string& statement, const std::string& scheme) override;
    void 外部接口_刷新超表单条(Handle mysql, const std::string& scheme, Handle list, int row,
                               const std::string& employeeNo) override;
    std::string 外部接口_取配置(Handle mysql, const std::string& key, const std::string& section) override;
    void 外部接口_读时间类别到树(Handle mysql, Handle tree, const std::string& table, const std::string& column, int a,
                                 int b, int c, int d) override;
    void 外部接口_读类别到树(Handle mysql, Handle tree, const std::string& classItem, int parent,
                             const std::string& text, int flag) override;
    std::string 外部接口_取类别编号(Handle mysql, const std::string& table, const std::string& number,
                                    const std::string& classItem) override;

    // Messages, dialogs, layout, skin, about and help (standin_ui*.cpp).
    int 外部接口_信息框(Handle mysql, const std::string& messageNo, const std::string& extra) override;
    int 外部接口_版本需求检查(Handle mysql, const std::string& requirements) override;
    std::string 外部接口_筛选(Handle mysql, const std::string& group, const std::string& employeeNo,
                              const std::string& statement) override;
    void 外部接口_调整窗口_初始化(Handle window, const std::string& splitters, const std::string& panes,
                                  const std::string& buttons) override;
    void 外部接口_调整窗口_执行(Handle window, int pane, int action) override;
    void 外部接口_调整窗口_执行分割条(Handle window, int splitter, int value) override;
    void 外部接口_类别设置(Handle mysql, const std::string& classItem, const std::string& title,
                           const std::string& heading, const std::string& numberPrefix, int a,
                           const std::string& deleteCaption, const std::string& deleteConfirmation,
                           const std::string& schemeGroup, int b, const std::string& dataTable,
                           const std::string& dataCategoryColumn, const std::string& dataNumberColumn,
                           const std::string& dependentTable, const std::string& dependentLinkColumn, int c,
                           const std::string& menuNo, const std::string& employeeNo) override;
    int 外部接口_界面色_取背景颜色() override;
    int 外部接口_界面色_取边框颜色() override;
    std::string 外部接口_界面色_取子窗口图片() override;
    std::string 外部接口_界面色_取工具条图片组() override;
    std::string 外部接口_界面色_取超级按钮图片组() override;
    std::string 外部接口_界面色_取树型框小图片图片组() override;
    std::string 外部接口_界面色_取最小化正常图片() override;
    std::string 外部接口_界面色_取最小化点燃图片() override;
    std::string 外部接口_界面色_取最小化按下图片() override;
    std::string 外部接口_界面色_取最小化禁止图片() override;
    std::string 外部接口_界面色_取最大化正常图片() override;
    std::string 外部接口_界面色_取最大化点燃图片() override;
    std::string 外部接口_界面色_取最大化按下图片() override;
    std::string 外部接口_界面色_取最大化禁止图片() override;
    std::string 外部接口_界面色_取恢复正常图片() override;
    std::string 外部接口_界面色_取恢复点燃图片() override;
    std::string 外部接口_界面色_取恢复按下图片() override;
    std::string 外部接口_界面色_取恢复禁止图片() override;
    int 外部接口_数据库操作(Handle mysql, const std::string& caption, const std::string& buttonCaption,
                            const std::string& heading, const std::string& table, const std::string& titleColumn,
                            const std::string& categoryColumn, const std::string& contentColumn,
                            const std::string& keyColumn, const std::string& keyValue, int mode,
                            const std::string& categoryTable, const std::string& classItem,
                            const std::string& employeeNo, Handle parentWindow) override;
    void 外部接口_关于(Handle mysql, const std::string& caption, const std::string& version) override;
    void 外部接口_帮助(Handle mysql, const std::string& moduleCode) override;

    struct DbPart;
    struct UiPart;

private:
    Settings m_settings;
    std::unique_ptr<DbPart> m_db;
    std::unique_ptr<UiPart> m_ui;
};

// The stand-in of this process, behind every library of the stand-in suite
// (made on first use, with the settings of the environment).
StandinSuite& instance();

// Called with each statement of the stand-in's dialogs (the category editor,
// the record form) before it runs, so a test can stop the server at an exact
// point; nothing by default.
void setDialogStatementObserver(std::function<void(const std::string&)> observer);

} // namespace standin
