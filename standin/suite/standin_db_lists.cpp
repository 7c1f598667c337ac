// Display schemes and the paged lists they lay out.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "base/text.h"
#include "db/connection.h"
#include "standin/suite/native_controls.h"
#include "standin/suite/standin_db_part.h"
#include "ui/services.h"

namespace standin {
namespace dbpart {

std::string bareStatement(const std::string& statement) {
    size_t end = statement.size();
    while (end > 0 && (statement[end - 1] == ';' || std::isspace(static_cast<unsigned char>(statement[end - 1]))))
        --end;
    return statement.substr(0, end);
}

std::string byteSizeText(size_t size) {
    char buffer[32];
    if (size < 1024)
        std::snprintf(buffer, sizeof buffer, "%zu 字节", size);
    else if (size < 1024 * 1024)
        std::snprintf(buffer, sizeof buffer, "%.1f KB", size / 1024.0);
    else
        std::snprintf(buffer, sizeof buffer, "%.1f MB", size / (1024.0 * 1024.0));
    return buffer;
}

void tellFailed(Handle mysql, const std::string& what) {
    ui::messageBoxes().show(what, "提示", ui::Icon::Warning, ui::Buttons::Ok, db::lastError(mysql));
}

namespace {

constexpr size_t kShortDocument = 64;

bool isShortReadableText(const std::string& bytes) {
    if (bytes.size() > kShortDocument)
        return false;
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\t')
            return false;
    // Readable only if it is whole UTF-8, the documents' own encoding.
    return base::isValidUtf8(bytes);
}

} // namespace

bool hasOwnOrder(const std::string& statement) {
    // Words outside quoted texts and names, lower case, one blank apart.
    std::string words;
    char quote = 0;
    for (char c : statement) {
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            words += ' ';
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (!words.empty() && words.back() != ' ')
                words += ' ';
        } else {
            words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return (" " + words + " ").find(" order by ") != std::string::npos;
}

namespace {

// The scheme's order on the columns of `table`, with `id` to settle ties;
// nothing when the scheme has no order, the statement has its own, or the
// column cannot be named safely.
std::optional<std::string> orderClause(const std::string& bareStatement, const Scheme& scheme,
                                       const std::string& table) {
    if (scheme.sortColumn.empty() || hasOwnOrder(bareStatement))
        return std::nullopt;
    std::string column, id;
    if (!db::quoteIdentifier(scheme.sortColumn, column) || !db::quoteIdentifier("id", id))
        return std::nullopt;
    const std::string direction = scheme.sortDescending ? " desc" : "";
    std::string clause = " order by " + table + "." + column + direction;
    if (scheme.sortColumn != "id")
        clause += ", " + table + "." + id + direction;
    return clause;
}

} // namespace

std::optional<std::string> inSchemeOrder(const std::string& bareStatement, const Scheme& scheme) {
    auto order = orderClause(bareStatement, scheme, "`standin_sorted`");
    if (!order)
        return std::nullopt;
    return "select * from (" + bareStatement + ") as `standin_sorted`" + *order;
}

std::optional<std::string> pageInSchemeOrder(const std::string& bareStatement, const Scheme& scheme, int64_t offset,
                                             int64_t rows) {
    auto keysOrder = orderClause(bareStatement, scheme, "`standin_keys`");
    auto rowsOrder = orderClause(bareStatement, scheme, "`standin_sorted`");
    if (!keysOrder || !rowsOrder)
        return std::nullopt;
    // The sort reads only the order's columns (an index can hold them);
    // the page's own rows, documents and all, are read by their ids.
    return "select `standin_sorted`.* from (" + bareStatement +
           ") as `standin_sorted` join (select `standin_keys`.`id` from (" + bareStatement + ") as `standin_keys`" +
           *keysOrder + " limit " + std::to_string(offset) + "," + std::to_string(rows) +
           ") as `standin_page` on `standin_sorted`.`id`=`standin_page`.`id`" + *rowsOrder;
}

std::string cellText(const db::RecordSet& rs, int column) {
    std::string value;
    if (column < 0 || !rs.read(column, value))
        return {};
    if (rs.isBytesColumn(column) && !isShortReadableText(value))
        return byteSizeText(value.size());
    return value;
}

} // namespace dbpart

namespace {

using dbpart::Scheme;
using dbpart::SchemeColumn;

constexpr int kDefaultPageSize = 20;

ui::Alignment alignmentOf(int code) {
    return code == 1 ? ui::Alignment::Center : code == 2 ? ui::Alignment::Right : ui::Alignment::Left;
}

// The scheme's page size, order and columns, in one statement (every list
// refresh reads them); a scheme without columns shows the statement's own
// columns under their names.
Scheme loadScheme(StandinSuite::DbPart& part, Handle mysql, const std::string& schemeNo) {
    Scheme scheme;
    const std::string quoted = db::quoteText(mysql, schemeNo);
    // The scheme's row (its number is unique) beside each of its columns,
    // either of them possibly missing.
    auto rows = part.rows(mysql, "select s.`page_size`,s.`sort_column`,s.`sort_descending`,c.`id` is not null,"
                                 "c.`title`,c.`source_column`,c.`width`,c.`alignment` from (select 1) as `one` "
                                 "left join `standin_scheme` s on s.`scheme_no`=" +
                                     quoted + " left join `standin_scheme_column` c on c.`scheme_no`=" + quoted +
                                     " order by c.`position`,c.`id`");
    if (rows && !rows->empty() && rows->front().size() == 8) {
        const auto& first = rows->front();
        scheme.pageSize = base::leadingInteger(first[0]);
        scheme.sortColumn = base::trim(first[1]);
        scheme.sortDescending = base::leadingInteger(first[2]) != 0;
        for (const auto& r : *rows)
            if (r[3] == "1")
                scheme.columns.push_back(
                    {r[4], r[5], base::leadingInteger(r[6]), alignmentOf(base::leadingInteger(r[7]))});
    }
    if (scheme.pageSize <= 0)
        scheme.pageSize = kDefaultPageSize;
    return scheme;
}

void layOut(native::List& list, const std::vector<SchemeColumn>& columns) {
    std::vector<native::ListColumn> laidOut;
    for (const SchemeColumn& c : columns)
        laidOut.push_back({c.title, c.width, c.alignment});
    list.setColumns(laidOut);
}

std::vector<SchemeColumn> columnsOfResult(const db::RecordSet& rs) {
    std::vector<SchemeColumn> out;
    for (int i = 0; i < rs.columnCount(); ++i)
        out.push_back({rs.columnName(i), rs.columnName(i), 100, ui::Alignment::Left});
    return out;
}

std::vector<int> sourceIndexes(const db::RecordSet& rs, const std::vector<SchemeColumn>& columns) {
    std::vector<int> out;
    for (const SchemeColumn& c : columns)
        out.push_back(rs.columnIndexOf(c.source));
    return out;
}

std::vector<std::string> rowTexts(const db::RecordSet& rs, const std::vector<int>& sources) {
    std::vector<std::string> texts;
    texts.reserve(sources.size());
    for (int s : sources)
        texts.push_back(dbpart::cellText(rs, s));
    return texts;
}

int64_t rowId(const db::RecordSet& rs) {
    int64_t id = 0;
    rs.read("id", id); // a statement without an `id` column leaves the rows at 0
    return id;
}

// Rows the statement yields, counted by the server without fetching them:
// a plain select as count(*) over its own tables, anything else as a derived
// table; only a statement that can be neither is run for its rows.
int64_t countRows(StandinSuite::DbPart& part, Handle mysql, const std::string& statement) {
    std::string bare = dbpart::bareStatement(statement);
    if (auto count = dbpart::countStatement(bare))
        if (auto n = part.scalar(mysql, *count))
            return static_cast<int64_t>(base::leadingNumber(*n));
    if (auto n = part.scalar(mysql, "select count(*) from (" + bare + ") as `standin_count`"))
        return static_cast<int64_t>(base::leadingNumber(*n));
    db::RecordSet rs = part.query(mysql, bare);
    return rs ? rs.rowCount() : -1;
}

void rememberCount(StandinSuite::DbPart& part, Handle mysql, const std::string& statement, int64_t rows) {
    const StandinSuite::DbPart::Connection& c = part.connection(mysql);
    part.lastCount = {mysql, c.threadId, c.moduleStatements, statement, rows};
}

// The count the last refresh took of this statement, when nothing of the
// module has run since; it serves once.
std::optional<int64_t> takeRememberedCount(StandinSuite::DbPart& part, Handle mysql, const std::string& statement) {
    StandinSuite::DbPart::LastCount last = std::move(part.lastCount);
    part.lastCount = {};
    const StandinSuite::DbPart::Connection& c = part.connection(mysql);
    if (last.mysql != mysql || last.threadId != c.threadId || last.moduleStatements != c.moduleStatements ||
        last.statement != statement || last.rows < 0)
        return std::nullopt;
    return last.rows;
}

} // namespace

std::string StandinSuite::外部接口_取默认方案编号(Handle mysql, const std::string& group,
                                                  const std::string& employeeNo) {
    if (!mysql)
        return {};
    // The user's choice, else the group's first default: one statement, as
    // every list refresh asks.
    std::string qGroup = db::quoteText(mysql, group);
    return m_db
        ->scalar(mysql, "select `scheme_no` from (select `scheme_no`, 0 as `k`, 0 as `id` from `standin_scheme_choice` "
                        "where `employee_no`=" +
                            db::quoteText(mysql, employeeNo) + " and `scheme_group`=" + qGroup +
                            " and `scheme_no`<>'' union all select `scheme_no`, 1, `id` from `standin_scheme` where "
                            "`scheme_group`=" +
                            qGroup + " and `employee_no`='' and `is_default`=1) as `c` order by `k`, `id` limit 1")
        .value_or(std::string());
}

int StandinSuite::外部接口_刷新超表(Handle mysql, Handle listHandle, const std::string& schemeNo,
                                    const std::string& statement, int queryFlag, int page,
                                    const std::string& /*employeeNo*/) {
    // The columns and the page's rows reach the screen at once.
    std::unique_ptr<native::List> list = native::openList(listHandle);
    if (!list)
        return 0;
    Scheme scheme = mysql ? loadScheme(*m_db, mysql, schemeNo) : Scheme{};
    layOut(*list, scheme.columns);
    // A placeholder statement only lays out the columns: never run.
    if (queryFlag == 0 || !mysql) {
        m_db->listStatements.erase(listHandle);
        return 0;
    }
    m_db->listStatements[listHandle] = statement;

    int64_t total = countRows(*m_db, mysql, statement);
    rememberCount(*m_db, mysql, statement, total);
    if (total < 0)
        dbpart::tellFailed(mysql, "读取列表失败。");
    if (total <= 0)
        return 0;
    int64_t pages = (total + scheme.pageSize - 1) / scheme.pageSize;
    int64_t shown = page < 1 ? 1 : page > pages ? pages : page;
    const int64_t offset = (shown - 1) * scheme.pageSize;
    std::string limit = " limit " + std::to_string(offset) + "," + std::to_string(scheme.pageSize);
    std::string bare = dbpart::bareStatement(statement);
    db::RecordSet rs;
    // The scheme's order, unless the statement has its own: the page's ids
    // first, then their rows. Rows whose ids repeat (a join) would be read
    // more than once so: those pages are sorted whole. A statement that
    // cannot be ordered so (its result lacks the column) keeps its own order.
    if (auto byIds = dbpart::pageInSchemeOrder(bare, scheme, offset, scheme.pageSize)) {
        rs = m_db->query(mysql, *byIds);
        if (rs && rs.rowCount() != std::min<int64_t>(scheme.pageSize, total - offset))
            rs = {};
    }
    if (!rs)
        if (auto sorted = dbpart::inSchemeOrder(bare, scheme))
            rs = m_db->query(mysql, *sorted + limit);
    if (!rs)
        rs = m_db->query(mysql, bare + limit);
    if (!rs) // a statement that carries its own limit: page it from outside
        rs = m_db->query(mysql, "select * from (" + bare + ") as `standin_page`" + limit);
    if (!rs) {
        dbpart::tellFailed(mysql, "读取列表失败。");
        return 0;
    }
    std::vector<SchemeColumn> columns = scheme.columns;
    if (columns.empty()) {
        columns = columnsOfResult(rs);
        layOut(*list, columns);
    }
    std::vector<int> sources = sourceIndexes(rs, columns);
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        list->addRow(rowTexts(rs, sources), rowId(rs));
        rs.next();
    }
    return static_cast<int>(pages > INT32_MAX ? INT32_MAX : pages);
}

int StandinSuite::外部接口_取记录总数(Handle mysql, const std::string& statement, const std::string& /*scheme*/) {
    if (!mysql || base::trim(statement).empty())
        return -1;
    int64_t n = takeRememberedCount(*m_db, mysql, statement).value_or(-1);
    if (n < 0)
        n = countRows(*m_db, mysql, statement);
    return n < 0 ? -1 : static_cast<int>(n > INT32_MAX ? INT32_MAX : n);
}

void StandinSuite::外部接口_刷新超表单条(Handle mysql, const std::string& schemeNo, Handle listHandle, int row,
                                         const std::string& /*employeeNo*/) {
    std::unique_ptr<native::List> list = native::openList(listHandle);
    if (!mysql || !list || row < 0 || row >= list->rowCount())
        return;
    auto last = m_db->listStatements.find(listHandle);
    if (last == m_db->listStatements.end())
        return;
    int64_t id = list->itemValue(row);
    std::string bare = dbpart::bareStatement(last->second);
    db::RecordSet rs = m_db->query(mysql, "select * from (" + bare + ") as `standin_row` where `standin_row`.`id`='" +
                                              std::to_string(id) + "'");
    if (!rs) { // a statement that cannot stand as a derived table: look for the row in its result
        rs = m_db->query(mysql, bare);
        while (rs && rs.rowCount() > 0 && rowId(rs) != id)
            if (!rs.next())
                return;
    }
    if (!rs || rs.rowCount() == 0)
        return;
    Scheme scheme = loadScheme(*m_db, mysql, schemeNo);
    std::vector<SchemeColumn> columns = scheme.columns.empty() ? columnsOfResult(rs) : scheme.columns;
    list->setRow(row, rowTexts(rs, sourceIndexes(rs, columns)));
}

} // namespace standin
