#pragma once
// The demo report's settings, the ones the report's golden dumps were made
// with: four columns and a serial one, a header and a footer, 20 rows a page,
// a formula column, statistics of two columns and the suite's own colours.
#include "print/report_settings.h"
#include "ui/control.h"

namespace test_support {

inline print::ReportSettings demoReportSettings(ui::ReportList& list) {
    print::ReportSettings settings;
    settings.list = &list;
    settings.title = "工作日志报表";
    settings.titleFont = {"宋体", "0", "1", "59.4"};
    settings.printColumns = {0, 1, 2, 3};
    settings.serialColumn = true;
    settings.headerParts = {"研发部", "2026年1月"};
    settings.footerParts = {"制表人：张三", "审核："};
    settings.rowsPerPage = 20;
    settings.customColumns = {"两倍点击", "[点击次数]*2"};
    settings.customDecimals = 0;
    settings.customThousands = true;
    settings.totalsChoice = {"二", "点击次数", "两倍点击"};
    settings.statisticsDecimals = 0;
    settings.colourScheme = {1, ui::rgb(222, 223, 206), ui::rgb(239, 239, 222), 0};
    settings.pageNumberPosition = 5;
    settings.remark = "本报表由工作日志生成。";
    return settings;
}

} // namespace test_support
