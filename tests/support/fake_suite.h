#pragma once
// A recording stand-in for the suite: every call is kept with its arguments
// (texts as given, integers in decimal), and answers come from a script:
// a per-function handler when one is set, else the fallback suite when one
// is set (the real stand-in over the test database), else a plain default
// (0, or the empty text).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "suite/suite_services.h"

namespace testing_support {

using suite::Handle;
using suite::Text;

// One recorded call. forward builds it by brace initialisation in field order, so name must stay
// before args. It owns its texts, so an entry remains readable after the caller's arguments are
// gone.
struct SuiteCall {
    // The full function name as the forwarding body spells it, including the 外部接口_ prefix; callsOf
    // needs exactly this text.
    std::string name;
    // One entry per parameter, in declaration order and with handles included: for 外部接口_取副标题,
    // args[0] is mysql and args[1] is menuNo.
    std::vector<std::string> args;
    std::string joined() const; // name(arg1|arg2|...)
};

class FakeSuite : public suite::SuiteServices {
public:
    // Entries stand in the order the calls begin: a handler that calls back into the fake adds its
    // entries after the outer one. Growth may move the elements, so references and iterators into
    // it must not be held across a suite call.
    std::vector<SuiteCall> calls;
    // Not owned, so the suite it points to must outlive the calls that reach it; null skips this
    // step. It is asked only for functions without a handler, so a test can script one function
    // and leave the others to it. Calls that suite makes on itself are not logged here.
    suite::SuiteServices* fallback = nullptr;

    // Calls of one function, in order.
    std::vector<SuiteCall> callsOf(const std::string& name) const;
    // Names of all calls, in order, optionally leaving out the trace reports.
    std::vector<std::string> names(bool withTrace = false) const;
    void clear() { calls.clear(); }
    // on_<function>: the handler of one function, when set.
#define FAKE_SUITE_HANDLER(library, result, name, gbk, params, args) std::function<result params> on_##name;
    WORKLOG_SUITE_FUNCTIONS(FAKE_SUITE_HANDLER)
#undef FAKE_SUITE_HANDLER

#define FAKE_SUITE_DECLARE(library, result, name, gbk, params, args) result name params override;
    WORKLOG_SUITE_FUNCTIONS(FAKE_SUITE_DECLARE)
#undef FAKE_SUITE_DECLARE
};

} // namespace testing_support
