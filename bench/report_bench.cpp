// worklog-bench-report: a report from a list of N rows x 8 columns with two
// formula columns and statistics, from the list to a finished PDF, timed;
// and the same rows as CSV, for a comparison with an office suite's own
// conversion.
//
//   worklog-bench-report --rows N --pdf FILE [--csv FILE]
//
// Prints "report<TAB>rows<TAB>seconds<TAB>peak MiB" (the peak of the whole
// process, the list included).
#include <sys/resource.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "print/evaluator.h"
#include "print/qt/report_printing.h"
#include "print/report_engine.h"
#include "print/template_path.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"
#include "ui/services.h"

namespace {

const char* const kTitles[] = {"客户管理系统需求评审", "移动办公平台上线记录", "数据中心迁移周总结",
                               "年度预算执行情况",     "新员工培训安排",       "华东渠道拓展进展"};
const char* const kPeople[] = {"E001", "E002", "E003", "E004", "E005", "E006", "E007", "E008"};
const char* const kKinds[] = {"工作日志", "会议纪要", "项目进展", "周总结", "技术笔记"};

std::vector<std::string> rowOf(int r) {
    char when[32], hours[16], amount[16];
    std::snprintf(when, sizeof when, "2026-%02d-%02d %02d:%02d:00", 1 + r % 12, 1 + r % 28, 8 + r % 10, r % 60);
    std::snprintf(hours, sizeof hours, "%d.%d", 1 + r % 9, r % 10);
    std::snprintf(amount, sizeof amount, "%d.%02d", 100 + (r * 37) % 9000, r % 100);
    return {kTitles[r % 6],        kPeople[r % 8], when,  std::to_string(r % 200),
            std::to_string(r % 6), kKinds[r % 5],  hours, amount};
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    int rows = 10000;
    std::string pdf, csv;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--rows")
            rows = std::atoi(argv[i + 1]);
        else if (a == "--pdf")
            pdf = argv[i + 1];
        else if (a == "--csv")
            csv = argv[i + 1];
    }
    if (pdf.empty() || rows < 1) {
        std::fprintf(stderr, "usage: worklog-bench-report --rows N --pdf FILE [--csv FILE]\n");
        return 2;
    }
    QApplication app(argc, argv);
    ui::qt::ensureInstalled();
    ui::ScriptedMessageBoxes boxes; // a question about the paper is answered yes
    ui::setMessageBoxes(&boxes);

    const std::vector<std::string> headings = {"日志标题", "发布者", "发布时间", "点击次数",
                                               "评论次数", "类别",   "工时",     "金额"};
    ui::ReportList list("超级列表框_日志", nullptr);
    {
        ui::ChangeBatch batch(&list);
        for (size_t c = 0; c < headings.size(); ++c)
            list.addColumn(headings[c], c == 0 ? 160 : 70,
                           c >= 3 && c != 5 ? ui::Alignment::Right : ui::Alignment::Left);
        for (int r = 0; r < rows; ++r)
            list.addRow(rowOf(r), r + 1);
    }
    if (!csv.empty()) {
        std::ofstream out(csv);
        for (size_t c = 0; c < headings.size(); ++c)
            out << (c ? "," : "") << headings[c];
        out << ",两倍点击,费用\n";
        for (int r = 0; r < rows; ++r) {
            const auto row = rowOf(r);
            for (size_t c = 0; c < row.size(); ++c)
                out << (c ? "," : "") << row[c];
            // The office suite computes the same two formula columns.
            out << ",=D" << r + 2 << "*2,=G" << r + 2 << "*H" << r + 2 << "\n";
        }
    }

    print::ReportSettings settings;
    settings.list = &list;
    settings.title = "工作日志报表";
    settings.printColumns = {0, 1, 2, 3, 4, 5, 6, 7};
    settings.serialColumn = true;
    settings.headerParts = {"研发部", "2026年"};
    settings.footerParts = {"制表人：张三", "审核："};
    settings.customColumns = {"两倍点击", "[点击次数]*2", "费用", "[工时]*[金额]"};
    settings.totalsChoice = {"二", "点击次数", "工时", "金额", "两倍点击", "费用"};
    settings.paperIndex = 0;
    settings.orientation = 1;

    // The module prints from a window already shown, whose fonts the
    // application has loaded; here nothing has been drawn yet.
    QFontDatabase::families();
    QFontMetricsF(QFont(QStringLiteral("WenQuanYi Micro Hei"))).height();

    const auto began = std::chrono::steady_clock::now();
    print::ReportGrid grid;
    auto evaluator = print::makeEvaluator();
    if (print::fillReport(grid, list, settings, *evaluator, print::defaultTemplatePath()) !=
        print::FillResult::Filled) {
        std::fprintf(stderr, "worklog-bench-report: the report was not filled\n");
        return 1;
    }
    print::setUpPage(grid, settings, [] { return true; });
    const std::string error = print::saveReportPdf(grid, pdf, settings.title);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!error.empty()) {
        std::fprintf(stderr, "worklog-bench-report: %s\n", error.c_str());
        return 1;
    }
    std::printf("report\t%d\t%.4f\t%.1f\n", rows, seconds, peakMiB());
    ui::setMessageBoxes(nullptr);
    return 0;
}
