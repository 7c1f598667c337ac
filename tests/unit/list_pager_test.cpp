/*
 * Drives a session::ListPager against plain control models and a faked list service, and checks
 * what reaches the service and what the labels, buttons and combo show afterwards. A test sets the
 * page count, rows per page and total, binds the controls, runs a query and then moves between
 * pages. The service callback fills the bound list and returns the page count, from which the
 * pager works out its display. The numbers are read at call time, so a test can change them
 * between two moves. The last test checks the page numbers offered for jumping without the
 * fixture.
 */
#include "session/list_pager.h"

#include <gtest/gtest.h>

#include "suite/provider.h"
#include "support/fake_suite.h"
#include "support/module_fixture.h"

namespace {

using testing_support::FakeSuite;

constexpr intptr_t kMysql = 77;

// The four buttons, the combo, two labels and a list as plain models, and a
// list service that fills the list with `rowsOnPage` rows and reports `pages`.
class ListPagerTest : public ::testing::Test {
protected:
    // Both callbacks capture this, so they read the counts when the pager calls, not when SetUp
    // runs.
    void SetUp() override {
        fake.on_外部接口_刷新超表 = [this](suite::Handle, suite::Handle list, const std::string&, const std::string&,
                                           int flag, int page, const std::string&) {
            auto* l = ui::Control::findAs<ui::ReportList>(list);
            l->clearRows();
            // Flag 0 leaves the list cleared and reports no pages even when pages is set. Page
            // counts of zero or less are passed on without adding rows.
            if (flag == 0 || pages <= 0)
                return flag == 0 ? 0 : pages;
            for (int i = 0; i < rowsOnPage; ++i)
                l->addRow({"log " + std::to_string(page) + "." + std::to_string(i)},
                          static_cast<intptr_t>(page) * 100 + i);
            return pages;
        };
        // The total is independent of the rows put in the list, so a test has to set both if the
        // rows label matters.
        fake.on_外部接口_取记录总数 = [this](suite::Handle, const std::string&, const std::string&) { return total; };
    }

    // The order here is first, last, previous, next, while disabled() returns first, previous,
    // next, last.
    void bind() { pager.bind(&first, &last, &previous, &next, &jump, &rows, &page, &list); }
    // Flag 1 runs the statement; flag 0 is the placeholder query that brings back no rows.
    void runQuery(int flag = 1) { pager.query(kMysql, "S1", "select * from rz", flag, "E001"); }

    // first, previous, next, last
    std::vector<bool> disabled() const {
        return {first.disabled(), previous.disabled(), next.disabled(), last.disabled()};
    }
    int refreshCalls() const { return static_cast<int>(fake.callsOf("外部接口_刷新超表").size()); }

