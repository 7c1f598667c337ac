/*
 * Checks how parseDocument chooses between HTML and preformatted plain text, and how plainText
 * flattens a document.
 */
#include "ui/html_document.h"

#include <gtest/gtest.h>

#include <utility>

using namespace ui::html;

namespace {

TEST(HtmlPlainText, ShowsOtherBytesAsPlainText) {
    // A tag after leading text does not make the input HTML. Trailing line ends are dropped, and a
    // tab becomes four blanks.
    const std::pair<const char*, const char*> cases[] = {
        {"第一行\r\n  第二行\n\n<b>不是标签", "第一行\u21B5  第二行\u21B5\u21B5<b>不是标签\n"},
        {"a\tb\n\n", "a    b\n"},
        {"\xD6\xD0\xCE\xC4 gbk", "中文 gbk\n"}, // not UTF-8: the host's code page
        {"<p>\xD6\xD0</p>", "<p>中</p>\n"},     // HTML only when it is UTF-8
        {"<p>中</p>", "中\n"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(describe(parseDocument(input)), expected) << input;
    EXPECT_TRUE(parseDocument("plain").blocks.at(0).preformatted);
}

TEST(HtmlPlainText, ReadsAsPlainTextLineByLine) {
    // Cells are parted by a tab, paragraphs within a cell by a blank, and the rule leaves no line.
    EXPECT_EQ(plainText(parseHtml("<h3>题</h3><p>a<br>b&nbsp;c</p><ol><li>一</li></ol><hr>"
                                  "<table><tr><td>x<p>y</p></td><td>z</td></tr></table>")),
              "题\na\nb c\n1. 一\nx y\tz");
    EXPECT_EQ(plainText(parseDocument("")), "");
}

} // namespace
