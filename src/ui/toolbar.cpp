/*
 * Splits a toolbar's entries by width between the bar and an overflow menu of button indices.
 */
#include "ui/toolbar.h"

namespace ui {

ToolBarFit fitToolBar(const std::vector<ToolBarEntry>& entries, int room, int chevronWidth) {
    ToolBarFit fit;
    int total = 0;
    for (const ToolBarEntry& e : entries)
        total += e.width;
    fit.onBar = entries.size();
    if (total <= room)
        return fit;
    fit.chevron = true;
    int x = 0;
    // Widths 30, 30, 30 with room 80 and chevron 20: 90 overflows, 60 is left, so two stay.
    for (fit.onBar = 0; fit.onBar < entries.size() && x + entries[fit.onBar].width <= room - chevronWidth; ++fit.onBar)
        x += entries[fit.onBar].width;
    while (fit.onBar > 0 && entries[fit.onBar - 1].separator)
        --fit.onBar;
    bool separate = false;
    for (size_t k = fit.onBar; k < entries.size(); ++k) {
        if (entries[k].separator) {
            // Held back until a command follows, so leading, trailing and doubled separators never
            // reach the menu.
            separate = !fit.menu.empty();
            continue;
        }
        if (separate)
            fit.menu.push_back(-1);
        separate = false;
        fit.menu.push_back(entries[k].index);
    }
    return fit;
}

} // namespace ui
