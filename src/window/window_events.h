#pragma once
// The window's own event handlers: creation, destruction, resizing, the
// splitter drags and the pane buttons.

namespace window {

class WorkLogWindow;

// Both pagers made and bound (log pager first), their lists laid out empty;
// they stay until unload.
void createPagers(WorkLogWindow& w);

void onWindowCreated(WorkLogWindow& w);
void onWindowDestroying(WorkLogWindow& w);
void onWindowResized(WorkLogWindow& w);

// Sets the window's handlers and hands the rest to the browsing handlers.
void wireWindowHandlers(WorkLogWindow& w);

} // namespace window
