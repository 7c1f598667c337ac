#pragma once
// Every print setting the settings dialog hands to the report engine.
#include <array>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {
class ReportList;
}

namespace print {

struct ReportSettings {
    ui::ReportList* list = nullptr;
    std::string title;
    // Typeface, colour as decimal text, "1" when bold, point size times 3.3.
    std::vector<std::string> titleFont{"宋体", "0", "0", "29.7"};
    std::vector<std::string> headerParts;
    bool hasHeader = true;
    std::vector<std::string> footerParts;
    bool hasFooter = true;
    // Zero-based list columns, ascending.
    std::vector<int> printColumns;
    bool serialColumn = false;
    int rowsPerPage = 0;
    int lineType = 1;
    int paperIndex = 0;
    int orientation = 0;
    int fontSize = 30;
    // "零", "一" or "二"; after "二" the names of the statistics columns.
    std::vector<std::string> totalsChoice{"零"};
    int statisticsDecimals = 2;
    bool statisticsThousands = false;
    int customDecimals = 2;
    bool customThousands = false;
    int pageNumberPosition = 0;
    // Scheme code, heading colour, odd colour, even colour.
    std::array<ui::Color, 4> colourScheme{0, 0, 0, 0};
    std::string remark;
    // Pairs: title, formula, title, formula...
    std::vector<std::string> customColumns;
    bool centred = false;
};

// The texts of the totals choice.
inline const std::string kTotalsNone = "零";
inline const std::string kTotalsCount = "一";
inline const std::string kTotalsStatistics = "二";

} // namespace print
