/*
 * A macro table from which the compiler builds the suite's call types: each library has a list of
 * X lines, and WORKLOG_SUITE_FUNCTIONS runs the lists through whatever macro it is handed. Here
 * that macro fills entryOf, so a pointer to a SuiteServices member leads at compile time to its
 * library, export name and readable name. BoundaryPointer takes the same member pointer and
 * derives the C function type to call through, from the facade's declaration and not from the
 * table's parameter list. The two must therefore describe the same call: whoever changes a facade
 * function changes its X line as well.
 */
#pragma once
// Where each suite function lives and the name it is exported under: the
// library's file name, and the function's name in GBK, byte for byte (a test
// checks each against the name it is written as). The argument lists are
// those at the library boundary: texts as NUL-terminated GBK, integers 32 bits,
// handles intptr_t; every function uses the Windows standard calling
// convention there. Both the module's binding and the stand-in's libraries are
// built from this one table.
#include <cstdint>
#include <string>
#include <type_traits>

#include "suite/suite_services.h"

#ifdef _WIN32
// On 32-bit Windows the called function removes its own arguments from the stack under this
// convention, so a pointer type with the wrong number or size of arguments leaves the stack off
// balance after the call. 64-bit Windows compilers accept the word and use the platform's usual
// convention.
#define WORKLOG_SUITE_CALL __stdcall
#else
#define WORKLOG_SUITE_CALL
#endif

