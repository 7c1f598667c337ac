/*
 * Records calls made on the suite interface and answers them from a test's script, so code that
 * uses the suite can be exercised with chosen replies. The overridden methods hold no logic of
 * their own: they pass their name, their on_ handler, a pointer to the same interface method and
 * their arguments to forward, which appends to calls and then picks the answer. Tests set handlers
 * or a fallback first, run the code, then read the log through callsOf, names and
 * SuiteCall::joined. Nothing here locks the log, so calls must come from one thread at a time.
 */
#include "support/fake_suite.h"

#include <type_traits>

namespace testing_support {
namespace {

// These overloads turn one argument into the text stored in SuiteCall::args. A text passes
// unchanged, so an empty one still takes an entry and later arguments keep their positions.
std::string arg(const std::string& s) {
    return s;
}
// With exact overloads for long and int, 42 becomes "42" and -3 becomes "-3". An argument of
// another wide integer type, such as long long, would be ambiguous between the two and fail to
// compile until it gets its own overload.
std::string arg(long v) {
    return std::to_string(v);
}
std::string arg(int v) {
    return std::to_string(v);
}

// Every suite function of the fake: record the call with its arguments, then
// answer from the function's handler, else the fallback suite, else a plain
// default (0, or the empty text).
template <typename R, typename... Params, typename... Args>
R forward(FakeSuite& fake, const char* name, const std::function<R(Params...)>& handler,
          R (suite::SuiteServices::*method)(Params...), const Args&... args) {
    // Recorded before an answer is sought, so the call stays in the log even when the handler or
    // the fallback throws, and a handler that looks at calls on entry finds its own call last.
    // Without arguments the pack expands to nothing and args is empty.
    fake.calls.push_back({name, {arg(args)...}});
    // A set handler decides alone: when it returns 0 or an empty text, that is the result and the
    // fallback is not asked. An unset std::function tests false and falls through.
    if (handler)
        return handler(args...);
    // Calling through the member pointer still dispatches virtually, so the fallback's own
    // override runs. The fallback must not be this same fake, since an unhandled call would then
    // enter forward again without end.
    if (fake.fallback)
        return (fake.fallback->*method)(args...);
    // Compiled only for non-void results; for void functions the branch is dropped and control
    // runs off the end. Value-initialisation also covers functions that return a Handle.
    if constexpr (!std::is_void_v<R>)
        return R{};
}

} // namespace

// Flattens a call into one line that a test can compare: name N with args 5 and A1 gives N(5|A1),
// and no args give N(). Bars inside a text are not escaped, so the single argument a|b reads the
// same as the two arguments a and b; compare args itself where that matters.
std::string SuiteCall::joined() const {
    std::string out = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        // Index 0 gets no separator and later entries get one in front, so an empty middle
        // argument shows as two bars in a row, as in N(5||x).
        if (i)
            out += "|";
        out += args[i];
    }
    return out + ")";
}

