/*
 * Checks the guard that keeps a window open by placing a close filter on it: while raised it
 * refuses requestClose, and once lowered it passes the request on to the filter it replaced. The
 * guarded window, the replaced filter and the permission to close lie in the shared session state,
 * so the fixture resets them before and after each test. The tests raise the guard, ask the window
 * to close, lower it and ask again, also across a change of window, a zero handle and a destroyed
 * window.
 */
#include "session/close_guard.h"

#include <gtest/gtest.h>

#include "session/module_state.h"
#include "ui/services.h"
#include "ui/window.h"

namespace {

class CloseGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        ui::setMessageBoxes(&boxes);
    }
    // The message box service holds a pointer to a member of this fixture, so it must be taken
    // back before the fixture is destroyed.
    void TearDown() override {
        ui::setMessageBoxes(nullptr);
        reset();
    }
    // The session state outlives a single test. A handle or filter left in it would make the next
    // raise look like a move from another window.
    static void reset() {
        auto& s = session::state();
        s.guardedWindow = 0;
        s.previousWindowProc = nullptr;
        s.closeAllowed = false;
    }
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(CloseGuardTest, RefusesWhileRaisedAndClosesAfterwards) {
    ui::Window window("w");
    int destroying = 0;
    window.onDestroying = [&] { ++destroying; };
    session::RaiseCloseGuard(session::state(), window.handle());
    EXPECT_FALSE(window.requestClose());
    EXPECT_FALSE(window.isClosed());
    EXPECT_EQ(destroying, 0); // no close notification reached the window's handlers
    session::LowerCloseGuard(session::state(), window.handle());
    EXPECT_TRUE(window.requestClose());
    EXPECT_EQ(destroying, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CloseGuardTest, RaisingTwiceLeavesOneFilterAndOneLowerOpensIt) {
    ui::Window window("w");
    int previousCalls = 0;
    window.setCloseFilter([&](ui::Window&) {
        ++previousCalls;
        return true;
    });
    session::RaiseCloseGuard(session::state(), window.handle());
    // The second raise must not store the guard's own filter as the one to chain to.
    session::RaiseCloseGuard(session::state(), window.handle());
    EXPECT_FALSE(window.requestClose());
    // While raised, the guard refuses by itself and does not ask the replaced filter.
    EXPECT_EQ(previousCalls, 0);
    session::LowerCloseGuard(session::state(), window.handle());
    EXPECT_TRUE(window.requestClose());
    EXPECT_EQ(previousCalls, 1); // chained once: the guard is installed exactly once
}

TEST_F(CloseGuardTest, ChainsToTheReplacedFilter) {
    ui::Window window("w");
    bool previousAllows = false;
    window.setCloseFilter([&](ui::Window&) { return previousAllows; });
    session::RaiseCloseGuard(session::state(), window.handle());
    session::LowerCloseGuard(session::state(), window.handle());
    // Lowering does not close by itself: the replaced filter still decides, refusing first and
    // agreeing once previousAllows is true.
    EXPECT_FALSE(window.requestClose());
    previousAllows = true;
    EXPECT_TRUE(window.requestClose());
}

TEST_F(CloseGuardTest, MovingToAnotherWindowRestoresTheFirst) {
    ui::Window first("a"), second("b");
    session::RaiseCloseGuard(session::state(), first.handle());
    session::RaiseCloseGuard(session::state(), second.handle());
    // The session guards one window at a time, so raising on the second gives the first its own
    // filter back.
    EXPECT_EQ(session::state().guardedWindow, second.handle());
    EXPECT_TRUE(first.requestClose());
    EXPECT_FALSE(second.requestClose());
}

TEST_F(CloseGuardTest, HandleZeroWarnsAndChangesNothing) {
    ui::Window window("w");
    session::RaiseCloseGuard(session::state(), window.handle());
    // The guard is already raised on a real window, so the checks in the loop can show that a zero
    // handle leaves that guard in place for both functions.
    for (auto op : {&session::RaiseCloseGuard, &session::LowerCloseGuard}) {
        boxes.shown.clear();
        op(session::state(), 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "请提供窗口句柄。");
        EXPECT_EQ(boxes.shown[0].title, "警告");
        EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Warning);
        EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(session::state().guardedWindow, window.handle());
        EXPECT_FALSE(session::state().closeAllowed);
    }
    EXPECT_FALSE(window.requestClose());
}

TEST_F(CloseGuardTest, ForgetsADestroyedWindow) {
    ui::Handle stale = 0;
    {
        ui::Window window("w");
        stale = window.handle();
        session::RaiseCloseGuard(session::state(), stale);
    }
    // Destroying the window while guarded must clear both fields; otherwise the next raise would
    // try to restore a filter on a dead handle.
    EXPECT_EQ(session::state().guardedWindow, 0);
    EXPECT_FALSE(session::state().previousWindowProc);
    ui::Window next("n");
    session::RaiseCloseGuard(session::state(), next.handle());
    EXPECT_FALSE(next.requestClose());
    session::LowerCloseGuard(session::state(), next.handle());
    EXPECT_TRUE(next.requestClose());
}

TEST_F(CloseGuardTest, ScopeLowersOnEveryWayOut) {
    ui::Window window("w");
    {
        // The scope raises on construction and lowers in its destructor, so a return or an
        // exception lowers too. The window is declared outside and outlives it.
        session::CloseGuardScope guard(session::state(), window.handle());
        EXPECT_FALSE(window.requestClose());
    }
    EXPECT_TRUE(window.requestClose());
}

} // namespace
