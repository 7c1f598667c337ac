/*
 * Checks the window's geometry as pure calculations on a set of rectangles, without opening a
 * window. Option strings are parsed first; computeLayout then places the panes from the design
 * rectangles, and computeLeftColumn, computeReflow and the two splitter functions take a laid-out
 * set and return a changed one. The order matters: the person splitter tests lay out the window,
 * then the left column, and feed the ratio from a drag into a later reflow. Expected values are
 * written out as numbers or as sums of the margins and gaps.
 */
#include "window/layout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace window::layout;

namespace window::layout {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of RectF. A
// failed comparison then prints left, top, width and height.
void PrintTo(const RectF& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}
} // namespace window::layout

namespace {

// The window's design rectangles after the default interface options
// (banner 60, toolbar 55, search area 46, tree and view selector 180 wide).
Panes designPanes() {
    // Values are left, top, width and height. Layout moves most panes but keeps many sizes: the
    // tree goes from top 139 to 196 and stays 180 wide.
    Panes p;
    p.banner = {104, 8, 48, 60};
    p.fill = {384, 16, 16, 60};
    p.toolbar = {0, 10, 589, 55};
    p.search = {8, 53, 768, 46};
    p.searchLabel = {8, 16, 60, 20};
    p.searchEdit = {68, 16, 352, 20};
    p.fuzzy = {520, 16, 70, 20};
    p.findButton = {594, 16, 80, 20};
    p.filterButton = {680, 16, 80, 20};
    p.filterCombo = {8, 8, 82, 20};
    p.viewSelector = {8, 115, 180, 20};
    p.tree = {8, 139, 180, 165};
    p.personSplitter = {0, 312, 192, 8};
    p.personLabel = {8, 336, 80, 20};
    p.personList = {8, 368, 180, 160};
    p.vSplitter = {216, 128, 8, 164};
    p.label1 = {250, 115, 176, 20};
    p.logList = {262, 139, 453, 37};
    p.logFrame = {266, 186, 548, 24};
    p.splitter1 = {274, 216, 96, 8};
    p.label2 = {298, 232, 176, 20};
    p.commentList = {262, 259, 453, 53};
    p.commentFrame = {266, 328, 548, 24};
    p.splitter2 = {250, 368, 352, 8};
    p.label3 = {266, 400, 176, 20};
    p.content = {266, 447, 424, 65};
    return p;
}

// An 800 × 600 client area with its 20-pixel status bar.
constexpr Client kClient{800, 580};

std::array<std::string, 11> emptyOptions() {
    return {};
}

} // namespace

TEST(InterfaceOptionsTest, EmptyValuesGiveTheDefaults) {
    const InterfaceOptions o = parseInterfaceOptions(emptyOptions());
    EXPECT_EQ(o.bannerHeight, 60);
    EXPECT_TRUE(o.toolbarListStyle);
    EXPECT_EQ(o.toolbarHeight, 55);
    EXPECT_EQ(o.searchHeight, 46);
    EXPECT_EQ(o.treeWidth, 180);
    EXPECT_TRUE(o.showMinimise && o.showRestore && o.showMaximise);
}

TEST(InterfaceOptionsTest, ValuesAreTrimmedTruncatedAndNonNumbersCountZero) {
    struct Case {
        size_t index;
        std::string value;
        bool (*check)(const InterfaceOptions&);
    };
    // Just an empty value gives the default: "no" sets the toolbar height to 0, not 55. A leading
    // number is enough, so "40px" is 40. Slot 9 is a switch and slot 10 the width; a switch value
    // of "2" hides the tree just as "0" does.
    const Case cases[] = {
        {0, "0", [](const InterfaceOptions& o) { return o.bannerHeight == 0; }},
        {1, " 70.9 ", [](const InterfaceOptions& o) { return o.bannerHeight == 70; }},
        {2, "2", [](const InterfaceOptions& o) { return !o.toolbarListStyle; }},
        {2, " 1 ", [](const InterfaceOptions& o) { return o.toolbarListStyle; }},
        {3, "40px", [](const InterfaceOptions& o) { return o.toolbarHeight == 40; }},
        {4, "no", [](const InterfaceOptions& o) { return o.toolbarHeight == 0; }},
        {5, "0", [](const InterfaceOptions& o) { return o.searchHeight == 0; }},
        {6, "x", [](const InterfaceOptions& o) { return !o.showMinimise && o.showRestore; }},
        {7, "0", [](const InterfaceOptions& o) { return !o.showRestore && o.showMaximise; }},
        {8, "0", [](const InterfaceOptions& o) { return !o.showMaximise && o.showMinimise; }},
        {9, "0", [](const InterfaceOptions& o) { return o.treeWidth == 0; }},
        {9, "2", [](const InterfaceOptions& o) { return o.treeWidth == 0; }},
        {10, "250", [](const InterfaceOptions& o) { return o.treeWidth == 250; }},
    };
    for (const Case& c : cases) {
        std::array<std::string, 11> values = emptyOptions();
        // One slot is changed at a time, so the checks on neighbouring flags also show that the
        // slots are not mixed up.
        values[c.index] = c.value;
        EXPECT_TRUE(c.check(parseInterfaceOptions(values)))
            << kInterfaceOptionKeys[c.index].key << " = \"" << c.value << "\"";
    }
}

