#include "ui/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui::html;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(HtmlEntities, DecodeNamedNumericAndLeaveTheUnknownAlone) {
    const TextCase cases[] = {
        {"a &amp; b", "a & b"},
        {"&lt;p&gt;", "<p>"},
        {"&quot;x&quot; &apos;y&apos;", "\"x\" 'y'"},
        {"1&nbsp;2", "1\u00A02"},
        {"&#20013;&#x6587;&#X6587;", "中文文"},
        {"&#39;", "'"},
        {"&#128512;", "\U0001F600"},
        {"&#0; &#xD800; &#x110000;", "\uFFFD \uFFFD \uFFFD"},
        {"&copy&amp", "\u00A9&"}, // legacy references without the semicolon
        {"&hellip;&mdash;", "\u2026\u2014"},
        {"&unknown; &amp", "&unknown; &"},
        {"AT&T &", "AT&T &"},
        {"&#;&#x;", "&#;&#x;"},
        {"&ldquo;好&rdquo;", "\u201C好\u201D"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(decodeEntities(c.input), c.expected) << c.input;
}

TEST(HtmlColours, ParseTheFormsEditorsWrite) {
    struct Case {
        const char* text;
        std::optional<uint32_t> rgb;
    };
    const Case cases[] = {
        {"#a33", 0xAA3333},         {"#FF0000", 0xFF0000},         {" red ", 0xFF0000},  {"Navy", 0x000080},
        {"rgb(1, 2, 3)", 0x010203}, {"rgb(100%,0%,0%)", 0xFF0000}, {"00ff00", 0x00FF00}, {"#12345", std::nullopt},
        {"#ggg", std::nullopt},     {"bluish", std::nullopt},      {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseColour(c.text), c.rgb) << c.text;
}

TEST(HtmlTokenizer, ReadsAttributesInAnyQuoting) {
    auto tokens = tokenize("<FONT Color=red size='4' face=\"宋体\" data-x=a&amp;b hidden>x</Font>");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, Token::Kind::StartTag);
    EXPECT_EQ(tokens[0].name, "font");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"color", "red"}, {"size", "4"}, {"face", "宋体"}, {"data-x", "a&b"}, {"hidden", ""}};
    EXPECT_EQ(tokens[0].attributes, expected);
    EXPECT_EQ(tokens[1].text, "x");
    EXPECT_EQ(tokens[2].kind, Token::Kind::EndTag);
    EXPECT_EQ(tokens[2].name, "font");
}

TEST(HtmlTokenizer, ToleratesBrokenMarkup) {
    // A '<' that opens no tag is text; comments, doctype and a script's body are not.
    auto tokens = tokenize("<!DOCTYPE html>a < b <3 <!-- <p>x</p> --><script>if (a<b) x();</script><br/>");
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].kind, Token::Kind::Comment);
    EXPECT_EQ(tokens[1].text, "a < b <3 ");
    EXPECT_EQ(tokens[2].kind, Token::Kind::Comment);
    EXPECT_EQ(tokens[3].name, "script");
    EXPECT_EQ(tokens[4].text, "if (a<b) x();");
    EXPECT_EQ(tokens[5].kind, Token::Kind::EndTag);
    EXPECT_TRUE(tokens[6].selfClosing);
    // An unterminated tag or comment ends the text without a crash.
    EXPECT_EQ(tokenize("<p class=\"x").size(), 1u);
    EXPECT_EQ(tokenize("a<!-- never closed").size(), 2u);
    EXPECT_EQ(tokenize("<b").front().name, "b");
}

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
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style.colour, 0xAA3333u);
    EXPECT_EQ(runs[1].style.colour, 0x0000FFu);
    const Style& q = doc.blocks[1].runs.at(0).style;
    EXPECT_TRUE(q.bold);
    EXPECT_TRUE(q.underline);
    EXPECT_DOUBLE_EQ(q.points, 14);
    EXPECT_EQ(doc.blocks[1].align, Align::Center);
    EXPECT_EQ(doc.blocks[2].heading, 2);
    EXPECT_GT(doc.blocks[2].runs.at(0).style.points, doc.blocks[0].runs[0].style.points);
    EXPECT_TRUE(doc.blocks[2].runs[0].style.bold);
    // Paragraph margins, none between list items.
    Document list = parseHtml("<ul><li>a</li><li>b</li></ul>");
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
    EXPECT_EQ(describe(doc), "**粗体**与_红色斜体_\n\u21B5\n下一段\n");
    ASSERT_EQ(doc.blocks.size(), 3u);
    EXPECT_EQ(doc.blocks[0].marginTop, 0);
    EXPECT_EQ(doc.blocks[1].marginBottom, 0);
    EXPECT_DOUBLE_EQ(doc.blocks[2].marginTop, 9 / 10.5);
    EXPECT_DOUBLE_EQ(doc.blocks[0].runs[0].style.points, 9);
    EXPECT_EQ(doc.blocks[0].runs.at(2).style.colour, 0xFF0000u);
}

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

