/*
 * Checks which blocks the HTML parser builds, by comparing a short text form of the document.
 * parseHtml makes the blocks and describe writes them out, one line for a paragraph or table row,
 * so a wrong nesting, a lost text or an extra block shows as a different string.
 */
#include "ui/html_document.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace ui::html;

namespace {

// Each case: the input, then what it reads as.
using TextCase = std::pair<const char*, const char*>;

TEST(HtmlBlocks, BuildsBlocksFromTheMarkup) {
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
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(describe(parseHtml(input)), expected) << input;
}

TEST(HtmlBlocks, ReadsVeryDeepNestingFlat) {
    std::string deep;
    // None of the 100000 tags is closed. A parser or destructor that recursed once per level could
    // run out of stack here, so the depth must not be lowered casually.
    for (int i = 0; i < 100000; ++i)
        deep += i % 2 ? "<b>" : "<div>";
    deep += "深";
    Document doc = parseHtml(deep);
    ASSERT_FALSE(doc.blocks.empty());
    // The text must survive the nesting and stand alone in the last block.
    EXPECT_EQ(toUtf8(doc.blocks.back().text()), "深");
}

} // namespace
