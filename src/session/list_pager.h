#pragma once
// Pages one list through the suite's list service and keeps its navigation
// controls (four buttons, the jump combo, the page and row labels) in step.
#include <cstdint>
#include <string>

#include "ui/controls.h"
#include "ui/report_list.h"

namespace session {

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

private:
    intptr_t listHandle() const;
    int32_t refreshPage(int32_t page);
};

} // namespace session
