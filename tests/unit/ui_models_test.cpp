/*
 * Checks the state that the controls keep themselves, by calling the models directly without any
 * native window. Most tests build a control, attach a handler and then compare the state and the
 * events that came out. The line between changes made by the program and those made by the user
 * runs through them, since some calls change state silently while others also raise an event. The
 * placement tests at the end are pure arithmetic on rectangles. The last test covers how a
 * selection reported by a native list is taken over into the model.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/image_group.h"
#include "ui/report_list.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace {

// A control registers under its handle and with its parent, and its destructor must undo both. The
// inner block ends the button's life while the window lives on.
TEST(ControlRegistry, DestroyedControlsHandleFindsNothing) {
    ui::Window window("w");
    ui::Handle handle = 0;
    {
        ui::Button button("b", &window);
        handle = button.handle();
        EXPECT_EQ(ui::Control::find(handle), &button);
        // findAs checks the type too, so a live handle of another kind of control finds nothing.
        EXPECT_EQ(ui::Control::findAs<ui::Window>(handle), nullptr);
        EXPECT_EQ(window.children().size(), 1u);
    }
    EXPECT_EQ(ui::Control::find(handle), nullptr);
    EXPECT_TRUE(window.children().empty());
    ui::Button later("c", &window);
    // A new control does not get the handle of the destroyed one, so a stale handle cannot reach
    // it.
    EXPECT_NE(later.handle(), handle);
}

TEST(ControlRegistry, DestroyListenerGetsTheHandle) {
    // Both variables live outside the block because the listener writes to one of them while the
    // window is being destroyed.
    ui::Handle seen = 0, handle = 0;
    {
        ui::Window window("w");
        handle = window.handle();
        window.addDestroyListener([&](ui::Handle h) { seen = h; });
    }
    EXPECT_EQ(seen, handle);
}

TEST(ControlGeometry, NegativeSizesClampToZero) {
    ui::Window window("w");
    ui::Label label("l", &window);
    // Only the sizes are clamped. A negative position is kept, as a control may lie partly outside
    // its parent.
    label.move(-5, -6, -10, -1);
    EXPECT_EQ(label.rect(), (ui::Rect{-5, -6, 0, 0}));
    label.setWidth(30);
    EXPECT_EQ(label.rect().width, 30);
}

TEST(ControlColors, ChannelsOfBgrValues) {
    ui::Color c = ui::rgb(0x12, 0x34, 0x56);
    // Red is in the lowest byte and blue in the highest: 0x12 + (0x34 << 8) + (0x56 << 16) =
    // 0x563412.
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(ui::red(c), 0x12);
    EXPECT_EQ(ui::green(c), 0x34);
    EXPECT_EQ(ui::blue(c), 0x56);
}

TEST(ComboBoxModel, FindStringExact) {
    ui::ComboBox combo("c", nullptr);
    combo.addString("1");
    combo.addString("12");
    combo.addString("1");
    EXPECT_EQ(combo.findStringExact("1"), 0);
    // The second argument is the index after which the search starts, so 0 skips the first "1" and
    // finds the one at 2.
    EXPECT_EQ(combo.findStringExact("1", 0), 2);
    EXPECT_EQ(combo.findStringExact("12"), 1);
    EXPECT_EQ(combo.findStringExact("2"), -1);
    // There are only three entries, so index 7 selects nothing and raises no error.
    combo.select(7);
    EXPECT_EQ(combo.currentIndex(), -1);
}

// select is for the program and stays silent; choose stands for the user and raises the event
// once. Code that fills a box with select therefore does not set off its own handler.
TEST(ComboBoxModel, ChooseRaisesSelectSilently) {
    ui::ComboBox combo("c", nullptr);
    combo.addString("a");
    combo.addString("b");
    int events = 0;
    combo.onSelectionChanged = [&] { ++events; };
    combo.select(1);
    EXPECT_EQ(events, 0);
    combo.choose(0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(combo.currentText(), "a");
}

TEST(ReportListModel, SelectionFollowsRowsAndEvents) {
    ui::ReportList list("l", nullptr);
    list.setMultipleSelection(true);
    for (int i = 0; i < 4; ++i)
        list.addRow({"r" + std::to_string(i)}, 100 + i);
    std::vector<int> selected;
    list.onRowSelected = [&](int r) { selected.push_back(r); };
    list.selectRow(1);
    // Adds row 3 to the selection without making it current and without an event, so the current
    // row and the set of selected rows may differ.
    list.setSelected(3, true);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.selectedRows(), (std::set<int>{1, 3}));
    EXPECT_EQ(selected, std::vector<int>{1});
    list.selectRow(9); // no such row: nothing changes
    EXPECT_EQ(selected, std::vector<int>{1});

    // Rows behind the removed one move up by one, and the current row, the selection and the item
    // values move with them: {1, 3} becomes {0, 2}, and the value 101 is now at row 0.
    list.removeRow(0);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.selectedRows(), (std::set<int>{0, 2}));
    EXPECT_EQ(list.itemValue(0), 101);
    // This time the current row itself goes. The next row does not take its place; there is no
    // current row until one is selected.
    list.removeRow(0);
    EXPECT_EQ(list.currentRow(), -1);
    list.clearRows();
    EXPECT_TRUE(list.selectedRows().empty());
}

// Radio buttons exclude each other only under the same parent, so clicking b clears a but leaves
// c, which sits in the group box.
TEST(RadioButtonModel, SiblingsFormOneGroup) {
    ui::Window window("w");
    ui::GroupBox other("g", &window);
    ui::RadioButton a("a", &window), b("b", &window), c("c", &other);
    a.setChecked(true);
    c.setChecked(true);
    b.click();
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_TRUE(c.checked()); // another parent, another group
}

// Separators take an index too, so the drop-down button is number 2. Only a drop-down button
// answers pressDropDown, which is why the press on button 0 leaves no entry.
TEST(ToolBarModel, HiddenDisabledAndSeparatorsRaiseNothing) {
    ui::ToolBar bar("t", nullptr);
    bar.addButton("a", 0);
    bar.addButton("", -1, ui::ToolBar::Style::Separator);
    bar.addButton("p", 3, ui::ToolBar::Style::DropDown);
    std::vector<int> clicks;
    std::vector<std::tuple<int, int, int>> drops;
    bar.onClicked = [&](int i) { clicks.push_back(i); };
    bar.onDropDown = [&](int i, int x, int y) { drops.emplace_back(i, x, y); };
    bar.click(0);
    bar.click(1);
    bar.pressDropDown(0, 1, 1);
    bar.pressDropDown(2, 5, 6);
    bar.setButtonState(0, ui::ToolBar::Hidden);
    bar.click(0);
    // State 0 sets no flag at all, so the button is no longer enabled and the click is lost.
    bar.setButtonState(2, 0);
    bar.click(2);
    EXPECT_EQ(clicks, std::vector<int>{0});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], std::make_tuple(2, 5, 6));
}

TEST(TreeViewModel, ExpandingComesBeforeTheExpansion) {
    ui::TreeView tree("t", nullptr);
    int root = tree.addItem(-1, "2026年", 0, true);
    // The handler may add the children only when they are needed. It has to run before the item is
    // marked as expanded, so that they are there when it opens.
    tree.onExpanding = [&](int i) {
        EXPECT_FALSE(tree.item(i)->expanded);
        tree.addItem(i, "2026年01月");
    };
    tree.expand(root);
    EXPECT_TRUE(tree.item(root)->expanded);
    EXPECT_EQ(tree.childrenOf(root), std::vector<int>{1});
}

// A known tag anywhere in the text is enough, in either case and with attributes. A bare
// comparison sign is not, nor is a longer word that only begins like a tag, as in "<pb".
TEST(DocumentViewModel, HtmlDetection) {
    struct Case {
        const char* bytes;
        bool html;
    } cases[] = {
        {"<div>x</div>", true}, {"  \n<b>x", true},         {"text <P>para", true},     {"a<html>", true},
        {"x<BODY>", true},      {"plain text", false},      {"a < b and c > d", false}, {"", false},
        {"1<pb", false},        {"see <p class=a>x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::looksLikeHtml(c.bytes), c.html) << c.bytes;
}

// Bad bytes and a missing file give zero or an empty result, so callers have to test for empty and
// need not expect an error.
TEST(ImageGroup, UnreadableBytesGiveNothing) {
    EXPECT_EQ(ui::imageGroupCount("not a picture"), 0);
    EXPECT_TRUE(ui::imageGroupPicture("not a picture", 0).empty());
    EXPECT_TRUE(ui::readFileBytes("/nonexistent/file.png").empty());
}

} // namespace

namespace {

// Rectangles as the window models hold them: the frame's left and top, the
// client's width and height.
TEST(WindowPlacement, ADialogOpensCentredOnItsOwnerAndInsideTheWorkArea) {
    const ui::Rect area{0, 0, 1280, 994}; // a task bar of 30 px below
    // Margins are left, top, right and bottom. They count because the sizes are those of the
    // client: the largest one that fits is 1280 - 8 = 1272 by 994 - 28 = 966.
    const ui::FrameMargins frame{4, 24, 4, 4};
    struct Case {
        const char* what;
        ui::Rect dialog;
        std::optional<ui::Rect> owner;
        ui::Rect placed;
    };
    const Case cases[] = {
        {"centred on the owner", {0, 0, 392, 272}, ui::Rect{100, 50, 808, 628}, {304, 214, 392, 272}},
        {"no owner: kept where it is", {20, 30, 392, 272}, std::nullopt, {20, 30, 392, 272}},
        {"an owner at the right edge: moved in", {0, 0, 392, 272}, ui::Rect{1100, 100, 400, 300}, {880, 100, 392, 272}},
        {"an owner above the area: moved down", {0, 0, 392, 272}, ui::Rect{0, -400, 400, 300}, {0, 0, 392, 272}},
        {"larger than the area: shrunk to it", {0, 0, 1400, 1100}, ui::Rect{0, 0, 800, 600}, {0, 0, 1272, 966}},
        {"an owner smaller than the dialog", {0, 0, 600, 400}, ui::Rect{500, 400, 200, 100}, {296, 236, 600, 400}},
    };
    // The owner's rectangle is taken as its whole size and the dialog is centred with its frame.
    // In the first case left is 100 + (808 - 400) / 2 = 304 and top is 50 + (628 - 300) / 2 = 214.
    // Moving into the area comes after centring: at the right edge left becomes 1280 - 400 = 880.
    for (const Case& c : cases)
        EXPECT_EQ(ui::placeWindow(c.dialog, frame, c.owner, area), c.placed) << c.what;
    // No work area known yet: centred all the same.
    EXPECT_EQ(ui::placeWindow({0, 0, 100, 100}, {}, ui::Rect{0, 0, 300, 300}, {}), (ui::Rect{100, 100, 100, 100}));
}

// Without a remembered place the window takes 80% of the area, centred: 1024 by 819 at 128, 102 on
// 1280x1024. The design size is the lower limit and the area the upper one. A remembered place is
// shrunk and then moved in: height 1000 stays, so top goes from 500 to 1024 - 1000 = 24.
TEST(WindowPlacement, AMainWindowOpensLargerTheFirstTimeAndWhereItWasLeftAfter) {
    const ui::Rect design{50, 50, 800, 600};
    struct Case {
        const char* what;
        std::optional<ui::Rect> remembered;
        ui::Rect area;
        ui::Rect placed;
    };
    const Case cases[] = {
        {"first time on 1280x1024: 80% of it, centred", std::nullopt, {0, 0, 1280, 1024}, {128, 102, 1024, 819}},
        {"first time on 800x600: the design size", std::nullopt, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"first time on 900x700: never below the design size", std::nullopt, {0, 0, 900, 700}, {50, 50, 800, 600}},
        {"first time on 640x480: the area", std::nullopt, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {"remembered", ui::Rect{10, 20, 1000, 700}, {0, 0, 1280, 1024}, {10, 20, 1000, 700}},
        {"remembered on a larger screen, now smaller",
         ui::Rect{900, 500, 1600, 1000},
         {0, 0, 1280, 1024},
         {0, 24, 1280, 1000}},
        {"a work area beside a task bar on the left", std::nullopt, {60, 0, 1220, 1024}, {182, 102, 976, 819}},
        {"no area known", std::nullopt, {}, design},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::openingPlace(c.remembered, design, c.area), c.placed) << c.what;
}

} // namespace

namespace {

// What a selection made on a native list means, as both bindings ask it.
TEST(ReportListSelection, OneRowNewlySelectedIsItsSelectionAndAnythingElseIsTakenAsItIs) {
    // now and focused are what the native list reports, before and current what the model held
    // until then. chosen is the expected result of takeSelection.
    struct Case {
        const char* what;
        std::set<int> before;
        int current;
        std::set<int> now;
        int focused;
        bool extending;
        bool chosen;
        std::set<int> after;
        int currentAfter;
    };
    const Case cases[] = {
        {"Down: the next row", {0}, 0, {1}, 1, false, true, {1}, 1},
        {"the focus moved first, the old row still selected", {0}, 0, {0, 1}, 1, false, false, {0, 1}, 1},
        {"on the way: nothing selected", {0}, 0, {}, 1, false, false, {}, -1},
        {"the same row again", {3}, 3, {3}, 3, false, false, {3}, 3},
        {"the current row, the only one left of several", {2, 3}, 3, {3}, 3, false, true, {3}, 3},
        {"Shift+Down adds", {2}, 2, {2, 3}, 3, true, false, {2, 3}, 3},
        {"Ctrl+click on a row alone", {}, -1, {4}, 4, true, false, {4}, 4},
        {"a row past the end", {}, -1, {9}, 9, false, false, {}, -1},
    };
    for (const Case& c : cases) {
        ui::Window window("w");
        ui::ReportList list("l", &window);
        for (int r = 0; r < 5; ++r)
            list.addRow({std::to_string(r)});
        // The old state is set before the handler, so only the event of takeSelection is counted.
        list.setSelection(c.before, c.current);
        int events = 0;
        list.onRowSelected = [&](int) { ++events; };
        // True means that a single row was newly chosen, and exactly one event goes with it.
        // Otherwise the reported rows are taken over silently, without those past the end; the
        // current row follows the focus if that row is selected, else it is -1.
        EXPECT_EQ(list.takeSelection(c.now, c.focused, c.extending), c.chosen) << c.what;
        EXPECT_EQ(events, c.chosen ? 1 : 0) << c.what;
        EXPECT_EQ(list.selectedRows(), c.after) << c.what;
        EXPECT_EQ(list.currentRow(), c.currentAfter) << c.what;
    }
}

} // namespace