TEST(HtmlDocument, ReadsAsPlainTextLineByLine) {
    EXPECT_EQ(plainText(parseHtml("<h3>题</h3><p>a<br>b&nbsp;c</p><ol><li>一</li></ol><hr>"
                                  "<table><tr><td>x<p>y</p></td><td>z</td></tr></table>")),
              "题\na\nb c\n1. 一\nx y\tz");
    EXPECT_EQ(plainText(parseDocument("")), "");
}

TEST(HtmlText, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(toCodePoints("a\xE4\xB8"), U"a\uFFFD\uFFFD");
    EXPECT_EQ(toCodePoints("\xC0\xAF"), U"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(toCodePoints("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // a surrogate
    EXPECT_EQ(toUtf8(toCodePoints("中a\U0001F600")), "中a\U0001F600");
}

// The break opportunities of a text as '|' before each place a line may start.
std::string marked(const std::u32string& text) {
    std::vector<bool> b = breakOpportunities(text);
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (b[i])
            out += U'|';
        out += text[i];
    }
    return toUtf8(out);
}

TEST(LineBreaking, OpportunitiesFollowTheChineseRules) {
    const TextCase cases[] = {
        {"中文字", "中|文|字"},
        {"你好，世界。", "你|好，|世|界。"},
        {"（注意）好", "（注|意）|好"},
        {"他说：「走！」然后", "他|说：|「走！」|然|后"},
        {"完成、测试；发布？", "完|成、|测|试；|发|布？"},
        {"《书名》和“引号”", "《书|名》|和|“引|号”"},
        {"等等……好——的", "等|等……|好|——|的"},
        {"hello world  again", "hello |world  |again"},
        {"well-known x-", "well-|known |x-"},
        {"a\u00A0b c", "a\u00A0b |c"},
        {"用Qt写的", "用|Qt|写|的"},
        {"100%完成", "100%|完|成"},
        {"(a) b", "(a) |b"},
        {"a ，b", "a ，|b"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(marked(toCodePoints(c.input)), c.expected) << c.input;
}

// The lines of a text where every character is 10 wide.
std::vector<std::string> lines(const char* utf8, int width) {
    std::u32string text = toCodePoints(utf8);
    std::vector<int> advances(text.size(), 10);
    std::vector<std::string> out;
    for (const LineSpan& l : fitLines(text, advances, width)) {
        out.push_back(toUtf8(text.substr(l.begin, l.end - l.begin)));
        EXPECT_EQ(l.width, static_cast<int>(l.end - l.begin) * 10);
    }
    return out;
}

TEST(LineBreaking, FitsLinesToTheWidth) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int width;
        Lines expected;
    };
    const Case cases[] = {
        {"hello world again", 110, {"hello world", "again"}},
        {"hello world", 50, {"hello", "world"}},             // the space hangs
        {"abcdefghij kl", 40, {"abcd", "efgh", "ij", "kl"}}, // an overlong word breaks anywhere
        {"今天完成了测试，明天发布。", 60, {"今天完成了测", "试，明天发", "布。"}},
        {"一二三四五，六", 50, {"一二三四", "五，六"}}, // the comma does not start a line
        {"一二三四「五六", 50, {"一二三四", "「五六"}}, // the bracket does not end one
        {"a\u2028\u2028b", 100, {"a", "", "b"}},
        {"  indented", 100, {"  indented"}},
        {"x", 0, {"x"}}, // at least one character per line
        {"", 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text << " @" << c.width;
}

TEST(LineBreaking, NextLineStartsAfterTheSkippedSpaces) {
    std::u32string text = U"ab   cd";
    std::vector<LineSpan> l = fitLines(text, std::vector<int>(text.size(), 10), 30);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], (LineSpan{0, 2, 5, 20}));
    EXPECT_EQ(l[1], (LineSpan{5, 7, 7, 20}));
}

} // namespace
