#pragma once
// The work-log window's colours and pictures from the suite's colour scheme.
#include <string>

namespace ui {
class ImagePushButton;
}

namespace window {

class WorkLogWindow;

void ApplySkin(WorkLogWindow& w);

// Pictures p1, p2, p3 of the push-button image group become the button's
// three state pictures (the trace carries the employee number).
void LoadSuperButtonImages(ui::ImagePushButton& button, int p1, int p2, int p3, const std::string& employeeNo);

} // namespace window
