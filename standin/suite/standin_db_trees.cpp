// Category and date trees, and the descendants of a category.
#include <optional>
#include <set>

#include "base/text.h"
#include "db/connection.h"
#include "standin/suite/native_controls.h"
#include "standin/suite/standin_db_part.h"

namespace standin {
namespace {

constexpr int64_t kYear = 1;
constexpr int64_t kMonth = 2;
constexpr int64_t kDay = 3;

bool isDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

// "2026-01-05 ..." into its three parts; anything else is not a date.
bool splitDate(const std::string& value, std::string& year, std::string& month, std::string& day) {
    if (value.size() < 10 || value[4] != '-' || value[7] != '-')
        return false;
    year = value.substr(0, 4);
    month = value.substr(5, 2);
    day = value.substr(8, 2);
    return isDigits(year) && isDigits(month) && isDigits(day);
}

// The column naming whose a row of this table is, where the suite knows one.
const char* ownerColumn(const std::string& table) {
    return table == "rz" ? "发布者" : nullptr;
}

// Categories of one level: id, number, name and whether any row names it
// as its parent.
std::string levelStatement(Handle mysql, const std::string& classItem, const std::string& parentNumber) {
    std::string item = db::quoteText(mysql, classItem);
    return "select s.`id`, s.`类别编号`, s.`类别名称`, (select count(*) from `personmanage_sort` c where "
           "c.`上级编号`=s.`类别编号` and c.`分类项`=s.`分类项`) as `children` from `personmanage_sort` s where "
           "s.`分类项`=" +
           item + " and s.`上级编号`=" + db::quoteText(mysql, parentNumber) + " order by s.`id`";
}

// The distinct days (the first ten characters) of a column, newest first,
// at a cost that follows the number of days rather than of rows where the
// schema allows: from a generated day column (the server skips through its
// index), else one look-up per day in an index that starts with the column
// (the latest value before the day found last); otherwise every row is read.
std::optional<std::vector<std::vector<std::string>>> daysOf(StandinSuite::DbPart& db, Handle mysql,
                                                            const std::string& table, const std::string& column,
                                                            const std::string& qTable, const std::string& qColumn,
                                                            const std::string& ofUser) {
    auto dayColumn = db.scalar(mysql, "select `column_name` from information_schema.columns where "
                                      "table_schema=database() and table_name=" +
                                          db::quoteText(mysql, table) + " and generation_expression=" +
                                          db::quoteText(mysql, "left(" + qColumn + ",10)") + " limit 1");
    std::string qDay;
    if (dayColumn && !dayColumn->empty() && db::quoteIdentifier(*dayColumn, qDay))
        return db.rows(mysql, "select distinct " + qDay + " as `d` from " + qTable + " where " + qDay + " is not null" +
                                  ofUser + " order by `d` desc");
    auto indexed =
        db.scalar(mysql, "select 1 from information_schema.statistics where table_schema=database() and "
                         "table_name=" +
                             db::quoteText(mysql, table) + " and column_name=" + db::quoteText(mysql, column) +
                             " and seq_in_index=1 limit 1");
    if (!indexed || indexed->empty())
        return db.rows(mysql, "select distinct left(" + qColumn + ",10) as `d` from " + qTable + " where " + qColumn +
                                  " is not null" + ofUser + " order by `d` desc");
    std::vector<std::vector<std::string>> days;
    auto day = db.scalar(mysql, "select left(max(" + qColumn + "),10) from " + qTable + " where 1" + ofUser);
    while (day && !day->empty()) {
        days.push_back({*day});
        // Every value of this day sorts at or after the day's own text.
        day = db.scalar(mysql, "select left(max(" + qColumn + "),10) from " + qTable + " where " + qColumn + " < " +
                                   db::quoteText(mysql, *day) + ofUser);
    }
    if (!day)
        return std::nullopt;
    return days;
}

} // namespace

void StandinSuite::外部接口_读时间类别到树(Handle mysql, Handle treeHandle, const std::string& table,
                                           const std::string& column, int, int, int, int) {
    std::unique_ptr<native::Tree> tree = native::openTree(treeHandle);
    if (!tree)
        return;
    tree->clear();
    std::string qTable, qColumn;
    if (!mysql || !db::quoteIdentifier(table, qTable) || !db::quoteIdentifier(column, qColumn))
        return;
    // Only the days on which the signed-in user wrote: the list a day item
    // opens shows that user's rows of the day, so other days would open empty.
    std::string ofUser;
    const std::string& user = m_db->connection(mysql).signedIn;
    if (const char* owner = ownerColumn(table); owner && !user.empty())
        ofUser = std::string(" and `") + owner + "`=" + db::quoteText(mysql, user);
    auto dates = daysOf(*m_db, mysql, table, column, qTable, qColumn, ofUser);
    if (!dates) {
        dbpart::tellFailed(mysql, "读取日期失败。");
        return;
    }
    // Newest first; texts with leading zeros so that, with the units turned
    // back into "-", each is part of the stored "2026-01-05 09:30:00".
    std::string lastYear, lastMonth;
    int yearItem = -1, monthItem = -1;
    for (const auto& row : *dates) {
        std::string year, month, day;
        if (!splitDate(row[0], year, month, day))
            continue;
        if (year != lastYear) {
            yearItem = tree->addItem(-1, year + "年", kYear, false);
            lastYear = year;
            lastMonth.clear();
        }
        if (month != lastMonth) {
            monthItem = tree->addItem(yearItem, year + "年" + month + "月", kMonth, false);
            lastMonth = month;
        }
        tree->addItem(monthItem, year + "年" + month + "月" + day + "日", kDay, false);
    }
}

void StandinSuite::外部接口_读类别到树(Handle mysql, Handle treeHandle, const std::string& classItem, int parent,
                                       const std::string& /*text*/, int /*flag*/) {
    std::unique_ptr<native::Tree> tree = native::openTree(treeHandle);
    if (!tree)
        return;
    std::string parentNumber = "0";
    if (parent < 0) {
        tree->clear();
    } else {
        std::optional<int64_t> data = tree->itemData(parent);
        if (!data || tree->hasChildren(parent)) // gone, or its children are loaded already
            return;
        if (!mysql)
            return;
        auto number = m_db->scalar(mysql, "select `类别编号` from `personmanage_sort` where `id`='" +
                                              std::to_string(*data) + "'");
        if (!number)
            dbpart::tellFailed(mysql, "读取类别失败。");
        if (!number || number->empty())
            return;
        parentNumber = *number;
    }
    if (!mysql)
        return;
    auto level = m_db->rows(mysql, levelStatement(mysql, classItem, parentNumber));
    if (!level) {
        dbpart::tellFailed(mysql, "读取类别失败。");
        return;
    }
    for (const auto& row : *level)
        tree->addItem(parent, row[2], static_cast<int64_t>(base::leadingNumber(row[0])),
                      base::leadingInteger(row[3]) > 0);
}

std::string StandinSuite::外部接口_取类别编号(Handle mysql, const std::string& table, const std::string& number,
                                              const std::string& classItem) {
    std::string qTable;
    if (!mysql || number.empty() || !db::quoteIdentifier(table, qTable))
        return {};
    std::string itemCondition = classItem.empty() ? std::string() : " and `分类项`=" + db::quoteText(mysql, classItem);
    std::vector<std::string> all{number};
    std::set<std::string> seen{number};
    std::vector<std::string> level{number};
    // Level by level down the tree; a number met twice (a loop in the data)
    // is followed once.
    while (!level.empty()) {
        std::string parents;
        for (const std::string& n : level)
            parents += (parents.empty() ? "" : ",") + db::quoteText(mysql, n);
        auto children = m_db->rows(mysql, "select `类别编号` from " + qTable + " where `上级编号` in (" + parents +
                                              ")" + itemCondition + " order by `id`");
        if (!children)
            return {};
        level.clear();
        for (const auto& row : *children)
            if (!row[0].empty() && seen.insert(row[0]).second) {
                all.push_back(row[0]);
                level.push_back(row[0]);
            }
    }
    std::string out;
    for (const std::string& n : all)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

} // namespace standin
