#pragma once
// The private state and helpers of the user-facing half of the stand-in
// suite: messages, dialogs, the layout service and the skin.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/suite/standin_suite.h"

namespace standin {

// What the layout service keeps for one registered window.
struct PaneLayout {
    enum class State { Normal, Minimised, Maximised };
    Handle splitters[2] = {0, 0};
    Handle panes[3] = {0, 0, 0};
    // Minimise, restore, maximise of pane 1, then of pane 2, then of pane 3.
    Handle buttons[9] = {};
    Handle fill = 0;
    State state[3] = {State::Normal, State::Normal, State::Normal};
    // Heights to come back to on restore (taken before the first minimise or maximise).
    std::optional<int> savedHeights[3];
    // Each pane's share of the column while all three are open. A reflow
    // shares the new height in these proportions; they are taken afresh from
    // the panes whenever someone else (the window's own layout) has changed
    // the list heights since the service last placed them.
    std::optional<std::array<double, 3>> shares;
    int placed[3] = {-1, -1, -1};
};

struct StandinSuite::UiPart {
    std::map<Handle, PaneLayout> layouts;
    StandinSuite::CategoryCheck categoryCheck;
    // Listeners left on controls hold it weakly: expired once the part is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Parses "1,2,3" into handles; parts that are not numbers give 0.
std::vector<Handle> parseHandleList(const std::string& list);

// Dotted versions compared part by part as numbers: <0, 0, >0.
int compareVersions(const std::string& a, const std::string& b);

// The wording of a message number, and what kind of box it needs.
struct MessageText {
    std::string text;
    enum class Kind { Information, Warning, Question } kind = Kind::Information;
};
std::optional<MessageText> messageText(const std::string& messageNo);

// SQL helpers of the dialogs. Every value typed by a user travels as a
// parameter of a prepared statement; identifiers from the caller are quoted.
namespace sql {

// db::quoteIdentifier in the form the dialogs check: nothing for a name
// that cannot be quoted.
std::optional<std::string> quoteIdentifier(const std::string& name);

struct Param {
    std::string value; // UTF-8 text, or bytes when `bytes` is set
    bool bytes = false;
};
inline Param text(std::string v) {
    return {std::move(v), false};
}
inline Param blob(std::string v) {
    return {std::move(v), true};
}

// Runs a statement with "?" parameters. Texts are encoded for the
// connection's character set, bytes are sent as they are. On failure returns
// false and sets `error` to the database's text.
bool run(Handle mysql, const std::string& statement, const std::vector<Param>& params, std::string& error,
         long long* insertId = nullptr, long long* affected = nullptr);

// A query with parameters: every column read back as a UTF-8 text, except
// the columns named in `byteColumns` (by index), which keep their bytes.
bool query(Handle mysql, const std::string& statement, const std::vector<Param>& params,
           std::vector<std::vector<std::string>>& rows, std::string& error, const std::vector<int>& byteColumns = {});

} // namespace sql

// The module's help, shown in a dialog through the UI layer.
void showModuleHelp(const std::string& moduleCode);

// The module's own answer whether a category holds data, through its export
// in the library that holds this suite; empty when the export is not there.
std::string askModuleCategoryCheck(Handle mysql, const std::string& classItem, const std::string& number);

} // namespace standin
