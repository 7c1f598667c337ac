// The close guard through the real window widget, offscreen.
#include "session/close_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "session/module_state.h"
#include "support/gui_support.h"
#include "ui/controls.h"
#include "ui/qt/qt_ui.h"
#include "ui/services.h"
#include "ui/window.h"

namespace {

// Counts the events of one kind that reach a widget.
class EventCounter : public QObject {
public:
    // Installs itself on the widget it watches. Qt drops an event filter when the filter object is
    // destroyed, so a counter local to a test may go before its widget.
    EventCounter(QWidget* w, QEvent::Type type) : m_type(type) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == m_type)
            ++count;
        // Returning false lets the event travel on to the widget, so counting does not change how
        // it is handled.
        return false;
    }

private:
    QEvent::Type m_type;
};

struct GuardedWindow : ui::Window {
    GuardedWindow() : ui::Window("guarded", "日志") {
        move(50, 50, 400, 300);
        edit.move(10, 10, 200, 22);
    }
    ui::EditBox edit{"编辑框_查找", this};
};

class CloseGuardGui : public ::testing::Test {
protected:
    // The guard keeps its state in the process-wide session::state(), so whatever an earlier test
    // left there is cleared before the window is shown.
    void SetUp() override {
        testing_support::ensureGui();
        auto& s = session::state();
        s.guardedWindow = 0;
        s.previousWindowProc = nullptr;
        s.closeAllowed = false;
        ui::setMessageBoxes(&boxes);
        widget = testing_support::showWindow(window);
    }
    // Only the address of `boxes` was registered, so it is withdrawn here, before the fixture's
    // members are destroyed.
    void TearDown() override {
        ui::setMessageBoxes(nullptr);
        session::state().guardedWindow = 0;
        session::state().previousWindowProc = nullptr;
    }
    ui::ScriptedMessageBoxes boxes;
    GuardedWindow window;
    // Declared after the window it refers to: members are destroyed in reverse order, so the
    // window still exists when this goes.
    testing_support::ScreenshotOnFailure shot{window};
    QWidget* widget = nullptr;
};

TEST_F(CloseGuardGui, CloseBoxDoesNothingWhileRaisedAndClosesAfterwards) {
    session::RaiseCloseGuard(session::state(), window.handle());
    EXPECT_FALSE(widget->close());
    QCloseEvent event;
    QApplication::sendEvent(widget, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(widget->isVisible());
    EXPECT_FALSE(window.isClosed());

    session::LowerCloseGuard(session::state(), window.handle());
    EXPECT_TRUE(widget->close());
    EXPECT_FALSE(widget->isVisible());
    EXPECT_TRUE(window.isClosed());
}

TEST_F(CloseGuardGui, RaisedTwiceLoweredOnceCloses) {
    session::RaiseCloseGuard(session::state(), window.handle());
    session::RaiseCloseGuard(session::state(), window.handle());
    EXPECT_FALSE(widget->close());
    session::LowerCloseGuard(session::state(), window.handle());
    EXPECT_TRUE(widget->close());
    EXPECT_TRUE(window.isClosed());
}

TEST_F(CloseGuardGui, PaintResizeAndKeysPassWhileRaised) {
    session::RaiseCloseGuard(session::state(), window.handle());
    EventCounter paints(widget, QEvent::Paint);
    widget->repaint();
    EXPECT_GT(paints.count, 0);

    int resized = 0;
    window.onResized = [&] { ++resized; };
    widget->resize(520, 410);
    testing_support::processEvents();
    EXPECT_EQ(window.clientWidth(), 520);
    EXPECT_EQ(window.clientHeight(), 410);
    EXPECT_EQ(resized, 1);

    auto* line = qobject_cast<QLineEdit*>(ui::qt::widgetFor(window.edit));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClicks(line, "abc");
    EXPECT_EQ(window.edit.text(), "abc");
    EXPECT_FALSE(window.isClosed());
    session::LowerCloseGuard(session::state(), window.handle());
}

// The window runs modally; a command raises the guard, the user clicks the
// close box during it, then again after it.
TEST(CloseGuardModal, CloseBoxDuringACommandInTheModalLoop) {
    testing_support::ensureGui();
    session::state().guardedWindow = 0;
    session::state().previousWindowProc = nullptr;
    GuardedWindow window;
    std::vector<std::string> steps;
    window.onCreated = [&] { session::RaiseCloseGuard(session::state(), window.handle()); };
    QTimer::singleShot(0, [&] {
        QWidget* widget = ui::qt::widgetFor(window);
        steps.push_back(widget->close() ? "closed" : "refused");
        session::LowerCloseGuard(session::state(), window.handle());
        steps.push_back(widget->close() ? "closed" : "refused");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { window.close(); });
    watchdog.start(5000);
    ui::qt::qtModalRunner().runModal(window);
    EXPECT_TRUE(watchdog.isActive()); // the loop ended by the close box, not by the watchdog
    EXPECT_EQ(steps, (std::vector<std::string>{"refused", "closed"}));
    EXPECT_TRUE(window.isClosed());
}

TEST_F(CloseGuardGui, HandleZeroWarnsAndChangesNothing) {
    session::RaiseCloseGuard(session::state(), window.handle());
    session::LowerCloseGuard(session::state(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "请提供窗口句柄。");
    EXPECT_EQ(boxes.shown[0].title, "警告");
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Warning);
    EXPECT_FALSE(widget->close());
    session::RaiseCloseGuard(session::state(), 0);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(session::state().guardedWindow, window.handle());
    session::LowerCloseGuard(session::state(), window.handle());
    EXPECT_TRUE(widget->close());
}

} // namespace
