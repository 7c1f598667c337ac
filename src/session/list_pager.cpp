/*
 * Shows a statement's result in a list one page at a time and keeps the navigation controls
 * matching. query checks and stores the connection, scheme and statement, has the list service
 * fill page 1 and refills the jump combo; the page moves then reuse the stored values through
 * refreshPage. Both paths take the page count from the service's answer and end in showState,
 * which derives labels and button states from pageCount, currentPage and totalRows.
 */
#include "session/list_pager.h"

#include <cstdlib>

#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"

namespace session {
namespace {

// The pager is a shared routine of the suite: it reports under its own
// source and version, not the module's.
class PagerTrace : public suite::TraceScope {
public:
    explicit PagerTrace(const char* errorNo) : TraceScope(errorNo, suite::kSharedSource, suite::kSharedVersion) {}
};

constexpr const char* kBindNo = "001_zq_公共接口_1001_001";
constexpr const char* kQueryNo = "001_zq_公共接口_1001_002";
constexpr const char* kShowStateNo = "001_zq_公共接口_1001_004";
constexpr const char* kStatementNo = "001_zq_公共接口_1001_005";
constexpr const char* kLastPageNo = "001_zq_公共接口_1001_007";
constexpr const char* kPreviousPageNo = "001_zq_公共接口_1001_008";
constexpr const char* kNextPageNo = "001_zq_公共接口_1001_009";
constexpr const char* kJumpNo = "001_zq_公共接口_1001_010";

// Accepts null, since the controls are unset before bind and after unbind; setText does the same
// for labels.
void setDisabled(ui::Control* c, bool disabled) {
    if (c)
        c->setDisabled(disabled);
}

void setText(ui::Label* l, const std::string& text) {
    if (l)
        l->setText(text);
}

} // namespace

// A count of 0 or less gives an empty result. For 1,234 pages the result is 1 to 100, then 110,
// 120 up to 1,000, then 1,100, 1,200 and 1,234.
std::vector<int32_t> jumpPages(int32_t pageCount) {
    std::vector<int32_t> pages;
    if (pageCount <= kAllPagesInJumpCombo) {
        for (int32_t p = 1; p <= pageCount; ++p)
            pages.push_back(p);
        return pages;
    }
    // 64 bits, because step * 100 and the last addition to p can pass the 32-bit limit when the
    // count is near it.
    int64_t step = 1;
    // Stops short of pageCount, which is added after the loop, so the last page is not listed
    // twice.
    for (int64_t p = 1; p < pageCount; p += step) {
        pages.push_back(static_cast<int32_t>(p));
        // Checked after the page is added: 100 itself is listed, and the step of 10 starts from
        // there.
        if (p >= step * 100)
            step *= 10;
    }
    pages.push_back(pageCount);
    return pages;
}

ListPager::~ListPager() {
    clear();
}

// Only the pointers go; the stored query and page numbers stay, and listHandle then gives 0.
void ListPager::unbind() {
    firstButton = lastButton = previousButton = nextButton = nullptr;
    jumpCombo = nullptr;
    rowsLabel = pageLabel = nullptr;
    list = nullptr;
}

// Resets the query and its numbers but leaves the bound controls and onPageShown in place.
void ListPager::clear() {
    pageCount = 0;
    currentPage = 0;
    totalRows = 0;
    connection = 0;
    queryFlag = 0;
    schemeNumber.clear();
    statement.clear();
    employeeNumber.clear();
}

void ListPager::bind(ui::Control* first, ui::Control* last, ui::Control* previous, ui::Control* next,
                     ui::ComboBox* jump, ui::Label* rows, ui::Label* page, ui::ReportList* rowsList) {
    PagerTrace trace(kBindNo);
    // All or nothing: one missing control leaves the earlier binding as it was.
    if (!first || !last || !previous || !next || !jump || !rows || !page || !rowsList)
        return;
    firstButton = first;
    lastButton = last;
    previousButton = previous;
    nextButton = next;
    jumpCombo = jump;
    rowsLabel = rows;
    pageLabel = page;
    list = rowsList;
    showState();
}

void ListPager::countRows() {
    PagerTrace trace(kQueryNo);
    if (connection <= 0 || schemeNumber.empty() || statement.empty()) {
        totalRows = 0;
        return;
    }
    int total = suite::services().外部接口_取记录总数(connection, statement, schemeNumber);
    // A negative answer from the service counts as no rows.
    totalRows = total < 0 ? 0 : total;
}

void ListPager::query(intptr_t conn, const std::string& scheme, const std::string& sql, int flag,
                      const std::string& employee) {
    PagerTrace trace(kQueryNo);
    // The checks run before anything is stored, so a refused query leaves the previous one and its
    // page numbers intact.
    if (conn == 0) {
        suite::showMessage(conn, "001_002_00001", "");
        return;
    }
    if (scheme.empty()) {
        suite::showMessage(conn, "001_002_00016", "");
        return;
    }
    if (sql.empty()) {
        suite::showMessage(conn, "001_002_00008", "");
        return;
    }
    connection = conn;
    schemeNumber = scheme;
    statement = sql;
    queryFlag = flag;
    employeeNumber = employee;

    pageCount = suite::services().外部接口_刷新超表(connection, listHandle(), schemeNumber, statement, queryFlag, 1,
                                                    employeeNumber);
    // The callback runs after the list is filled but before currentPage is set, so it must not
    // rely on that number here.
    if (onPageShown)
        onPageShown();
    // With any other flag totalRows keeps its earlier value.
    if (queryFlag == 1)
        countRows();
    if (pageCount > 0) {
        currentPage = 1;
        if (jumpCombo) {
            // Thousands of pages: the widget takes them in one piece, not one refill per page.
            ui::ChangeBatch batch(jumpCombo);
            jumpCombo->resetContent();
            for (int32_t p : jumpPages(pageCount))
                jumpCombo->addString(std::to_string(p));
        }
    } else {
        currentPage = 0;
    }
    showState();
}

// Handles three cases: no pages, one page, several. Only the last uses totalRows; a single page
// holds every row, so the list's own count serves for both halves of the label.
void ListPager::showState() {
    PagerTrace trace(kShowStateNo);
    const int shown = list ? list->rowCount() : 0;
    if (pageCount <= 0) {
        setDisabled(firstButton, true);
        setDisabled(lastButton, true);
        setDisabled(previousButton, true);
        setDisabled(nextButton, true);
        setText(pageLabel, "0/0");
        setText(rowsLabel, "0/0");
        if (jumpCombo) {
            ui::ChangeBatch batch(jumpCombo);
            jumpCombo->resetContent();
            jumpCombo->addString("0");
            jumpCombo->select(0);
        }
        return;
    }
    if (pageCount == 1) {
        if (jumpCombo)
            jumpCombo->select(jumpCombo->findStringExact("1"));
        setText(pageLabel, "1/1");
        setText(rowsLabel, std::to_string(shown) + "/" + std::to_string(shown));
        setDisabled(firstButton, true);
        setDisabled(lastButton, true);
        setDisabled(previousButton, true);
        setDisabled(nextButton, true);
        return;
    }
    // Matched by text, not position, because the combo may skip pages: 105 of 1,234 has no item.
    if (jumpCombo)
        jumpCombo->select(jumpCombo->findStringExact(std::to_string(currentPage)));
    setText(pageLabel, std::to_string(currentPage) + "/" + std::to_string(pageCount));
    setText(rowsLabel, std::to_string(shown) + "/" + std::to_string(totalRows));
    // With at least two pages here, atFirst and atLast cannot both hold, so one direction stays
    // enabled.
    const bool atFirst = currentPage == 1;
    setDisabled(firstButton, atFirst);
    setDisabled(previousButton, atFirst);
    const bool atLast = currentPage == pageCount;
    setDisabled(lastButton, atLast);
    setDisabled(nextButton, atLast);
}

std::string ListPager::currentStatement() const {
    PagerTrace trace(kStatementNo);
    return statement;
}

void ListPager::lastPage() {
    PagerTrace trace(kLastPageNo);
    pageCount = refreshPage(pageCount);
    // Follows the count just returned, which may differ from the one asked for; none left gives
    // page 0.
    currentPage = pageCount > 0 ? pageCount : 0;
    showState();
}

void ListPager::previousPage() {
    PagerTrace trace(kPreviousPageNo);
    // Not range-checked: showState disables the button on page 1, and nextPage relies on the same
    // at the last page.
    currentPage = currentPage - 1;
    pageCount = refreshPage(currentPage);
    showState();
}

void ListPager::nextPage() {
    PagerTrace trace(kNextPageNo);
    currentPage = currentPage + 1;
    pageCount = refreshPage(currentPage);
    showState();
}

void ListPager::jumpToSelectedPage() {
    PagerTrace trace(kJumpNo);
    if (!jumpCombo)
        return;
    const std::string text = jumpCombo->currentText();
    // "0" is the empty state's only item; no selection means nothing chosen.
    if (text.empty() || text == "0")
        return;
    // Text that does not start with a number converts to 0, which showPage ignores.
    showPage(static_cast<int>(std::strtod(text.c_str(), nullptr)));
}

void ListPager::showPage(int page) {
    // With no pages pageCount is 0, so no page gets through.
    if (page < 1 || page > pageCount)
        return;
    currentPage = page;
    pageCount = refreshPage(currentPage);
    showState();
}

intptr_t ListPager::listHandle() const {
    return list ? list->handle() : 0;
}

// Page moves always run the statement, whatever flag the last query had.
int32_t ListPager::refreshPage(int32_t page) {
    // Callers store the returned count, so growth or shrinkage of the result shows at the next
    // move; totalRows is not counted again.
    const int32_t pages =
        suite::services().外部接口_刷新超表(connection, listHandle(), schemeNumber, statement, 1, page, employeeNumber);
    if (onPageShown)
        onPageShown();
    return pages;
}

} // namespace session
