/*
 * Pins down the HTML that joins several logs into one document and the statement that reads them
 * with their authors' names.
 */
#include <gtest/gtest.h>

#include "worklog/content_document.h"

namespace {

// From editor HTML just the inside of the body is kept, while plain text is escaped and its line
// breaks become <br/>. Empty content still gives a paragraph, and a rule stands before each log
// but the first.
TEST(ContentDocument, EachLogUnderItsTitleAuthorAndTimeInTheGivenOrder) {
    const std::string editor = "<!DOCTYPE HTML><html><head><style type=\"text/css\">p { margin: 0; }</style></head>"
                               "<body style=\" font-size:9pt;\"><p>周一<b>完成</b></p></body></html>";
    const std::string doc = worklog::contentsDocument({
        {"周一 <A&B>", "张伟", "2026-12-21 09:00:00", editor},
        {"周二", "E002", "2026-12-22 09:00:00", "第一行\n第二行 <不是标签>"},
        {"周三", "张伟", "2026-12-23 09:00:00", ""},
    });
    EXPECT_EQ(doc, "<html><body>"
                   "<h2>周一 &lt;A&amp;B&gt;</h2><p style=\"color:#555555\">张伟　2026-12-21 09:00:00</p>"
                   "<p>周一<b>完成</b></p>"
                   "<hr/><h2>周二</h2><p style=\"color:#555555\">E002　2026-12-22 09:00:00</p>"
                   "<p>第一行<br/>第二行 &lt;不是标签&gt;</p>"
                   "<hr/><h2>周三</h2><p style=\"color:#555555\">张伟　2026-12-23 09:00:00</p><p></p>"
                   "</body></html>");
}

// Ids that are not positive are dropped, so {7, 0, 3} asks for (7,3). With none left the statement
// is empty, as "in ()" is not valid SQL. The left join keeps logs whose author has no personnel
// record.
TEST(ContentDocument, ReadsTheLogsWithTheirAuthorsNames) {
    EXPECT_EQ(worklog::statements::contentsOfLogs({7, 0, 3}),
              "select rz.`id`, rz.`日志标题`, rz.`发布者`, rz.`发布时间`, rz.`日志内容`, personnel_file.`姓名` from rz "
              "left join personnel_file on personnel_file.`员工编号`=rz.`发布者` where rz.`id` in (7,3)");
    EXPECT_EQ(worklog::statements::contentsOfLogs({0, -1}), "");
}

} // namespace
