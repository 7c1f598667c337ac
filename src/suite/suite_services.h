#pragma once
// The suite's libraries as the module sees them: one function per suite call
// of the table, named like it, with UTF-8 texts and intptr_t handles.
// Arguments stand in the order the suite defines; the binding converts texts
// to GBK.
#include <cstdint>
#include <string>

#include "suite/suite_table.h"

namespace suite {

using Handle = intptr_t;

// A text parameter of the facade.
using Text = const std::string&;

class SuiteServices {
public:
    virtual ~SuiteServices() = default;

#define WORKLOG_SUITE_VIRTUAL(library, result, name, gbk, params, args) virtual result name params = 0;
    WORKLOG_SUITE_FUNCTIONS(WORKLOG_SUITE_VIRTUAL)
#undef WORKLOG_SUITE_VIRTUAL
};

} // namespace suite
