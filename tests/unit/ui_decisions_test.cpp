// The rules both bindings follow, decided once in the models: what overflows
// a toolbar, what a click or a key on a list means, how a window comes up,
// what a box answers, how a saved file is named, where an image group's
// cells lie, what stored bytes show as and what printing without a printer does.
#include <gtest/gtest.h>

#include "base/text.h"
#include "ui/document_view.h"
#include "ui/image_group.h"
#include "ui/report_list.h"
#include "ui/save_file.h"
#include "ui/services.h"
#include "ui/toolbar.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace {

// Each entry is an index, a width and whether it is a separator. The menu lists the indexes of the
// commands left over, with -1 for a separator. All seven entries take 5 * 40 + 2 * 8 = 216 pixels.
TEST(ToolBarFit, WhatDoesNotFitGoesIntoTheMenuInGroups) {
    // Buttons 0, 1 | 3, 4 | 6 of 40 pixels, separators of 8.
    const std::vector<ui::ToolBarEntry> entries = {{0, 40}, {1, 40},      {2, 8, true}, {3, 40},
                                                   {4, 40}, {5, 8, true}, {6, 40}};
    struct Case {
        int room;
        size_t onBar;
        bool chevron;
        std::vector<int> menu;
    } cases[] = {
        {216, 7, false, {}},                    // everything fits exactly
        {215, 5, true, {6}},                    // one pixel short: the last group goes, its separator too
        {187, 4, true, {4, -1, 6}},             // groups stay apart in the menu
        {128, 2, true, {3, 4, -1, 6}},          // the bar does not end in a separator, nor the menu begin with one
        {60, 1, true, {1, -1, 3, 4, -1, 6}},    // the separator between two commands of the menu
        {20, 0, true, {0, 1, -1, 3, 4, -1, 6}}, // not even one command beside the » button
    };
    for (const Case& c : cases) {
        // The 20 pixels of the » button are taken off only when something does not fit. With 128
        // pixels 108 remain: buttons 0 and 1 take 80, the separator makes 88 and button 3 would
        // need 128. The separator would then be last, so it goes too and onBar is 2.
        const ui::ToolBarFit fit = ui::fitToolBar(entries, c.room, 20);
        EXPECT_EQ(fit.onBar, c.onBar) << c.room;
        EXPECT_EQ(fit.chevron, c.chevron) << c.room;
        EXPECT_EQ(fit.menu, c.menu) << c.room;
    }
    // An empty bar overflows nothing, even with no room at all.
    EXPECT_FALSE(ui::fitToolBar({}, 0, 20).chevron);
}

// Writes the events of a list into one string, so a test checks which were raised, how often and
// in what order. The handlers hold the address of this object, so it must not be copied or moved
// while the list can still raise events.
struct ListEvents {
    explicit ListEvents(ui::ReportList& list) {
        list.onRowSelected = [this](int r) { log += "selected " + std::to_string(r) + ";"; };
        list.onClicked = [this](int r) { log += "clicked " + std::to_string(r) + ";"; };
        list.onActivated = [this](int r) { log += "opened " + std::to_string(r) + ";"; };
        list.onKeyPressed = [this](ui::Key k) { log += k == ui::Key::Delete ? "delete;" : "key;"; };
    }
    std::string log;
};

