// The fuzzy search over the logs' visible text, on the real server.
#include <gtest/gtest.h>

#include <algorithm>

#include "db/statements.h"
#include "db_fixture.h"
#include "standin/suite/standin_suite.h"
#include "suite/execution.h"
#include "worklog/statements.h"

namespace {

using testing_support::DbTest;

class ContentSearchDbTest : public DbTest {
protected:
    standin::StandinSuite suite{standin::Settings{}};

    void addLog(const std::string& title, const std::string& html, const std::string& publisher = "E001") {
        const std::string content = html.empty() ? "NULL" : db::bytesLiteral(html);
        ASSERT_TRUE(db::execute(mysql, "insert into `rz` (`日志标题`,`日志内容`,`发布者`) values (" +
                                           db::quoteText(mysql, title) + "," + content + "," +
                                           db::quoteText(mysql, publisher) + ")"))
            << db::lastError(mysql);
    }
    std::vector<std::string> found(const std::string& typed, bool content = true) {
        db::RecordSet rs = suite::queryBySuite(suite, mysql, worklog::statements::search(typed, true, "E001", content));
        std::vector<std::string> out = testing_support::columnTexts(rs, "日志标题", mysql);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// What a rich-text editor stores: a head with a style sheet, styled paragraphs.
const char* const kEditorHead = "<!DOCTYPE HTML><html><head><meta name=\"qrichtext\" content=\"1\" />"
                                "<style type=\"text/css\">p, li { white-space: pre-wrap; }</style></head>"
                                "<body style=\" font-family:'宋体'; font-size:9pt;\">";

TEST_F(ContentSearchDbTest, FindsTheVisibleTextAndNotTheMarkup) {
    addLog("plain", std::string(kEditorHead) + "<p>今天与客户沟通了排期</p></body></html>");
    addLog("split", "<html><body><p>与客户<b>沟</b>通，R&amp;D 与&nbsp;测试</p></body></html>");
    addLog("lines", "<html><body><ul><li>部署</li><li>手册</li></ul><p>第一行<br/>第二行</p></body></html>");
    addLog("quoted", "<p>&lt;table&gt; 与 &quot;引号&quot; 和 O&#39;Neil</p>");
    addLog("empty", "");
    addLog("letters", "<p>用 Qt 写界面</p>");
    addLog("comment", "<p>可见<!-- 注释 -->文字</p><p>段一</p ><p>段二</p>");
    addLog("沟通会议", "<p>无关</p>");
    addLog("other's", "<p>沟通</p>", "E002");

    struct Case {
        const char* typed;
        std::vector<std::string> titles;
    } cases[] = {
        {"沟通", {"plain", "split", "沟通会议"}}, // split by a tag; the title still counts; only E001's logs
        {"R&D", {"split"}},                       // an entity
        {"与 测试", {"split"}},                   // &nbsp; reads as a blank
        {"<table>", {"quoted"}},                  // markup written as text is text
        {"\"引号\"", {"quoted"}},
        {"O'Neil", {"quoted"}},
        {"style", {}},       // a tag name
        {"white-space", {}}, // the editor's style sheet
        {"宋体", {}},        // an attribute value
        {"qrichtext", {}},
        {"nbsp", {}},         // an entity's name
        {"部署手册", {}},     // two list items are two lines
        {"第一行第二行", {}}, // so are the two sides of a line break
        {"第一行 第二行", {"lines"}},
        {"PLAIN", {"plain"}},   // titles: no case, as ever
        {"qt 写", {"letters"}}, // nor in the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(found(c.typed), c.titles);
    }
    // Without the box the text is not read.
    EXPECT_EQ(found("R&D", false), std::vector<std::string>{});
}

// GBK lacks them: the connection would send each as "?", which is in
// every title stored with a lost character and in every question.
TEST_F(ContentSearchDbTest, CharactersOutsideGbkFindExactlyTheLogsThatHoldThem) {
    addLog("表情?", "<p>标题里的字符已丢失</p>");
    addLog("what", "<p>为什么?</p>");
    addLog("raw", "<p>笑😀</p>");
    addLog("reference", "<p>笑&#128512;</p>");
    addLog("hexadecimal", "<p>&#x1F600;</p>");
    addLog("another", "<p>😁</p>");
    addLog("korean", "<p>한국어</p>");
    addLog("zero width", "<p>a\u200Bb</p>");
    EXPECT_EQ(found("😀"), (std::vector<std::string>{"hexadecimal", "raw", "reference"}));
    EXPECT_EQ(found("笑😀"), (std::vector<std::string>{"raw", "reference"}));
    EXPECT_EQ(found("😀", false), std::vector<std::string>{}) << "no title holds it";
    EXPECT_EQ(found("한국"), std::vector<std::string>{"korean"});
    EXPECT_EQ(found("\u200B"), std::vector<std::string>{"zero width"});
    db::RecordSet exact = suite::queryBySuite(suite, mysql, worklog::statements::search("表情😀", false, "E001", false));
    ASSERT_TRUE(exact) << db::lastError(mysql);
    EXPECT_EQ(exact.rowCount(), 0);
}

TEST_F(ContentSearchDbTest, TypedWildcardsAndQuotesStandForThemselves) {
    addLog("a", "<p>完成 50% 的工作</p>");
    addLog("b", "<p>完成 500 的工作</p>");
    addLog("c", "<p>a_b 与 a\\b 与 it's</p>");
    addLog("d", "<p>axb 与 ab</p>");
    EXPECT_EQ(found("50%"), std::vector<std::string>{"a"});
    EXPECT_EQ(found("a_b"), std::vector<std::string>{"c"});
    EXPECT_EQ(found("a\\b"), std::vector<std::string>{"c"});
    EXPECT_EQ(found("it's"), std::vector<std::string>{"c"});
    EXPECT_EQ(found("!"), std::vector<std::string>{});
}

TEST_F(ContentSearchDbTest, EveryWordMustBeFoundAndAPhraseStaysWhole) {
    addLog("年终总结准备", "<p>本周<b>季度</b>复盘，整理 50% 进度</p>");
    addLog("复盘记录", "<p>季度目标 a_b</p>");
    addLog("季度计划", "<p>无关 it's a\\b</p>");
    addLog("季度 复盘", "<p>标题里的短语</p>");
    using Titles = std::vector<std::string>;
    struct Case {
        const char* typed;
        Titles titles;
        bool content;
    } cases[] = {
        {"季度 复盘", {"复盘记录", "季度 复盘", "年终总结准备"}, true}, // in the title or the text, each word
        {"季度 复盘", {"季度 复盘"}, false},                            // titles only
        {"\"季度 复盘\"", {"季度 复盘"}, true},                         // the phrase, blank included
        {"季度复盘", {"年终总结准备"}, true},                           // a tag splits nothing
        {"季度 50%", {"年终总结准备"}, true},
        {"季度 500%", {}, true},
        {"季度 a_b", {"复盘记录"}, true},
        {"季度 axb", {}, true},
        {"季度 it's", {"季度计划"}, true},
        {"季度 a\\b", {"季度计划"}, true},
        {"季度 ab", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(found(c.typed, c.content), c.titles);
    }
}

} // namespace
