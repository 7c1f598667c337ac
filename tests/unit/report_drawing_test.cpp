// The report's drawing: where a cell's text wraps, the one rule both
// painters follow, and its lines in the cell on a recording painter.
#include <gtest/gtest.h>

#include <algorithm>

#include "print/evaluator.h"
#include "print/report_engine.h"
#include "print/report_painter.h"
#include "print/template_path.h"
#include "ui/html_text.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace {

using Lines = std::vector<std::string>;

// 10 units an ASCII character, 20 any other.
double measure(const std::string& text) {
    double width = 0;
    for (char32_t c : ui::html::toCodePoints(text))
        width += c < 0x80 ? 10 : 20;
    return width;
}

TEST(CellLines, OneRuleForEveryPainter) {
    struct Case {
        const char* text;
        bool wrap;
        double width;
        Lines expected;
    } cases[] = {
        {"", true, 100, {}},
        {"短", true, 100, {"短"}},
        {"今天完成了测试，明天发布。", true, 120, {"今天完成了测", "试，明天发", "布。"}}, // no line starts with ，
        {"一二三四「五六", true, 100, {"一二三四", "「五六"}},                             // nor ends with 「
        {"hello world again", true, 110, {"hello world", "again"}},
        {"hello world", true, 50, {"hello", "world"}}, // the space hangs past the edge
        {"well-known words", true, 80, {"well-", "known", "words"}},
        {"abcdefghijkl", true, 40, {"abcd", "efgh", "ijkl"}}, // a long word breaks anywhere
        {"用Qt写的报表", true, 70, {"用Qt写", "的报表"}},
        {"中文", true, 5, {"中", "文"}}, // a line holds at least one character
        {"第一行\n第二行", false, 10, {"第一行", "第二行"}},
        {"a\r\nb", false, 100, {"a", "b"}},
        {"a\n\nb", true, 100, {"a", "", "b"}},
        {"一二三四五六\n七", true, 80, {"一二三四", "五六", "七"}},
        {"不换行的一长行文字", false, 40, {"不换行的一长行文字"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print::cellLines(c.text, c.wrap, c.width, measure), c.expected) << c.text << " @" << c.width;
}

// What the drawing asks of a painter, with the widths above.
class RecordingPainter : public print::ReportPainter {
public:
    struct Text {
        std::string text;
        print::TextBox box;
    };
    void beginPage(int, int) override {}
    void setOrigin(double, double, double) override {}
    double lineHeight(const print::TextFont&) override { return 40; }
    double textWidth(const std::string& text, const print::TextFont&) override { return measure(text); }
    void fillRect(const print::RectF&, ui::Color) override {}
    void drawText(const std::string& text, const print::TextBox& box) override { texts.push_back({text, box}); }
    void drawLines(const std::vector<print::LineF>&, double) override {}
    std::vector<Text> texts;
};

TEST(ReportDrawing, AWrappedCellGoesToThePainterLineByLineInsideTheCell) {
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxes(&boxes);
    ui::ReportList list{"超级列表框_日志", nullptr};
    list.addColumn("标题", 40);
    list.addColumn("数量", 40);
    list.addRow({"日志", "1"});
    print::ReportSettings s;
    s.list = &list;
    s.printColumns = {0, 1};
    s.remark = "本报表由工作日志生成，请核对后签字。";
    print::ReportGrid grid;
    auto evaluator = print::makeEvaluator();
    ASSERT_EQ(print::fillReport(grid, list, s, *evaluator, print::defaultTemplatePath()), print::FillResult::Filled);
    RecordingPainter painter;
    print::drawReport(grid, painter);
    ui::setMessageBoxes(nullptr);

    // The remark's lines: the texts cut by the cell of its first line.
    const auto first = std::find_if(painter.texts.begin(), painter.texts.end(),
                                    [](const RecordingPainter::Text& t) { return t.text.starts_with("本报表"); });
    ASSERT_NE(first, painter.texts.end());
    std::vector<RecordingPainter::Text> remark;
    std::string joined;
    for (auto t = first; t != painter.texts.end(); ++t)
        if (t->box.clipRect.left == first->box.clipRect.left && t->box.clipRect.top == first->box.clipRect.top) {
            remark.push_back(*t);
            joined += t->text;
        }
    ASSERT_GE(remark.size(), 2u);
    EXPECT_EQ(joined, s.remark);
    for (size_t i = 0; i < remark.size(); ++i) {
        const print::TextBox& box = remark[i].box;
        EXPECT_LE(measure(remark[i].text), box.inner.width) << remark[i].text;
        EXPECT_EQ(box.inner.height, 40);
        EXPECT_EQ(box.alignment & 4, 0) << "each line at the top of its band";
        if (i > 0) {
            EXPECT_DOUBLE_EQ(box.inner.top, remark[i - 1].box.inner.top + 40);
        }
        // Cut by the cell, not by its padding.
        EXPECT_LE(box.clipRect.left, box.inner.left);
        EXPECT_GE(box.clipRect.right(), box.inner.right());
    }
}

} // namespace
