// The rich-text editor's paragraphs: what a widget without an HTML reader
// shows for a stored document, and the HTML it stores for them again.
#include <gtest/gtest.h>

#include "ui/rich_text_edit.h"

namespace {

using ui::EditorParagraph;
using ui::EditorRun;
using ui::ListStyle;
using ui::TextFormat;

TextFormat bold() {
    TextFormat f;
    f.bold = true;
    return f;
}

TEST(RichTextParagraphs, ReadsHeadingsRunsListsAndColours) {
    // Six blocks go in and five paragraphs come out: a bare empty p element at the end adds none,
    // while list items count singly, at places 2, 3 and 4.
    const auto paragraphs =
        ui::editorParagraphs("<html><body><h2>本周</h2><p>完成<b>评审</b>，<i>斜</i><u>线</u>"
                             "<span style=\"color:#ff0000\">红</span><br>第二行</p>"
                             "<ul><li>一</li><li>二</li></ul><ol><li>甲</li></ol><p></p></body></html>");
    ASSERT_EQ(paragraphs.size(), 5u);
    EXPECT_EQ(paragraphs[0].heading, 2);
    ASSERT_EQ(paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(paragraphs[0].runs[0].text, "本周");
    const auto& p = paragraphs[1];
    // A change of format starts a new run: 完成, 评审, the comma, 斜, 线, 红 and the text after br make
    // seven. The br starts no paragraph but becomes a newline at the head of the next run.
    ASSERT_EQ(p.runs.size(), 7u);
    EXPECT_EQ(p.runs[0], (EditorRun{"完成", {}}));
    EXPECT_EQ(p.runs[1], (EditorRun{"评审", bold()}));
    EXPECT_TRUE(p.runs[3].format.italic);
    EXPECT_TRUE(p.runs[4].format.underline);
    EXPECT_EQ(p.runs[5].text, "红");
    EXPECT_EQ(p.runs[5].format.colour, ui::rgb(255, 0, 0));
    EXPECT_EQ(p.runs[6], (EditorRun{"\n第二行", {}}));
    EXPECT_EQ(paragraphs[2].list, ListStyle::Bullet);
    EXPECT_EQ(paragraphs[3].list, ListStyle::Bullet);
    EXPECT_EQ(paragraphs[4].list, ListStyle::Numbered);
    EXPECT_EQ(paragraphs[4].runs[0].text, "甲");
}

TEST(RichTextParagraphs, WritesWhatItReadsAgain) {
    std::vector<EditorParagraph> paragraphs(5);
    paragraphs[0].heading = 2;
    // The bold heading is expected without a b tag, yet the comparison at the end wants bold back,
    // so the reader has to make heading text bold itself.
    paragraphs[0].runs = {{"标题 & <注>", bold()}};
    paragraphs[1].runs = {{"正文", {}}, {"粗", bold()}, {"行一\n行二", {}}};
    // Neighbouring paragraphs of one list style must share a single ol element.
    paragraphs[2].list = paragraphs[3].list = ListStyle::Numbered;
    paragraphs[2].runs = {{"一", {}}};
    paragraphs[3].runs = {{"二", {}}};
    TextFormat red;
    red.colour = ui::rgb(0x12, 0x34, 0x56);
    red.underline = true;
    paragraphs[4].runs = {{"色", red}};
    const std::string html = ui::editorHtml(paragraphs);
    EXPECT_NE(html.find("<h2>标题 &amp; &lt;注&gt;</h2>"), std::string::npos) << html;
    EXPECT_NE(html.find("<p>正文<b>粗</b>行一<br />行二</p>"), std::string::npos) << html;
    EXPECT_NE(html.find("<ol><li>一</li><li>二</li></ol>"), std::string::npos) << html;
    EXPECT_NE(html.find("<u><span style=\"color:#123456\">色</span></u>"), std::string::npos) << html;
    EXPECT_EQ(ui::editorParagraphs(html), paragraphs);
}

TEST(RichTextParagraphs, PlainTextIsAParagraphALineAndAnEmptyParagraphStays) {
    const auto plain = ui::editorParagraphs("第一行\n第二行");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].runs, (std::vector<EditorRun>{{"第二行", {}}}));
    // The middle paragraph has no runs and must keep its place, so it has to be written in a form
    // the reader does not drop.
    std::vector<EditorParagraph> withEmpty(3);
    withEmpty[0].runs = {{"上", {}}};
    withEmpty[2].runs = {{"下", {}}};
    EXPECT_EQ(ui::editorParagraphs(ui::editorHtml(withEmpty)), withEmpty);
}

TEST(RichTextParagraphs, EachHeadingLevelHasASizeOfItsOwn) {
    // No level may scale to 1.0, because that value reads back as 0, no heading.
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(ui::editorHeadingLevel(ui::editorHeadingScale(level)), level);
    EXPECT_EQ(ui::editorHeadingLevel(1.0), 0);
}

} // namespace