    testing_support::ModuleFixture module;
    // A reference into module, so module has to be declared before it.
    FakeSuite& fake = module.fake;
    int pages = 0;
    int rowsOnPage = 0;
    int total = 0;
    ui::Button first{"首页", nullptr}, last{"尾页", nullptr}, previous{"上页", nullptr}, next{"下页", nullptr};
    ui::ComboBox jump{"跳到", nullptr};
    ui::Label rows{"行", nullptr}, page{"页", nullptr};
    ui::ReportList list{"列表", nullptr};
    // Declared after the controls and therefore destroyed before them, so the pointers given to
    // bind() stay valid for its whole life.
    session::ListPager pager;
};

TEST_F(ListPagerTest, PlaceholderQueryShowsTheEmptyStateAndChoosingZeroDoesNothing) {
    bind();
    pager.query(kMysql, "S1", "select", 0, "E001");

    EXPECT_EQ(page.text(), "0/0");
    EXPECT_EQ(rows.text(), "0/0");
    EXPECT_EQ(jump.items(), std::vector<std::string>{"0"});
    EXPECT_EQ(jump.currentIndex(), 0);
    EXPECT_EQ(disabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(fake.callsOf("外部接口_取记录总数").empty()) << "a placeholder is not counted";

    // The only combo entry is "0", which is no real page, so choosing it must not reach the
    // service.
    const int before = refreshCalls();
    jump.select(0);
    pager.jumpToSelectedPage();
    EXPECT_EQ(refreshCalls(), before);
    EXPECT_EQ(pager.currentPage, 0);
}

TEST_F(ListPagerTest, OnePageOfSevenRows) {
    pages = 1;
    rowsOnPage = 7;
    total = 7;
    bind();
    runQuery();

    EXPECT_EQ(page.text(), "1/1");
    EXPECT_EQ(rows.text(), "7/7");
    EXPECT_EQ(jump.items(), std::vector<std::string>{"1"});
    EXPECT_EQ(jump.currentText(), "1");
    // Page 1 is both the first and the last page, so there is nowhere to move and all four buttons
    // are off.
    EXPECT_EQ(disabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(pager.totalRows, 7);
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().joined(),
              "外部接口_刷新超表(77|" + std::to_string(list.handle()) + "|S1|select * from rz|1|1|E001)");
    // The count call takes the statement before the scheme, the reverse of the refresh call above.
    EXPECT_EQ(fake.callsOf("外部接口_取记录总数").back().joined(), "外部接口_取记录总数(77|select * from rz|S1)");
}

// The rows label shows rows in the list over the total, here 20/93. The fake puts 20 rows on each
// page, the last included.
TEST_F(ListPagerTest, WalksFromFirstToLastPage) {
    pages = 5;
    rowsOnPage = 20;
    total = 93;
    bind();
    runQuery();

    EXPECT_EQ(page.text(), "1/5");
    EXPECT_EQ(rows.text(), "20/93");
    EXPECT_EQ(disabled(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(jump.items(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    // Pages 2 to 4 have neighbours on both sides, so all four buttons are enabled there.
    for (int p = 2; p <= 4; ++p) {
        pager.nextPage();
        EXPECT_EQ(page.text(), std::to_string(p) + "/5");
        EXPECT_EQ(jump.currentText(), std::to_string(p));
        EXPECT_EQ(disabled(), (std::vector<bool>{false, false, false, false})) << "page " << p;
    }
    pager.lastPage();
    // Argument 5 of the refresh call is the page and argument 4 the flag, both recorded as text.
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().args[5], "5") << "the last page asked is the old page count";
    EXPECT_EQ(page.text(), "5/5");
    EXPECT_EQ(disabled(), (std::vector<bool>{false, false, true, true}));

    pager.previousPage();
    EXPECT_EQ(page.text(), "4/5");
    EXPECT_EQ(fake.callsOf("外部接口_取记录总数").size(), 1u) << "page moves never recount";
}

// The placeholder query sent flag 0, but a page move sends flag 1 and does not repeat the flag of
// the query.
TEST_F(ListPagerTest, PageMovesRunTheStatementEvenAfterAPlaceholderQuery) {
    pages = 3;
    rowsOnPage = 2;
    bind();
    runQuery(0);
    pager.nextPage();
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().args[4], "1");
}

TEST_F(ListPagerTest, LastPageWhenTheServiceNowReportsNoPagesShowsTheEmptyState) {
    pages = 3;
    rowsOnPage = 20;
    total = 50;
    bind();
    runQuery();
    pages = 0;
    // The pager still knows three pages and asks for one; the answer of 0 resets the page, both
    // labels, the combo and the buttons, although the total was 50.
    pager.lastPage();

    EXPECT_EQ(pager.currentPage, 0);
    EXPECT_EQ(page.text(), "0/0");
    EXPECT_EQ(rows.text(), "0/0");
    EXPECT_EQ(jump.items(), std::vector<std::string>{"0"});
    EXPECT_EQ(disabled(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ListPagerTest, JumpComboKeepsThePagesOfTheLastQuery) {
    pages = 5;
    rowsOnPage = 20;
    total = 93;
    bind();
    runQuery();
    pages = 3; // rows were deleted meanwhile
    // The move from page 1 to 2 brings the new count of 3 into the label, but the combo is filled
    // by the query only and keeps its five entries.
    pager.nextPage();
    EXPECT_EQ(page.text(), "2/3");
    EXPECT_EQ(jump.items().size(), 5u);

    const int before = refreshCalls();
    jump.select(4); // "5" is beyond the three pages now known
    pager.jumpToSelectedPage();
    EXPECT_EQ(refreshCalls(), before);

    // Index 2 is page "3", equal to the known count, so the upper limit is inclusive and the jump
    // goes through.
    jump.select(2);
    pager.jumpToSelectedPage();
    EXPECT_EQ(refreshCalls(), before + 1);
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().args[5], "3");
    EXPECT_EQ(page.text(), "3/3");
}

TEST_F(ListPagerTest, FailedPreconditionsShowTheirMessageAndChangeNothing) {
    struct Case {
        intptr_t mysql;
        std::string scheme, statement, message;
    };
    const Case cases[] = {
        {0, "S1", "select * from rz", "001_002_00001"},
        {kMysql, "", "select * from rz", "001_002_00016"},
        {kMysql, "S1", "", "001_002_00008"},
    };
    bind();
    // Gives the pager known values, so the loop can show that a refused query leaves the
    // statement, scheme and employee as they were.
    pager.query(kMysql, "S0", "select old", 0, "E000");
    for (const Case& c : cases) {
        fake.clear();
        pager.query(c.mysql, c.scheme, c.statement, 1, "E001");
        // Must be an ASSERT, because the next check indexes the first recorded message.
        ASSERT_EQ(fake.callsOf("外部接口_信息框").size(), 1u) << c.message;
        EXPECT_EQ(fake.callsOf("外部接口_信息框")[0].joined(),
                  "外部接口_信息框(" + std::to_string(c.mysql) + "|" + c.message + "|)");
        EXPECT_EQ(refreshCalls(), 0);
        EXPECT_EQ(pager.currentStatement(), "select old");
        EXPECT_EQ(pager.schemeNumber, "S0");
        EXPECT_EQ(pager.employeeNumber, "E000");
    }
}

TEST_F(ListPagerTest, ReportsUnderTheSharedSourceAndVersion) {
    // With the list missing, bind() sends two reports, stores no list and leaves the page label
    // empty. A complete bind sends four reports in a fixed order.
    pager.bind(&first, &last, &previous, &next, &jump, &rows, &page, nullptr);
    ASSERT_EQ(fake.calls.size(), 2u) << "an incomplete bind only traces";
    for (const auto& c : fake.calls)
        EXPECT_EQ(c.joined(), "外部接口_错误报告(001_zq_公共接口_1001_001|zq_公共接口|2.0.00.06.1127)");
    EXPECT_EQ(pager.list, nullptr);
    EXPECT_EQ(page.text(), "");

    fake.clear();
    bind();
    std::vector<std::string> numbers;
    for (const auto& c : fake.callsOf("外部接口_错误报告"))
        numbers.push_back(c.args[0]);
    EXPECT_EQ(numbers, (std::vector<std::string>{"001_zq_公共接口_1001_001", "001_zq_公共接口_1001_004",
                                                 "001_zq_公共接口_1001_004", "001_zq_公共接口_1001_001"}));
}

TEST_F(ListPagerTest, HugePageCountKeepsTheJumpComboSmallAndEveryRegionReachable) {
    pages = 2'000'000'000;
    rowsOnPage = 20;
    total = 2'000'000'000;
    bind();
    runQuery();

    const std::vector<std::string>& items = jump.items();
    // Listing two billion pages one by one would be unusable, so the combo holds pages 1 to 100
    // and then widening steps, beginning with 110, and ends on the last page.
    ASSERT_LT(items.size(), 1000u);
    EXPECT_EQ(items.front(), "1");
    EXPECT_EQ(items[99], "100");
    EXPECT_EQ(items[100], "110");
    EXPECT_EQ(items.back(), "2000000000");
    // Strictly ascending numbers also rule out duplicates, such as a last page that is already a
    // step.
    for (size_t i = 1; i < items.size(); ++i)
        ASSERT_LT(std::stoll(items[i - 1]), std::stoll(items[i]));
    EXPECT_EQ(page.text(), "1/2000000000");

    jump.select(jump.findStringExact("2000000000"));
    pager.jumpToSelectedPage();
    EXPECT_EQ(pager.currentPage, 2'000'000'000);
    EXPECT_EQ(page.text(), "2000000000/2000000000");
    EXPECT_EQ(disabled(), (std::vector<bool>{false, false, true, true}));
    jump.select(jump.findStringExact("30000000"));
    pager.jumpToSelectedPage();
    EXPECT_EQ(page.text(), "30000000/2000000000");
}

TEST_F(ListPagerTest, AnyPageIsReachableBeyondTheJumpCombosLadder) {
    pages = 1250;
    rowsOnPage = 20;
    total = 25'000;
    bind();
    runQuery();
    // Above 1000 pages the steps after 100 are tens, so 530 and 540 are offered but 537 is not.
    // showPage() takes the number directly and ignores 1251, one past the end.
    ASSERT_EQ(jump.findStringExact("537"), -1);

    pager.showPage(537);
    EXPECT_EQ(fake.callsOf("外部接口_刷新超表").back().args[5], "537");
    EXPECT_EQ(page.text(), "537/1250");

    const int before = refreshCalls();
    pager.showPage(1251);
    EXPECT_EQ(refreshCalls(), before);
}

TEST(JumpPages, EveryPageUpToTheLimitThenALadder) {
    EXPECT_TRUE(session::jumpPages(0).empty());
    EXPECT_EQ(session::jumpPages(3), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(session::jumpPages(session::kAllPagesInJumpCombo).size(), 1000u);
    const std::vector<int32_t> ladder = session::jumpPages(1001);
    // For 1001 pages: 1 to 100 singly, 110 to 1000 in tens (90 entries), then the last page
    // itself, 191 in all.
    EXPECT_EQ(ladder.size(), 100u + 90u + 1u);
    EXPECT_EQ(ladder.back(), 1001);
    EXPECT_EQ(ladder[ladder.size() - 2], 1000);
}

} // namespace
