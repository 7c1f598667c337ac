/*
 * Reads the chosen logs from the database and joins them into one HTML page. readLogTexts sends
 * the statement contentsOfLogs builds and fills a list of LogText in the order of the requested
 * ids; contentsDocument turns such a list into markup. Nothing is kept between calls, so reading
 * and page building can be used and tested apart.
 */
#include "worklog/content_document.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/text.h"
#include "db/statements.h"
#include "suite/execution.h"
#include "suite/messages.h"
#include "suite/provider.h"
#include "ui/document_view.h"
#include "ui/html_text.h"

namespace worklog {
namespace {

constexpr const char* kReadFailed = "001_005_00005";

// Plain text in markup, its line breaks kept.
std::string escaped(const std::string& text) {
    // Escaping comes first: done after the replacement, it would turn the inserted <br/> into
    // visible text.
    return base::replaceAll(ui::html::escape(text), "\n", "<br/>");
}

// What a stored document shows: the inside of its body (its head, with a
// style sheet for the whole page, would not do inside another document);
// plain text as text.
std::string bodyOf(const std::string& content) {
    if (!ui::looksLikeHtml(content))
        return "<p>" + escaped(content) + "</p>";
    // Positions found in the lowered copy are used on the original, so lowering must keep the byte
    // count. "<BODY class=a>Hi</BODY>" gives begin 14 and end 16, so "Hi".
    const std::string lower = base::asciiLower(content);
    size_t begin = 0;
    if (const size_t body = lower.find("<body"); body != std::string::npos) {
        const size_t close = lower.find('>', body);
        begin = close == std::string::npos ? content.size() : close + 1;
    }
    size_t end = lower.rfind("</body>");
    // Without a closing tag after begin the rest is taken; this also keeps end - begin from
    // wrapping below zero.
    if (end == std::string::npos || end < begin)
        end = content.size();
    return content.substr(begin, end - begin);
}

} // namespace

std::string contentsDocument(const std::vector<LogText>& logs) {
    std::string html = "<html><body>";
    for (size_t i = 0; i < logs.size(); ++i) {
        const LogText& log = logs[i];
        if (i > 0)
            html += "<hr/>";
        html += "<h2>" + escaped(log.title) + "</h2><p style=\"color:#555555\">" + escaped(log.author) + "　" +
                escaped(log.time) + "</p>" + bodyOf(log.content);
    }
    return html + "</body></html>";
}

namespace statements {

// Ids of 0 or below are dropped: {7, 0, 9} asks for "in (7,9)". With none left the text is empty,
// as "in ()" is no valid statement. The left join keeps logs whose author has no personnel row.
std::string contentsOfLogs(const std::vector<long long>& ids) {
    std::vector<long long> valid;
    for (long long id : ids)
        if (id > 0)
            valid.push_back(id);
    if (valid.empty())
        return {};
    std::string list;
    for (long long id : valid)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return "select rz.`id`, rz.`日志标题`, rz.`发布者`, rz.`发布时间`, rz.`日志内容`, personnel_file.`姓名` from rz "
           "left join personnel_file on personnel_file.`员工编号`=rz.`发布者` where rz.`id` in (" +
           list + ")";
}

} // namespace statements

// False comes after the error is shown, with logs left empty; no valid id is a success with no
// logs.
bool readLogTexts(intptr_t mysql, const std::vector<long long>& ids, std::vector<LogText>& logs) {
    logs.clear();
    const std::string statement = statements::contentsOfLogs(ids);
    if (statement.empty())
        return true;
    db::RecordSet rs = suite::queryBySuite(suite::services(), mysql, statement);
    if (!rs) {
        suite::showDatabaseError(mysql, kReadFailed);
        return false;
    }
    // A person with two rows in personnel_file gives his logs twice: the first counts.
    std::map<long long, LogText> byId;
    for (int64_t r = 0; r < rs.rowCount(); ++r) {
        int64_t id = 0;
        LogText log;
        std::string name;
        if (!rs.read("id", id) || !rs.read("日志标题", log.title) || !rs.read("发布者", log.author) ||
            !rs.read("发布时间", log.time) || !rs.readBytes("日志内容", log.content)) {
            rs.release();
            suite::showDatabaseError(mysql, kReadFailed);
            return false;
        }
        // Without a name the author stays the employee number.
        if (rs.read("姓名", name) && !name.empty())
            log.author = name;
        byId.emplace(id, std::move(log));
        rs.next();
    }
    // The statement sets no order, so the order of ids is restored here; ids without a row are
    // skipped.
    for (long long id : ids)
        if (auto found = byId.find(id); found != byId.end())
            logs.push_back(found->second);
    return true;
}

} // namespace worklog
