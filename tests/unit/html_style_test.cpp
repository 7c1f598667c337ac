/*
 * Checks the styling the parser attaches to blocks and runs: defaults of each element, inline
 * styles and attributes, and the markup of a rich text editor. The look helper condenses the first
 * block into one string, so a table of cases can compare everything at once and an unexpected
 * property fails the case too. Sizes are in points, margins in ems of the 10.5pt body text.
 */
#include "ui/html_document.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <utility>

using namespace ui::html;

namespace {

// Each case: the input, then what it reads as.
using TextCase = std::pair<const char*, const char*>;

// The first paragraph's look in short: its first run's styling and size,
// then the block's alignment, indent, white space, heading and margins.
std::string look(const char* html) {
    Document doc = parseHtml(html);
    if (doc.blocks.empty())
        return "";
    const Block& b = doc.blocks.front();
    // A block without runs is described with the default style, so front() is never called on an
    // empty list.
    const Style s = b.runs.empty() ? Style{} : b.runs.front().style;
    std::string out;
    for (const auto& [on, name] :
         {std::pair{s.bold, "bold "}, {s.italic, "italic "}, {s.underline, "underline "}, {s.strike, "strike "}})
        if (on)
            out += name;
    char buffer[64];
    if (s.colour) {
        // The colour is one number, 0xRRGGBB; six digits keep leading zeros, so blue 0x0000ee
        // reads #0000ee.
        std::snprintf(buffer, sizeof buffer, "#%06x ", *s.colour);
        out += buffer;
    }
    // %g drops trailing zeros, giving "21pt" and "10.5pt" in the expected texts.
    std::snprintf(buffer, sizeof buffer, "%gpt", s.points);
    out += buffer;
    if (b.align == Align::Center)
        out += " centre";
    if (b.indent)
        out += " indent " + std::to_string(b.indent);
    if (b.preformatted)
        out += " pre";
    if (b.heading)
        out += " h" + std::to_string(b.heading);
    // Margins are written only when at least one is not zero, so a case without them also proves
    // that both are zero.
    if (b.marginTop || b.marginBottom) {
        std::snprintf(buffer, sizeof buffer, " margins %g/%g", b.marginTop, b.marginBottom);
        out += buffer;
    }
    return out;
}

TEST(HtmlStyle, GivesEachElementItsDefaults) {
    // Sizes are factors of 10.5pt: h1 is 2 times (21), h2 1.5 times (15.75), h5 0.83 times
    // (8.715), big 1.2 times (12.6) and sup 10.5 / 1.2 = 8.75.
    const TextCase cases[] = {
        {"<b>x</b>", "bold 10.5pt"},
        {"<cite>x</cite>", "italic 10.5pt"},
        {"<ins>x</ins>", "underline 10.5pt"},
        {"<del>x</del>", "strike 10.5pt"},
        {"<big>x</big>", "12.6pt"},
        {"<sup>x</sup>", "8.75pt"},
        {"<a href=#>x</a>", "underline #0000ee 10.5pt"},
        {"<a name=n>x</a>", "10.5pt"}, // an anchor without a link
        {"<center>x</center>", "10.5pt centre"},
        {"<xmp>a  b</xmp>", "10.5pt pre"},
        {"<pre>x</pre>", "10.5pt pre margins 0.6/0.6"},
        {"<h1>x</h1>", "bold 21pt h1 margins 1.2/1.2"},
        {"<h5>x</h5>", "bold 8.715pt h5 margins 0.6/0.6"},
        {"<h2><div>x</div></h2>", "bold 15.75pt h2 margins 0.9/0.9"}, // a heading's margins for what is inside
        {"<blockquote>x</blockquote>", "10.5pt indent 1 margins 0.6/0.6"},
        {"<dl><dd>x</dd></dl>", "10.5pt indent 1 margins 0.6/0.6"},
        {"<p>x</p>", "10.5pt margins 0.6/0.6"},
        {"<p style=\"margin:0\">x</p>", "10.5pt"},
        {"<div>x</div>", "10.5pt"},
        {"<blink>x</blink>", "10.5pt"}, // unknown: no defaults
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(look(input), expected) << input;
}

TEST(HtmlStyle, CarriesColoursSizesAndAlignment) {
    Document doc = parseHtml("<p style=\"color:#a33\">需要<font color=blue>协调</font></p>"
                             "<p align=center><span style=\"font-weight:600; font-size:14pt; "
                             "text-decoration: underline\">q</span></p><h2>h</h2>");
    // The lines below index three blocks, so a wrong count must stop the test here.
    ASSERT_EQ(doc.blocks.size(), 3u);
    const auto& runs = doc.blocks[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    // The short form doubles each digit: #a33 is AA 33 33.
    EXPECT_EQ(runs[0].style.colour, 0xAA3333u);
    EXPECT_EQ(runs[1].style.colour, 0x0000FFu);
    const Style& q = doc.blocks[1].runs.at(0).style;
    // The weight was given as the number 600, which already counts as bold.
    EXPECT_TRUE(q.bold);
    EXPECT_TRUE(q.underline);
    EXPECT_DOUBLE_EQ(q.points, 14);
    EXPECT_EQ(doc.blocks[1].align, Align::Center);
    EXPECT_EQ(doc.blocks[2].heading, 2);
    EXPECT_GT(doc.blocks[2].runs.at(0).style.points, doc.blocks[0].runs[0].style.points);
    EXPECT_TRUE(doc.blocks[2].runs[0].style.bold);
    // Paragraph margins, none between list items.
    Document list = parseHtml("<ul><li>a</li><li>b</li></ul>");
    // The list's margins sit on its outer edges: above the first item and below the last, with
    // none after the first.
    EXPECT_GT(list.blocks.front().marginTop, 0);
    EXPECT_EQ(list.blocks.front().marginBottom, 0);
    EXPECT_GT(list.blocks.back().marginBottom, 0);
}

TEST(HtmlStyle, ReadsWhatARichTextEditorWrites) {
    Document doc = parseHtml(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n</style></head><body style=\" font-family:'Noto Sans'; font-size:9pt; "
        "font-weight:400; font-style:normal;\">\n<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
        "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" font-weight:700;\">粗体</span>"
        "与<span style=\" font-style:italic; color:#ff0000;\">红色斜体</span></p>\n"
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px;\"><br /></p>\n"
        "<p style=\" margin-top:12px; margin-bottom:12px;\">下一段</p></body></html>");
    // The line ends between the tags make no blocks of their own, while the empty paragraph stays
    // as a block holding one line break.
    EXPECT_EQ(describe(doc), "**粗体**与_红色斜体_\n\u21B5\n下一段\n");
    ASSERT_EQ(doc.blocks.size(), 3u);
    // An explicit 0px must win over the paragraph's default margin of 0.6.
    EXPECT_EQ(doc.blocks[0].marginTop, 0);
    EXPECT_EQ(doc.blocks[1].marginBottom, 0);
    // 12px are 9pt at 96 dpi. They are divided by the 10.5pt of the body text, not by the 9pt set
    // on the body tag, which gives about 0.857.
    EXPECT_DOUBLE_EQ(doc.blocks[2].marginTop, 9 / 10.5);
    EXPECT_DOUBLE_EQ(doc.blocks[0].runs[0].style.points, 9);
    // The runs are the bold text, the plain 与 between and the red italic one, hence index 2.
    EXPECT_EQ(doc.blocks[0].runs.at(2).style.colour, 0xFF0000u);
}

} // namespace
