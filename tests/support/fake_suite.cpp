#include "support/fake_suite.h"

namespace testing_support {
namespace {

std::string arg(const std::string& s) {
    return s;
}
std::string arg(long v) {
    return std::to_string(v);
}
std::string arg(int v) {
    return std::to_string(v);
}

} // namespace

std::string SuiteCall::joined() const {
    std::string out = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += "|";
        out += args[i];
    }
    return out + ")";
}

std::vector<SuiteCall> FakeSuite::callsOf(const std::string& name) const {
    std::vector<SuiteCall> out;
    for (const auto& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

std::vector<std::string> FakeSuite::names(bool withTrace) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (withTrace || c.name != "外部接口_错误报告")
            out.push_back(c.name);
    return out;
}

void FakeSuite::外部接口_错误报告(const std::string& errorNo, const std::string& context, const std::string& version) {
    calls.push_back({"外部接口_错误报告", {arg(errorNo), arg(context), arg(version)}});
    if (on_外部接口_错误报告)
        return on_外部接口_错误报告(errorNo, context, version);
    if (fallback)
        return fallback->外部接口_错误报告(errorNo, context, version);
}

void FakeSuite::外部接口_开始事务(Handle mysql, const std::string& tables) {
    calls.push_back({"外部接口_开始事务", {arg(mysql), arg(tables)}});
    if (on_外部接口_开始事务)
        return on_外部接口_开始事务(mysql, tables);
    if (fallback)
        return fallback->外部接口_开始事务(mysql, tables);
}

void FakeSuite::外部接口_回滚事务(Handle mysql, const std::string& tables) {
    calls.push_back({"外部接口_回滚事务", {arg(mysql), arg(tables)}});
    if (on_外部接口_回滚事务)
        return on_外部接口_回滚事务(mysql, tables);
    if (fallback)
        return fallback->外部接口_回滚事务(mysql, tables);
}

void FakeSuite::外部接口_保存事务(Handle mysql, const std::string& tables) {
    calls.push_back({"外部接口_保存事务", {arg(mysql), arg(tables)}});
    if (on_外部接口_保存事务)
        return on_外部接口_保存事务(mysql, tables);
    if (fallback)
        return fallback->外部接口_保存事务(mysql, tables);
}

void FakeSuite::外部接口_日志报告(Handle mysql, const std::string& employeeNo, const std::string& module,
                                  const std::string& code, const std::string& text) {
    calls.push_back({"外部接口_日志报告", {arg(mysql), arg(employeeNo), arg(module), arg(code), arg(text)}});
    if (on_外部接口_日志报告)
        return on_外部接口_日志报告(mysql, employeeNo, module, code, text);
    if (fallback)
        return fallback->外部接口_日志报告(mysql, employeeNo, module, code, text);
}

int FakeSuite::外部接口_信息框(Handle mysql, const std::string& messageNo, const std::string& extra) {
    calls.push_back({"外部接口_信息框", {arg(mysql), arg(messageNo), arg(extra)}});
    if (on_外部接口_信息框)
        return on_外部接口_信息框(mysql, messageNo, extra);
    if (fallback)
        return fallback->外部接口_信息框(mysql, messageNo, extra);
    return 0;
}

int FakeSuite::外部接口_版本需求检查(Handle mysql, const std::string& requirements) {
    calls.push_back({"外部接口_版本需求检查", {arg(mysql), arg(requirements)}});
    if (on_外部接口_版本需求检查)
        return on_外部接口_版本需求检查(mysql, requirements);
    if (fallback)
        return fallback->外部接口_版本需求检查(mysql, requirements);
    return 0;
}

std::string FakeSuite::外部接口_取权限(Handle mysql, const std::string& employeeNo, const std::string& menuNo) {
    calls.push_back({"外部接口_取权限", {arg(mysql), arg(employeeNo), arg(menuNo)}});
    if (on_外部接口_取权限)
        return on_外部接口_取权限(mysql, employeeNo, menuNo);
    if (fallback)
        return fallback->外部接口_取权限(mysql, employeeNo, menuNo);
    return {};
}

int FakeSuite::外部接口_是否有某权限(const std::string& permissions, const std::string& code) {
    calls.push_back({"外部接口_是否有某权限", {arg(permissions), arg(code)}});
    if (on_外部接口_是否有某权限)
        return on_外部接口_是否有某权限(permissions, code);
    if (fallback)
        return fallback->外部接口_是否有某权限(permissions, code);
    return 0;
}

std::string FakeSuite::外部接口_取登陆用户(Handle mysql, const std::string& employeeNo) {
    calls.push_back({"外部接口_取登陆用户", {arg(mysql), arg(employeeNo)}});
    if (on_外部接口_取登陆用户)
        return on_外部接口_取登陆用户(mysql, employeeNo);
    if (fallback)
        return fallback->外部接口_取登陆用户(mysql, employeeNo);
    return {};
}

int FakeSuite::外部接口_执行语句(Handle mysql, const std::string& statement) {
    calls.push_back({"外部接口_执行语句", {arg(mysql), arg(statement)}});
    if (on_外部接口_执行语句)
        return on_外部接口_执行语句(mysql, statement);
    if (fallback)
        return fallback->外部接口_执行语句(mysql, statement);
    return 0;
}

std::string FakeSuite::外部接口_取mysql错误(Handle mysql) {
    calls.push_back({"外部接口_取mysql错误", {arg(mysql)}});
    if (on_外部接口_取mysql错误)
        return on_外部接口_取mysql错误(mysql);
    if (fallback)
        return fallback->外部接口_取mysql错误(mysql);
    return {};
}

Handle FakeSuite::外部接口_多项查询(Handle mysql, const std::string& statement) {
    calls.push_back({"外部接口_多项查询", {arg(mysql), arg(statement)}});
    if (on_外部接口_多项查询)
        return on_外部接口_多项查询(mysql, statement);
    if (fallback)
        return fallback->外部接口_多项查询(mysql, statement);
    return 0;
}

std::string FakeSuite::外部接口_单项查询(Handle mysql, const std::string& statement, const std::string& column) {
    calls.push_back({"外部接口_单项查询", {arg(mysql), arg(statement), arg(column)}});
    if (on_外部接口_单项查询)
        return on_外部接口_单项查询(mysql, statement, column);
    if (fallback)
        return fallback->外部接口_单项查询(mysql, statement, column);
    return {};
}

std::string FakeSuite::外部接口_取主标题(Handle mysql) {
    calls.push_back({"外部接口_取主标题", {arg(mysql)}});
    if (on_外部接口_取主标题)
        return on_外部接口_取主标题(mysql);
    if (fallback)
        return fallback->外部接口_取主标题(mysql);
    return {};
}

std::string FakeSuite::外部接口_取副标题(Handle mysql, const std::string& menuNo) {
    calls.push_back({"外部接口_取副标题", {arg(mysql), arg(menuNo)}});
    if (on_外部接口_取副标题)
        return on_外部接口_取副标题(mysql, menuNo);
    if (fallback)
        return fallback->外部接口_取副标题(mysql, menuNo);
    return {};
}

std::string FakeSuite::外部接口_取服务器时间(Handle mysql) {
    calls.push_back({"外部接口_取服务器时间", {arg(mysql)}});
    if (on_外部接口_取服务器时间)
        return on_外部接口_取服务器时间(mysql);
    if (fallback)
        return fallback->外部接口_取服务器时间(mysql);
    return {};
}

std::string FakeSuite::外部接口_取默认方案编号(Handle mysql, const std::string& group, const std::string& employeeNo) {
    calls.push_back({"外部接口_取默认方案编号", {arg(mysql), arg(group), arg(employeeNo)}});
    if (on_外部接口_取默认方案编号)
        return on_外部接口_取默认方案编号(mysql, group, employeeNo);
    if (fallback)
        return fallback->外部接口_取默认方案编号(mysql, group, employeeNo);
    return {};
}

int FakeSuite::外部接口_刷新超表(Handle mysql, Handle list, const std::string& scheme, const std::string& statement,
                                 int queryFlag, int page, const std::string& employeeNo) {
    calls.push_back({"外部接口_刷新超表",
                     {arg(mysql), arg(list), arg(scheme), arg(statement), arg(queryFlag), arg(page), arg(employeeNo)}});
    if (on_外部接口_刷新超表)
        return on_外部接口_刷新超表(mysql, list, scheme, statement, queryFlag, page, employeeNo);
    if (fallback)
        return fallback->外部接口_刷新超表(mysql, list, scheme, statement, queryFlag, page, employeeNo);
    return 0;
}

int FakeSuite::外部接口_取记录总数(Handle mysql, const std::string& statement, const std::string& scheme) {
    calls.push_back({"外部接口_取记录总数", {arg(mysql), arg(statement), arg(scheme)}});
    if (on_外部接口_取记录总数)
        return on_外部接口_取记录总数(mysql, statement, scheme);
    if (fallback)
        return fallback->外部接口_取记录总数(mysql, statement, scheme);
    return 0;
}

std::string FakeSuite::外部接口_筛选(Handle mysql, const std::string& group, const std::string& employeeNo,
                                     const std::string& statement) {
    calls.push_back({"外部接口_筛选", {arg(mysql), arg(group), arg(employeeNo), arg(statement)}});
    if (on_外部接口_筛选)
        return on_外部接口_筛选(mysql, group, employeeNo, statement);
    if (fallback)
        return fallback->外部接口_筛选(mysql, group, employeeNo, statement);
    return {};
}

void FakeSuite::外部接口_刷新超表单条(Handle mysql, const std::string& scheme, Handle list, int row,
                                      const std::string& employeeNo) {
    calls.push_back({"外部接口_刷新超表单条", {arg(mysql), arg(scheme), arg(list), arg(row), arg(employeeNo)}});
    if (on_外部接口_刷新超表单条)
        return on_外部接口_刷新超表单条(mysql, scheme, list, row, employeeNo);
    if (fallback)
        return fallback->外部接口_刷新超表单条(mysql, scheme, list, row, employeeNo);
}

void FakeSuite::外部接口_调整窗口_初始化(Handle window, const std::string& splitters, const std::string& panes,
                                         const std::string& buttons) {
    calls.push_back({"外部接口_调整窗口_初始化", {arg(window), arg(splitters), arg(panes), arg(buttons)}});
    if (on_外部接口_调整窗口_初始化)
        return on_外部接口_调整窗口_初始化(window, splitters, panes, buttons);
    if (fallback)
        return fallback->外部接口_调整窗口_初始化(window, splitters, panes, buttons);
}

void FakeSuite::外部接口_调整窗口_执行(Handle window, int pane, int action) {
    calls.push_back({"外部接口_调整窗口_执行", {arg(window), arg(pane), arg(action)}});
    if (on_外部接口_调整窗口_执行)
        return on_外部接口_调整窗口_执行(window, pane, action);
    if (fallback)
        return fallback->外部接口_调整窗口_执行(window, pane, action);
}

void FakeSuite::外部接口_调整窗口_执行分割条(Handle window, int splitter, int value) {
    calls.push_back({"外部接口_调整窗口_执行分割条", {arg(window), arg(splitter), arg(value)}});
    if (on_外部接口_调整窗口_执行分割条)
        return on_外部接口_调整窗口_执行分割条(window, splitter, value);
    if (fallback)
        return fallback->外部接口_调整窗口_执行分割条(window, splitter, value);
}

std::string FakeSuite::外部接口_取配置(Handle mysql, const std::string& key, const std::string& section) {
    calls.push_back({"外部接口_取配置", {arg(mysql), arg(key), arg(section)}});
    if (on_外部接口_取配置)
        return on_外部接口_取配置(mysql, key, section);
    if (fallback)
        return fallback->外部接口_取配置(mysql, key, section);
    return {};
}

void FakeSuite::外部接口_读时间类别到树(Handle mysql, Handle tree, const std::string& table, const std::string& column,
                                        int a, int b, int c, int d) {
    calls.push_back(
        {"外部接口_读时间类别到树", {arg(mysql), arg(tree), arg(table), arg(column), arg(a), arg(b), arg(c), arg(d)}});
    if (on_外部接口_读时间类别到树)
        return on_外部接口_读时间类别到树(mysql, tree, table, column, a, b, c, d);
    if (fallback)
        return fallback->外部接口_读时间类别到树(mysql, tree, table, column, a, b, c, d);
}

void FakeSuite::外部接口_读类别到树(Handle mysql, Handle tree, const std::string& classItem, int parent,
                                    const std::string& text, int flag) {
    calls.push_back(
        {"外部接口_读类别到树", {arg(mysql), arg(tree), arg(classItem), arg(parent), arg(text), arg(flag)}});
    if (on_外部接口_读类别到树)
        return on_外部接口_读类别到树(mysql, tree, classItem, parent, text, flag);
    if (fallback)
        return fallback->外部接口_读类别到树(mysql, tree, classItem, parent, text, flag);
}

std::string FakeSuite::外部接口_取类别编号(Handle mysql, const std::string& table, const std::string& number,
                                           const std::string& classItem) {
    calls.push_back({"外部接口_取类别编号", {arg(mysql), arg(table), arg(number), arg(classItem)}});
    if (on_外部接口_取类别编号)
        return on_外部接口_取类别编号(mysql, table, number, classItem);
    if (fallback)
        return fallback->外部接口_取类别编号(mysql, table, number, classItem);
    return {};
}

void FakeSuite::外部接口_类别设置(Handle mysql, const std::string& classItem, const std::string& title,
                                  const std::string& heading, const std::string& numberPrefix, int a,
                                  const std::string& deleteCaption, const std::string& deleteConfirmation,
                                  const std::string& schemeGroup, int b, const std::string& dataTable,
                                  const std::string& dataCategoryColumn, const std::string& dataNumberColumn,
                                  const std::string& dependentTable, const std::string& dependentLinkColumn, int c,
                                  const std::string& menuNo, const std::string& employeeNo) {
    calls.push_back(
        {"外部接口_类别设置",
         {arg(mysql), arg(classItem), arg(title), arg(heading), arg(numberPrefix), arg(a), arg(deleteCaption),
          arg(deleteConfirmation), arg(schemeGroup), arg(b), arg(dataTable), arg(dataCategoryColumn),
          arg(dataNumberColumn), arg(dependentTable), arg(dependentLinkColumn), arg(c), arg(menuNo), arg(employeeNo)}});
    if (on_外部接口_类别设置)
        return on_外部接口_类别设置(mysql, classItem, title, heading, numberPrefix, a, deleteCaption,
                                    deleteConfirmation, schemeGroup, b, dataTable, dataCategoryColumn, dataNumberColumn,
                                    dependentTable, dependentLinkColumn, c, menuNo, employeeNo);
    if (fallback)
        return fallback->外部接口_类别设置(mysql, classItem, title, heading, numberPrefix, a, deleteCaption,
                                           deleteConfirmation, schemeGroup, b, dataTable, dataCategoryColumn,
                                           dataNumberColumn, dependentTable, dependentLinkColumn, c, menuNo,
                                           employeeNo);
}

int FakeSuite::外部接口_界面色_取背景颜色() {
    calls.push_back({"外部接口_界面色_取背景颜色", {}});
    if (on_外部接口_界面色_取背景颜色)
        return on_外部接口_界面色_取背景颜色();
    if (fallback)
        return fallback->外部接口_界面色_取背景颜色();
    return 0;
}

int FakeSuite::外部接口_界面色_取边框颜色() {
    calls.push_back({"外部接口_界面色_取边框颜色", {}});
    if (on_外部接口_界面色_取边框颜色)
        return on_外部接口_界面色_取边框颜色();
    if (fallback)
        return fallback->外部接口_界面色_取边框颜色();
    return 0;
}

std::string FakeSuite::外部接口_界面色_取子窗口图片() {
    calls.push_back({"外部接口_界面色_取子窗口图片", {}});
    if (on_外部接口_界面色_取子窗口图片)
        return on_外部接口_界面色_取子窗口图片();
    if (fallback)
        return fallback->外部接口_界面色_取子窗口图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取工具条图片组() {
    calls.push_back({"外部接口_界面色_取工具条图片组", {}});
    if (on_外部接口_界面色_取工具条图片组)
        return on_外部接口_界面色_取工具条图片组();
    if (fallback)
        return fallback->外部接口_界面色_取工具条图片组();
    return {};
}

std::string FakeSuite::外部接口_界面色_取超级按钮图片组() {
    calls.push_back({"外部接口_界面色_取超级按钮图片组", {}});
    if (on_外部接口_界面色_取超级按钮图片组)
        return on_外部接口_界面色_取超级按钮图片组();
    if (fallback)
        return fallback->外部接口_界面色_取超级按钮图片组();
    return {};
}

std::string FakeSuite::外部接口_界面色_取树型框小图片图片组() {
    calls.push_back({"外部接口_界面色_取树型框小图片图片组", {}});
    if (on_外部接口_界面色_取树型框小图片图片组)
        return on_外部接口_界面色_取树型框小图片图片组();
    if (fallback)
        return fallback->外部接口_界面色_取树型框小图片图片组();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最小化正常图片() {
    calls.push_back({"外部接口_界面色_取最小化正常图片", {}});
    if (on_外部接口_界面色_取最小化正常图片)
        return on_外部接口_界面色_取最小化正常图片();
    if (fallback)
        return fallback->外部接口_界面色_取最小化正常图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最小化点燃图片() {
    calls.push_back({"外部接口_界面色_取最小化点燃图片", {}});
    if (on_外部接口_界面色_取最小化点燃图片)
        return on_外部接口_界面色_取最小化点燃图片();
    if (fallback)
        return fallback->外部接口_界面色_取最小化点燃图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最小化按下图片() {
    calls.push_back({"外部接口_界面色_取最小化按下图片", {}});
    if (on_外部接口_界面色_取最小化按下图片)
        return on_外部接口_界面色_取最小化按下图片();
    if (fallback)
        return fallback->外部接口_界面色_取最小化按下图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最小化禁止图片() {
    calls.push_back({"外部接口_界面色_取最小化禁止图片", {}});
    if (on_外部接口_界面色_取最小化禁止图片)
        return on_外部接口_界面色_取最小化禁止图片();
    if (fallback)
        return fallback->外部接口_界面色_取最小化禁止图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最大化正常图片() {
    calls.push_back({"外部接口_界面色_取最大化正常图片", {}});
    if (on_外部接口_界面色_取最大化正常图片)
        return on_外部接口_界面色_取最大化正常图片();
    if (fallback)
        return fallback->外部接口_界面色_取最大化正常图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最大化点燃图片() {
    calls.push_back({"外部接口_界面色_取最大化点燃图片", {}});
    if (on_外部接口_界面色_取最大化点燃图片)
        return on_外部接口_界面色_取最大化点燃图片();
    if (fallback)
        return fallback->外部接口_界面色_取最大化点燃图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最大化按下图片() {
    calls.push_back({"外部接口_界面色_取最大化按下图片", {}});
    if (on_外部接口_界面色_取最大化按下图片)
        return on_外部接口_界面色_取最大化按下图片();
    if (fallback)
        return fallback->外部接口_界面色_取最大化按下图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取最大化禁止图片() {
    calls.push_back({"外部接口_界面色_取最大化禁止图片", {}});
    if (on_外部接口_界面色_取最大化禁止图片)
        return on_外部接口_界面色_取最大化禁止图片();
    if (fallback)
        return fallback->外部接口_界面色_取最大化禁止图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取恢复正常图片() {
    calls.push_back({"外部接口_界面色_取恢复正常图片", {}});
    if (on_外部接口_界面色_取恢复正常图片)
        return on_外部接口_界面色_取恢复正常图片();
    if (fallback)
        return fallback->外部接口_界面色_取恢复正常图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取恢复点燃图片() {
    calls.push_back({"外部接口_界面色_取恢复点燃图片", {}});
    if (on_外部接口_界面色_取恢复点燃图片)
        return on_外部接口_界面色_取恢复点燃图片();
    if (fallback)
        return fallback->外部接口_界面色_取恢复点燃图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取恢复按下图片() {
    calls.push_back({"外部接口_界面色_取恢复按下图片", {}});
    if (on_外部接口_界面色_取恢复按下图片)
        return on_外部接口_界面色_取恢复按下图片();
    if (fallback)
        return fallback->外部接口_界面色_取恢复按下图片();
    return {};
}

std::string FakeSuite::外部接口_界面色_取恢复禁止图片() {
    calls.push_back({"外部接口_界面色_取恢复禁止图片", {}});
    if (on_外部接口_界面色_取恢复禁止图片)
        return on_外部接口_界面色_取恢复禁止图片();
    if (fallback)
        return fallback->外部接口_界面色_取恢复禁止图片();
    return {};
}

int FakeSuite::外部接口_数据库操作(Handle mysql, const std::string& caption, const std::string& buttonCaption,
                                   const std::string& heading, const std::string& table, const std::string& titleColumn,
                                   const std::string& categoryColumn, const std::string& contentColumn,
                                   const std::string& keyColumn, const std::string& keyValue, int mode,
                                   const std::string& categoryTable, const std::string& classItem,
                                   const std::string& employeeNo, Handle parentWindow) {
    calls.push_back({"外部接口_数据库操作",
                     {arg(mysql), arg(caption), arg(buttonCaption), arg(heading), arg(table), arg(titleColumn),
                      arg(categoryColumn), arg(contentColumn), arg(keyColumn), arg(keyValue), arg(mode),
                      arg(categoryTable), arg(classItem), arg(employeeNo), arg(parentWindow)}});
    if (on_外部接口_数据库操作)
        return on_外部接口_数据库操作(mysql, caption, buttonCaption, heading, table, titleColumn, categoryColumn,
                                      contentColumn, keyColumn, keyValue, mode, categoryTable, classItem, employeeNo,
                                      parentWindow);
    if (fallback)
        return fallback->外部接口_数据库操作(mysql, caption, buttonCaption, heading, table, titleColumn, categoryColumn,
                                             contentColumn, keyColumn, keyValue, mode, categoryTable, classItem,
                                             employeeNo, parentWindow);
    return 0;
}

void FakeSuite::外部接口_关于(Handle mysql, const std::string& caption, const std::string& version) {
    calls.push_back({"外部接口_关于", {arg(mysql), arg(caption), arg(version)}});
    if (on_外部接口_关于)
        return on_外部接口_关于(mysql, caption, version);
    if (fallback)
        return fallback->外部接口_关于(mysql, caption, version);
}

void FakeSuite::外部接口_帮助(Handle mysql, const std::string& moduleCode) {
    calls.push_back({"外部接口_帮助", {arg(mysql), arg(moduleCode)}});
    if (on_外部接口_帮助)
        return on_外部接口_帮助(mysql, moduleCode);
    if (fallback)
        return fallback->外部接口_帮助(mysql, moduleCode);
}

} // namespace testing_support