// X(library, function, GBK name, (boundary parameters), (argument names))
#define WORKLOG_SUITE_基本接口(X)                                                                                      \
    X(基本接口, 外部接口_错误报告, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb4\xed\xce\xf3\xb1\xa8\xb8\xe6",             \
      (const char* errorNo, const char* context, const char* version), (errorNo, context, version))                    \
    X(基本接口, 外部接口_开始事务, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbf\xaa\xca\xbc\xca\xc2\xce\xf1",             \
      (intptr_t mysql, const char* tables), (mysql, tables))                                                           \
    X(基本接口, 外部接口_回滚事务, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbb\xd8\xb9\xf6\xca\xc2\xce\xf1",             \
      (intptr_t mysql, const char* tables), (mysql, tables))                                                           \
    X(基本接口, 外部接口_保存事务, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb1\xa3\xb4\xe6\xca\xc2\xce\xf1",             \
      (intptr_t mysql, const char* tables), (mysql, tables))                                                           \
    X(基本接口, 外部接口_日志报告, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xd5\xd6\xbe\xb1\xa8\xb8\xe6",             \
      (intptr_t mysql, const char* employeeNo, const char* module, const char* code, const char* text),                \
      (mysql, employeeNo, module, code, text))

// The parameters and the argument names stand in parentheses so that the preprocessor takes each
// list as one macro argument, whatever commas it holds; an X line thus has five arguments. The
// names repeat the parameters in the same order, so a macro that defines a function with the first
// list can forward the call with the second. For 外部接口_单项查询 these are three parameters and (mysql,
// statement, column).
#define WORKLOG_SUITE_公共接口(X)                                                                                      \
    X(公共接口, 外部接口_信息框, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xd0\xc5\xcf\xa2\xbf\xf2",                       \
      (intptr_t mysql, const char* messageNo, const char* extra), (mysql, messageNo, extra))                           \
    X(公共接口, 外部接口_版本需求检查,                                                                                 \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb0\xe6\xb1\xbe\xd0\xe8\xc7\xf3\xbc\xec\xb2\xe9",                          \
      (intptr_t mysql, const char* requirements), (mysql, requirements))                                               \
    X(公共接口, 外部接口_取权限, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc8\xa8\xcf\xde",                       \
      (intptr_t mysql, const char* employeeNo, const char* menuNo), (mysql, employeeNo, menuNo))                       \
    X(公共接口, 外部接口_是否有某权限,                                                                                 \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xca\xc7\xb7\xf1\xd3\xd0\xc4\xb3\xc8\xa8\xcf\xde",                          \
      (const char* permissions, const char* code), (permissions, code))                                                \
    X(公共接口, 外部接口_取登陆用户, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb5\xc7\xc2\xbd\xd3\xc3\xbb\xa7",   \
      (intptr_t mysql, const char* employeeNo), (mysql, employeeNo))                                                   \
    X(公共接口, 外部接口_执行语句, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xd6\xb4\xd0\xd0\xd3\xef\xbe\xe4",             \
      (intptr_t mysql, const char* statement), (mysql, statement))                                                     \
    X(公共接口, 外部接口_取mysql错误,                                                                                  \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\x6d\x79\x73\x71\x6c\xb4\xed\xce\xf3", (intptr_t mysql), (mysql))   \
    X(公共接口, 外部接口_多项查询, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb6\xe0\xcf\xee\xb2\xe9\xd1\xaf",             \
      (intptr_t mysql, const char* statement), (mysql, statement))                                                     \
    X(公共接口, 外部接口_单项查询, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xa5\xcf\xee\xb2\xe9\xd1\xaf",             \
      (intptr_t mysql, const char* statement, const char* column), (mysql, statement, column))                         \
    X(公共接口, 外部接口_取主标题, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xd6\xf7\xb1\xea\xcc\xe2",             \
      (intptr_t mysql), (mysql))                                                                                       \
    X(公共接口, 外部接口_取副标题, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb8\xb1\xb1\xea\xcc\xe2",             \
      (intptr_t mysql, const char* menuNo), (mysql, menuNo))                                                           \
    X(公共接口, 外部接口_取服务器时间,                                                                                 \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb7\xfe\xce\xf1\xc6\xf7\xca\xb1\xbc\xe4", (intptr_t mysql),        \
      (mysql))

// The order of arguments differs between related functions: 外部接口_刷新超表 takes the list before the
// scheme, 外部接口_刷新超表单条 the scheme before the list. Neighbouring texts share the type const char*,
// so the compiler cannot notice two that changed places; compare a new line with the library's own
// order.
#define WORKLOG_SUITE_choose(X)                                                                                        \
    X(choose, 外部接口_取默认方案编号,                                                                                 \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc4\xac\xc8\xcf\xb7\xbd\xb0\xb8\xb1\xe0\xba\xc5",                  \
      (intptr_t mysql, const char* group, const char* employeeNo), (mysql, group, employeeNo))                         \
    X(choose, 外部接口_刷新超表, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xcb\xa2\xd0\xc2\xb3\xac\xb1\xed",               \
      (intptr_t mysql, intptr_t list, const char* scheme, const char* statement, int32_t queryFlag, int32_t page,      \
       const char* employeeNo),                                                                                        \
      (mysql, list, scheme, statement, queryFlag, page, employeeNo))                                                   \
    X(choose, 外部接口_取记录总数, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xbc\xc7\xc2\xbc\xd7\xdc\xca\xfd",     \
      (intptr_t mysql, const char* statement, const char* scheme), (mysql, statement, scheme))                         \
    X(choose, 外部接口_筛选, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc9\xb8\xd1\xa1",                                   \
      (intptr_t mysql, const char* group, const char* employeeNo, const char* statement),                              \
      (mysql, group, employeeNo, statement))                                                                           \
    X(choose, 外部接口_刷新超表单条,                                                                                   \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xcb\xa2\xd0\xc2\xb3\xac\xb1\xed\xb5\xa5\xcc\xf5",                          \
      (intptr_t mysql, const char* scheme, intptr_t list, int32_t row, const char* employeeNo),                        \
      (mysql, scheme, list, row, employeeNo))

// A long GBK name is written as two adjacent literals, which the compiler joins into one string
// with a single NUL at its end. The break has to fall between two escapes, and no comma may stand
// between the pieces, or the second would become a sixth argument of X. The functions of this
// library take a window handle first, not a connection.
#define WORKLOG_SUITE_调整界面(X)                                                                                      \
    X(调整界面, 外部接口_调整窗口_初始化,                                                                              \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd5\xfb\xb4\xb0\xbf\xda\x5f\xb3\xf5\xca\xbc\xbb\xaf",              \
      (intptr_t window, const char* splitters, const char* panes, const char* buttons),                                \
      (window, splitters, panes, buttons))                                                                             \
    X(调整界面, 外部接口_调整窗口_执行,                                                                                \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd5\xfb\xb4\xb0\xbf\xda\x5f\xd6\xb4\xd0\xd0",                      \
      (intptr_t window, int32_t pane, int32_t action), (window, pane, action))                                         \
    X(调整界面, 外部接口_调整窗口_执行分割条,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd5\xfb\xb4\xb0\xbf\xda\x5f\xd6\xb4\xd0\xd0\xb7\xd6\xb8\xee\xcc"   \
      "\xf5",                                                                                                          \
      (intptr_t window, int32_t splitter, int32_t value), (window, splitter, value))

// 外部接口_类别设置 has 18 parameters, with integers at places 6, 10 and 16 among the texts. In a 32-bit
// process a handle, a text pointer and an int32_t each take 4 bytes on the stack, 72 bytes here,
// so a parameter left out shifts those after it by one place and changes what the callee removes.
// Keep the parameters and the argument names in step when editing either.
#define WORKLOG_SUITE_多用(X)                                                                                          \
    X(多用, 外部接口_取配置, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc5\xe4\xd6\xc3",                           \
      (intptr_t mysql, const char* key, const char* section), (mysql, key, section))                                   \
    X(多用, 外部接口_读时间类别到树,                                                                                   \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb6\xc1\xca\xb1\xbc\xe4\xc0\xe0\xb1\xf0\xb5\xbd\xca\xf7",                  \
      (intptr_t mysql, intptr_t tree, const char* table, const char* column, int32_t a, int32_t b, int32_t c,          \
       int32_t d),                                                                                                     \
      (mysql, tree, table, column, a, b, c, d))                                                                        \
    X(多用, 外部接口_读类别到树, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb6\xc1\xc0\xe0\xb1\xf0\xb5\xbd\xca\xf7",       \
      (intptr_t mysql, intptr_t tree, const char* classItem, int32_t parent, const char* text, int32_t flag),          \
      (mysql, tree, classItem, parent, text, flag))                                                                    \
    X(多用, 外部接口_取类别编号, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc0\xe0\xb1\xf0\xb1\xe0\xba\xc5",       \
      (intptr_t mysql, const char* table, const char* number, const char* classItem),                                  \
      (mysql, table, number, classItem))                                                                               \
    X(多用, 外部接口_类别设置, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc0\xe0\xb1\xf0\xc9\xe8\xd6\xc3",                 \
      (intptr_t mysql, const char* classItem, const char* title, const char* heading, const char* numberPrefix,        \
       int32_t a, const char* deleteCaption, const char* deleteConfirmation, const char* schemeGroup, int32_t b,       \
       const char* dataTable, const char* dataCategoryColumn, const char* dataNumberColumn,                            \
       const char* dependentTable, const char* dependentLinkColumn, int32_t c, const char* menuNo,                     \
       const char* employeeNo),                                                                                        \
      (mysql, classItem, title, heading, numberPrefix, a, deleteCaption, deleteConfirmation, schemeGroup, b,           \
       dataTable, dataCategoryColumn, dataNumberColumn, dependentTable, dependentLinkColumn, c, menuNo, employeeNo))

// An empty pair of parentheses still fills its place, so a macro that writes the name followed by
// the list gets a valid call without arguments. The result type does not appear in the table;
// BoundarySignature reads it from the SuiteServices member. Many of these names differ in a
// character or two: a line copied without changing the function name fails to compile, as it
// specializes entryOf twice, but one copied with the old GBK bytes compiles and points to the
// wrong export.
#define WORKLOG_SUITE_界面色(X)                                                                                        \
    X(界面色, 外部接口_界面色_取背景颜色,                                                                              \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb1\xb3\xbe\xb0\xd1\xd5\xc9\xab", (),  \
      ())                                                                                                              \
    X(界面色, 外部接口_界面色_取边框颜色,                                                                              \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb1\xdf\xbf\xf2\xd1\xd5\xc9\xab", (),  \
      ())                                                                                                              \
    X(界面色, 外部接口_界面色_取子窗口图片,                                                                            \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xd3\xb4\xb0\xbf\xda\xcd\xbc\xc6"   \
      "\xac",                                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取工具条图片组,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb9\xa4\xbe\xdf\xcc\xf5\xcd\xbc\xc6"   \
      "\xac\xd7\xe9",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取超级按钮图片组,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb3\xac\xbc\xb6\xb0\xb4\xc5\xa5\xcd"   \
      "\xbc\xc6\xac\xd7\xe9",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取树型框小图片图片组,                                                                    \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xca\xf7\xd0\xcd\xbf\xf2\xd0\xa1\xcd"   \
      "\xbc\xc6\xac\xcd\xbc\xc6\xac\xd7\xe9",                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最小化正常图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xd5\xfd\xb3"   \
      "\xa3\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最小化点燃图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xb5\xe3\xc8"   \
      "\xbc\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最小化按下图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xb0\xb4\xcf"   \
      "\xc2\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最小化禁止图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xbd\xfb\xd6"   \
      "\xb9\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最大化正常图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xd5\xfd\xb3"   \
      "\xa3\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最大化点燃图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xb5\xe3\xc8"   \
      "\xbc\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最大化按下图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xb0\xb4\xcf"   \
      "\xc2\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取最大化禁止图片,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xbd\xfb\xd6"   \
      "\xb9\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取恢复正常图片,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xd5\xfd\xb3\xa3\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取恢复点燃图片,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xb5\xe3\xc8\xbc\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取恢复按下图片,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xb0\xb4\xcf\xc2\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, 外部接口_界面色_取恢复禁止图片,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xbd\xfb\xd6\xb9\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())

// Of the 15 parameters the first and the last are both intptr_t, the connection and the parent
// window, and places 2 to 10 are nine texts in a row. Arguments exchanged within either group
// still compile, so the order has to be checked by eye.
#define WORKLOG_SUITE_usedate(X)                                                                                       \
    X(usedate, 外部接口_数据库操作, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xca\xfd\xbe\xdd\xbf\xe2\xb2\xd9\xd7\xf7",    \
      (intptr_t mysql, const char* caption, const char* buttonCaption, const char* heading, const char* table,         \
       const char* titleColumn, const char* categoryColumn, const char* contentColumn, const char* keyColumn,          \
       const char* keyValue, int32_t mode, const char* categoryTable, const char* classItem, const char* employeeNo,   \
       intptr_t parentWindow),                                                                                         \
      (mysql, caption, buttonCaption, heading, table, titleColumn, categoryColumn, contentColumn, keyColumn, keyValue, \
       mode, categoryTable, classItem, employeeNo, parentWindow))

// A library with a single function keeps a list of its own, so that it can gain functions without
// a change to WORKLOG_SUITE_FUNCTIONS.
#define WORKLOG_SUITE_关于(X)                                                                                          \
    X(关于, 外部接口_关于, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb9\xd8\xd3\xda",                                     \
      (intptr_t mysql, const char* caption, const char* version), (mysql, caption, version))

// The last line of a list has no backslash. One left there would draw the next source line, here
// another #define, into this macro.
#define WORKLOG_SUITE_help(X)                                                                                          \
    X(help, 外部接口_帮助, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb0\xef\xd6\xfa",                                     \
      (intptr_t mysql, const char* moduleCode), (mysql, moduleCode))
// Expands the lists one after another, in the order of Library, with nothing between the entries,
// so X has to bring its own semicolon or comma. With 5, 12, 5, 3, 5, 18, 1, 1 and 1 lines this
// makes 51 expansions. The list of a new library must be added here, or users of the whole table
// do not see its functions.
#define WORKLOG_SUITE_FUNCTIONS(X)                                                                                     \
    WORKLOG_SUITE_基本接口(X)                                                                                          \
    WORKLOG_SUITE_公共接口(X)                                                                                          \
    WORKLOG_SUITE_choose(X) WORKLOG_SUITE_调整界面(X) WORKLOG_SUITE_多用(X) WORKLOG_SUITE_界面色(X)                    \
        WORKLOG_SUITE_usedate(X) WORKLOG_SUITE_关于(X) WORKLOG_SUITE_help(X)

namespace suite {

// The X lines give these names as their first argument and a macro puts "Library::" before it, so
// the spelling must match exactly. Values run from 0 for 基本接口 to 8 for help; an enumerator put in
// the middle renumbers those after it.
enum class Library { 基本接口, 公共接口, choose, 调整界面, 多用, 界面色, usedate, 关于, help };
// Kept by hand as the number of enumerators, one more than the value of help. A tenth library
// needs 10 here, a case in libraryName and a list in WORKLOG_SUITE_FUNCTIONS.
inline constexpr int kLibraryCount = 9;

// The suite's own name of a library, as the version check lists it.
const char* libraryName(Library library);
// The file the library is loaded from on this platform: the suite's name on
// Windows; on Linux the same name with ".so" in place of ".dll".
std::string libraryFileName(Library library);

// Filled by position in WORKLOG_SUITE_ENTRY. The two names have the same type, so changing the
// order of the fields without changing the macro would exchange them silently. In the entries made
// from the table both point to string literals, which nobody frees.
struct FunctionEntry {
    Library library;
    // Written as escapes so that the encoding of the source file has no effect on the bytes.
    const char* gbkName;
    const char* name; // UTF-8, for messages
};

// The general case, for a function that has no X line: it compiles, with both names null and the
// library at value 0, which is 基本接口. A null gbkName therefore marks a function missing from the
// table, while the library field alone does not show it.
template <auto Function> inline constexpr FunctionEntry entryOf{};
// Uses four of the five arguments by name or place and ignores the parameter lists. Taking the
// address of the member makes the compiler check that SuiteServices has a function of that name;
// it must not be overloaded, since the address would then be ambiguous. #name turns the same word
// into the readable text, so the two cannot drift apart.
#define WORKLOG_SUITE_ENTRY(lib, name, gbk, params, args)                                                              \
    template <> inline constexpr FunctionEntry entryOf<&SuiteServices::name>{Library::lib, gbk, #name};
// The line for 外部接口_帮助 becomes entryOf<&SuiteServices::外部接口_帮助> with Library::help, its GBK bytes
// and its own name as text. The expansion stands before any use of entryOf, because a
// specialization has to be declared before the general case is instantiated for the same function.
WORKLOG_SUITE_FUNCTIONS(WORKLOG_SUITE_ENTRY)
#undef WORKLOG_SUITE_ENTRY

// A type of the facade and the type it travels as across the boundary.
template <class T> struct BoundaryType {
    // Fires when a facade function uses a type without a specialization below, such as double or a
    // struct. Integers and handles cross unchanged, in the width the facade declares; the check
    // does not look at the width, so that has to agree with the library.
    static_assert(std::is_integral_v<T>, "texts, integers and handles only");
    using type = T;
};
// The pointer does not own the text: whoever converts it must keep the converted string alive
// until the call returns. A NUL inside the text ends it early for the library.
template <> struct BoundaryType<const std::string&> { using type = const char*; };
// Meant for results: a std::string cannot cross a C boundary, as its layout depends on the
// compiler and its runtime library.
template <> struct BoundaryType<std::string> { using type = const char*; };
// Needed for functions without a result, since void is not an integral type and would trip the
// assertion above.
template <> struct BoundaryType<void> { using type = void; };

// The boundary signature of a facade function.
template <class F> struct BoundarySignature;
// Takes a member function's type apart and rebuilds it as a plain function pointer with the types
// of the boundary. A member that takes an int and a const std::string& and returns std::string
// gives a pointer to a function (int, const char*) returning const char*. Result keeps the
// facade's own type, here std::string, so a caller can tell a text to convert from a number. A
// const or noexcept member does not match this pattern and stops at the undefined general
// template.
template <class R, class... A> struct BoundarySignature<R (SuiteServices::*)(A...)> {
    using Result = R;
    using Pointer = typename BoundaryType<R>::type(WORKLOG_SUITE_CALL*)(typename BoundaryType<A>::type...);
};
// Takes the function itself, as entryOf does, so one template argument gives both the export to
// look up and the type to cast its address to. The cast is unchecked at run time: the type is
// right just as far as the facade's declaration agrees with the library.
template <auto Function> using BoundaryPointer = typename BoundarySignature<decltype(Function)>::Pointer;

} // namespace suite
