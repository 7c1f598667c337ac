#include "worklog/categories.h"

namespace worklog {

bool EnsureDefaultCategory() { return false; }
std::string NextCategoryNumber() { return {}; }
std::string BuildCategoryCondition(window::WorkLogWindow&, const std::string&, const std::string&) { return {}; }
void OnViewChanged(window::WorkLogWindow&) {}
void OnTreeSelection(window::WorkLogWindow&) {}
void OnTreeExpanding(window::WorkLogWindow&, int) {}
std::string CategoryHasLogs(intptr_t, const std::string&, const std::string&) { return "1"; }

} // namespace worklog
