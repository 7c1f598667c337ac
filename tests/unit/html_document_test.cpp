/*
 * Feeds markup and plain bytes to the parser and checks the blocks that come out. parseHtml takes
 * its input as markup, while parseDocument first settles whether the bytes are markup or plain
 * text. Most cases compare the output of describe, which writes blocks as text with marks for
 * style and structure. Where that text cannot show a value, such as a colour, size or margin, the
 * tests read the blocks and their runs directly.
 */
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

TEST(HtmlDocument, BuildsBlocksFromTheMarkup) {
    const TextCase cases[] = {
        {"<p>一</p><p>二</p>", "一\n二\n"},
        {"<p>  many   spaces\n and\tlines </p>", "many spaces and lines\n"},
        {"<p>a<br>b<br/>c</p>", "a\u21B5b\u21B5c\n"},
        {"<p>a <b>bold</b> <i>it</i></p>", "a **bold** _it_\n"},
        {"<b>a<i>b</i></b>", "**a****_b_**\n"},
        {"<h1>大</h1><h3>题目</h3>正文", "h1: 大\nh3: 题目\n正文\n"},
        {"<ul><li>一<li>二</ul>", "  \u2022 一\n  \u2022 二\n"},
        {"<ol start=3><li>a</li><li>b</li></ol>", "  3. a\n  4. b\n"},
        {"<ol type=a><li>x<li>y</ol><ol type=I><li>z</ol>", "  a. x\n  b. y\n  I. z\n"},
        {"<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>", "  \u2022 a\n    \u25E6 b\n  \u2022 c\n"},
        {"<ul><li><p>in p</p></li><li></li></ul>", "  \u2022 in p\n  \u2022 \n"},
        {"<table border=1><tr><th>名</th><td>值</td></tr><tr><td>a<br>b</td><td></td></tr></table>",
         "table\n| **名** | 值 |\n| a\u21B5b |  |\n"},
        {"<table><td>no row</td></table>", "table\n| no row |\n"},
        {"<p>before<hr>after", "before\n---\nafter\n"},
        {"<pre>\n  keep  this\n\tand</pre>", "  keep  this\u21B5    and\n"},
        {"<html><head><title>t</title><style>p{}</style></head><body><p>x</p></body></html>", "x\n"},
        // Unclosed and unknown tags: a new paragraph closes the last, content of the unknown stays.
        {"<p>one<p>two <blink>three</blink> <custom a=1>four", "one\ntwo three four\n"},
        {"<p>x</b></i></p></p>y", "x\ny\n"},
        {"<div><p>a<div>b</div>c</p></div>", "a\nb\nc\n"},
        {"text <b>unclosed", "text **unclosed**\n"},
        {"</p></ul></table>", ""},
        {"<p>a&nbsp;&nbsp;b &lt;tag&gt;</p>", "a\u00A0\u00A0b <tag>\n"},
        {"<img src=x alt=图片><img src=y>", "图片\n"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(describe(parseHtml(c.input)), c.expected) << c.input;
}

// The tags are never closed, so the nesting is 100000 levels deep, and a parser that recursed once
// per level could exhaust the stack. Comparing just the last block's text leaves open how the
// depth is flattened.
TEST(HtmlDocument, ReadsVeryDeepNestingFlat) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += i % 2 ? "<b>" : "<div>";
    deep += "深";
    Document doc = parseHtml(deep);
    ASSERT_FALSE(doc.blocks.empty());
    EXPECT_EQ(toUtf8(doc.blocks.back().text()), "深");
}

TEST(HtmlDocument, CarriesColoursSizesAndAlignment) {
    Document doc = parseHtml("<p style=\"color:#a33\">需要<font color=blue>协调</font></p>"
                             "<p align=center><span style=\"font-weight:600; font-size:14pt; "
                             "text-decoration: underline\">q</span></p><h2>h</h2>");
    ASSERT_EQ(doc.blocks.size(), 3u);
    const auto& runs = doc.blocks[0].runs;
    // The font tag changes the colour midway and so splits the paragraph into two runs; its blue
    // wins over the paragraph's colour.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style.colour, 0xAA3333u);
    EXPECT_EQ(runs[1].style.colour, 0x0000FFu);
    const Style& q = doc.blocks[1].runs.at(0).style;
    EXPECT_TRUE(q.bold);
    EXPECT_TRUE(q.underline);
    EXPECT_DOUBLE_EQ(q.points, 14);
    EXPECT_EQ(doc.blocks[1].align, Align::Center);
    EXPECT_EQ(doc.blocks[2].heading, 2);
    // Compared with body text instead of a fixed number, so the default sizes can change without
    // breaking the test.
    EXPECT_GT(doc.blocks[2].runs.at(0).style.points, doc.blocks[0].runs[0].style.points);
    EXPECT_TRUE(doc.blocks[2].runs[0].style.bold);
    // Paragraph margins, none between list items.
    Document list = parseHtml("<ul><li>a</li><li>b</li></ul>");
    // The list's outer space sits on the first item's top and the last item's bottom.
    EXPECT_GT(list.blocks.front().marginTop, 0);
    EXPECT_EQ(list.blocks.front().marginBottom, 0);
    EXPECT_GT(list.blocks.back().marginBottom, 0);
}

TEST(HtmlDocument, ReadsWhatARichTextEditorWrites) {
    Document doc = parseHtml(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n</style></head><body style=\" font-family:'Noto Sans'; font-size:9pt; "
        "font-weight:400; font-style:normal;\">\n<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
        "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" font-weight:700;\">粗体</span>"
        "与<span style=\" font-style:italic; color:#ff0000;\">红色斜体</span></p>\n"
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px;\"><br /></p>\n"
        "<p style=\" margin-top:12px; margin-bottom:12px;\">下一段</p></body></html>");
    // The paragraph that holds just a line break keeps a block of its own, and the line feeds
    // between paragraphs add none.
    EXPECT_EQ(describe(doc), "**粗体**与_红色斜体_\n\u21B5\n下一段\n");
    ASSERT_EQ(doc.blocks.size(), 3u);
    EXPECT_EQ(doc.blocks[0].marginTop, 0);
    EXPECT_EQ(doc.blocks[1].marginBottom, 0);
    // 12 CSS pixels are 9 points; the field holds them divided by 10.5, about 0.857.
    EXPECT_DOUBLE_EQ(doc.blocks[2].marginTop, 9 / 10.5);
    EXPECT_DOUBLE_EQ(doc.blocks[0].runs[0].style.points, 9);
    EXPECT_EQ(doc.blocks[0].runs.at(2).style.colour, 0xFF0000u);
}

// Plain text becomes one block: CR LF and LF turn into breaks inside it, trailing ones are dropped
// and a tab becomes four spaces. A tag that follows ordinary text does not make the input markup.
TEST(HtmlDocument, ShowsOtherBytesAsPlainText) {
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

// Unlike describe, plainText gives no mark for a heading or a rule and ends without a newline.
// Cells are joined by a tab, and a paragraph inside a cell by a space, so a table row stays on one
// line.
TEST(HtmlDocument, ReadsAsPlainTextLineByLine) {
    EXPECT_EQ(plainText(parseHtml("<h3>题</h3><p>a<br>b&nbsp;c</p><ol><li>一</li></ol><hr>"
                                  "<table><tr><td>x<p>y</p></td><td>z</td></tr></table>")),
              "题\na\nb c\n1. 一\nx y\tz");
    EXPECT_EQ(plainText(parseDocument("")), "");
}

} // namespace
