// An edit written back into the stored document: untouched blocks keep
// their stored bytes whatever the editor made of them.
#include <gtest/gtest.h>

#include "ui/rich_text_edit.h"
#include "ui/rich_text_merge.h"

namespace {

using ui::EditorReach;

// gaps[i] is the white space in front of blocks[i]. A run of text and inline tags forms one block,
// and the paragraph inside the table cell does not start another. The unclosed paragraph ends
// where the list begins and gets no closing tag, because blocks are returned exactly as written.
TEST(RichTextMerge, SplitsTheBodyIntoItsTopLevelBlocksAsWritten) {
    const ui::BodyBlocks b = ui::bodyBlocks("<html><head><title>t</title></head><body class=\"x\">\n"
                                            "<p>一<b>二</b></p>  <table><tr><td><p>甲</p></td></tr></table>"
                                            "text <i>in</i> line <!-- note --><p>open<ul><li>a</li></ul>"
                                            "<img src=\"x.png\"></body></html>");
    // The lines below index the vectors, so a wrong count has to stop the test here.
    ASSERT_EQ(b.blocks.size(), 7u);
    EXPECT_EQ(b.head, "<html><head><title>t</title></head><body class=\"x\">");
    EXPECT_EQ(b.blocks[0], "<p>一<b>二</b></p>");
    EXPECT_EQ(b.gaps[0], "\n");
    EXPECT_EQ(b.blocks[1], "<table><tr><td><p>甲</p></td></tr></table>");
    EXPECT_EQ(b.gaps[1], "  ");
    EXPECT_EQ(b.blocks[2], "text <i>in</i> line");
    EXPECT_EQ(b.blocks[3], "<!-- note -->");
    EXPECT_EQ(b.blocks[4], "<p>open");
    EXPECT_EQ(b.blocks[5], "<ul><li>a</li></ul>");
    EXPECT_EQ(b.blocks[6], "<img src=\"x.png\">");
    EXPECT_EQ(b.tail, "</body></html>");
}

// What a paragraph editor shows of a table: a paragraph a cell.
TEST(RichTextMerge, KeepsAnUntouchedTableByteForByteWhenAnotherParagraphIsEdited) {
    const std::string stored = "<html><body><p>前言</p><table border=\"1\"><tr><th>项目</th><th>进度</th></tr>"
                               "<tr><td>数据中心迁移</td><td>80%</td></tr></table><p>结尾</p></body></html>";
    // The body as the editor gave it before any typing, with the four cells as paragraphs 2 to 5
    // and an empty paragraph added at the end. Comparing it with the edited text separates the
    // user's changes from the editor's own.
    const std::string shown =
        "<html><body><p>前言</p><p>项目</p><p>进度</p><p>数据中心迁移</p><p>80%</p><p>结尾</p><p><br /></p>"
        "</body></html>";
    const std::string edited =
        "<html><body><p>前言好</p><p>项目</p><p>进度</p><p>数据中心迁移</p><p>80%</p><p>结尾</p><p><br /></p>"
        "</body></html>";
    const ui::MergedEdit m = ui::mergeEdit(stored, shown, edited, EditorReach::Paragraphs);
    // Only the first paragraph differs between shown and edited, so it alone is rewritten. The
    // table returns with its border and header cells, and the editor's empty last paragraph is not
    // stored.
    EXPECT_EQ(m.html, "<html><body><p>前言好</p><table border=\"1\"><tr><th>项目</th><th>进度</th></tr>"
                      "<tr><td>数据中心迁移</td><td>80%</td></tr></table><p>结尾</p></body></html>");
    EXPECT_TRUE(m.changed.empty());

    // A change inside one cell gives up the whole table: its text is written as paragraphs and the
    // table is named in changed, so a caller can tell what is lost.
    const std::string inCell =
        "<html><body><p>前言</p><p>项目</p><p>进度</p><p>数据中心迁移完成</p><p>80%</p><p>结尾</p></body></html>";
    const ui::MergedEdit touched = ui::mergeEdit(stored, shown, inCell, EditorReach::Paragraphs);
    EXPECT_EQ(touched.changed, std::vector<std::string>{"表格"});
    EXPECT_NE(touched.html.find("<p>数据中心迁移完成</p>"), std::string::npos) << touched.html;
}

TEST(RichTextMerge, WritesTheEditWhenTheBlocksCannotBeTracedAndNamesWhatChanges) {
    const std::string stored = "<p>一</p><pre>a  b</pre>";
    // What was shown has nothing in common with the stored blocks, so no block can be matched to
    // its source. The edited text becomes the whole result, and the preformatted block it replaces
    // is reported.
    const ui::MergedEdit m = ui::mergeEdit(stored, "<p>完全不同</p>", "<p>完全不同了</p>", EditorReach::Paragraphs);
    EXPECT_EQ(m.html, "<p>完全不同了</p>");
    EXPECT_EQ(m.changed, std::vector<std::string>{"预排版文本"});
}

TEST(RichTextMerge, NamesTheConstructsAnEditorCannotHold) {
    struct Case {
        const char* html;
        // The constructs reported for the two reaches, Paragraphs and Rich. A border is lost only
        // to the first, while a transform or an unknown tag is lost to both; the tag is reported
        // by its own name. Zero margins and -qt- properties, as Qt writes them, are not reported.
        std::vector<std::string> paragraphs, rich;
    } cases[] = {
        {"<p>平常 <b>粗</b><i>斜</i><u>线</u><span style=\"color:#f00\">红</span>&amp;&nbsp;</p>", {}, {}},
        {"<table><tr><td>格</td></tr></table>", {"表格"}, {}},
        {"<ul><li>一<ul><li>二</li></ul></li></ul>", {"嵌套列表"}, {}},
        {"<p><img src=\"a.png\"></p>", {"图片"}, {}},
        {"<pre>a  b</pre>", {"预排版文本"}, {}},
        {"<p><font face=\"黑体\">字</font></p>", {"字体", "字体"}, {}},
        {"<p><span style=\"font-family:黑体\">字</span></p>", {"字体"}, {}},
        {"<p><span style=\"border:1px solid red; color:red\">框</span></p>", {"样式"}, {}},
        {"<p><span style=\"transform:rotate(3deg)\">斜</span></p>", {"样式"}, {"样式"}},
        {"<p><marquee>动</marquee></p>", {"<marquee>"}, {"<marquee>"}},
        {"<p style=\" margin-top:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" font-weight:700;\">"
         "粗</span></p>",
         {},
         {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paragraphs = ui::unheldConstructs(c.html, EditorReach::Paragraphs);
        // Each construct once.
        std::vector<std::string> expected = c.paragraphs;
        // std::unique drops neighbouring repeats only and shortens nothing by itself, hence the
        // erase. The two entries for the font tag become one.
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(paragraphs, expected) << c.html;
        EXPECT_EQ(ui::unheldConstructs(c.html, EditorReach::Rich), c.rich) << c.html;
    }
}

// The first paragraph is changed and the third deleted. The preformatted block between them keeps
// its tag and the line break before it, while the break before the deleted paragraph goes with it.
// Deleting plain text is no loss of a construct, so changed stays empty.
TEST(RichTextMerge, KeepsUntouchedBlocksInTheirPlaceWhenBlocksAreAddedAndDeleted) {
    const std::string stored = "<body><p>一</p>\n<pre>代码</pre>\n<p>三</p></body>";
    const std::string shown = "<body><p>一</p><p>代码</p><p>三</p></body>";
    const std::string edited = "<body><p>新</p><p>代码</p></body>";
    const ui::MergedEdit m = ui::mergeEdit(stored, shown, edited, EditorReach::Paragraphs);
    EXPECT_EQ(m.html, "<body><p>新</p>\n<pre>代码</pre></body>");
    EXPECT_TRUE(m.changed.empty());
}

// A long document is traced in one pass, and keeps its table all the same.
TEST(RichTextMerge, KeepsAnUntouchedTableOfALongDocument) {
    std::string stored = "<body>", shown = "<body>", edited = "<body><p>改</p>";
    for (int i = 0; i < 3000; ++i) {
        const std::string p = "<p>第" + std::to_string(i) + "段</p>";
        stored += p;
        shown += p;
        // The edited text already opens with 改 in place of paragraph 0, so that one is skipped.
        if (i > 0)
            edited += p;
    }
    stored += "<table><tr><td>甲</td><td>乙</td></tr></table></body>";
    shown += "<p>甲</p><p>乙</p><p><br /></p></body>";
    edited += "<p>甲</p><p>乙</p><p><br /></p></body>";
    const ui::MergedEdit m = ui::mergeEdit(stored, shown, edited, EditorReach::Paragraphs);
    EXPECT_TRUE(m.changed.empty());
    // 改 must be followed directly by paragraph 1: it replaces paragraph 0 and is not put in beside
    // it.
    EXPECT_NE(m.html.find("<p>改</p><p>第1段</p>"), std::string::npos);
    EXPECT_NE(m.html.find("<table><tr><td>甲</td><td>乙</td></tr></table></body>"), std::string::npos);
    // The empty paragraph stands at the end of both shown and edited but not in the stored text,
    // so it must not be written back.
    EXPECT_EQ(m.html.find("<p><br /></p>"), std::string::npos);
}

} // namespace