// Compares whole names and copies the matching calls, so the result stays valid after clear() or
// further calls. A name that was not called, or is misspelled, gives an empty vector rather than
// an error.
std::vector<SuiteCall> FakeSuite::callsOf(const std::string& name) const {
    std::vector<SuiteCall> out;
    for (const auto& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

// Keeps repeats, so two equal calls give two entries. With withTrace false only 外部接口_错误报告 is
// dropped; 外部接口_日志报告 stays in the list. The literal compared here must match the one that method
// passes to forward, or its calls would show up in the default list.
std::vector<std::string> FakeSuite::names(bool withTrace) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (withTrace || c.name != "外部接口_错误报告")
            out.push_back(c.name);
    return out;
}

// Hidden by names() unless withTrace is set, but still present in calls and found by callsOf. No
// handle leads the parameters, so errorNo is args[0].
void FakeSuite::外部接口_错误报告(const std::string& errorNo, const std::string& context, const std::string& version) {
    // forward deduces Params from both the handler and the member pointer, so the two must have
    // the same signature to compile. The arguments have their own pack, because they deduce as
    // plain values rather than const references. Returning the void result is allowed in a void
    // function.
    return forward(*this, "外部接口_错误报告", on_外部接口_错误报告, &suite::SuiteServices::外部接口_错误报告, errorNo,
                   context, version);
}

// Shares one signature with 外部接口_回滚事务 and 外部接口_保存事务, so a handler or member pointer taken from the
// wrong one would still compile; the mentions in a body must name the same function. No
// transaction state is kept here, so calls in any order are simply recorded.
void FakeSuite::外部接口_开始事务(Handle mysql, const std::string& tables) {
    return forward(*this, "外部接口_开始事务", on_外部接口_开始事务, &suite::SuiteServices::外部接口_开始事务, mysql,
                   tables);
}

void FakeSuite::外部接口_回滚事务(Handle mysql, const std::string& tables) {
    return forward(*this, "外部接口_回滚事务", on_外部接口_回滚事务, &suite::SuiteServices::外部接口_回滚事务, mysql,
                   tables);
}

void FakeSuite::外部接口_保存事务(Handle mysql, const std::string& tables) {
    return forward(*this, "外部接口_保存事务", on_外部接口_保存事务, &suite::SuiteServices::外部接口_保存事务, mysql,
                   tables);
}

void FakeSuite::外部接口_日志报告(Handle mysql, const std::string& employeeNo, const std::string& module,
                                  const std::string& code, const std::string& text) {
    return forward(*this, "外部接口_日志报告", on_外部接口_日志报告, &suite::SuiteServices::外部接口_日志报告, mysql,
                   employeeNo, module, code, text);
}

// Shows nothing itself. Without handler and fallback the reply is 0, so a test of code that
// branches on another reply has to script it.
int FakeSuite::外部接口_信息框(Handle mysql, const std::string& messageNo, const std::string& extra) {
    return forward(*this, "外部接口_信息框", on_外部接口_信息框, &suite::SuiteServices::外部接口_信息框, mysql,
                   messageNo, extra);
}

int FakeSuite::外部接口_版本需求检查(Handle mysql, const std::string& requirements) {
    return forward(*this, "外部接口_版本需求检查", on_外部接口_版本需求检查,
                   &suite::SuiteServices::外部接口_版本需求检查, mysql, requirements);
}

// Not tied to 外部接口_是否有某权限: scripting the text returned here does not change that function's
// answer, which comes from its own handler or the fallback.
std::string FakeSuite::外部接口_取权限(Handle mysql, const std::string& employeeNo, const std::string& menuNo) {
    return forward(*this, "外部接口_取权限", on_外部接口_取权限, &suite::SuiteServices::外部接口_取权限, mysql,
                   employeeNo, menuNo);
}

int FakeSuite::外部接口_是否有某权限(const std::string& permissions, const std::string& code) {
    return forward(*this, "外部接口_是否有某权限", on_外部接口_是否有某权限,
                   &suite::SuiteServices::外部接口_是否有某权限, permissions, code);
}

std::string FakeSuite::外部接口_取登陆用户(Handle mysql, const std::string& employeeNo) {
    return forward(*this, "外部接口_取登陆用户", on_外部接口_取登陆用户, &suite::SuiteServices::外部接口_取登陆用户,
                   mysql, employeeNo);
}

// The statement is logged as text and is not run by the fake itself. The result and the text from
// 外部接口_取mysql错误 are scripted separately, so a test of a failing statement sets both.
int FakeSuite::外部接口_执行语句(Handle mysql, const std::string& statement) {
    return forward(*this, "外部接口_执行语句", on_外部接口_执行语句, &suite::SuiteServices::外部接口_执行语句, mysql,
                   statement);
}

std::string FakeSuite::外部接口_取mysql错误(Handle mysql) {
    return forward(*this, "外部接口_取mysql错误", on_外部接口_取mysql错误, &suite::SuiteServices::外部接口_取mysql错误,
                   mysql);
}

// Unscripted, this returns a value-initialised Handle. A test that goes on to use the result has
// to supply a usable one through the handler or the fallback.
Handle FakeSuite::外部接口_多项查询(Handle mysql, const std::string& statement) {
    return forward(*this, "外部接口_多项查询", on_外部接口_多项查询, &suite::SuiteServices::外部接口_多项查询, mysql,
                   statement);
}

std::string FakeSuite::外部接口_单项查询(Handle mysql, const std::string& statement, const std::string& column) {
    return forward(*this, "外部接口_单项查询", on_外部接口_单项查询, &suite::SuiteServices::外部接口_单项查询, mysql,
                   statement, column);
}

std::string FakeSuite::外部接口_取主标题(Handle mysql) {
    return forward(*this, "外部接口_取主标题", on_外部接口_取主标题, &suite::SuiteServices::外部接口_取主标题, mysql);
}

std::string FakeSuite::外部接口_取副标题(Handle mysql, const std::string& menuNo) {
    return forward(*this, "外部接口_取副标题", on_外部接口_取副标题, &suite::SuiteServices::外部接口_取副标题, mysql,
                   menuNo);
}

// The fake reads no clock; a handler that returns a fixed text gives a test the same time on each
// run.
std::string FakeSuite::外部接口_取服务器时间(Handle mysql) {
    return forward(*this, "外部接口_取服务器时间", on_外部接口_取服务器时间,
                   &suite::SuiteServices::外部接口_取服务器时间, mysql);
}

std::string FakeSuite::外部接口_取默认方案编号(Handle mysql, const std::string& group, const std::string& employeeNo) {
    return forward(*this, "外部接口_取默认方案编号", on_外部接口_取默认方案编号,
                   &suite::SuiteServices::外部接口_取默认方案编号, mysql, group, employeeNo);
}

// scheme comes before statement here (args[2], args[3]), while 外部接口_取记录总数 takes statement first
// (args[1], args[2]). Both are texts, so a swap would compile and show only in the recorded order.
int FakeSuite::外部接口_刷新超表(Handle mysql, Handle list, const std::string& scheme, const std::string& statement,
                                 int queryFlag, int page, const std::string& employeeNo) {
    return forward(*this, "外部接口_刷新超表", on_外部接口_刷新超表, &suite::SuiteServices::外部接口_刷新超表, mysql,
                   list, scheme, statement, queryFlag, page, employeeNo);
}

int FakeSuite::外部接口_取记录总数(Handle mysql, const std::string& statement, const std::string& scheme) {
    return forward(*this, "外部接口_取记录总数", on_外部接口_取记录总数, &suite::SuiteServices::外部接口_取记录总数,
                   mysql, statement, scheme);
}

std::string FakeSuite::外部接口_筛选(Handle mysql, const std::string& group, const std::string& employeeNo,
                                     const std::string& statement) {
    return forward(*this, "外部接口_筛选", on_外部接口_筛选, &suite::SuiteServices::外部接口_筛选, mysql, group,
                   employeeNo, statement);
}

// The list handle is args[2] here but args[1] in 外部接口_刷新超表, because scheme comes before it; row
// follows as args[3].
void FakeSuite::外部接口_刷新超表单条(Handle mysql, const std::string& scheme, Handle list, int row,
                                      const std::string& employeeNo) {
    return forward(*this, "外部接口_刷新超表单条", on_外部接口_刷新超表单条,
                   &suite::SuiteServices::外部接口_刷新超表单条, mysql, scheme, list, row, employeeNo);
}

void FakeSuite::外部接口_调整窗口_初始化(Handle window, const std::string& splitters, const std::string& panes,
                                         const std::string& buttons) {
    return forward(*this, "外部接口_调整窗口_初始化", on_外部接口_调整窗口_初始化,
                   &suite::SuiteServices::外部接口_调整窗口_初始化, window, splitters, panes, buttons);
}

// Has the same parameter types as 外部接口_调整窗口_执行分割条, so the compiler cannot tell their handlers or
// member pointers apart.
void FakeSuite::外部接口_调整窗口_执行(Handle window, int pane, int action) {
    return forward(*this, "外部接口_调整窗口_执行", on_外部接口_调整窗口_执行,
                   &suite::SuiteServices::外部接口_调整窗口_执行, window, pane, action);
}

void FakeSuite::外部接口_调整窗口_执行分割条(Handle window, int splitter, int value) {
    return forward(*this, "外部接口_调整窗口_执行分割条", on_外部接口_调整窗口_执行分割条,
                   &suite::SuiteServices::外部接口_调整窗口_执行分割条, window, splitter, value);
}

std::string FakeSuite::外部接口_取配置(Handle mysql, const std::string& key, const std::string& section) {
    return forward(*this, "外部接口_取配置", on_外部接口_取配置, &suite::SuiteServices::外部接口_取配置, mysql, key,
                   section);
}

// The four trailing integers are recorded as args[4] to args[7], in parameter order.
void FakeSuite::外部接口_读时间类别到树(Handle mysql, Handle tree, const std::string& table, const std::string& column,
                                        int a, int b, int c, int d) {
    return forward(*this, "外部接口_读时间类别到树", on_外部接口_读时间类别到树,
                   &suite::SuiteServices::外部接口_读时间类别到树, mysql, tree, table, column, a, b, c, d);
}

void FakeSuite::外部接口_读类别到树(Handle mysql, Handle tree, const std::string& classItem, int parent,
                                    const std::string& text, int flag) {
    return forward(*this, "外部接口_读类别到树", on_外部接口_读类别到树, &suite::SuiteServices::外部接口_读类别到树,
                   mysql, tree, classItem, parent, text, flag);
}

std::string FakeSuite::外部接口_取类别编号(Handle mysql, const std::string& table, const std::string& number,
                                           const std::string& classItem) {
    return forward(*this, "外部接口_取类别编号", on_外部接口_取类别编号, &suite::SuiteServices::外部接口_取类别编号,
                   mysql, table, number, classItem);
}

// Eighteen arguments, with the integers a, b and c at args[5], args[9] and args[15]. Long runs of
// texts lie between them, so two exchanged neighbours would compile; the forward call must follow
// the parameter list exactly.
void FakeSuite::外部接口_类别设置(Handle mysql, const std::string& classItem, const std::string& title,
                                  const std::string& heading, const std::string& numberPrefix, int a,
                                  const std::string& deleteCaption, const std::string& deleteConfirmation,
                                  const std::string& schemeGroup, int b, const std::string& dataTable,
                                  const std::string& dataCategoryColumn, const std::string& dataNumberColumn,
                                  const std::string& dependentTable, const std::string& dependentLinkColumn, int c,
                                  const std::string& menuNo, const std::string& employeeNo) {
    return forward(*this, "外部接口_类别设置", on_外部接口_类别设置, &suite::SuiteServices::外部接口_类别设置, mysql,
                   classItem, title, heading, numberPrefix, a, deleteCaption, deleteConfirmation, schemeGroup, b,
                   dataTable, dataCategoryColumn, dataNumberColumn, dependentTable, dependentLinkColumn, c, menuNo,
                   employeeNo);
}

// The functions from here to 外部接口_界面色_取恢复禁止图片 take no arguments, so their entries have empty args
// and joined() ends in ().
int FakeSuite::外部接口_界面色_取背景颜色() {
    return forward(*this, "外部接口_界面色_取背景颜色", on_外部接口_界面色_取背景颜色,
                   &suite::SuiteServices::外部接口_界面色_取背景颜色);
}

int FakeSuite::外部接口_界面色_取边框颜色() {
    return forward(*this, "外部接口_界面色_取边框颜色", on_外部接口_界面色_取边框颜色,
                   &suite::SuiteServices::外部接口_界面色_取边框颜色);
}

// The text getters of this group share the signature std::string(), so a body copied for another
// one compiles even if its name, handler or member pointer is left unchanged. All of them have to
// be replaced together.
std::string FakeSuite::外部接口_界面色_取子窗口图片() {
    return forward(*this, "外部接口_界面色_取子窗口图片", on_外部接口_界面色_取子窗口图片,
                   &suite::SuiteServices::外部接口_界面色_取子窗口图片);
}

std::string FakeSuite::外部接口_界面色_取工具条图片组() {
    return forward(*this, "外部接口_界面色_取工具条图片组", on_外部接口_界面色_取工具条图片组,
                   &suite::SuiteServices::外部接口_界面色_取工具条图片组);
}

std::string FakeSuite::外部接口_界面色_取超级按钮图片组() {
    return forward(*this, "外部接口_界面色_取超级按钮图片组", on_外部接口_界面色_取超级按钮图片组,
                   &suite::SuiteServices::外部接口_界面色_取超级按钮图片组);
}

std::string FakeSuite::外部接口_界面色_取树型框小图片图片组() {
    return forward(*this, "外部接口_界面色_取树型框小图片图片组", on_外部接口_界面色_取树型框小图片图片组,
                   &suite::SuiteServices::外部接口_界面色_取树型框小图片图片组);
}

std::string FakeSuite::外部接口_界面色_取最小化正常图片() {
    return forward(*this, "外部接口_界面色_取最小化正常图片", on_外部接口_界面色_取最小化正常图片,
                   &suite::SuiteServices::外部接口_界面色_取最小化正常图片);
}

std::string FakeSuite::外部接口_界面色_取最小化点燃图片() {
    return forward(*this, "外部接口_界面色_取最小化点燃图片", on_外部接口_界面色_取最小化点燃图片,
                   &suite::SuiteServices::外部接口_界面色_取最小化点燃图片);
}

std::string FakeSuite::外部接口_界面色_取最小化按下图片() {
    return forward(*this, "外部接口_界面色_取最小化按下图片", on_外部接口_界面色_取最小化按下图片,
                   &suite::SuiteServices::外部接口_界面色_取最小化按下图片);
}

std::string FakeSuite::外部接口_界面色_取最小化禁止图片() {
    return forward(*this, "外部接口_界面色_取最小化禁止图片", on_外部接口_界面色_取最小化禁止图片,
                   &suite::SuiteServices::外部接口_界面色_取最小化禁止图片);
}

std::string FakeSuite::外部接口_界面色_取最大化正常图片() {
    return forward(*this, "外部接口_界面色_取最大化正常图片", on_外部接口_界面色_取最大化正常图片,
                   &suite::SuiteServices::外部接口_界面色_取最大化正常图片);
}

std::string FakeSuite::外部接口_界面色_取最大化点燃图片() {
    return forward(*this, "外部接口_界面色_取最大化点燃图片", on_外部接口_界面色_取最大化点燃图片,
                   &suite::SuiteServices::外部接口_界面色_取最大化点燃图片);
}

std::string FakeSuite::外部接口_界面色_取最大化按下图片() {
    return forward(*this, "外部接口_界面色_取最大化按下图片", on_外部接口_界面色_取最大化按下图片,
                   &suite::SuiteServices::外部接口_界面色_取最大化按下图片);
}

std::string FakeSuite::外部接口_界面色_取最大化禁止图片() {
    return forward(*this, "外部接口_界面色_取最大化禁止图片", on_外部接口_界面色_取最大化禁止图片,
                   &suite::SuiteServices::外部接口_界面色_取最大化禁止图片);
}

std::string FakeSuite::外部接口_界面色_取恢复正常图片() {
    return forward(*this, "外部接口_界面色_取恢复正常图片", on_外部接口_界面色_取恢复正常图片,
                   &suite::SuiteServices::外部接口_界面色_取恢复正常图片);
}

std::string FakeSuite::外部接口_界面色_取恢复点燃图片() {
    return forward(*this, "外部接口_界面色_取恢复点燃图片", on_外部接口_界面色_取恢复点燃图片,
                   &suite::SuiteServices::外部接口_界面色_取恢复点燃图片);
}

std::string FakeSuite::外部接口_界面色_取恢复按下图片() {
    return forward(*this, "外部接口_界面色_取恢复按下图片", on_外部接口_界面色_取恢复按下图片,
                   &suite::SuiteServices::外部接口_界面色_取恢复按下图片);
}

std::string FakeSuite::外部接口_界面色_取恢复禁止图片() {
    return forward(*this, "外部接口_界面色_取恢复禁止图片", on_外部接口_界面色_取恢复禁止图片,
                   &suite::SuiteServices::外部接口_界面色_取恢复禁止图片);
}

// Fifteen arguments: keyColumn and keyValue are args[8] and args[9], mode is args[10] and
// parentWindow closes the list at args[14]. The fake itself touches no database, so an effect on
// data needs a handler or the fallback.
int FakeSuite::外部接口_数据库操作(Handle mysql, const std::string& caption, const std::string& buttonCaption,
                                   const std::string& heading, const std::string& table, const std::string& titleColumn,
                                   const std::string& categoryColumn, const std::string& contentColumn,
                                   const std::string& keyColumn, const std::string& keyValue, int mode,
                                   const std::string& categoryTable, const std::string& classItem,
                                   const std::string& employeeNo, Handle parentWindow) {
    return forward(*this, "外部接口_数据库操作", on_外部接口_数据库操作, &suite::SuiteServices::外部接口_数据库操作,
                   mysql, caption, buttonCaption, heading, table, titleColumn, categoryColumn, contentColumn, keyColumn,
                   keyValue, mode, categoryTable, classItem, employeeNo, parentWindow);
}

void FakeSuite::外部接口_关于(Handle mysql, const std::string& caption, const std::string& version) {
    return forward(*this, "外部接口_关于", on_外部接口_关于, &suite::SuiteServices::外部接口_关于, mysql, caption,
                   version);
}

void FakeSuite::外部接口_帮助(Handle mysql, const std::string& moduleCode) {
    return forward(*this, "外部接口_帮助", on_外部接口_帮助, &suite::SuiteServices::外部接口_帮助, mysql, moduleCode);
}

} // namespace testing_support
