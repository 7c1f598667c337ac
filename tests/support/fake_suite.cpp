#include "support/fake_suite.h"

#include <type_traits>

namespace testing_support {
namespace {

// These overloads turn one argument into the text stored in SuiteCall::args. A text passes
// unchanged, so an empty one still takes an entry and later arguments keep their positions.
std::string arg(const std::string& s) {
    return s;
}
// With exact overloads for long and int, 42 becomes "42" and -3 becomes "-3". An argument of
// another wide integer type, such as long long, would be ambiguous between the two and fail to
// compile until it gets its own overload.
std::string arg(long v) {
    return std::to_string(v);
}
std::string arg(int v) {
    return std::to_string(v);
}

// Every suite function of the fake: record the call with its arguments, then
// answer from the function's handler, else the fallback suite, else a plain
// default (0, or the empty text). Returns the call to make with the arguments.
template <typename R, typename... Params>
auto forward(FakeSuite& fake, const char* name, const std::function<R(Params...)>& handler,
             R (suite::SuiteServices::*method)(Params...)) {
    return [&fake, name, &handler, method](const auto&... args) -> R {
        fake.calls.push_back({name, {arg(args)...}});
        if (handler)
            return handler(args...);
        if (fake.fallback)
            return (fake.fallback->*method)(args...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    };
}

} // namespace

// Flattens a call into one line that a test can compare: name N with args 5 and A1 gives N(5|A1),
// and no args give N(). Bars inside a text are not escaped, so the single argument a|b reads the
// same as the two arguments a and b; compare args itself where that matters.
std::string SuiteCall::joined() const {
    std::string out = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        // Index 0 gets no separator and later entries get one in front, so an empty middle
        // argument shows as two bars in a row, as in N(5||x).
        if (i)
            out += "|";
        out += args[i];
    }
    return out + ")";
}

// Compares whole names and copies the matching calls, so the result stays valid after clear() or
// further calls. A name that was not called, or is misspelled, gives an empty vector rather than
// an error.
std::vector<SuiteCall> FakeSuite::callsOf(const std::string& name) const {
    std::vector<SuiteCall> out;
    for (const auto& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

std::vector<std::string> FakeSuite::names(bool withTrace) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (withTrace || c.name != "外部接口_错误报告")
            out.push_back(c.name);
    return out;
}

#define FAKE_SUITE_DEFINE(library, result, name, gbk, params, args)                                                    \
    result FakeSuite::name params {                                                                                    \
        return forward(*this, #name, on_##name, &suite::SuiteServices::name) args;                                     \
    }
WORKLOG_SUITE_FUNCTIONS(FAKE_SUITE_DEFINE)
#undef FAKE_SUITE_DEFINE

} // namespace testing_support
