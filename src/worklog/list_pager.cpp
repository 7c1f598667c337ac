/*
 * Brings a pager back to its unqueried state, on request or when it is destroyed.
 */
#include "worklog/list_pager.h"

namespace worklog {

ListPager::~ListPager() { clear(); }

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

} // namespace worklog
