/*
 * Drives the control models from code and checks the state and the callbacks that follow. Controls
 * are local objects tied to a parent by pointer and looked up by handle, so the end of a block is
 * itself a tested event. Some calls change state silently, as a program would, and others act as
 * the user and raise events. The last tests cover HTML detection and unreadable picture data.
 */
#include <gtest/gtest.h>

#include "ui/controls.h"
#include "ui/document_view.h"
#include "ui/image_group.h"
#include "ui/report_list.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace {

TEST(ControlRegistry, DestroyedControlsHandleFindsNothing) {
    ui::Window window("w");
    ui::Handle handle = 0;
    {
        // Leaving the block destroys the button, which must drop its handle from the lookup and
        // itself from the window's children.
        ui::Button button("b", &window);
        handle = button.handle();
        EXPECT_EQ(ui::Control::find(handle), &button);
        // A live handle of another control type also gives null.
        EXPECT_EQ(ui::Control::findAs<ui::Window>(handle), nullptr);
        EXPECT_EQ(window.children().size(), 1u);
    }
    EXPECT_EQ(ui::Control::find(handle), nullptr);
    EXPECT_TRUE(window.children().empty());
    ui::Button later("c", &window);
    // A handle is not given out again at once, so a stale one cannot find the newer control.
    EXPECT_NE(later.handle(), handle);
}

TEST(ControlRegistry, DestroyListenerGetsTheHandle) {
    ui::Handle seen = 0, handle = 0;
    {
        ui::Window window("w");
        handle = window.handle();
        // The listener fires at the closing brace, so the variables it captures by reference are
        // declared outside the block.
        window.addDestroyListener([&](ui::Handle h) { seen = h; });
    }
    EXPECT_EQ(seen, handle);
}

TEST(ControlGeometry, NegativeSizesClampToZero) {
    ui::Window window("w");
    ui::Label label("l", &window);
    // Only the size is clamped; a negative position is kept.
    label.move(-5, -6, -10, -1);
    EXPECT_EQ(label.rect(), (ui::Rect{-5, -6, 0, 0}));
    label.setWidth(30);
    EXPECT_EQ(label.rect().width, 30);
}

TEST(ControlColors, ChannelsOfBgrValues) {
    ui::Color c = ui::rgb(0x12, 0x34, 0x56);
    // Red sits in the low byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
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
    // The second argument is the index to search after: from 0 the search passes "12" and finds
    // the "1" at 2.
    EXPECT_EQ(combo.findStringExact("1", 0), 2);
    EXPECT_EQ(combo.findStringExact("12"), 1);
    EXPECT_EQ(combo.findStringExact("2"), -1);
    // Only three items exist, so 7 leaves nothing selected.
    combo.select(7);
    EXPECT_EQ(combo.currentIndex(), -1);
}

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
    // Adds row 3 to the selection without moving the current row or raising the event.
    list.setSelected(3, true);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.selectedRows(), (std::set<int>{1, 3}));
    EXPECT_EQ(selected, std::vector<int>{1});
    list.selectRow(9); // no such row: nothing changes
    EXPECT_EQ(selected, std::vector<int>{1});

    // Rows below the removed one move up, so current row 1 becomes 0 and the selection {1, 3}
    // becomes {0, 2}. Value 101 travels with its row.
    list.removeRow(0);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.selectedRows(), (std::set<int>{0, 2}));
    EXPECT_EQ(list.itemValue(0), 101);
    // This removes the current row itself, and no neighbour takes its place.
    list.removeRow(0);
    EXPECT_EQ(list.currentRow(), -1);
    list.clearRows();
    EXPECT_TRUE(list.selectedRows().empty());
}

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

TEST(ToolBarModel, HiddenDisabledAndSeparatorsRaiseNothing) {
    ui::ToolBar bar("t", nullptr);
    bar.addButton("a", 0);
    bar.addButton("", -1, ui::ToolBar::Style::Separator);
    bar.addButton("p", 3, ui::ToolBar::Style::DropDown);
    std::vector<int> clicks;
    std::vector<std::tuple<int, int, int>> drops;
    bar.onClicked = [&](int i) { clicks.push_back(i); };
    bar.onDropDown = [&](int i, int x, int y) { drops.emplace_back(i, x, y); };
    // Of these four calls only click(0) and pressDropDown(2) get through: 1 is a separator and 0
    // has no drop-down.
    bar.click(0);
    bar.click(1);
    bar.pressDropDown(0, 1, 1);
    bar.pressDropDown(2, 5, 6);
    bar.setButtonState(0, ui::ToolBar::Hidden);
    bar.click(0);
    // State 0 leaves the button visible but disabled.
    bar.setButtonState(2, 0);
    bar.click(2);
    EXPECT_EQ(clicks, std::vector<int>{0});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], std::make_tuple(2, 5, 6));
}

TEST(TreeViewModel, ExpandingComesBeforeTheExpansion) {
    ui::TreeView tree("t", nullptr);
    int root = tree.addItem(-1, "2026年", 0, true);
    // The callback runs while the item is still closed, so children can be added on demand.
    tree.onExpanding = [&](int i) {
        EXPECT_FALSE(tree.item(i)->expanded);
        tree.addItem(i, "2026年01月");
    };
    tree.expand(root);
    EXPECT_TRUE(tree.item(root)->expanded);
    EXPECT_EQ(tree.childrenOf(root), std::vector<int>{1});
}

TEST(DocumentViewModel, HtmlDetection) {
    // A tag may stand anywhere and in either case, but its name must match whole: "<pb" does not
    // count as a p.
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

TEST(ImageGroup, UnreadableBytesGiveNothing) {
    EXPECT_EQ(ui::imageGroupCount("not a picture"), 0);
    EXPECT_TRUE(ui::imageGroupPicture("not a picture", 0).empty());
    EXPECT_TRUE(ui::readFileBytes("/nonexistent/file.png").empty());
}

} // namespace
