#pragma once
// Whether a write went through. On a cluster of servers that all take writes
// a transaction can fail at its COMMIT (another node committed a conflicting
// one first), and on any server the connection can break just before it: the
// suite's commit returns nothing, so the module asks the connection itself.
#include <cstdint>
#include <functional>
#include <string>

#include "suite/suite_services.h"

namespace suite {

// Errors after which the same write, begun again, may well go through: a
// deadlock or a cluster's certification conflict (the server has rolled the
// whole transaction back) and a lock wait that ran out.
bool isConflict(unsigned int errorNumber);

// What a write checks after its commit: true when what it wrote is there
// (rows inserted, rows deleted), read on the connection itself. It stands in
// for the commit's error where a suite runs its commit elsewhere.
using WrittenCheck = std::function<bool(Handle mysql)>;

// Whether the commit the suite has just run on `mysql` went through: the
// connection reports no error for it (the commit was the last statement the
// suite ran there), and `written`, where the write has one, finds its rows.
bool commitWentThrough(Handle mysql, const WrittenCheck& written);

// A check that `statement`, a count, comes to `expected`.
WrittenCheck countIs(std::string statement, int64_t expected);

// One attempt of a write, from its own begin to its commit: true when it went
// through. On failure it sets `conflict` when the failure was a conflict.
using WriteAttempt = std::function<bool(bool& conflict)>;

// Writes that hold nothing the user typed run again after a conflict, each
// attempt from its own begin, after a short pause that grows and is drawn at
// random so two hosts do not meet again (at most 0.7 s in all). Two hosts
// opening one log back to back on two nodes lose about one attempt in six,
// and now and then a dozen in a row: hence up to this many attempts. Inside
// another transaction there is no begin of its own to go back to: one
// attempt, and a conflict there fails the outer transaction as a whole.
inline constexpr int kWriteAttempts = 20;
bool retryOnConflict(const WriteAttempt& attempt);

// What the retries came to in this process (for the benchmarks).
struct WriteCounts {
    uint64_t writes = 0;    // writes run through retryOnConflict
    uint64_t attempts = 0;  // their attempts, first ones included
    uint64_t conflicts = 0; // attempts lost to a conflict
    uint64_t failed = 0;    // writes that did not go through in the end
    int mostAttempts = 0;   // the most attempts one write took
};
const WriteCounts& writeCounts();
void resetWriteCounts();

} // namespace suite
