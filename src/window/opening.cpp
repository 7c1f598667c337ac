#include "window/opening.h"

namespace window {

void OpenWorkLog(intptr_t, const std::string&, const std::string&) {}
std::string RequirementText() { return {}; }

} // namespace window