TEST(LayoutOptionsTest, SplitterEnabledMarginAndListHeights) {
    EXPECT_TRUE(splitterEnabled(""));
    EXPECT_TRUE(splitterEnabled("1"));
    EXPECT_FALSE(splitterEnabled("0"));
    EXPECT_FALSE(splitterEnabled("off"));
    EXPECT_FALSE(splitterEnabled(" ")); // not trimmed: a blank is no number

    EXPECT_EQ(dragMargin(""), 0);
    EXPECT_EQ(dragMargin(" 10% "), 10);
    // The sign is dropped and the fraction cut: -7.8 gives 7.
    EXPECT_EQ(dragMargin("-7.8"), 7);

    // Empty means a third of the budget, a percentage a share of it, and a bare number pixels.
    // Text that is no number gives 0, not the default third.
    EXPECT_DOUBLE_EQ(listHeight("", 300), 100);
    EXPECT_DOUBLE_EQ(listHeight(" 50% ", 278), 139);
    EXPECT_DOUBLE_EQ(listHeight("120", 278), 120);
    EXPECT_DOUBLE_EQ(listHeight("abc", 278), 0);
}

TEST(LayoutWindowTest, AllOptionsEmpty) {
    const Panes p = computeLayout(designPanes(), kClient, "", "");
    EXPECT_EQ(p.banner, (RectF{0, 0, 800, 60}));
    EXPECT_EQ(p.fill, (RectF{800, 0, 0, 60}));
    EXPECT_EQ(p.toolbar, (RectF{8, 60, 800, 55}));
    // Going down, the panes stack with gaps of 5: the toolbar ends at 115, the search area runs
    // from 120 to 166, the view selector from 171 to 191, and the tree from 196 to 572, which is
    // 376 high.
    EXPECT_EQ(p.search, (RectF{8, 120, 784, 46}));
    // The search row adds up from the right: 784 - 8 - 80 = 696 for the filter button, 696 - 5 -
    // 80 = 611 for the find button, 611 - 5 - 70 = 536 for the fuzzy box. The edit field gets the
    // rest, 536 - 5 - 68 = 463.
    EXPECT_EQ(p.filterButton.left, 696);
    EXPECT_EQ(p.filterCombo.left, 696);
    EXPECT_EQ(p.filterCombo.width, 80);
    EXPECT_EQ(p.findButton.left, 611);
    EXPECT_EQ(p.fuzzy.left, 536);
    EXPECT_EQ(p.searchEdit.width, 463);
    EXPECT_EQ(p.viewSelector, (RectF{8, 171, 180, 20}));
    EXPECT_EQ(p.tree, (RectF{8, 196, 180, 376}));
    EXPECT_EQ(p.vSplitter, (RectF{188, 196, 5, 376}));
    // Budget 278, a third each.
    EXPECT_EQ(p.label1, (RectF{198, 171, 176, 20}));
    EXPECT_EQ(p.logList.left, 193);
    // From the splitter's right edge at 193 to 8 before the window's edge: 800 - 193 - 8 = 599.
    EXPECT_EQ(p.logList.width, 599);
    // 278 / 3 is 92.67, cut to 92 for both lists; the content view takes what is left, 278 - 184 =
    // 94.
    EXPECT_EQ(p.logList.height, 92);
    // The frame keeps its width of 548 and ends at 792, level with the list.
    EXPECT_EQ(p.logFrame.left, 244);
    EXPECT_EQ(p.content.height, 94);
    EXPECT_EQ(p.content.bottom(), 572);
}

