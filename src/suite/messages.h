#pragma once
#include <string>

#include "suite/suite_services.h"

namespace suite {

// The suite's answer for Yes.
inline constexpr int kYes = 5;

// A numbered message through the suite; returns the button pressed.
int showMessage(Handle mysql, const std::string& messageNo, const std::string& extra = {});

// A numbered message carrying the database's own error text.
int showDatabaseError(Handle mysql, const std::string& messageNo);

// The database's error text as the suite gives it. Read before a rollback:
// a suite that reads the connection finds nothing once the rollback ran.
std::string databaseError(Handle mysql);

// The extra text of a read that failed on a column its result lacks.
std::string missingColumn(const std::string& column);

class TraceScope;

// The same, reported between two checkpoints of the routine's trace, so the
// report shows where in the routine the user was told.
int showMessage(const TraceScope& trace, Handle mysql, const std::string& messageNo, const std::string& extra = {});
int showDatabaseError(const TraceScope& trace, Handle mysql, const std::string& messageNo);

// Whether the permission text grants the two-digit code.
bool hasPermission(const std::string& permissions, const std::string& code);

} // namespace suite
