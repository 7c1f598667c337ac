#pragma once
// The module's two identity texts, in UTF-8; the exports hand them out in GBK.
#include <string>

namespace plugin {

// The version written inside the module information text (the trace reports
// carry suite::kModuleVersion instead).
inline constexpr const char* kInformationVersion = "2.0.00.06.1231";

// Twelve lines, each ending with CR LF; the contact lines come from the build.
std::string moduleInformationText();

// The four exports the host may declare, in the suite's declaration syntax:
// 31 lines, each ending with CR LF.
std::string interfaceDeclarationText();

} // namespace plugin
