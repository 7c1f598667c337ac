#pragma once

namespace session {
struct ModuleState;
}

namespace window {

class WorkLogWindow;

// Hides or disables the commands the user holds no right for, and fills the
// view selector with the views the user may use.
void ApplyPermissions(WorkLogWindow& w);

// Whether the user holds the department-view right "08", which also opens the
// department's templates, the readers of colleagues' logs and the statistics.
bool holdsDepartmentRight(const session::ModuleState& st);

} // namespace window
