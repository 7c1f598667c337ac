#pragma once
// The fuzzy search over what a log says: its stored document (HTML in UTF-8
// bytes) turned into the text a reader sees, by the server itself, since the
// module may add neither a column nor an index to the suite's tables.
#include <string>

namespace worklog::statements {

// The server expression of a log's visible text: the head, style sheets,
// scripts, comments and tags gone (a line-breaking tag leaves a blank), the
// common entities read as their characters. NULL for a log without content.
std::string visibleContent();
// The same before it is read as text: the document's bytes.
std::string visibleBytes();
// Enough of it for a text without ASCII characters: the runs of such
// characters are the same, found in one pass.
std::string visibleTextRuns();

// A necessary condition, cheap to test on the raw bytes, for the visible
// text to contain the typed text: every CJK ideograph of it appears in the
// bytes. Ideographs have no case and no entity is written for them, so no
// matching log is left out; "" when the text has none.
std::string contentPrefilter(const std::string& typed);

// The log's visible text contains the typed text, with LIKE's own escapes;
// letters match in either case, as in the title search.
std::string contentContains(const std::string& typed);

} // namespace worklog::statements
