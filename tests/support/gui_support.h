#pragma once
// Helpers for tests that drive the real Qt widgets offscreen.
#include <string>

class QWidget;

namespace ui {
class Window;
}

namespace testing_support {

// Makes the QApplication and the Qt binding ready (idempotent).
void ensureGui();

// Where screenshots go: $WORKLOG_SCREENSHOT_DIR, else the build directory.
std::string screenshotDir();
// Saves a picture of the window as <dir>/<name>.png; returns the path, empty on failure.
std::string saveScreenshot(ui::Window& window, const std::string& name);

// Shows the window's widget and waits until it is exposed.
QWidget* showWindow(ui::Window& window);

// Lets queued work (deferred bindings, single-shot timers) run.
void processEvents();

// Saves a screenshot of the window when the running test has failed by the
// time this object goes out of scope. Declare it after the window.
class ScreenshotOnFailure {
public:
    explicit ScreenshotOnFailure(ui::Window& window, std::string name = {});
    ~ScreenshotOnFailure();
    ScreenshotOnFailure(const ScreenshotOnFailure&) = delete;
    ScreenshotOnFailure& operator=(const ScreenshotOnFailure&) = delete;

private:
    ui::Window& m_window;
    std::string m_name;
};

} // namespace testing_support
