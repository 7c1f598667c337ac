/*
 * Declares the log entry and the scriptable fake that tests pass to code expecting a
 * SuiteServices. The log, the handlers and the fallback pointer are its whole own state and are
 * public, so a test can change the script between steps; a new handler takes effect from the next
 * call. The overrides share one forwarding path in the source, which makes logging and the choice
 * of answer the same for them. Adding a suite function takes a handler field and an override here,
 * plus a forwarding body there.
 */
#pragma once
// A recording stand-in for the suite: every call is kept with its arguments
// (texts as given, integers in decimal), and answers come from a script:
// a per-function handler when one is set, else the fallback suite when one
// is set (the real stand-in over the test database), else a plain default
// (0, or the empty text).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "suite/suite_services.h"

namespace testing_support {

using suite::Handle;

// One recorded call. forward builds it by brace initialisation in field order, so name must stay
// before args. It owns its texts, so an entry remains readable after the caller's arguments are
// gone.
struct SuiteCall {
    // The full function name as the forwarding body spells it, including the 外部接口_ prefix; callsOf
    // needs exactly this text.
    std::string name;
    // One entry per parameter, in declaration order and with handles included: for 外部接口_取副标题,
    // args[0] is mysql and args[1] is menuNo.
    std::vector<std::string> args;
    std::string joined() const; // name(arg1|arg2|...)
};

// Usable wherever a SuiteServices pointer or reference is taken. Copying it duplicates the log and
// the handlers, but both copies then point to the same fallback.
class FakeSuite : public suite::SuiteServices {
public:
    // Entries stand in the order the calls begin: a handler that calls back into the fake adds its
    // entries after the outer one. Growth may move the elements, so references and iterators into
    // it must not be held across a suite call.
    std::vector<SuiteCall> calls;
    // Not owned, so the suite it points to must outlive the calls that reach it; null skips this
    // step. It is asked only for functions without a handler, so a test can script one function
    // and leave the others to it. Calls that suite makes on itself are not logged here.
    suite::SuiteServices* fallback = nullptr;

