#pragma once
#include <functional>
#include <memory>

#include "suite/suite_services.h"

namespace suite {

// The process-wide suite the module talks to. A test sets its own; the
// module library registers a factory for the default one.
SuiteServices& services();
void setServices(SuiteServices* services);
void setDefaultFactory(std::function<std::unique_ptr<SuiteServices>()> factory);

} // namespace suite