// Each step reads the whole pixels the previous ones placed: the thirds of the
// budget lose their fractions in the lists, and the content view takes them.
TEST(LayoutWindowTest, EveryPlacementIsInWholePixels) {
    struct Case {
        double statusTop;
        const char* h1;
        const char* h2;
        double log, comment, content;
    };
    const Case cases[] = {
        {580, "", "", 92, 92, 94},        // budget 278
        {581, "50%", "50%", 139, 139, 1}, // budget 279: halves of 139.5
        {582, "", "", 93, 93, 94},        // budget 280
    };
    for (const Case& c : cases) {
        const Panes p = computeLayout(designPanes(), Client{800, c.statusTop}, c.h1, c.h2);
        EXPECT_EQ(p.logList.height, c.log) << c.statusTop;
        EXPECT_EQ(p.commentList.height, c.comment) << c.statusTop;
        EXPECT_EQ(p.content.height, c.content) << c.statusTop;
        EXPECT_EQ(p.logFrame.top, p.logList.bottom()) << c.statusTop;
        EXPECT_EQ(p.commentFrame.top, p.commentList.bottom()) << c.statusTop;
        EXPECT_EQ(p.content.bottom(), c.statusTop - 8) << c.statusTop;
        for (const RectF& r : {p.logList, p.commentList, p.commentFrame, p.splitter2, p.label3, p.content})
            EXPECT_EQ(r, (RectF{std::trunc(r.left), std::trunc(r.top), std::trunc(r.width), std::trunc(r.height)}))
                << c.statusTop;
    }

    // The reflow places the person splitter from the stored ratio in whole pixels too.
    Panes laid = computeLayout(designPanes(), kClient, "", "");
    laid = computeLeftColumn(laid, kClient, 600, true, false, "");
    const Panes r = computeReflow(laid, kClient, true, 0.3f);
    // With the tree top at 194 this is 0.3 × 376 + 194 - 5 = 301.8, cut to 301.
    EXPECT_EQ(r.personSplitter.top, std::trunc(0.3f * r.vSplitter.height + laid.tree.top - 5));
    EXPECT_EQ(r.personList.bottom(), 572);
}

// With no tree the splitter moves to 0, so the left margin of 8 goes too. The list then starts at
// 5 and is 800 - 5 - 8 = 787 wide.
TEST(LayoutWindowTest, CollapsedTree) {
    Panes design = designPanes();
    design.tree.width = 0;
    design.viewSelector.width = 0;
    const Panes p = computeLayout(design, kClient, "", "");
    EXPECT_EQ(p.vSplitter.left, 0);
    EXPECT_EQ(p.label1.left, 10);
    EXPECT_EQ(p.logList.left, 5);
    EXPECT_EQ(p.logList.width, 787);
}

TEST(LayoutWindowTest, ListHeightsAgainstTheBudget) {
    struct Case {
        const char* h1;
        const char* h2;
        double log, comment, content;
    };
    // The log list is served first, then the comment list from what remains, then the content
    // view. So "1000" is cut to 278 and leaves nothing for the others, and after 100 a wish for
    // 200 gets 178. Percentages are of the full budget, not of the remainder.
    const Case cases[] = {
        {"50%", "50%", 139, 139, 0},
        {"1000", "", 278, 0, 0},
        {"100", "200", 100, 178, 0},
        {"100", "50", 100, 50, 128},
    };
    for (const Case& c : cases) {
        const Panes p = computeLayout(designPanes(), kClient, c.h1, c.h2);
        EXPECT_EQ(p.logList.height, c.log) << c.h1 << " / " << c.h2;
        EXPECT_EQ(p.commentList.height, c.comment) << c.h1 << " / " << c.h2;
        EXPECT_EQ(p.content.height, c.content) << c.h1 << " / " << c.h2;
    }
}

TEST(ReflowWindowTest, KeepsListHeightsAndGivesTheContentTheDifference) {
    const Panes laid = computeLayout(designPanes(), kClient, "100", "50");
    // The window is 100 taller, and the content view grows from 128 to 228 while both lists keep
    // their heights. The width follows the new client: 1000 - 193 - 8 = 799.
    const Panes p = computeReflow(laid, Client{1000, 680}, false, 0);
    EXPECT_EQ(p.logList.height, 100);
    EXPECT_EQ(p.commentList.height, 50);
    EXPECT_EQ(p.logList.width, 799);
    EXPECT_EQ(p.tree.height, 476);
    EXPECT_EQ(p.vSplitter.height, 476);
    EXPECT_EQ(p.content.bottom(), 672);
    EXPECT_EQ(p.content.height, 228);
}

