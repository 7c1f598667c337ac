#pragma once
#include <cstdint>
#include <string>

#include "worklog/browse_view.h"

namespace worklog {

// The date tree's item (data 1 year, 2 month, 3 day) as the part of the
// stored `发布时间` it stands for; empty for any other data.
std::string dateItemPattern(const std::string& text, int64_t data);

// The user's own category item (kept in the record) and its first category.
bool EnsureDefaultCategory(session::ModuleState& st);
std::string NextCategoryNumber(const session::ModuleState& st);
// Works on the current item of the category tree; empty on failure.
std::string BuildCategoryCondition(BrowseView& v, const std::string& column, const std::string& item);

// The view selector's selection-changed handling (also run at creation and
// after the category editor closes).
void onViewChanged(BrowseView& v);
// The category tree's selection-changed handling.
void onTreeSelection(BrowseView& v);
// An item of the tree is being expanded.
void onTreeExpanding(BrowseView& v, int index);

// The export's body: "1" logs exist or the check failed, "2" none or not ours.
// Only the category item of the user who opened the window is ours.
std::string categoryHasLogs(const session::ModuleState& st, intptr_t mysql, const std::string& classItem,
                            const std::string& number);

} // namespace worklog
