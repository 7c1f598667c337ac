/*
 * Holds table names, column names and number formats as compile-time constants, with no logic. The
 * Chinese constants are spelled like their values, and these must reach the statements as UTF-8,
 * since encoding for the connection happens later in db::encodeFor.
 */
#pragma once
// Tables and columns, exactly as the statements write them.
namespace db::names {

// These are pointers, so == between two of them compares addresses; compare the text through
// std::string_view.
inline constexpr const char* rz = "rz";
inline constexpr const char* re_rz = "re_rz";
inline constexpr const char* personmanage_sort = "personmanage_sort";
inline constexpr const char* personnel_file = "personnel_file";

inline constexpr const char* id = "id";
// rz
inline constexpr const char* 日志编号 = "日志编号";
inline constexpr const char* 日志标题 = "日志标题";
inline constexpr const char* 日志类型 = "日志类型";
inline constexpr const char* 日志内容 = "日志内容";
inline constexpr const char* 发布者 = "发布者";
inline constexpr const char* 发布时间 = "发布时间";
inline constexpr const char* 点击次数 = "点击次数";
inline constexpr const char* 评论次数 = "评论次数";
// re_rz
inline constexpr const char* 评论编号 = "评论编号";
inline constexpr const char* 评论者 = "评论者";
inline constexpr const char* 评论时间 = "评论时间";
inline constexpr const char* 评论标题 = "评论标题";
inline constexpr const char* 评论内容 = "评论内容";
// personmanage_sort
inline constexpr const char* 类别编号 = "类别编号";
inline constexpr const char* 类别名称 = "类别名称";
inline constexpr const char* 上级编号 = "上级编号";
inline constexpr const char* 类别备注 = "类别备注";
inline constexpr const char* 分类项 = "分类项";
// personnel_file
inline constexpr const char* 员工编号 = "员工编号";
inline constexpr const char* 姓名 = "姓名";
inline constexpr const char* 所属部门 = "所属部门";

// Number formats.
inline constexpr const char* logNumberPrefix = "rz_";
// No prefix in this group begins another: "rerz_1" does not start with "rz_", so a test on the
// start of a number tells them apart.
inline constexpr const char* commentNumberPrefix = "rerz_";
inline constexpr const char* categoryNumberPrefix = "rzlb-";
inline constexpr const char* classItemPrefix = "rz.";
// Ends without a separator, unlike the four prefixes above.
inline constexpr const char* departmentClassItem = "bm";

} // namespace db::names
