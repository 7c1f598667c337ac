#pragma once
// The display schemes of the work-log window's three lists, as the browsing
// tests share them: logs (title, publisher, clicks), comments (title),
// persons (name).
#include <string>

namespace testing_support {

inline std::string browsingSchemes(int logPageSize = 20) {
    return "insert into standin_scheme (scheme_no, scheme_group, name, is_default, page_size) values "
           "('L1','005_001','日志',1," +
           std::to_string(logPageSize) +
           "), ('C1','005_002','评论',1,20), ('P1','005_003','人员',1,20);\n"
           "insert into standin_scheme_column (scheme_no, position, title, source_column, width) values "
           "('L1',1,'标题','日志标题',120), ('L1',2,'发布者','发布者',80), ('L1',3,'点击','点击次数',60), "
           "('C1',1,'评论','评论标题',120), "
           "('P1',1,'姓名','姓名',80);\n";
}

} // namespace testing_support
