#include "session/list_rows.h"

#include <cctype>
#include <string>
#include <vector>

#include "base/text.h"
#include "db/connection.h"
#include "suite/execution.h"
#include "suite/provider.h"

namespace session {
namespace {

// At most this many orders are tried before the list service is asked page
// by page: each try is one statement that sorts the ids.
constexpr size_t kOrdersTried = 3;

std::string bareStatement(const std::string& statement) {
    size_t end = statement.size();
    while (end > 0 && (statement[end - 1] == ';' || std::isspace(static_cast<unsigned char>(statement[end - 1]))))
        --end;
    return statement.substr(0, end);
}

// A statement with an order or a limit of its own loses them as a derived
// table; the words are looked for anywhere, quoted texts included, which
// only sends a few more lists the slow way.
bool mayOrderOrLimitItself(const std::string& statement) {
    std::string lower;
    lower.reserve(statement.size() + 2);
    lower += ' ';
    for (char c : statement)
        lower += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? static_cast<char>(std::tolower(c)) : ' ';
    lower += ' ';
    return lower.find(" order ") != std::string::npos || lower.find(" limit ") != std::string::npos;
}

struct Order {
    std::string column; // quoted
    bool descending = false;
};

// The orders the shown page may be in, likeliest first: each column whose
// texts on the page run one way (a time, newest or oldest first), then the
// ids. The server's sort decides; this only saves statements.
std::vector<Order> candidateOrders(const ui::ReportList& shown, const std::vector<std::string>& quoted) {
    std::vector<Order> orders;
    const auto& rows = shown.rows();
    auto direction = [&](auto&& less) -> int { // 1 ascending, -1 descending, 0 neither
        bool up = false, down = false;
        for (size_t r = 1; r < rows.size(); ++r) {
            if (less(r - 1, r))
                up = true;
            else if (less(r, r - 1))
                down = true;
        }
        return up == down ? 0 : up ? 1 : -1;
    };
    for (size_t c = 0; c < quoted.size(); ++c) {
        const int d = direction([&](size_t a, size_t b) { return shown.cellText(a, c) < shown.cellText(b, c); });
        if (d != 0)
            orders.push_back({quoted[c], d < 0});
    }
    const int d = direction([&](size_t a, size_t b) { return rows[a].itemValue < rows[b].itemValue; });
    orders.push_back({"`id`", d < 0});
    return orders;
}

std::string orderClause(const Order& o) {
    const std::string direction = o.descending ? " desc" : "";
    std::string clause = " order by `all_rows`." + o.column + direction;
    if (o.column != "`id`")
        clause += ", `all_rows`.`id`" + direction;
    return clause;
}

} // namespace

bool readAllRows(const ListPager& pager, const ui::ReportList& shown, ui::ReportList& into) {
    const int shownRows = shown.rowCount();
    if (pager.statement.empty() || pager.connection == 0 || shownRows == 0 || pager.totalRows < shownRows ||
        pager.currentPage < 1 || mayOrderOrLimitItself(pager.statement))
        return false;
    // Each title names the statement's column it shows, as the module's
    // schemes do; a scheme that shows anything else leaves the rows to the
    // list service.
    std::vector<std::string> quoted;
    for (const auto& column : shown.columns()) {
        std::string q;
        if (!db::quoteIdentifier(base::trim(column.title), q))
            return false;
        quoted.push_back(q);
    }
    if (quoted.empty())
        return false;
    const int64_t offset = pager.currentPage < pager.pageCount ? static_cast<int64_t>(pager.currentPage - 1) * shownRows
                                                               : static_cast<int64_t>(pager.totalRows) - shownRows;
    const std::string from = " from (" + bareStatement(pager.statement) + ") as `all_rows`";
    std::string columns = "`all_rows`.`id`";
    for (const std::string& q : quoted)
        columns += ",`all_rows`." + q;

    suite::SuiteServices& s = suite::services();
    std::vector<Order> orders = candidateOrders(shown, quoted);
    for (size_t tried = 0; tried < orders.size() && tried < kOrdersTried; ++tried) {
        const std::string order = orderClause(orders[tried]);
        // The page's ids first: a wrong order costs only them.
        {
            db::RecordSet ids = suite::queryBySuite(s, pager.connection,
                                                    "select `all_rows`.`id`" + from + order + " limit " +
                                                        std::to_string(offset) + "," + std::to_string(shownRows));
            if (!ids)
                return false; // the statement cannot stand as a derived table with these columns
            if (ids.rowCount() != shownRows)
                continue;
            bool same = true;
            for (int r = 0; r < shownRows && same; ++r, ids.next()) {
                int64_t id = 0;
                same = ids.read(0, id) && id == shown.itemValue(r);
            }
            if (!same)
                continue;
        }
        db::RecordSet rs = suite::queryBySuite(s, pager.connection, "select " + columns + from + order);
        if (!rs || rs.rowCount() != pager.totalRows)
            return false; // the list changed since it was shown: its pages say what it holds now
        // Bytes are shown by the list service in a way of its own.
        for (int c = 1; c < rs.columnCount(); ++c)
            if (rs.isBytesColumn(c))
                return false;
        std::vector<ui::ReportList::Row> rows;
        rows.reserve(static_cast<size_t>(rs.rowCount()));
        for (int64_t r = 0; r < rs.rowCount(); ++r, rs.next()) {
            ui::ReportList::Row row;
            rs.read(0, row.itemValue);
            row.texts.resize(quoted.size());
            for (size_t c = 0; c < quoted.size(); ++c)
                rs.read(static_cast<int>(c) + 1, row.texts[c]);
            rows.push_back(std::move(row));
        }
        for (int r = 0; r < shownRows; ++r) {
            const auto& mine = rows[static_cast<size_t>(offset + r)];
            if (mine.itemValue != shown.itemValue(r) || mine.texts != shown.rows()[r].texts)
                return false;
        }
        for (auto& row : rows)
            into.addRow(std::move(row.texts), row.itemValue);
        return true;
    }
    return false;
}

} // namespace session
