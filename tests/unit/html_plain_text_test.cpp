#include "ui/html_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui::html;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(HtmlPlainText, ShowsOtherBytesAsPlainText) {
    const TextCase cases[] = {
        {"第一行\r\n  第二行\n\n<b>不是标签", "第一行\u21B5  第二行\u21B5\u21B5<b>不是标签\n"},
        {"a\tb\n\n", "a    b\n"},
        {"\xD6\xD0\xCE\xC4 gbk", "中文 gbk\n"}, // not UTF-8: the host's code page
        {"<p>\xD6\xD0</p>", "<p>中</p>\n"},     // HTML only when it is UTF-8
        {"<p>中</p>", "中\n"},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(describe(parseDocument(c.input)), c.expected) << c.input;
    EXPECT_TRUE(parseDocument("plain").blocks.at(0).preformatted);
}

TEST(HtmlPlainText, ReadsAsPlainTextLineByLine) {
    EXPECT_EQ(plainText(parseHtml("<h3>题</h3><p>a<br>b&nbsp;c</p><ol><li>一</li></ol><hr>"
                                  "<table><tr><td>x<p>y</p></td><td>z</td></tr></table>")),
              "题\na\nb c\n1. 一\nx y\tz");
    EXPECT_EQ(plainText(parseDocument("")), "");
}

} // namespace
