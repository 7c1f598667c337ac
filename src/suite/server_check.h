#pragma once
// Learning what the server really does with the texts on a connection, asked
// through the suite's statement execution like every other read.
#include <string>

#include "suite/suite_services.h"

namespace suite {

// False only when the server uses a character set the module cannot speak
// (`problem` names it). When the question itself fails, the connection is
// taken as the client declared it and the statements that follow say what
// is wrong.
bool learnServer(SuiteServices& suite, Handle mysql, std::string& problem);

} // namespace suite
