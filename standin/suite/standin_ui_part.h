#pragma once
#include "standin/suite/standin_suite.h"

namespace standin {

struct StandinSuite::UiPart {
};

} // namespace standin