// A click leads to one event at most: selected if it changes the selection, clicked if the row
// already was the only one selected. It raises nothing if the press has already reported the
// selection, if Ctrl or Shift is held, or if the row is outside 0 to 2.
TEST(ReportListClicks, OneClickOneEvent) {
    struct Case {
        const char* what;
        int row;
        bool extending, selectedByPress;
        const char* events;
    } cases[] = {
        {"a click on the current row alone selected", 1, false, false, "clicked 1;"},
        {"a click on another row selects it", 2, false, false, "selected 2;"},
        {"a press that selected the row was the click's selection", 2, false, true, ""},
        {"Ctrl or Shift: the selection is taken from the list", 1, true, false, ""},
        {"beside the rows", -1, false, false, ""},
        {"past the rows", 3, false, false, ""},
    };
    for (const Case& c : cases) {
        ui::ReportList list("l", nullptr);
        for (int r = 0; r < 3; ++r)
            list.addRow({std::to_string(r)});
        // Row 1 is selected before the handlers are set, so this selection does not appear in the
        // log.
        list.selectRow(1);
        ListEvents events(list);
        list.takeClick(c.row, c.extending, c.selectedByPress);
        EXPECT_EQ(events.log, c.events) << c.what;
    }
    // A row of a multiple selection clicked alone becomes the one selection.
    ui::ReportList list("l", nullptr);
    list.setMultipleSelection(true);
    for (int r = 0; r < 3; ++r)
        list.addRow({std::to_string(r)});
    // Rows 0 and 1 are selected and 1 is current. Clicking 1 without a key still changes the
    // selection, so it is reported as selected and not as clicked.
    list.setSelection({0, 1}, 1);
    ListEvents events(list);
    list.takeClick(1, false, false);
    EXPECT_EQ(events.log, "selected 1;");
    EXPECT_EQ(list.selectedRows(), (std::set<int>{1}));
}