TEST(ReflowWindowTest, NarrowWindowKeepsPagingFramesRightOfTheSplitter) {
    const Panes laid = computeLayout(designPanes(), kClient, "", "");
    const Panes p = computeReflow(laid, Client{500, 580}, false, 0);
    // Ending at the right margin would put the frame at 492 - 548 = -56; it stops at the
    // splitter's right edge, 188 + 5.
    EXPECT_EQ(p.logFrame.left, 193);
    EXPECT_EQ(p.commentFrame.left, 193);
}

TEST(ReflowWindowTest, StatusPanelsAndDate) {
    EXPECT_EQ(statusPanelWidth(800), 266);
    EXPECT_EQ(dateText(2026, 1, 5), "当前日期：2026年1月5日");
    EXPECT_EQ(dateText(2025, 12, 31), "当前日期：2025年12月31日");
}

TEST(VerticalSplitterTest, ClampsAtZeroAndWidthLessTwoHundred) {
    const Panes laid = computeLayout(designPanes(), kClient, "", "");
    struct Case {
        double x, left;
    };
    // The upper limit is 800 - 200 = 600, so 750 is pulled back. The 13 in the list width below is
    // the splitter's 5 and the margin's 8: at 300 the list is 487 wide.
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{300, 300}, Case{600, 600}, Case{750, 600}}) {
        const Panes p = computeVerticalSplitterMove(laid, kClient, c.x);
        EXPECT_EQ(p.vSplitter.left, c.left) << c.x;
        EXPECT_EQ(p.tree.width, c.left - 8) << c.x;
        EXPECT_EQ(p.viewSelector.width, c.left - 8) << c.x;
        EXPECT_EQ(p.label1.left, c.left + 10) << c.x;
        EXPECT_EQ(p.logList.width, 800 - c.left - 13) << c.x;
        EXPECT_EQ(p.content.width, p.logList.width) << c.x;
        // Dragging sideways must leave vertical positions alone.
        EXPECT_EQ(p.logList.top, laid.logList.top) << c.x;
    }
}

TEST(PersonSplitterTest, MarginLimitsAndRatio) {
    Panes laid = computeLayout(designPanes(), kClient, "", "");
    laid = computeLeftColumn(laid, kClient, 600, true, false, "");
    const double treeTop = laid.tree.top;

    // Above the tree top: tree top + D, D = 10 from "10%".
    PersonSplit s = computePersonSplitterMove(laid, kClient, treeTop - 50, "10%", 0);
    // The request is 50 above the tree top, so the limit applies. The label follows the splitter's
    // 5 pixels, at +15, and the list the label's 20, at +35.
    EXPECT_EQ(s.panes.personSplitter.top, treeTop + 10);
    EXPECT_EQ(s.panes.tree.height, 10);
    EXPECT_EQ(s.panes.personLabel.top, treeTop + 15);
    EXPECT_EQ(s.panes.personList.top, treeTop + 35);
    EXPECT_EQ(s.panes.personList.bottom(), 572);

    // Below the lower limit: the splitter's bottom edge stays at S - 8 - label - D.
    s = computePersonSplitterMove(laid, kClient, 570, "10", 0);
    // That is 537. The 13 is the bottom margin of 8 and the splitter's own 5.
    EXPECT_EQ(s.panes.personSplitter.top, 580 - 13 - 20 - 10);

    // A margin that leaves no room counts 0.
    s = computePersonSplitterMove(laid, kClient, 0, "600", 0);
    EXPECT_EQ(s.panes.personSplitter.top, treeTop);
}

