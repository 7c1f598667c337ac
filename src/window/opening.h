#pragma once
#include <cstdint>
#include <string>

namespace window {

// Checks the host's arguments, the suite's versions, the user's rights and
// schemes, ensures the default category, then runs the work-log window
// modally; returns when it has closed or a check stopped the opening.
void openWorkLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo);

// Opens the work-log window on one log of the feed, with the feed menu's rights.
void openLatestLog(intptr_t mysql, const std::string& employeeNo, const std::string& menuNo, int32_t logId);

// Whether a work-log window is open; opening again while it is brings it
// to the front and returns.
bool workLogWindowOpen();

// The version requirement text handed to the suite's check.
std::string requirementText();

} // namespace window
