#pragma once
// Pages one list through the suite's list service and keeps its navigation
// controls (four buttons, the jump combo, the page and row labels) in step.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/report_list.h"

namespace session {

// Every page up to this many is an item of the jump combo.
inline constexpr int32_t kAllPagesInJumpCombo = 1000;

// The pages the jump combo offers: every page when there are at most
// kAllPagesInJumpCombo; beyond that every page up to 100, then every 10th up to
// 1,000, every 100th up to 10,000 and so on, and the last page, so a count of
// two thousand million still gives a few hundred items.
std::vector<int32_t> jumpPages(int32_t pageCount);

class ListPager {
public:
    ListPager() = default;
    ~ListPager();
    ListPager(const ListPager&) = delete;
    ListPager& operator=(const ListPager&) = delete;

    void bind(ui::Control* first, ui::Control* last, ui::Control* previous, ui::Control* next, ui::ComboBox* jump,
              ui::Label* rows, ui::Label* page, ui::ReportList* list);
    void countRows();
    void query(intptr_t connection, const std::string& scheme, const std::string& statement, int flag,
               const std::string& employee);
    void showState();
    std::string currentStatement() const;
    void lastPage();
    void previousPage();
    void nextPage();
    void jumpToSelectedPage();
    // Any page of the last query, whether or not the jump combo lists it
    // (beyond a thousand pages it lists only a ladder of them).
    void showPage(int page);

    // The pager's own clean-up: numbers to 0, texts freed.
    void clear();
    // Forgets the controls (their window is going); the pager then touches nothing.
    void unbind();

    ui::Control* firstButton = nullptr;
    ui::Control* lastButton = nullptr;
    ui::Control* previousButton = nullptr;
    ui::Control* nextButton = nullptr;
    ui::ComboBox* jumpCombo = nullptr;
    ui::Label* rowsLabel = nullptr;
    ui::Label* pageLabel = nullptr;
    ui::ReportList* list = nullptr;
    int32_t pageCount = 0;
    int32_t currentPage = 0;
    int32_t totalRows = 0;
    intptr_t connection = 0;
    std::string schemeNumber;
    std::string statement;
    int32_t queryFlag = 0;
    std::string employeeNumber;
    // After each page the list shows: the rows may be marked (bold, say).
    std::function<void()> onPageShown;

private:
    intptr_t listHandle() const;
    int32_t refreshPage(int32_t page);
};

} // namespace session