// An event needs the clicked item to be current both at the press and now. In the second case item
// 1 became current only through the click, and that change is not to be reported twice.
TEST(TreeClicks, AClickAsksAgainOnlyForTheItemThatWasCurrentAtThePress) {
    struct Case {
        const char* what;
        int clicked, currentAtPress;
        int events;
    } cases[] = {
        {"the current item clicked again", 1, 1, 1},
        {"a click that made the item current", 1, 0, 0},
        {"beside the items", -1, -1, 0},
        {"the press's current item is no longer current", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ui::TreeView tree("t", nullptr);
        tree.addItem(-1, "2026年");
        tree.addItem(0, "2026年01月");
        // Set before the handler is attached, so that only takeClick can raise the counter.
        tree.setCurrentItem(1);
        int events = 0;
        tree.onSelectionChanged = [&events] { ++events; };
        tree.takeClick(c.clicked, c.currentAtPress);
        EXPECT_EQ(events, c.events) << c.what;
    }
}

// The result of takeKey says whether the list used the key; false lets the window have it. Delete
// is reported even without a current row, while Enter needs one to open.
TEST(ReportListKeys, EnterOpensTheCurrentRowAndDeleteAsks) {
    ui::ReportList list("l", nullptr);
    list.addRow({"a"});
    ListEvents events(list);
    EXPECT_FALSE(list.takeKey(ui::Key::Enter)) << "no current row: Enter goes on to the window";
    EXPECT_TRUE(list.takeKey(ui::Key::Delete));
    list.selectRow(0);
    EXPECT_TRUE(list.takeKey(ui::Key::Enter));
    EXPECT_FALSE(list.takeKey(ui::Key::Escape));
    EXPECT_EQ(events.log, "delete;selected 0;opened 0;");
}

TEST(ReportListSelection, CtrlOrShiftExtendOnlyAListOfSeveralRows) {
    ui::ReportList list("l", nullptr);
    // While only one row can be selected, both keys together extend nothing.
    EXPECT_FALSE(list.extendsSelection(true, true));
    list.setMultipleSelection(true);
    EXPECT_TRUE(list.extendsSelection(true, false));
    EXPECT_TRUE(list.extendsSelection(false, true));
    EXPECT_FALSE(list.extendsSelection(false, false));
    // The last argument counts twice, which makes 24 + 18 + 17 + 2 * 2 = 63.
    EXPECT_EQ(ui::ReportList::minimumHeightFor(24, 18, 17, 2), 24 + 18 + 17 + 4);
}

// presentWindow shows the window, runs the created and resized handlers and then binds, and
// returns whether it got to the end. A window closed beforehand still gets its created handler but
// is neither shown, resized nor bound.
TEST(WindowPresentation, ShownThenCreatedThenSizedThenBound) {
    struct Case {
        const char* what;
        bool closedBefore, closedByCreated;
        bool presented;
        const char* steps;
    } cases[] = {
        {"every step in order", false, false, true, "show created resized bind "},
        {"closed before it showed: not shown", true, false, false, "created "},
        {"closed by its created handler", false, true, false, "show created "},
    };
    for (const Case& c : cases) {
        ui::Window window("w");
        std::string steps;
        window.onCreated = [&] {
            steps += "created ";
            // Closing inside the handler has to stop the steps that follow, so presentWindow must
            // look at the state again after calling it.
            if (c.closedByCreated)
                window.close();
        };
        window.onResized = [&] { steps += "resized "; };
        if (c.closedBefore)
            window.close();
        const bool presented = ui::presentWindow(
            window, [&] { steps += "show "; }, [&] { steps += "bind "; });
        EXPECT_EQ(presented, c.presented) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
    }
    // Destroyed by its created handler: nothing of it is touched again.
    auto* doomed = new ui::Window("w");
    // The handler frees the window, so the pointer dangles once presentWindow returns and the test
    // must not delete it again. The empty show step also proves that one may be left out.
    doomed->onCreated = [doomed] { delete doomed; };
    EXPECT_FALSE(ui::presentWindow(*doomed, nullptr, [] { ADD_FAILURE() << "bound a destroyed window"; }));

    using S = ui::FrontStep;
    // Restore is added only for true and comes first; raising comes before activating either way.
    EXPECT_EQ(ui::frontSteps(true), (std::vector<S>{S::Restore, S::Raise, S::Activate}));
    EXPECT_EQ(ui::frontSteps(false), (std::vector<S>{S::Raise, S::Activate}));
}

// No value for the pressed button means the box was closed without one. The answer is always one
// the box offers: Cancel on a Yes/No box becomes No, and a box with only Ok answers Ok however it
// is closed.
TEST(MessageBoxAnswer, ThePressedButtonElseTheAnswerThatChangesNothing) {
    using A = ui::Answer;
    using B = ui::Buttons;
    struct Case {
        B buttons;
        std::optional<A> pressed;
        A answer;
    } cases[] = {
        {B::Ok, A::Ok, A::Ok},
        {B::Ok, std::nullopt, A::Ok},
        {B::OkCancel, A::Ok, A::Ok}, // Qt's binding once answered Cancel here
        {B::OkCancel, A::Cancel, A::Cancel},
        {B::OkCancel, std::nullopt, A::Cancel},
        {B::YesNo, A::Yes, A::Yes},
        {B::YesNo, std::nullopt, A::No},
        {B::YesNo, A::Cancel, A::No},
        {B::YesNoDefaultNo, std::nullopt, A::No},
        {B::YesNoCancel, A::No, A::No},
        {B::YesNoCancel, std::nullopt, A::Cancel},
    };
    // A missing button is printed as 0 in the failure message, since an empty optional must not be
    // dereferenced.
    for (const Case& c : cases)
        EXPECT_EQ(ui::boxAnswer(c.buttons, c.pressed), c.answer)
            << static_cast<int>(c.buttons) << " " << (c.pressed ? static_cast<int>(*c.pressed) : 0);
    EXPECT_EQ(ui::boxTitle(""), "工作日志");
    EXPECT_EQ(ui::boxTitle("询问"), "询问");
}

// Outer blanks are cut, and characters not allowed in file names, as well as the tab, each become
// one underscore. A name with nothing left stays empty and does not become a bare suffix.
TEST(SaveFileNaming, TheTitleMadeAFileNameAndTheSuffixKept) {
    struct Case {
        const char* name;
        const char* offered;
    } names[] = {
        {"工作日志报表", "工作日志报表.pdf"},
        {"  周报 1/2 ", "周报 1_2.pdf"},
        {"a\\b:c*d?e\"f<g>h|i\tj", "a_b_c_d_e_f_g_h_i_j.pdf"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : names)
        EXPECT_EQ(ui::offeredFileName(c.name, "pdf"), c.offered) << c.name;
    // The suffix is compared without regard to case, so .XLSX is kept. A different suffix is not
    // replaced: the new one is added after it.
    EXPECT_EQ(ui::withSuffix("/tmp/报表", "xlsx"), "/tmp/报表.xlsx");
    EXPECT_EQ(ui::withSuffix("C:\\报表.XLSX", "xlsx"), "C:\\报表.XLSX");
    EXPECT_EQ(ui::withSuffix("/tmp/报表.pdf", "xlsx"), "/tmp/报表.pdf.xlsx");
    EXPECT_EQ(ui::withSuffix("", "pdf"), ".pdf");
}

// The remembered folder belongs to the process, so the steps build on each other and their order
// matters. Both kinds of slash end a folder, and a file in the root gives the slash itself and not
// an empty text.
TEST(SaveFileNaming, TheNextDialogStartsWhereTheLastFileWent) {
    // The process's memory: the first folder only until something is saved.
    ui::noteSavedFile("/srv/报表/周报.pdf");
    EXPECT_EQ(ui::saveFolder("/home/张三/文档"), "/srv/报表");
    ui::noteSavedFile("C:\\文档\\周报.xlsx");
    EXPECT_EQ(ui::saveFolder(""), "C:\\文档");
    ui::noteSavedFile("/周报.pdf");
    EXPECT_EQ(ui::saveFolder(""), "/");
    ui::noteSavedFile("周报.pdf"); // no folder named: the last one stays
    EXPECT_EQ(ui::saveFolder(""), "/");
}

// A cell is as wide as the picture is high, so cell 2 of a 48x16 picture starts at 32 and cell 3
// would end at 64, past the edge. A negative index, or a picture without width or height, has no
// cell.
TEST(ImageGroupCells, SquareCellsSideBySide) {
    struct Case {
        int width, height, n;
        std::optional<int> left;
    } cases[] = {
        {48, 16, 0, 0},
        {48, 16, 2, 32},
        {48, 16, 3, std::nullopt},
        {50, 16, 2, 32},
        {48, 16, -1, std::nullopt},
        {48, 0, 0, std::nullopt},
        {0, 16, 0, std::nullopt},
        {2000000000, 1, 1999999999, 1999999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::imageGroupCellLeft(c.width, c.height, c.n), c.left) << c.width << "x" << c.height << " " << c.n;
    // Only whole cells count: 50 / 16 gives 3, and the 2 pixels left over are ignored. A height of
    // 0 gives 0 cells and no division.
    EXPECT_EQ(ui::imageGroupCellCount(50, 16), 3);
    EXPECT_EQ(ui::imageGroupCellCount(15, 16), 0);
    EXPECT_EQ(ui::imageGroupCellCount(48, 0), 0);
}

TEST(StoredDocument, BytesThatAreNotUtf8AreReadAsGbk) {
    const std::string gbk = base::utf8ToGbk("本周完成评审");
    // The GBK case is worth something only if these bytes are not valid UTF-8 by chance; otherwise
    // it would go the same way as the UTF-8 case.
    ASSERT_FALSE(base::isValidUtf8(gbk));
    struct Case {
        std::string bytes;
        bool html;
        std::string text;
    } cases[] = {
        {"<p>本周</p>", true, "<p>本周</p>"},
        {"本周完成评审", false, "本周完成评审"},
        {gbk, false, "本周完成评审"},
        // HTML in GBK shows as its source rather than as marks for its characters.
        {base::utf8ToGbk("<p>本周</p>"), false, "<p>本周</p>"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // Bytes count as HTML only when they are valid UTF-8 and look like markup. GBK bytes are
        // converted and shown as plain text even when they hold tags.
        const ui::ShownDocument shown = ui::shownDocument(c.bytes);
        EXPECT_EQ(shown.html, c.html) << c.text;
        EXPECT_EQ(shown.text, c.text);
    }
}

// Without a printer the flag does not matter: the document becomes a PDF, or printing is refused
// where none can be written. With a printer only flag 1 lets the user choose; 0 and 2 go to the
// default one.
TEST(DocumentPrinting, WithoutAPrinterTheDocumentGoesToAPdfWhereOneCanBeWritten) {
    using P = ui::PrintStep;
    struct Case {
        bool anyPrinter;
        int flag;
        bool pdfWithoutPrinter;
        P step;
    } cases[] = {
        {false, 0, true, P::SaveAsPdf},    {false, 1, true, P::SaveAsPdf},      {false, 1, false, P::Refuse},
        {true, 1, true, P::ChoosePrinter}, {true, 0, false, P::DefaultPrinter}, {true, 2, true, P::DefaultPrinter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::printStep(c.anyPrinter, c.flag, c.pdfWithoutPrinter), c.step)
            << c.anyPrinter << " " << c.flag << " " << c.pdfWithoutPrinter;
}

} // namespace
