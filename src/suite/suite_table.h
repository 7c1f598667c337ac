/*
 * Lists the suite's functions as rows that do nothing until a macro is passed in as X;
 * WORKLOG_SUITE_FUNCTIONS at the end runs the nine library groups through it. SuiteServices turns
 * a row into a pure virtual, suite_functions.h into a FunctionEntry, and LibrarySuite into an
 * override. The first field must therefore be an enumerator of Library. Parameters and argument
 * names stand in parentheses so that their commas do not split the row, and both lists must keep
 * the same order, because the override forwards by the second. Functions are found by name at run
 * time, so no linker catches a wrong parameter list.
 */
#pragma once
// Every suite function the module calls, once: the library it lives in, its
// result, its name and its name in GBK byte for byte (a test checks each
// against the name it is written as), its parameters and their names. The
// facade, the binding to the libraries by name, the stand-in's libraries and
// the recording fake are all made from this table. Parameter types are the
// facade's (`Text` a UTF-8 text, `Handle` an intptr_t, `int` 32 bits); where
// the table is expanded at the library boundary the same names stand for a
// NUL-terminated GBK text and the same integers.
//
// X(library, result, function, GBK name, (parameters), (argument names))
#define WORKLOG_SUITE_基本接口(X)                                                                                      \
    X(基本接口, void, 外部接口_错误报告, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb4\xed\xce\xf3\xb1\xa8\xb8\xe6",       \
      (Text errorNo, Text context, Text version), (errorNo, context, version))                                         \
    X(基本接口, void, 外部接口_开始事务, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbf\xaa\xca\xbc\xca\xc2\xce\xf1",       \
      (Handle mysql, Text tables), (mysql, tables))                                                                    \
    X(基本接口, void, 外部接口_回滚事务, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbb\xd8\xb9\xf6\xca\xc2\xce\xf1",       \
      (Handle mysql, Text tables), (mysql, tables))                                                                    \
    X(基本接口, void, 外部接口_保存事务, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb1\xa3\xb4\xe6\xca\xc2\xce\xf1",       \
      (Handle mysql, Text tables), (mysql, tables))                                                                    \
    X(基本接口, void, 外部接口_日志报告, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xd5\xd6\xbe\xb1\xa8\xb8\xe6",       \
      (Handle mysql, Text employeeNo, Text module, Text code, Text text), (mysql, employeeNo, module, code, text))

// Messages, permissions, statements and queries. These rows signal failure in different ways:
// 外部接口_执行语句 by 0, the single-value query and the server time by the text "{wrong}", the multi-row
// query by a handle that is not above 0. When the library is missing, LibrarySuite answers 0 or
// the empty text instead, so a statement counts as failed, but a single value looks like a query
// that found no row. Notes between the rows must stay block comments: the backslash joins each
// line to the next, and a line comment would swallow the rest of the macro.
#define WORKLOG_SUITE_公共接口(X)                                                                                      \
    /* Returns the button pressed; 5 is Yes. */                                                                        \
    X(公共接口, int, 外部接口_信息框, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xd0\xc5\xcf\xa2\xbf\xf2",                  \
      (Handle mysql, Text messageNo, Text extra), (mysql, messageNo, extra))                                           \
    /* 0: the requirements are not met (the service has told the user). */                                             \
    X(公共接口, int, 外部接口_版本需求检查,                                                                            \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb0\xe6\xb1\xbe\xd0\xe8\xc7\xf3\xbc\xec\xb2\xe9",                          \
      (Handle mysql, Text requirements), (mysql, requirements))                                                        \
    X(公共接口, std::string, 外部接口_取权限, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc8\xa8\xcf\xde",          \
      (Handle mysql, Text employeeNo, Text menuNo), (mysql, employeeNo, menuNo))                                       \
    X(公共接口, int, 外部接口_是否有某权限,                                                                            \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xca\xc7\xb7\xf1\xd3\xd0\xc4\xb3\xc8\xa8\xcf\xde",                          \
      (Text permissions, Text code), (permissions, code))                                                              \
    X(公共接口, std::string, 外部接口_取登陆用户,                                                                      \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb5\xc7\xc2\xbd\xd3\xc3\xbb\xa7", (Handle mysql, Text employeeNo), \
      (mysql, employeeNo))                                                                                             \
    /* Non-zero when executed; a query's rows stay pending on the connection. */                                       \
    X(公共接口, int, 外部接口_执行语句, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xd6\xb4\xd0\xd0\xd3\xef\xbe\xe4",        \
      (Handle mysql, Text statement), (mysql, statement))                                                              \
    X(公共接口, std::string, 外部接口_取mysql错误,                                                                     \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\x6d\x79\x73\x71\x6c\xb4\xed\xce\xf3", (Handle mysql), (mysql))     \
    /* A record-set handle (> 0) that db::RecordSet::adopt takes over. */                                              \
    X(公共接口, Handle, 外部接口_多项查询, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb6\xe0\xcf\xee\xb2\xe9\xd1\xaf",     \
      (Handle mysql, Text statement), (mysql, statement))                                                              \
    /* The column of the first row; empty when none, "{wrong}" on failure. */                                          \
    X(公共接口, std::string, 外部接口_单项查询,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xa5\xcf\xee\xb2\xe9\xd1\xaf",                                          \
      (Handle mysql, Text statement, Text column), (mysql, statement, column))                                         \
    X(公共接口, std::string, 外部接口_取主标题,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xd6\xf7\xb1\xea\xcc\xe2", (Handle mysql), (mysql))                 \
    X(公共接口, std::string, 外部接口_取副标题,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb8\xb1\xb1\xea\xcc\xe2", (Handle mysql, Text menuNo),             \
      (mysql, menuNo))                                                                                                 \
    /* "YYYY-MM-DD HH:MM:SS"; "{wrong}" on failure. */                                                                 \
    X(公共接口, std::string, 外部接口_取服务器时间,                                                                    \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb7\xfe\xce\xf1\xc6\xf7\xca\xb1\xbc\xe4", (Handle mysql), (mysql))

// Schemes and the list control. Mind the order of the texts: 外部接口_刷新超表 takes the scheme before the
// statement, 外部接口_取记录总数 the statement before the scheme. Both are Text, so swapping them compiles
// and sends each in the other's place. The list handle moves as well: it comes before the scheme
// when a page is filled and after it when a single row is refreshed. A count of 0 can mean no rows
// or, through LibrarySuite, a library that is missing, while -1 is the function's own failure;
// likewise an empty scheme number may mean cancelled or missing.
#define WORKLOG_SUITE_choose(X)                                                                                        \
    X(choose, std::string, 外部接口_取默认方案编号,                                                                    \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc4\xac\xc8\xcf\xb7\xbd\xb0\xb8\xb1\xe0\xba\xc5",                  \
      (Handle mysql, Text group, Text employeeNo), (mysql, group, employeeNo))                                         \
    /* Fills the list control `list` with page `page`; returns the page count. */                                      \
    X(choose, int, 外部接口_刷新超表, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xcb\xa2\xd0\xc2\xb3\xac\xb1\xed",          \
      (Handle mysql, Handle list, Text scheme, Text statement, int queryFlag, int page, Text employeeNo),              \
      (mysql, list, scheme, statement, queryFlag, page, employeeNo))                                                   \
    /* Rows of the statement; -1 on failure. */                                                                        \
    X(choose, int, 外部接口_取记录总数,                                                                                \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xbc\xc7\xc2\xbc\xd7\xdc\xca\xfd",                                  \
      (Handle mysql, Text statement, Text scheme), (mysql, statement, scheme))                                         \
    /* The chosen scheme number; empty when cancelled. */                                                              \
    X(choose, std::string, 外部接口_筛选, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc9\xb8\xd1\xa1",                      \
      (Handle mysql, Text group, Text employeeNo, Text statement), (mysql, group, employeeNo, statement))              \
    X(choose, void, 外部接口_刷新超表单条,                                                                             \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xcb\xa2\xd0\xc2\xb3\xac\xb1\xed\xb5\xa5\xcc\xf5",                          \
      (Handle mysql, Text scheme, Handle list, int row, Text employeeNo), (mysql, scheme, list, row, employeeNo))

// Window layout, by calls that return nothing, so a caller learns nothing of their outcome. The
// first row names splitters, panes and buttons as texts; the later two refer to panes and
// splitters by numbers that start at 1, which leaves splitter 0 with value 0 free to announce a
// reflow. For example, (window, 2, 1) to 外部接口_调整窗口_执行 restores pane 2, while the same numbers to
// 外部接口_调整窗口_执行分割条 move splitter 2 to top 1. A long GBK name may be cut into adjacent literals,
// which the compiler joins again, but only between two \x escapes, never inside one.
#define WORKLOG_SUITE_调整界面(X)                                                                                      \
    X(调整界面, void, 外部接口_调整窗口_初始化,                                                                        \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd5\xfb\xb4\xb0\xbf\xda\x5f\xb3\xf5\xca\xbc\xbb\xaf",              \
      (Handle window, Text splitters, Text panes, Text buttons), (window, splitters, panes, buttons))                  \
    /* pane 1..3; action 0 minimise, 1 restore, 2 maximise. */                                                         \
    X(调整界面, void, 外部接口_调整窗口_执行,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd5\xfb\xb4\xb0\xbf\xda\x5f\xd6\xb4\xd0\xd0",                      \
      (Handle window, int pane, int action), (window, pane, action))                                                   \
    /* splitter 1 or 2 with the new top; 0, 0 after a reflow. */                                                       \
    X(调整界面, void, 外部接口_调整窗口_执行分割条,                                                                    \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd5\xfb\xb4\xb0\xbf\xda\x5f\xd6\xb4\xd0\xd0\xb7\xd6\xb8\xee\xcc"   \
      "\xf5",                                                                                                          \
      (Handle window, int splitter, int value), (window, splitter, value))

// Settings and categories. The two tree rows fill a tree control given by its handle and return
// nothing. For 外部接口_读类别到树 the top level is -1, not 0, so a parent left at 0 does not ask for the
// top level. 外部接口_取类别编号 answers a single text, such as "3,7,9" for category 3 with descendants 7
// and 9, which a caller must split or use as a list. 外部接口_类别设置 takes 18 arguments, 14 of them
// texts with three integers set between them; two neighbouring texts put in the wrong order still
// compile, so check a call against the names here, one by one.
#define WORKLOG_SUITE_多用(X)                                                                                          \
    X(多用, std::string, 外部接口_取配置, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc5\xe4\xd6\xc3",              \
      (Handle mysql, Text key, Text section), (mysql, key, section))                                                   \
    X(多用, void, 外部接口_读时间类别到树,                                                                             \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb6\xc1\xca\xb1\xbc\xe4\xc0\xe0\xb1\xf0\xb5\xbd\xca\xf7",                  \
      (Handle mysql, Handle tree, Text table, Text column, int a, int b, int c, int d),                                \
      (mysql, tree, table, column, a, b, c, d))                                                                        \
    /* parent: -1 for the top level, else the index of the item being expanded. */                                     \
    X(多用, void, 外部接口_读类别到树, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb6\xc1\xc0\xe0\xb1\xf0\xb5\xbd\xca\xf7", \
      (Handle mysql, Handle tree, Text classItem, int parent, Text text, int flag),                                    \
      (mysql, tree, classItem, parent, text, flag))                                                                    \
    /* The category's number and its descendants' numbers joined by ",". */                                            \
    X(多用, std::string, 外部接口_取类别编号,                                                                          \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc8\xa1\xc0\xe0\xb1\xf0\xb1\xe0\xba\xc5",                                  \
      (Handle mysql, Text table, Text number, Text classItem), (mysql, table, number, classItem))                      \
    X(多用, void, 外部接口_类别设置, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xc0\xe0\xb1\xf0\xc9\xe8\xd6\xc3",           \
      (Handle mysql, Text classItem, Text title, Text heading, Text numberPrefix, int a, Text deleteCaption,           \
       Text deleteConfirmation, Text schemeGroup, int b, Text dataTable, Text dataCategoryColumn,                      \
       Text dataNumberColumn, Text dependentTable, Text dependentLinkColumn, int c, Text menuNo, Text employeeNo),     \
      (mysql, classItem, title, heading, numberPrefix, a, deleteCaption, deleteConfirmation, schemeGroup, b,           \
       dataTable, dataCategoryColumn, dataNumberColumn, dependentTable, dependentLinkColumn, c, menuNo, employeeNo))

// Colours and pictures of the interface. No row here takes an argument, yet both pairs of empty
// parentheses must stay: X expects six fields, and the override is built as call<...> (). In the
// colour order given below, pure red is 0x000000FF, or 255, and pure blue is 0x00FF0000. Without
// the library, LibrarySuite answers 0, which reads as black, and an empty path, so a caller should
// expect a picture with no file. Many names differ in a few bytes only; a row copied with its old
// bytes would compile and quietly call the other row's function, since the bytes alone decide
// which one is found.
#define WORKLOG_SUITE_界面色(X)                                                                                        \
    /* Colours as 0x00BBGGRR, pictures as file paths. */                                                               \
    X(界面色, int, 外部接口_界面色_取背景颜色,                                                                         \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb1\xb3\xbe\xb0\xd1\xd5\xc9\xab", (),  \
      ())                                                                                                              \
    X(界面色, int, 外部接口_界面色_取边框颜色,                                                                         \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb1\xdf\xbf\xf2\xd1\xd5\xc9\xab", (),  \
      ())                                                                                                              \
    X(界面色, std::string, 外部接口_界面色_取子窗口图片,                                                               \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xd3\xb4\xb0\xbf\xda\xcd\xbc\xc6"   \
      "\xac",                                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取工具条图片组,                                                             \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb9\xa4\xbe\xdf\xcc\xf5\xcd\xbc\xc6"   \
      "\xac\xd7\xe9",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取超级按钮图片组,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xb3\xac\xbc\xb6\xb0\xb4\xc5\xa5\xcd"   \
      "\xbc\xc6\xac\xd7\xe9",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取树型框小图片图片组,                                                       \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xca\xf7\xd0\xcd\xbf\xf2\xd0\xa1\xcd"   \
      "\xbc\xc6\xac\xcd\xbc\xc6\xac\xd7\xe9",                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最小化正常图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xd5\xfd\xb3"   \
      "\xa3\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最小化点燃图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xb5\xe3\xc8"   \
      "\xbc\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最小化按下图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xb0\xb4\xcf"   \
      "\xc2\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最小化禁止图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xd0\xa1\xbb\xaf\xbd\xfb\xd6"   \
      "\xb9\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最大化正常图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xd5\xfd\xb3"   \
      "\xa3\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最大化点燃图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xb5\xe3\xc8"   \
      "\xbc\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最大化按下图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xb0\xb4\xcf"   \
      "\xc2\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取最大化禁止图片,                                                           \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xd7\xee\xb4\xf3\xbb\xaf\xbd\xfb\xd6"   \
      "\xb9\xcd\xbc\xc6\xac",                                                                                          \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取恢复正常图片,                                                             \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xd5\xfd\xb3\xa3\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取恢复点燃图片,                                                             \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xb5\xe3\xc8\xbc\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取恢复按下图片,                                                             \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xb0\xb4\xcf\xc2\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())                                                                                                          \
    X(界面色, std::string, 外部接口_界面色_取恢复禁止图片,                                                             \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xbd\xe7\xc3\xe6\xc9\xab\x5f\xc8\xa1\xbb\xd6\xb8\xb4\xbd\xfb\xd6\xb9\xcd"   \
      "\xbc\xc6\xac",                                                                                                  \
      (), ())

// One form that serves whatever table its caller describes: the table, its title, category,
// content and key columns and the key's value all travel as texts. Nine texts stand in a row
// between the connection and `mode`, so two of them exchanged still compile and would, for
// instance, offer the content column as the title. Test the result with > 0, not for being
// non-zero: -1 is a cancelled form. LibrarySuite answers 0 when the library is missing, which
// falls under not saved as well. The parent window is a Handle, as wide as a pointer, and must not
// be narrowed to int.
#define WORKLOG_SUITE_usedate(X)                                                                                       \
    /* The record form. Returns the row's id when saved, 0 or -1 (cancelled) otherwise. */                             \
    X(usedate, int, 外部接口_数据库操作,                                                                               \
      "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xca\xfd\xbe\xdd\xbf\xe2\xb2\xd9\xd7\xf7",                                  \
      (Handle mysql, Text caption, Text buttonCaption, Text heading, Text table, Text titleColumn,                     \
       Text categoryColumn, Text contentColumn, Text keyColumn, Text keyValue, int mode, Text categoryTable,           \
       Text classItem, Text employeeNo, Handle parentWindow),                                                          \
      (mysql, caption, buttonCaption, heading, table, titleColumn, categoryColumn, contentColumn, keyColumn, keyValue, \
       mode, categoryTable, classItem, employeeNo, parentWindow))

// A group of a single row, kept apart because a group stands for one library: the word 关于 in the
// first field becomes Library::关于, and through libraryName the file "dll_关于.dll". The call returns
// nothing. If the library is missing, LibrarySuite reports that on the first call, and later calls
// pass without any sign, so a caller cannot tell from here whether anything was shown. Caption and
// version are both texts and swap unnoticed; 外部接口_错误报告 also ends with the version but takes no
// connection.
#define WORKLOG_SUITE_关于(X)                                                                                          \
    X(关于, void, 外部接口_关于, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb9\xd8\xd3\xda",                               \
      (Handle mysql, Text caption, Text version), (mysql, caption, version))

// The enumerator is `help` while the library's name is "dll_help"; libraryName holds that link,
// and on a platform with the suffix ".so" the file is "dll_help.so". As the function returns
// nothing, a caller that wants to react to missing help has to find out before the call. To add a
// library, add its enumerator and raise kLibraryCount, give it a case in libraryName, write its
// group of rows, and name that group in WORKLOG_SUITE_FUNCTIONS below: a group left out there
// still compiles, but its functions appear neither in SuiteServices nor in the binding.
#define WORKLOG_SUITE_help(X)                                                                                          \
    /* The library "dll_help" in the host program's directory; the caller has already checked that it loads and        \
     * exports the function. */                                                                                        \
    X(help, void, 外部接口_帮助, "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb0\xef\xd6\xfa",                               \
      (Handle mysql, Text moduleCode), (mysql, moduleCode))

#define WORKLOG_SUITE_FUNCTIONS(X)                                                                                     \
    WORKLOG_SUITE_基本接口(X)                                                                                          \
    WORKLOG_SUITE_公共接口(X)                                                                                          \
    WORKLOG_SUITE_choose(X) WORKLOG_SUITE_调整界面(X) WORKLOG_SUITE_多用(X) WORKLOG_SUITE_界面色(X)                    \
        WORKLOG_SUITE_usedate(X) WORKLOG_SUITE_关于(X) WORKLOG_SUITE_help(X)