    // Calls of one function, in order.
    std::vector<SuiteCall> callsOf(const std::string& name) const;
    // Names of all calls, in order, optionally leaving out the trace reports.
    std::vector<std::string> names(bool withTrace = false) const;
    // Empties the log only. Handlers and fallback stay set, so a test can drop the calls of its
    // setup and then check just the ones that follow.
    void clear() { calls.clear(); }
    // The handlers take the same parameter and result types as their methods. They start empty,
    // and assigning nullptr hands a function back to the fallback or the default. Whatever a
    // lambda captures by reference must live as long as the handler can be called.
    std::function<void(const std::string&, const std::string&, const std::string&)> on_外部接口_错误报告;
    std::function<void(Handle, const std::string&)> on_外部接口_开始事务;
    std::function<void(Handle, const std::string&)> on_外部接口_回滚事务;
    std::function<void(Handle, const std::string&)> on_外部接口_保存事务;
    std::function<void(Handle, const std::string&, const std::string&, const std::string&, const std::string&)>
        on_外部接口_日志报告;
    // For example, a lambda returning 1 makes the call answer 1, and the call is logged just as
    // without a handler.
    std::function<int(Handle, const std::string&, const std::string&)> on_外部接口_信息框;
    std::function<int(Handle, const std::string&)> on_外部接口_版本需求检查;
    std::function<std::string(Handle, const std::string&, const std::string&)> on_外部接口_取权限;
    std::function<int(const std::string&, const std::string&)> on_外部接口_是否有某权限;
    std::function<std::string(Handle, const std::string&)> on_外部接口_取登陆用户;
    std::function<int(Handle, const std::string&)> on_外部接口_执行语句;
    std::function<std::string(Handle)> on_外部接口_取mysql错误;
    // The first Handle in the signature is the result and the second is the mysql argument.
    std::function<Handle(Handle, const std::string&)> on_外部接口_多项查询;
    std::function<std::string(Handle, const std::string&, const std::string&)> on_外部接口_单项查询;
    std::function<std::string(Handle)> on_外部接口_取主标题;
    std::function<std::string(Handle, const std::string&)> on_外部接口_取副标题;
    std::function<std::string(Handle)> on_外部接口_取服务器时间;
    std::function<std::string(Handle, const std::string&, const std::string&)> on_外部接口_取默认方案编号;
    // After the two handles come scheme and then statement, which the types alone do not show; a
    // lambda that names them the other way round compiles and reads the wrong text.
    std::function<int(Handle, Handle, const std::string&, const std::string&, int, int, const std::string&)>
        on_外部接口_刷新超表;
    std::function<int(Handle, const std::string&, const std::string&)> on_外部接口_取记录总数;
    std::function<std::string(Handle, const std::string&, const std::string&, const std::string&)> on_外部接口_筛选;
    // The handles are not adjacent here: scheme stands between mysql and list, unlike in the
    // handler for 外部接口_刷新超表.
    std::function<void(Handle, const std::string&, Handle, int, const std::string&)> on_外部接口_刷新超表单条;
    std::function<void(Handle, const std::string&, const std::string&, const std::string&)> on_外部接口_调整窗口_初始化;
    std::function<void(Handle, int, int)> on_外部接口_调整窗口_执行;
    std::function<void(Handle, int, int)> on_外部接口_调整窗口_执行分割条;
    std::function<std::string(Handle, const std::string&, const std::string&)> on_外部接口_取配置;
    std::function<void(Handle, Handle, const std::string&, const std::string&, int, int, int, int)>
        on_外部接口_读时间类别到树;
    std::function<void(Handle, Handle, const std::string&, int, const std::string&, int)> on_外部接口_读类别到树;
    std::function<std::string(Handle, const std::string&, const std::string&, const std::string&)>
        on_外部接口_取类别编号;
    // Must match the method's eighteen parameters in order. A lambda that needs only a few can
    // leave the others unnamed, but it still has to accept them all.
    std::function<void(Handle, const std::string&, const std::string&, const std::string&, const std::string&, int,
                       const std::string&, const std::string&, const std::string&, int, const std::string&,
                       const std::string&, const std::string&, const std::string&, const std::string&, int,
                       const std::string&, const std::string&)>
        on_外部接口_类别设置;
    // The handlers of this group are independent: setting one picture text leaves the others empty
    // and both colours 0, unless a fallback answers for them.
    std::function<int()> on_外部接口_界面色_取背景颜色;
    std::function<int()> on_外部接口_界面色_取边框颜色;
    std::function<std::string()> on_外部接口_界面色_取子窗口图片;
    std::function<std::string()> on_外部接口_界面色_取工具条图片组;
    std::function<std::string()> on_外部接口_界面色_取超级按钮图片组;
    std::function<std::string()> on_外部接口_界面色_取树型框小图片图片组;
    std::function<std::string()> on_外部接口_界面色_取最小化正常图片;
    std::function<std::string()> on_外部接口_界面色_取最小化点燃图片;
    std::function<std::string()> on_外部接口_界面色_取最小化按下图片;
    std::function<std::string()> on_外部接口_界面色_取最小化禁止图片;
    std::function<std::string()> on_外部接口_界面色_取最大化正常图片;
    std::function<std::string()> on_外部接口_界面色_取最大化点燃图片;
    std::function<std::string()> on_外部接口_界面色_取最大化按下图片;
    std::function<std::string()> on_外部接口_界面色_取最大化禁止图片;
    std::function<std::string()> on_外部接口_界面色_取恢复正常图片;
    std::function<std::string()> on_外部接口_界面色_取恢复点燃图片;
    std::function<std::string()> on_外部接口_界面色_取恢复按下图片;
    std::function<std::string()> on_外部接口_界面色_取恢复禁止图片;
    // The int after the nine texts is mode, and the closing Handle is parentWindow, not a second
    // database handle.
    std::function<int(Handle, const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, int, const std::string&, const std::string&, const std::string&, Handle)>
        on_外部接口_数据库操作;
    std::function<void(Handle, const std::string&, const std::string&)> on_外部接口_关于;
    std::function<void(Handle, const std::string&)> on_外部接口_帮助;

