#pragma once
// The private state of each part of the stand-in suite.
#include "standin/suite/standin_db_part.h"
#include "standin/suite/standin_ui_part.h"
