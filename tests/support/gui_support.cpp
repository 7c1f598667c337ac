/*
 * Brings windows up as real Qt widgets, keeps the event queue moving and writes pictures of them.
 * showWindow prepares the GUI itself, then binds, shows and waits before it returns the widget. A
 * ScreenshotOnFailure object saves from its destructor, so the window it refers to must still be
 * alive then.
 */
#include "support/gui_support.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

#include "ui/qt/qt_ui.h"
#include "ui/window.h"

namespace testing_support {

void ensureGui() {
    // Qt reads the platform when the application object is built, so this has to come first; a
    // value already set is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::qt::ensureInstalled();
}

std::string screenshotDir() {
    const char* dir = std::getenv("WORKLOG_SCREENSHOT_DIR");
    return dir && *dir ? dir : WORKLOG_BINARY_DIR;
}

std::string saveScreenshot(ui::Window& window, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(screenshotDir(), ec);
    std::string path = (std::filesystem::path(screenshotDir()) / (name + ".png")).string();
    return ui::qt::screenshot(window, path) ? path : std::string();
}

QWidget* showWindow(ui::Window& window) {
    ensureGui();
    QWidget* widget = ui::qt::bind(window);
    widget->show();
    // Recorded as a non-fatal failure, so the caller still gets the widget.
    if (!QTest::qWaitForWindowExposed(widget))
        ADD_FAILURE() << "window " << window.name() << " was not exposed";
    processEvents();
    return widget;
}

void processEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // processEvents leaves deleteLater objects alone outside a running event loop, so their
    // deletion is delivered here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ScreenshotOnFailure::ScreenshotOnFailure(ui::Window& window, std::string name)
    : m_window(window), m_name(std::move(name)) {
    if (m_name.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_name = info ? std::string(info->test_suite_name()) + "." + info->name() : window.name();
    }
}

ScreenshotOnFailure::~ScreenshotOnFailure() {
    if (!::testing::Test::HasFailure())
        return;
    std::string path = saveScreenshot(m_window, m_name + ".failed");
    std::cerr << (path.empty() ? "could not save a screenshot of " + m_window.name() : "screenshot: " + path) << "\n";
}

} // namespace testing_support
