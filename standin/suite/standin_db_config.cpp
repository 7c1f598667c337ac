// The stand-in's permissions, user names, titles and configuration, each
// kept in a table of its own.
#include "base/text.h"
#include "db/connection.h"
#include "db/statements.h"
#include "standin/suite/standin_db_part.h"

namespace standin {

// Answers the module's questions about permissions, the signed-in user, titles and settings, each
// with one select on the given connection. The lookups go through m_db's scalar and rows, which
// keep the module's own last error apart from theirs. A null connection, a failed query and a
// missing row all give the same fallback: an empty text, or the employee number where a name was
// asked for.
std::string StandinSuite::外部接口_取权限(Handle mysql, const std::string& employeeNo, const std::string& menuNo) {
    if (!mysql)
        return {};
    return m_db
        ->scalar(mysql, "select `codes` from `standin_permission` where `employee_no`=" +
                            db::quoteText(mysql, employeeNo) + " and `menu_no`=" + db::quoteText(mysql, menuNo))
        .value_or(std::string());
}

// Compares whole trimmed codes, so a held 12 does not grant 1.
int StandinSuite::外部接口_是否有某权限(const std::string& permissions, const std::string& code) {
    std::string wanted = base::trim(code);
    // A blank code would otherwise match an empty piece of the list.
    if (wanted.empty())
        return 0;
    for (const std::string& held : db::splitList(permissions))
        if (base::trim(held) == wanted)
            return 1;
    return 0;
}

std::string StandinSuite::外部接口_取登陆用户(Handle mysql, const std::string& employeeNo) {
    if (!mysql)
        return employeeNo;
    // Set before the lookup, so it holds even when no name is found.
    m_db->connection(mysql).signedIn = employeeNo;
    auto rows =
        m_db->rows(mysql, "select `姓名` from `personnel_file` where `员工编号`=" + db::quoteText(mysql, employeeNo) +
                              " order by `id` limit 1");
    if (!rows || rows->empty())
        return employeeNo;
    return rows->front().front();
}

std::string StandinSuite::外部接口_取主标题(Handle mysql) {
    if (!mysql)
        return {};
    return m_db->scalar(mysql, "select `title` from `standin_title` where `menu_no`=''").value_or(std::string());
}

std::string StandinSuite::外部接口_取副标题(Handle mysql, const std::string& menuNo) {
    // The empty number marks the main title's row, which must not be answered as a subtitle.
    if (!mysql || menuNo.empty())
        return {};
    return m_db->scalar(mysql, "select `title` from `standin_title` where `menu_no`=" + db::quoteText(mysql, menuNo))
        .value_or(std::string());
}

std::string StandinSuite::外部接口_取配置(Handle mysql, const std::string& key, const std::string& section) {
    if (!mysql)
        return {};
    return m_db
        ->scalar(mysql, "select `config_value` from `standin_config` where `section`=" + db::quoteText(mysql, section) +
                            " and `config_key`=" + db::quoteText(mysql, key))
        .value_or(std::string());
}

} // namespace standin