TEST(PersonSplitterTest, StoredRatioAfterResizeSitsFivePixelsAbove) {
    Panes laid = computeLayout(designPanes(), kClient, "", "");
    laid = computeLeftColumn(laid, kClient, 600, true, false, "");
    const double treeTop = laid.tree.top;
    ASSERT_EQ(laid.vSplitter.height, 376);
    // 94 of the 376 pixels is exactly a quarter. The ratio counts from the tree top, not from the
    // window's top.
    const PersonSplit s = computePersonSplitterMove(laid, kClient, treeTop + 94, "", 0);
    EXPECT_FLOAT_EQ(s.ratio, 0.25f);

    const Panes p = computeReflow(s.panes, kClient, true, s.ratio);
    EXPECT_EQ(p.personSplitter.top, std::trunc(0.25 * p.vSplitter.height + treeTop - 5));
    // 0.25 × 376 + 194 - 5 = 283, five above the 288 where the drag left it.
    EXPECT_EQ(std::trunc(p.personSplitter.top), treeTop + 94 - 5);
    // The tree runs from its reflowed top down to the splitter, with no gap.
    EXPECT_EQ(p.tree.top, laid.viewSelector.bottom() + 5);
    EXPECT_EQ(p.tree.bottom(), p.personSplitter.top);
    EXPECT_EQ(p.personLabel.top, p.personSplitter.bottom());
    EXPECT_EQ(p.personList.top, p.personLabel.bottom());
    EXPECT_EQ(p.personList.bottom(), 572);
}

TEST(PersonSplitterTest, NoGapAboveTheSplitterAfterATreePlacedLower) {
    // The view change places the tree 3 pixels, or 20 with a feed request
    // pending, under the view selector; the reflow places it 5 under.
    for (bool feedPending : {false, true}) {
        Panes laid = computeLayout(designPanes(), kClient, "", "");
        laid = computeLeftColumn(laid, kClient, 600, true, feedPending, "");
        const PersonSplit s = computePersonSplitterMove(laid, kClient, laid.tree.top + 120, "", 0);
        // Checked before the reflow as well, because the reflow then moves the tree top and must
        // fit the height again to meet the splitter.
        EXPECT_EQ(s.panes.tree.bottom(), s.panes.personSplitter.top) << feedPending;
        for (const Client& c : {kClient, Client{1200, 830}}) {
            const Panes p = computeReflow(s.panes, c, true, s.ratio);
            EXPECT_EQ(p.tree.bottom(), p.personSplitter.top) << feedPending << " " << c.width;
            EXPECT_EQ(p.personLabel.top, p.personSplitter.bottom()) << feedPending << " " << c.width;
        }
    }
}

// A height of 0 cannot be divided by, so the ratio passed in comes back unchanged. It is the last
// argument, which the other tests give as 0.
TEST(PersonSplitterTest, NoRatioFromACollapsedSplitter) {
    Panes p = designPanes();
    p.vSplitter.height = 0;
    EXPECT_FLOAT_EQ(computePersonSplitterMove(p, kClient, 300, "", 0.5f).ratio, 0.5f);
}

TEST(LeftColumnLayoutTest, treeHeightOption) {
    Panes p = designPanes();
    // These two panes are set by hand, so the test does not depend on computeLayout; the
    // splitter's 398 is not the 376 seen elsewhere.
    p.viewSelector = {8, 171, 180, 20};
    p.vSplitter = {188, 196, 5, 398};
    struct Case {
        const char* option;
        bool feedPending;
        double treeTop, treeHeight;
    };
    // The percentage is of a budget of 300: 40% gives 120. At 300 or more the height is 398 - 25 =
    // 373. A pending feed request moves the tree from 194 to 211 but leaves its height alone.
    const Case cases[] = {
        {"40%", false, 194, 120},   {"40%", true, 211, 120}, {"", false, 194, 210}, // 600 × 0.35
        {"150.7", false, 194, 150},                                                 // truncated when applied
        {"300", false, 194, 373}, // not smaller than the budget: splitter height - 25
        {"400", false, 194, 373},
    };
    for (const Case& c : cases) {
        const Panes r = computeLeftColumn(p, kClient, 600, true, c.feedPending, c.option);
        EXPECT_EQ(r.tree.top, c.treeTop) << c.option;
        EXPECT_EQ(r.tree.height, c.treeHeight) << c.option;
        EXPECT_EQ(r.personSplitter, (RectF{8, c.treeTop + c.treeHeight, 180, 5})) << c.option;
        EXPECT_EQ(r.personLabel.top, r.personSplitter.bottom()) << c.option;
        EXPECT_EQ(r.personList.bottom(), 572) << c.option;
    }

    // With the flag before feedPending off, the height option has no effect and the tree fills the
    // column down to 572.
    const Panes other = computeLeftColumn(p, kClient, 600, false, false, "40%");
    EXPECT_EQ(other.tree, (RectF{8, 196, 180, 376}));
}
