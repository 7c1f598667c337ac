#pragma once
// Applies the layout arithmetic of window/layout.h to the work-log window.

namespace window {

class WorkLogWindow;

void ApplyInterfaceOptions(WorkLogWindow& w);
void LayoutWindow(WorkLogWindow& w);
void ReflowWindow(WorkLogWindow& w);
// The view change's arrangement of the left column (tree and person pane).
void arrangeLeftColumn(WorkLogWindow& w);

// Splitter drags: the proposed left (vertical) or top edge.
void MoveVerticalSplitter(WorkLogWindow& w, int x);
void MovePersonSplitter(WorkLogWindow& w, int y);
// splitter 1 (分隔条_超之间) or 2 (分隔条_横向), handed to the layout service.
void movePaneSplitter(WorkLogWindow& w, int splitter, int y);

} // namespace window
