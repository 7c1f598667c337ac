#pragma once
#include "standin/suite/standin_suite.h"

namespace standin {

struct StandinSuite::DbPart {
};

} // namespace standin
