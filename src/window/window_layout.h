#pragma once
// Applies the layout arithmetic of window/layout.h to the work-log window.

namespace window {

class WorkLogWindow;

void ApplyInterfaceOptions(WorkLogWindow& w);
void LayoutWindow(WorkLogWindow& w);
void ReflowWindow(WorkLogWindow& w);
// The view change's arrangement of the left column (tree and person pane).
void ArrangeLeftColumn(WorkLogWindow& w);

} // namespace window
