#include "window/layout.h"

#include <cmath>

#include "base/text.h"

namespace window::layout {
namespace {

// The picture of the banner row is always this wide; the fill label takes the rest.
constexpr double kBannerWidth = 800;
// Height of the right column's fixed parts less the 25 pixels it runs longer
// than the vertical splitter: three captions, the gap under the first, two
// paging frames and two splitters.
constexpr double kFixedRightColumn = 98;

// Every coordinate is truncated as it is placed, so each later step reads the
// whole-pixel values the controls hold, not the fractions that produced them
// (a third of the budget would otherwise open a pixel gap under the comment list).
RectF placed(double left, double top, double width, double height) {
    return {std::trunc(left), std::trunc(top), std::trunc(width), std::trunc(height)};
}

std::string withoutPercent(std::string_view text) {
    return base::replaceAll(text, "%", "");
}

bool endsWithPercent(const std::string& text) {
    return !text.empty() && text.back() == '%';
}

// Steps shared by the first layout and the reflow: banner, toolbar, search
// area with its controls, view selector.
void placeTopRows(Panes& p, const Client& c) {
    const double W = c.width;
    p.banner = placed(0, 0, kBannerWidth, p.banner.height);
    p.fill = placed(kBannerWidth, 0, W - kBannerWidth, p.banner.height);

    p.toolbar = placed(8, p.banner.height, W, p.toolbar.height);

    p.search = placed(8, p.toolbar.bottom() + 5, W - 16, p.search.height);
    p.filterButton.left = p.search.width - p.filterButton.width - 8;
    p.filterCombo.left = p.filterButton.left;
    p.filterCombo.width = p.filterButton.width;
    p.findButton.left = p.filterButton.left - p.findButton.width - 5;
    p.fuzzy.left = p.findButton.left - p.fuzzy.width - 5;
    p.searchEdit.width = p.fuzzy.left - p.searchLabel.left - p.searchLabel.width - 5;

    p.viewSelector = placed(8, p.search.bottom() + 5, p.viewSelector.width, 20);
}

// The right column top to bottom, with the two list heights given.
void placeRightColumn(Panes& p, const Client& c, double h1, double h2) {
    const double W = c.width;
    const double S = c.statusTop;
    p.label1 = placed(p.vSplitter.right() + 5, p.viewSelector.top, p.label1.width, 20);
    p.logList = placed(p.label1.left - 5, p.label1.bottom() + 5, W - p.vSplitter.left - p.vSplitter.width - 8, h1);
    p.logFrame = placed(W - p.logFrame.width - 8, p.logList.bottom(), p.logFrame.width, p.logFrame.height);
    p.splitter1 = placed(p.logList.left, p.logFrame.bottom(), p.logList.width, 5);
    p.label2 = placed(p.label1.left, p.splitter1.bottom(), p.label2.width, 20);
    p.commentList = placed(p.logList.left, p.label2.bottom(), p.logList.width, h2);
    p.commentFrame = placed(p.logFrame.left, p.commentList.bottom(), p.commentFrame.width, p.commentFrame.height);
    p.splitter2 = placed(p.splitter1.left, p.commentFrame.bottom(), p.splitter1.width, 5);
    p.label3 = placed(p.label1.left, p.splitter2.bottom(), p.label3.width, p.label3.height);
    p.content = placed(p.commentList.left, p.label3.bottom(), p.logList.width, S - p.label3.bottom() - 8);
}

// A narrow window lets a paging frame stick out on the right rather than
// cover the left column.
void keepFramesRightOfSplitter(Panes& p) {
    const double edge = p.vSplitter.right();
    if (p.logFrame.left < edge)
        p.logFrame.left = edge;
    if (p.commentFrame.left < edge)
        p.commentFrame.left = edge;
}

void placeFullTree(Panes& p, const Client& c) {
    p.tree = placed(8, p.viewSelector.bottom() + 5, p.tree.width, c.statusTop - p.viewSelector.bottom() - 13);
}

} // namespace

int optionValue(std::string_view raw, int defaultValue) {
    const std::string value = base::trim(raw);
    if (value.empty())
        return defaultValue;
    return base::truncateToInt(base::leadingNumber(value));
}

InterfaceOptions parseInterfaceOptions(const std::array<std::string, 11>& values) {
    std::array<int, 11> v{};
    for (size_t i = 0; i < values.size(); ++i)
        v[i] = optionValue(values[i], kInterfaceOptionKeys[i].defaultValue);
    InterfaceOptions o;
    o.bannerHeight = v[0] == 0 ? 0 : v[1];
    o.toolbarListStyle = v[2] == 1;
    o.toolbarHeight = v[4] == 0 ? 0 : v[3];
    o.searchHeight = v[5] == 0 ? 0 : 46;
    o.showMinimise = v[6] != 0;
    o.showRestore = v[7] != 0;
    o.showMaximise = v[8] != 0;
    o.treeWidth = v[9] == 1 ? v[10] : 0;
    return o;
}

bool splitterEnabled(std::string_view raw) {
    return raw.empty() || base::leadingNumber(raw) != 0;
}

int dragMargin(std::string_view raw) {
    const std::string value = base::trim(raw);
    if (value.empty())
        return 0;
    return base::truncateToInt(std::fabs(base::leadingNumber(withoutPercent(value))));
}

double listHeight(std::string_view raw, double budget) {
    const std::string value = base::trim(raw);
    if (value.empty())
        return budget / 3;
    if (endsWithPercent(value))
        return budget * base::leadingNumber(withoutPercent(value)) / 100;
    return base::leadingNumber(value);
}

float treeHeightOption(std::string_view raw, double budget, double clientHeight) {
    const std::string value = base::trim(raw);
    if (value.empty())
        return static_cast<float>(clientHeight * 0.35);
    if (endsWithPercent(value))
        return static_cast<float>(budget * base::leadingNumber(withoutPercent(value)) / 100);
    return static_cast<float>(base::leadingNumber(value));
}

Panes computeLayout(Panes p, const Client& c, std::string_view logHeightOption, std::string_view commentHeightOption) {
    const double S = c.statusTop;
    placeTopRows(p, c);
    // The view selector has no items yet: the tree gets the full height.
    placeFullTree(p, c);
    const double x = p.tree.width != 0 ? p.tree.right() : 0;
    p.vSplitter = placed(x, p.tree.top, 5, S - p.tree.top - 8);

    const double budget = p.vSplitter.height - kFixedRightColumn;
    double h1 = listHeight(logHeightOption, budget);
    double h2 = listHeight(commentHeightOption, budget);
    if (h1 >= budget)
        h1 = budget;
    if (h1 + h2 >= budget)
        h2 = budget - h1;
    placeRightColumn(p, c, h1, h2);
    return p;
}

Panes computeReflow(Panes p, const Client& c, bool departmentView, float personSplitRatio) {
    const double S = c.statusTop;
    placeTopRows(p, c);
    if (p.tree.width != 0)
        p.vSplitter = placed(p.tree.right(), p.viewSelector.bottom() + 5, 5, S - p.tree.top - 8);
    else
        p.vSplitter = placed(0, p.tree.top, 5, S - p.tree.top - 8);

    if (departmentView) {
        // Without a drag yet, the tree and the person splitter stay where the
        // view change put them.
        if (personSplitRatio != 0) {
            const double top = std::trunc(personSplitRatio * p.vSplitter.height + p.tree.top - 5);
            p.personSplitter = placed(p.viewSelector.left, top, p.viewSelector.width, 5);
            // The tree ends where the splitter starts, measured from the
            // tree's new top: the old top (3 or 20 pixels lower after a view
            // change) would leave a gap above the splitter.
            const double treeTop = p.viewSelector.bottom() + 5;
            p.tree = placed(8, treeTop, p.tree.width, top - treeTop);
        }
        p.personLabel = placed(p.viewSelector.left, p.personSplitter.bottom(), p.personLabel.width, 20);
        p.personList =
            placed(p.personSplitter.left, p.personLabel.bottom(), p.tree.width, S - p.personLabel.bottom() - 8);
    } else {
        placeFullTree(p, c);
    }

    // The list heights were decided at creation (or by the layout service since).
    placeRightColumn(p, c, p.logList.height, p.commentList.height);
    keepFramesRightOfSplitter(p);
    return p;
}

int statusPanelWidth(int statusBarWidth) {
    return statusBarWidth / 3;
}

std::string dateText(int year, int month, int day) {
    return "当前日期：" + std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

Panes computeVerticalSplitterMove(Panes p, const Client& c, double x) {
    const double W = c.width;
    double left = std::trunc(x);
    if (x <= 0)
        left = 0;
    else if (x >= W - 200)
        left = W - 200;
    p.vSplitter.left = left;

    const double width = left - p.tree.left;
    p.tree.width = width;
    p.viewSelector.width = width;
    p.personSplitter.width = width;
    p.personList.width = width;

    // Horizontally only: the tops and heights of the right column stay.
    p.label1 = placed(p.vSplitter.right() + 5, p.viewSelector.top, p.label1.width, 20);
    p.logList.left = p.label1.left - 5;
    p.logList.width = W - p.vSplitter.left - p.vSplitter.width - 8;
    p.logFrame.left = W - p.logFrame.width - 8;
    p.splitter1 = placed(p.logList.left, p.splitter1.top, p.logList.width, 5);
    p.label2.left = p.label1.left;
    p.label2.height = 20;
    p.commentList.left = p.logList.left;
    p.commentList.width = p.logList.width;
    p.commentFrame.left = p.logFrame.left;
    p.commentFrame.top = p.commentList.bottom();
    p.splitter2 = placed(p.splitter1.left, p.splitter2.top, p.splitter1.width, 5);
    p.label3.left = p.label1.left;
    p.content.left = p.commentList.left;
    p.content.width = p.logList.width;

    keepFramesRightOfSplitter(p);
    return p;
}

PersonSplit computePersonSplitterMove(Panes p, const Client& c, double y, std::string_view marginOption,
                                      float oldRatio) {
    const double S = c.statusTop;
    const double labelHeight = p.personLabel.height;
    double d = dragMargin(marginOption);
    if (d >= S - 8 - labelHeight)
        d = 0;

    double top = std::trunc(y);
    if (y <= p.tree.top + d)
        top = p.tree.top + d;
    else if (y >= S - 8 - labelHeight - d)
        top = S - 13 - labelHeight - d;
    p.personSplitter.top = top;

    p.tree.height = top - p.tree.top;
    p.personLabel.top = p.personSplitter.bottom();
    p.personList.top = p.personLabel.bottom();
    p.personList.height = S - p.personLabel.bottom() - 8;

    PersonSplit result{p, oldRatio};
    // A collapsed vertical splitter gives no ratio; the last one stays.
    if (p.vSplitter.height != 0)
        result.ratio = static_cast<float>((top - p.tree.top) / p.vSplitter.height);
    return result;
}

Panes computeLeftColumn(Panes p, const Client& c, double clientHeight, bool departmentView, bool feedPending,
                        std::string_view treeHeightRaw) {
    const double S = c.statusTop;
    if (!departmentView) {
        placeFullTree(p, c);
        return p;
    }
    const double budget = std::trunc(p.vSplitter.height - kFixedRightColumn);
    float h = treeHeightOption(treeHeightRaw, budget, clientHeight);
    if (!(budget - h > 0.0000001))
        h = static_cast<float>(p.vSplitter.height - 25);

    // A pending feed request leaves room above the tree.
    const double gap = feedPending ? 20 : 3;
    p.tree = placed(8, p.viewSelector.bottom() + gap, p.tree.width, std::trunc(h));
    p.personSplitter = placed(p.viewSelector.left, p.tree.bottom(), p.tree.width, 5);
    p.personLabel = placed(p.viewSelector.left, p.personSplitter.bottom(), p.personLabel.width, 20);
    p.personList = placed(p.personSplitter.left, p.personLabel.bottom(), p.tree.width, S - p.personLabel.bottom() - 8);
    return p;
}

} // namespace window::layout
