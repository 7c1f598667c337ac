#pragma once

namespace window {

class WorkLogWindow;

// Hides or disables the commands the user holds no right for, and fills the
// view selector with the views the user may use.
void ApplyPermissions(WorkLogWindow& w);

} // namespace window