    // override makes the compiler reject a declaration that no longer matches the interface. A
    // changed parameter type must also change in the handler above, since forward deduces a single
    // parameter list from the handler and the interface method.
    void 外部接口_错误报告(const std::string& errorNo, const std::string& context, const std::string& version) override;
    void 外部接口_开始事务(Handle mysql, const std::string& tables) override;
    void 外部接口_回滚事务(Handle mysql, const std::string& tables) override;
    void 外部接口_保存事务(Handle mysql, const std::string& tables) override;
    void 外部接口_日志报告(Handle mysql, const std::string& employeeNo, const std::string& module,
                           const std::string& code, const std::string& text) override;
    int 外部接口_信息框(Handle mysql, const std::string& messageNo, const std::string& extra) override;
    int 外部接口_版本需求检查(Handle mysql, const std::string& requirements) override;
    std::string 外部接口_取权限(Handle mysql, const std::string& employeeNo, const std::string& menuNo) override;
    int 外部接口_是否有某权限(const std::string& permissions, const std::string& code) override;
    std::string 外部接口_取登陆用户(Handle mysql, const std::string& employeeNo) override;
    int 外部接口_执行语句(Handle mysql, const std::string& statement) override;
    std::string 外部接口_取mysql错误(Handle mysql) override;
    // Returns whatever handle the script supplies; the fake neither tracks nor releases it.
    Handle 外部接口_多项查询(Handle mysql, const std::string& statement) override;
    std::string 外部接口_单项查询(Handle mysql, const std::string& statement, const std::string& column) override;
    std::string 外部接口_取主标题(Handle mysql) override;
    std::string 外部接口_取副标题(Handle mysql, const std::string& menuNo) override;
    std::string 外部接口_取服务器时间(Handle mysql) override;
    std::string 外部接口_取默认方案编号(Handle mysql, const std::string& group, const std::string& employeeNo) override;
    int 外部接口_刷新超表(Handle mysql, Handle list, const std::string& scheme, const std::string& statement,
                          int queryFlag, int page, const std::string& employeeNo) override;
    int 外部接口_取记录总数(Handle mysql, const std::string& statement, const std::string& scheme) override;
    std::string 外部接口_筛选(Handle mysql, const std::string& group, const std::string& employeeNo,
                              const std::string& statement) override;
    void 外部接口_刷新超表单条(Handle mysql, const std::string& scheme, Handle list, int row,
                               const std::string& employeeNo) override;
    void 外部接口_调整窗口_初始化(Handle window, const std::string& splitters, const std::string& panes,
                                  const std::string& buttons) override;
    void 外部接口_调整窗口_执行(Handle window, int pane, int action) override;
    void 外部接口_调整窗口_执行分割条(Handle window, int splitter, int value) override;
    std::string 外部接口_取配置(Handle mysql, const std::string& key, const std::string& section) override;
    void 外部接口_读时间类别到树(Handle mysql, Handle tree, const std::string& table, const std::string& column, int a,
                                 int b, int c, int d) override;
    void 外部接口_读类别到树(Handle mysql, Handle tree, const std::string& classItem, int parent,
                             const std::string& text, int flag) override;
    std::string 外部接口_取类别编号(Handle mysql, const std::string& table, const std::string& number,
                                    const std::string& classItem) override;
    // When parameters are added or moved here, the recorded positions shift too, so tests that
    // index args or compare joined() text need the same change.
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
    // The int result comes straight from the handler or the fallback, with no check of its range
    // or of the mode passed in.
    int 外部接口_数据库操作(Handle mysql, const std::string& caption, const std::string& buttonCaption,
                            const std::string& heading, const std::string& table, const std::string& titleColumn,
                            const std::string& categoryColumn, const std::string& contentColumn,
                            const std::string& keyColumn, const std::string& keyValue, int mode,
                            const std::string& categoryTable, const std::string& classItem,
                            const std::string& employeeNo, Handle parentWindow) override;
    void 外部接口_关于(Handle mysql, const std::string& caption, const std::string& version) override;
    void 外部接口_帮助(Handle mysql, const std::string& moduleCode) override;
};

} // namespace testing_support
