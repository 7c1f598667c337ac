// The whole way a person goes: the built module library, loaded by name the
// way the host loads it, over the demo data, with its own stand-in suite and
// the real widgets offscreen.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "base/text.h"
#include "db/statements.h"
#include "standin/host/demo_data.h"
#include "support/gui_support.h"
#include "support/test_db.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"

namespace {

using testing_support::TestDatabase;

// The employee most tests open the window as. The id goes into the SQL strings as it stands, so it
// must hold no quote, and through utf8ToGbk before it reaches the library. Changing it takes more
// than this line: several tests spell E001 out beside it, such as the readings test, which opens
// logs as kEmployee and then looks for a reading by 'E001'.
constexpr const char* kEmployee = "E001";
// Handed to both opening functions without utf8ToGbk, unlike the employee id: plain digits are the
// same bytes in GBK and in UTF-8.
constexpr const char* kMenu = "1001";
// Both lists of the demo schemes show this many rows a page.
constexpr int kPageSize = 20;

using Open = void (*)(intptr_t, const char*, const char*);
using RefreshFeed = void (*)(intptr_t, const char*, intptr_t);
using OpenLatest = void (*)(intptr_t, const char*, const char*, int32_t);

// The library is loaded once for the whole suite and kept in static members, while the database is
// an ordinary member, so googletest, which builds a new fixture object for each test, gives each
// test its own. What the module writes under the shared settings folder therefore carries over
// from one test to the next in the same process, but what it writes to the database does not.
class WorkLogEndToEnd : public testing::Test {
protected:
    // The environment is set before Qt starts and before dlopen, so that whatever either of them
    // reads at that moment is already this run's. A failed load is not reported here: the loader's
    // message is kept, and SetUp fails each test with it.
    static void SetUpTestSuite() {
        const std::string libraryDir = std::filesystem::path(WORKLOG_LIBRARY_PATH).parent_path().string();
        // What the host sets up before it loads the module: the help library
        // lies beside the program, the skin in the stand-in's folder.
        setenv("WORKLOG_PROGRAM_DIR", libraryDir.c_str(), 1);
        // The last argument 0 keeps a WORKLOG_SKIN_DIR that is already in the environment, so a
        // run can be pointed at another skin from outside. The other two variables are set with 1
        // and replace whatever was there. WORKLOG_SOURCE_DIR has to be a string literal, since it
        // is joined to the path by the compiler.
        setenv("WORKLOG_SKIN_DIR", WORKLOG_SOURCE_DIR "/standin/skin", 0);
        // Settings of this run's own (the window's place, the print
        // settings), not the user's nor another test's running beside it.
        static QTemporaryDir config;
        // The temporary folder is static so that it outlives this function and goes at process
        // exit; a plain local would delete it on return and leave the variable pointing at
        // nothing. The bytes behind constData() die with this statement, which is enough because
        // setenv copies its value.
        setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
        testing_support::ensureGui();
        // RTLD_NOW resolves all undefined symbols at once, so an unresolved one fails here with a
        // message and not at the first call in the middle of a test. RTLD_LOCAL keeps the
        // library's symbols from being used to resolve references of objects loaded later.
        library = dlopen(WORKLOG_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        // dlerror describes the latest failure and forgets it once asked, so it is copied right
        // after the failed dlopen, before another dl call can replace it.
        if (!library)
            loadError = dlerror();
    }
    static void TearDownTestSuite() {
        // The handle is null when loading failed, and dlclose needs a real one. Function pointers
        // got from the library must not be called after this point, which holds because each test
        // resolves its own.
        if (library)
            dlclose(library);
        library = nullptr;
    }

    // A fatal failure in here keeps the test body from running. The checks go from the ground up:
    // the loaded library, the connection, the demo tables, and last that there are logs at all,
    // since nearly every test begins by asking for the newest log of someone.
    void SetUp() override {
        ASSERT_NE(library, nullptr) << loadError;
        ASSERT_TRUE(db.ok()) << db.error();
        std::string error;
        ASSERT_TRUE(demo::prepareDatabase(db.handle(), WORKLOG_SOURCE_DIR "/standin/schema", error)) << error;
        ASSERT_NE(db.scalar("select count(*) from rz"), "0");
    }

    // dlsym gives null for a name the library does not export, so callers assert on the result
    // before they call it. The cast checks nothing: F has to match the exported function's real
    // signature, and the name is compared byte for byte with the literal as it is encoded in this
    // source.
    template <class F> static F resolve(const char* name) { return reinterpret_cast<F>(dlsym(library, name)); }

    // The newest year ("2026", `length` 4) or month ("2026-12", 7) of the
    // employee's logs, holding at least `count` of them: the demo data follows
    // the calendar (early in a year its newest year or month has few logs), so
    // the period's logs are copied until it has. Empty when he has none.
    std::string newestPeriodWith(const char* employee, int length, int count) {
        const std::string ofEmployee = std::string("`发布者`='") + employee + "'";
        // The publishing time is text that begins with the year, then the month, so its first 4
        // characters are the year and its first 7 the month, and the greatest string is also the
        // newest period.
        const std::string period =
            db.scalar("select max(left(`发布时间`," + std::to_string(length) + ")) from rz where " + ofEmployee);
        if (period.empty())
            return {};
        const std::string inPeriod = ofEmployee + " and `发布时间` like '" + period + "%'";
        // Each round copies the period's rows, so their number doubles: 3 logs become 6, 12, then
        // 24 when 21 are asked for. Eight rounds multiply by 256 at most. Copies keep publisher
        // and time, hence stay in the period, but start with no clicks, no comments and an empty
        // 日志编号. After a second round titles can repeat, so they do not identify a copy. If the
        // loop ends short the period is returned all the same, and callers check the number
        // themselves.
        for (int round = 0; round < 8 && std::stoi(db.scalar("select count(*) from rz where " + inPeriod)) < count;
             ++round)
            EXPECT_TRUE(db.exec("insert into rz (`日志编号`,`日志标题`,`日志类型`,`日志内容`,`发布者`,`发布时间`,"
                                "`点击次数`,`评论次数`) select '', concat(`日志标题`,'·',`id`), `日志类型`, "
                                "`日志内容`, `发布者`, `发布时间`, 0, 0 from rz where " +
                                inPeriod))
                << db.error();
        return period;
    }

    // Shared by all tests of the suite and null until a load succeeds; `static inline` defines it
    // right here, without a separate definition outside the class.
    static inline void* library = nullptr;
    // The loader's own words for a failed load, empty otherwise; SetUp prints it when the handle
    // is null.
    static inline std::string loadError;
    // Built with the fixture object, before SetUp asks it whether it is ok. Tests hand its
    // handle() to the library as the host's connection and also query through it, so both sides
    // work on the same session and see the same data.
    TestDatabase db;
};

// Searches all descendants, not only direct children, and filters by class as well as by name: a
// widget of the right name but of another class than T gives null. The tests that do not care
// about the class ask for QWidget, and those that need a certain editor use the null as their
// check.
template <class T> T* childNamed(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromUtf8(name));
}

// Finding a column by its heading keeps the tests independent of the column order. The first match
// wins, and -1 stands for no such heading, which callers that index with the result have to rule
// out.
int columnTitled(QTreeWidget* list, const char* title) {
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->headerItem()->text(c) == QString::fromUtf8(title))
            return c;
    return -1;
}

// The result is UTF-8, the encoding of the literals in this source and of the strings the database
// helper returns here, so the three compare directly and print readably in a failed check.
// Parameters and locals called `text` hide this function in a few places.
std::string text(const QString& s) {
    return s.toStdString();
}

// The item is scrolled into view first, since its rectangle is given in viewport coordinates and
// may lie outside the visible part. The click goes to the viewport because an item view takes its
// mouse events there, and the events are drained so that the lists have reacted when this returns.
void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    testing_support::processEvents();
}

// The window is top-level, so it is found by object name among the application's top-level
// widgets. Asking for visibility too makes a closed window count as gone even if its object still
// lives, which is what the tests check after the exit command.
QWidget* workLogWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "WorkLogWindow" && w->isVisible())
            return w;
    return nullptr;
}

// The page label and the row label of a list with `total` rows in all.
std::pair<std::string, std::string> pagerLabels(int total) {
    // An empty list shows page 0 of 0, which the formula below would not give: it would say page 1
    // of 0.
    if (total == 0)
        return {"0/0", "0/0"};
    // Rounds up: 45 rows make (45 + 19) / 20 = 3 pages, so the labels are "1/3" and "20/45", while
    // 7 rows give "1/1" and "7/7". The result describes the first page only, so a test that has
    // turned a page cannot compare with it.
    const int pages = (total + kPageSize - 1) / kPageSize;
    const int shown = std::min(total, kPageSize);
    return {"1/" + std::to_string(pages), std::to_string(shown) + "/" + std::to_string(total)};
}

// A person opens a month, a commented log of it, looks, and closes the window.
void browse(QWidget* window, TestDatabase& db) {
    auto* tree = childNamed<QTreeWidget>(window, "树型框_分类");
    auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
    auto* comments = childNamed<QTreeWidget>(window, "超级列表框_评论");
    auto* pageLabel = childNamed<QLabel>(window, "标签_页");
    auto* rowsLabel = childNamed<QLabel>(window, "标签_行");
    auto* commentPageLabel = childNamed<QLabel>(window, "标签_页1");
    auto* commentRowsLabel = childNamed<QLabel>(window, "标签_行1");
    QWidget* contentView = childNamed<QWidget>(window, "办公组件_日志内容");
    // An ASSERT leaves only this function, not the test. The caller's timer handler goes on and
    // closes the window, so a failed check in here does not leave the module's event loop running.
    ASSERT_TRUE(tree && logs && comments && pageLabel && rowsLabel && commentPageLabel && commentRowsLabel &&
                contentView);
    auto* document = contentView->findChild<QTextBrowser*>("document");
    ASSERT_NE(document, nullptr);

    // The latest month in which the employee has a commented log.
    const std::string month =
        db.scalar(std::string("select date_format(`发布时间`,'%Y-%m') m from rz where `发布者`='") + kEmployee +
                  "' group by m having sum(`评论次数`>0)>0 order by m desc limit 1");
    // A proper result has four digits, a dash and two digits. Any other length, also the one of an
    // empty result, stops here before the substrings below are cut from it.
    ASSERT_EQ(month.size(), 7u) << db.error();
    // Turns the database's form into the tree's: the year is characters 0 to 3, the month
    // characters 5 and 6, and the dash at 4 is skipped.
    const QString monthText = QString::fromStdString(month.substr(0, 4) + "年" + month.substr(5, 2) + "月");
    const auto found = tree->findItems(monthText, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << "the date tree has " << text(monthText);
    // Months lie below their years, so each ancestor is opened to give the item a rectangle that
    // the mouse can hit.
    for (QTreeWidgetItem* up = found.first()->parent(); up; up = up->parent())
        up->setExpanded(true);
    clickItem(tree, found.first());

    // The from and where part that the count, the membership check and the choice of a log below
    // share, so they cannot drift apart. It begins with a blank because it is glued to a select
    // list, and the dash before the percent sign ends the month.
    const std::string ofMonth =
        std::string(" from rz where `发布者`='") + kEmployee + "' and `发布时间` like '" + month + "-%'";
    const int total = std::stoi(db.scalar("select count(*)" + ofMonth));
    ASSERT_GT(total, 0);
    // The list holds one page, so a month with more logs than that fills it and leaves the rest to
    // the row label checked below.
    EXPECT_EQ(logs->topLevelItemCount(), std::min(total, kPageSize));
    const auto [page, rows] = pagerLabels(total);
    EXPECT_EQ(text(pageLabel->text()), page);
    EXPECT_EQ(text(rowsLabel->text()), rows);

    // Every row shown is one of that month's logs.
    const int titleColumn = columnTitled(logs, "日志标题");
    const int timeColumn = columnTitled(logs, "发布时间");
    ASSERT_TRUE(titleColumn >= 0 && timeColumn >= 0);
    // A set of title and time is enough, since the question is whether a shown row belongs to the
    // month. Two logs with equal title and time fall together, so this does not check how often a
    // row appears.
    std::set<std::pair<std::string, std::string>> ofMonthRows;
    for (const auto& r : db.rows("select `日志标题`, `发布时间`" + ofMonth))
        ofMonthRows.insert({r[0], r[1]});
    for (int r = 0; r < logs->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = logs->topLevelItem(r);
        EXPECT_TRUE(ofMonthRows.count({text(item->text(titleColumn)), text(item->text(timeColumn))}))
            << "row " << r << ": " << text(item->text(titleColumn)) << " " << text(item->text(timeColumn));
    }

    // A commented log of the month, found in the list by what it shows.
    const auto chosen = db.rows("select `id`, `日志编号`, `日志标题`, `发布时间`, `日志内容`" + ofMonth +
                                " and `评论次数`>0 order by `发布时间` desc limit 1");
    ASSERT_EQ(chosen.size(), 1u) << db.error();
    const std::string& id = chosen[0][0];
    const std::string& logNumber = chosen[0][1];
    // The list does not show the id, so the row is recognised by title and time together. Only the
    // rows on screen are searched: the newest commented log of the month has to be among the first
    // page's.
    QTreeWidgetItem* row = nullptr;
    for (int r = 0; r < logs->topLevelItemCount() && !row; ++r)
        if (text(logs->topLevelItem(r)->text(titleColumn)) == chosen[0][2] &&
            text(logs->topLevelItem(r)->text(timeColumn)) == chosen[0][3])
            row = logs->topLevelItem(r);
    ASSERT_NE(row, nullptr) << "the list shows log " << id;

    // Read before the click, because the click itself changes the number.
    const std::string clicksBefore = db.scalar("select `点击次数` from rz where `id`=" + id);
    clickItem(logs, row);
    EXPECT_EQ(std::stoi(db.scalar("select `点击次数` from rz where `id`=" + id)), std::stoi(clicksBefore) + 1)
        << "one click on a log counts one reading";

    // The content view shows the stored document.
    QTextDocument expected;
    // The stored markup goes through a text document as well, and both sides are compared as plain
    // text. Comparing markup would fail on the way Qt rewrites it, not on what a person reads.
    expected.setHtml(QString::fromStdString(chosen[0][4]));
    EXPECT_EQ(text(document->toPlainText()), text(expected.toPlainText()));

    // Its comments.
    const auto stored =
        db.rows("select `评论标题`, `评论时间` from re_rz where `日志编号`='" + logNumber + "' order by `id`");
    ASSERT_FALSE(stored.empty());
    const int commentColumn = columnTitled(comments, "评论标题");
    const int commentTimeColumn = columnTitled(comments, "评论时间");
    ASSERT_TRUE(commentColumn >= 0 && commentTimeColumn >= 0);
    ASSERT_EQ(comments->topLevelItemCount(), std::min<int>(static_cast<int>(stored.size()), kPageSize));
    // Multisets keep equal comments apart but forget the order, which is not the matter here. All
    // stored comments are compared with the shown ones, so the chosen log must have no more than
    // one page of them.
    std::multiset<std::pair<std::string, std::string>> storedComments, shownComments;
    for (const auto& c : stored)
        storedComments.insert({c[0], c[1]});
    for (int r = 0; r < comments->topLevelItemCount(); ++r)
        shownComments.insert({text(comments->topLevelItem(r)->text(commentColumn)),
                              text(comments->topLevelItem(r)->text(commentTimeColumn))});
    EXPECT_EQ(shownComments, storedComments);
    const auto [commentPage, commentRows] = pagerLabels(static_cast<int>(stored.size()));
    EXPECT_EQ(text(commentPageLabel->text()), commentPage);
    EXPECT_EQ(text(commentRowsLabel->text()), commentRows);
}

// Runs `open`, which returns once the work-log window it shows is closed;
// `look` sees the window when it is up, then the close box closes it. Message
// boxes nobody expected are answered and noted in `stray`.
void whileOpen(const std::function<void()>& open, const std::function<void(QWidget*)>& look,
               std::vector<std::string>& stray) {
    // `open` returns only when the window has closed, so all the work is done from a timer that
    // fires inside the module's event loop. The locals may be captured by reference because this
    // function does not return before `open` does. `looked` makes sure that the window is looked
    // at once and tells afterwards whether it came at all.
    bool looked = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // The work-log window can itself be the active modal widget, hence the exclusion by name.
        // Anything else that is modal stands in its way and is dealt with first.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() != "WorkLogWindow") {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // The text is known for a message box only; for another dialog the title alone is
            // noted, so the list still shows that something came up.
            stray.push_back(text(modal->windowTitle()) + ": " + (box ? text(box->text()) : std::string()));
            // reject() answers a dialog as Esc would; a modal widget that is no dialog has no such
            // answer and is closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            // One box per tick: if another appears behind it, the next tick 20 ms later finds and
            // notes that one.
            return;
        }
        QWidget* window = workLogWidget();
        // A wait of 0 ms only asks whether the window is exposed, so the handler does not block
        // and simply comes again at the next tick.
        if (looked || !window || !QTest::qWaitForWindowExposed(window, 0))
            return;
        // Set, and the timer stopped, before events are processed and `look` runs, so that no
        // second look can begin in between. From here on nobody dismisses boxes, so `look` must
        // not open one.
        looked = true;
        driver.stop();
        testing_support::processEvents();
        look(window);
        window->close();
    });
    // The last resort against a hanging test: closing all top-level widgets lets `open` return,
    // and the failure noted says why.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the work-log window was still open after two minutes";
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    });
    // Both timers have to run before `open` is called, since control does not come back here until
    // the window has gone.
    driver.start();
    deadline.start(120000);
    open();
    deadline.stop();
    EXPECT_TRUE(looked) << "the work-log window was shown";
}

TEST_F(WorkLogEndToEnd, MonthLogAndCommentsThroughTheLoadedLibrary) {
    auto open = resolve<Open>("外部接口_工作日志");
    ASSERT_NE(open, nullptr);

    std::string shot;
    std::vector<std::string> stray;
    // The converted employee id is a temporary, but it lives until the end of the full expression,
    // which is the whole stay of the window.
    whileOpen([&] { open(db.handle(), base::utf8ToGbk(kEmployee).c_str(), kMenu); },
              [&](QWidget* window) {
                  browse(window, db);
                  const std::string path = testing_support::screenshotDir() + "/e2e_work_log.png";
                  std::filesystem::create_directories(testing_support::screenshotDir());
                  // The path is remembered only if the picture was really written, so the check
                  // after the window has closed covers grabbing, encoding and saving in one.
                  if (window->grab().save(QString::fromStdString(path), "PNG"))
                      shot = path;
              },
              stray);

    EXPECT_EQ(workLogWidget(), nullptr) << "the close box closed the window";
    // What is streamed after a check is evaluated only when the check fails, and then the list has
    // a first element. The same holds wherever stray.front() is streamed.
    EXPECT_TRUE(stray.empty()) << stray.front();
    EXPECT_FALSE(shot.empty()) << "screenshot saved";
}

TEST_F(WorkLogEndToEnd, EveryPortalRowOpensTheWindowOnItsLog) {
    auto refresh = resolve<RefreshFeed>("外部接口_最新刷新_工作日志");
    auto openLatest = resolve<OpenLatest>("外部接口_最新_日志");
    ASSERT_TRUE(refresh && openLatest);

    // E001 may use the department view, E003 only the date view.
    for (const char* employee : {"E001", "E003"}) {
        SCOPED_TRACE(employee);
        // Kept in a named string because its c_str() is used again for each log opened below.
        const std::string gbkEmployee = base::utf8ToGbk(employee);
        ui::ReportList portal("超级列表框_最新", nullptr);
        refresh(db.handle(), gbkEmployee.c_str(), portal.handle());
        // At least two rows, so that the comparison of neighbouring times below has something to
        // compare.
        ASSERT_GT(portal.rowCount(), 1);

        std::vector<std::string> stray;
        // Starts above the time of any log: "9999" sorts after a time whose year is smaller, so
        // the first row passes and sets the bound for the next. Equal times pass as well.
        std::string previousTime = "9999";
        for (int r = 0; r < portal.rowCount(); ++r) {
            // The list carries the log's id as the row's value, and that id is all that is handed
            // back to the library to open the log.
            const std::string id = std::to_string(portal.itemValue(r));
            SCOPED_TRACE("log " + id);
            const auto stored = db.rows("select `日志标题`, `发布时间`, `日志内容` from rz where `id`=" + id);
            ASSERT_EQ(stored.size(), 1u);
            // The portal lists the latest logs newest first.
            EXPECT_LE(stored[0][1], previousTime);
            previousTime = stored[0][1];

            // Declared outside because the window is gone when they are compared. If a check in
            // the lambda gives up early they stay empty, and the comparisons below report it.
            std::string title, time, content;
            whileOpen([&] { openLatest(db.handle(), gbkEmployee.c_str(), kMenu, std::stoi(id)); },
                      [&](QWidget* window) {
                          auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
                          QWidget* contentView = childNamed<QWidget>(window, "办公组件_日志内容");
                          ASSERT_TRUE(logs && contentView);
                          const auto selected = logs->selectedItems();
                          ASSERT_EQ(selected.size(), 1) << "one log selected";
                          title = text(selected[0]->text(columnTitled(logs, "日志标题")));
                          time = text(selected[0]->text(columnTitled(logs, "发布时间")));
                          content = text(contentView->findChild<QTextBrowser*>("document")->toPlainText());
                      },
                      stray);
            EXPECT_EQ(title, stored[0][0]);
            EXPECT_EQ(time, stored[0][1]);
            QTextDocument expected;
            expected.setHtml(QString::fromStdString(stored[0][2]));
            EXPECT_EQ(content, text(expected.toPlainText()));
        }
        EXPECT_TRUE(stray.empty()) << stray.front();
    }
}

TEST_F(WorkLogEndToEnd, LatestFeedHasOneLogOfEachPublisher) {
    auto refresh = resolve<RefreshFeed>("外部接口_最新刷新_工作日志");
    ASSERT_NE(refresh, nullptr);
    ui::ReportList feed("超级列表框_最新", nullptr);
    refresh(db.handle(), base::utf8ToGbk(kEmployee).c_str(), feed.handle());

    // All logs are read once into two maps by id, so the loop over the feed needs no query per row
    // and can also say that an id is unknown.
    std::map<std::string, std::string> publisherOf, titleOf;
    for (const auto& r : db.rows("select `id`, `发布者`, `日志标题` from rz")) {
        publisherOf[r[0]] = r[1];
        titleOf[r[0]] = r[2];
    }
    const int publishers = std::stoi(db.scalar("select count(distinct `发布者`) from rz"));
    ASSERT_GT(publishers, 1);
    // Each publisher has one row, up to the smaller of 100 and a page. With a page of 20 the 100
    // has no effect; it would begin to matter if the page grew past it.
    ASSERT_EQ(feed.rowCount(), std::min({publishers, 100, kPageSize}));

    int titleColumn = -1;
    for (size_t c = 0; c < feed.columns().size(); ++c)
        if (feed.columns()[c].title == "日志标题")
            titleColumn = static_cast<int>(c);
    ASSERT_GE(titleColumn, 0);
    std::set<std::string> seen;
    for (int r = 0; r < feed.rowCount(); ++r) {
        const std::string id = std::to_string(feed.itemValue(r));
        ASSERT_TRUE(publisherOf.count(id)) << "row " << r << " is log " << id;
        // insert reports in `second` whether the publisher was new, so a second log of the same
        // publisher fails here.
        EXPECT_TRUE(seen.insert(publisherOf[id]).second) << "publisher " << publisherOf[id] << " twice";
        EXPECT_EQ(feed.cellText(r, titleColumn), titleOf[id]);
    }
}

// A person at the window: each step waits until what it needs is on the
// screen, then acts from a fresh event, so that a dialog it opens runs its own
// loop while the steps go on.
class Person {
public:
    // `ready` is asked again and again until it says yes, then `act` runs once. `what` is the name
    // printed when `ready` never does, so it should tell which step was waited for.
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // Worked off from the front, in the order they were added. A test fills it before the window
    // opens; what is left when the window closes counts as a failure in doWhileOpen.
    std::deque<Step> steps;
    // The paths of the pictures that were really saved; their number also numbers the next
    // picture.
    std::vector<std::string> screenshots;
    // Part of each picture's file name. Two tests with the same prefix would write over each
    // other's pictures, so each test that can clash sets its own.
    std::string prefix = "write";
    // Empty as long as things go on. Once tick() has given up on a step it holds that step's name,
    // and doWhileOpen takes it as the sign to close everything.
    std::string stuck;

    // Only queues the step. Lambdas given here run much later, so what they capture by reference,
    // such as a test's window pointer, need not be set yet but has to outlive the window.
    void then(std::string what, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    // Waits for the modal dialog of that design name, pictures it, and acts on it.
    void inDialog(const std::string& name, std::function<void(QWidget*)> act) {
        // Name and action are captured by value, since both parameters are gone when the step
        // runs. The picture is taken before the action, because the action usually closes the
        // dialog. If the dialog is still open after one such step, a second one of the same name
        // finds the same dialog again.
        then(
            "dialog " + name, [name] { return modalNamed(name) != nullptr; },
            [this, name, act] {
                // Looked up once more, because the action runs from a later event than the
                // question whether the dialog was there.
                QWidget* dialog = modalNamed(name);
                shoot(dialog, name);
                act(dialog);
            });
    }
    // Waits for a message box with this text and presses the button.
    // `shown`, when given: what the box also says under its text.
    void answer(const std::string& text, QMessageBox::StandardButton button, const std::string& shown = {}) {
        then(
            "message " + text,
            [text] {
                // The cast gives null both when nothing is modal and when something other than a
                // message box is. The text has to match in full, so a different message is waited
                // out and ends as a stuck step that carries the expected wording.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->text().toStdString() == text;
            },
            [this, text, button, shown] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                shoot(box, "message");
                if (!shown.empty()) {
                    EXPECT_EQ(box->informativeText().toStdString(), shown) << text;
                }
                // The box must have this button. Clicking it is the last thing done, as it ends
                // the box's own loop.
                box->button(button)->click();
            });
    }
    // The number is one more than the pictures saved so far, so the first of prefix "write" named
    // "window" becomes e2e_write01_window.png. A picture that could not be saved leaves the count
    // alone, and the next one takes its number. A null widget is passed over.
    void shoot(QWidget* widget, const std::string& name) {
        std::filesystem::create_directories(testing_support::screenshotDir());
        char number[8];
        std::snprintf(number, sizeof number, "%02zu", screenshots.size() + 1);
        const std::string path = testing_support::screenshotDir() + "/e2e_" + prefix + number + "_" + name + ".png";
        if (widget && widget->grab().save(QString::fromStdString(path), "PNG"))
            screenshots.push_back(path);
    }
    // Only the active modal widget counts, not one that waits beneath it. A null therefore says
    // that the dialog is closed or covered, and a dialog found again tells that the question asked
    // over it has been answered.
    static QWidget* modalNamed(const std::string& name) {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->objectName().toStdString() == name ? modal : nullptr;
    }
    // One look at the screen: runs the next step when it can.
    void tick() {
        // `busy` covers the short time between handing a step to the event loop and its start.
        // Without it the next pump could take the following step before this one had begun.
        if (steps.empty() || busy)
            return;
        if (!steps.front().ready()) {
            // Counts the looks in a row that found the step not ready. doWhileOpen looks every 50
            // ms, so 200 of them are the ten seconds. The remaining steps are dropped, as they
            // would act on a screen that never came.
            if (++waited > 200) { // ten seconds
                stuck = steps.front().what;
                steps.clear();
            }
            return;
        }
        waited = 0;
        // Taken out of the queue before it runs, so that the front is already the following step
        // when this one opens a dialog and the pump goes on inside the dialog's loop.
        Step step = std::move(steps.front());
        steps.pop_front();
        busy = true;
        // The action must not run inside the pump's own timeout handler: Qt does not fire a timer
        // again while its handler is still at work, so a dialog opened there would stop the pump
        // and nobody would answer it. From an event of its own the action may block in a dialog,
        // and clearing `busy` first lets the next steps go on meanwhile.
        QTimer::singleShot(0, [this, act = std::move(step.act)] {
            busy = false;
            act();
        });
    }

private:
    // True only from scheduling an action until it starts, not while it runs, since an action may
    // sit in a dialog that later steps have to close.
    bool busy = false;
    // Looks in vain at the current front step; back to 0 with each step that gets its turn.
    int waited = 0;
};

// A button that exists but is hidden gives null just like one that does not exist. Tests rely on
// that both ways: to see that a command is withheld, and to notice that it has moved into the
// overflow menu.
QToolButton* toolButton(QWidget* window, int index) {
    for (auto* b : window->findChildren<QToolButton*>())
        if (b->objectName() == QStringLiteral("button_%1").arg(index) && b->isVisible())
            return b;
    return nullptr;
}

// A toolbar command as a person reaches it: its button, or the entry in the
// toolbar's » menu when the window is too narrow for the button.
void clickCommand(QWidget* window, int index) {
    if (QToolButton* button = toolButton(window, index)) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    // No visible button, so the command is looked for as the overflow entry of the same index.
    // Triggering the action runs the command without opening the menu first.
    QAction* entry = window->findChild<QAction*>(QStringLiteral("overflow_%1").arg(index));
    ASSERT_NE(entry, nullptr) << "toolbar command " << index << " is reachable";
    entry->trigger();
}

// Typed as one key event carrying the text, the way an input method delivers it.
void typeInto(QWidget* dialog, const char* name, const std::string& text) {
    QWidget* edit = childNamed<QWidget>(dialog, name);
    ASSERT_NE(edit, nullptr) << name;
    // Select all and Delete clear what the field held, so the text replaces it whether the field
    // was empty, prefilled or typed into before. The parameter `text` hides the helper function of
    // that name here.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromStdString(text), Qt::NoModifier);
}

// Finds push buttons, tool buttons and check boxes alike, as they share QAbstractButton. A real
// mouse click is sent, so a disabled button does nothing, as for a person.
void press(QWidget* dialog, const char* name) {
    auto* button = childNamed<QAbstractButton>(dialog, name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Runs the person's steps while the work-log window of `employee` is open;
// returns once it has closed.
void doWhileOpen(const std::function<void()>& open, Person& person, const std::function<void(QWidget*)>& begin);

void openAndDo(void* library, intptr_t mysql, const char* employee, Person& person,
               const std::function<void(QWidget*)>& begin) {
    // A free function has no access to the fixture's resolve, so the library is handed in and the
    // symbol looked up here. If it were not found, the steps would stay queued and only this check
    // would fail.
    auto open = reinterpret_cast<Open>(dlsym(library, "外部接口_工作日志"));
    ASSERT_NE(open, nullptr);
    doWhileOpen([&] { open(mysql, base::utf8ToGbk(employee).c_str(), kMenu); }, person, begin);
}

// The same for a window that `open` shows (the portal's opening on a log, say).
void doWhileOpen(const std::function<void()>& open, Person& person, const std::function<void(QWidget*)>& begin) {
    // The same pattern as whileOpen, but with a repeating pump: `open` blocks in the module's loop
    // while the pump looks for the window, calls `begin` once and from then on gives the person a
    // look every 50 ms, also inside dialogs opened over the window.
    bool begun = false;
    QTimer pump;
    pump.setInterval(50);
    QObject::connect(&pump, &QTimer::timeout, [&] {
        QWidget* window = workLogWidget();
        if (!begun) {
            // Nothing is done before the window is exposed; the zero wait turns the question into
            // a poll that is repeated at the next pump.
            if (!window || !QTest::qWaitForWindowExposed(window, 0))
                return;
            begun = true;
            testing_support::processEvents();
            // Runs before the first tick, so steps that are ready at once can already use the
            // window and list pointers that `begin` stores for them.
            begin(window);
        }
        person.tick();
        // Stuck: every dialog goes, then the window.
        if (!person.stuck.empty()) {
            // The work-log window may be the active modal widget itself, so only something above
            // it is closed here. One widget goes per pump, and since `stuck` stays set, the
            // following pumps work down to the window and `open` returns.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
                modal->close();
            else if (window)
                window->close();
        }
    });
    // Covers what the steps' own limit cannot, such as a window that never appears or an action
    // that does not return to a loop the pump works in.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the work-log window was still open after three minutes";
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    });
    // Started before `open`, which does not return until the window has closed.
    pump.start();
    deadline.start(180000);
    open();
    deadline.stop();
    EXPECT_TRUE(begun) << "the work-log window was shown";
    // Names the step that was waited for in vain. Steps left over without a stuck one, checked
    // next, mean that the window closed before the person was done.
    EXPECT_EQ(person.stuck, "") << "the person waited in vain for this";
    EXPECT_TRUE(person.steps.empty());
}

// Serves the log list and the comment list: a list without a 日志标题 column is searched by 评论标题. With
// neither heading the column is -1 and the loop finds nothing. If several rows carry the title,
// the first is returned.
QTreeWidgetItem* rowTitled(QTreeWidget* list, const std::string& title) {
    const int column =
        columnTitled(list, "日志标题") >= 0 ? columnTitled(list, "日志标题") : columnTitled(list, "评论标题");
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (column >= 0 && text(list->topLevelItem(r)->text(column)) == title)
            return list->topLevelItem(r);
    return nullptr;
}

TEST_F(WorkLogEndToEnd, AUserWritesFindsCommentsAndDeletesThroughTheLoadedLibrary) {
    // The title holds a percent sign, which is a wildcard in an SQL `like`, and the search below
    // for "50%" has to come out at this one log.
    const std::string title = "端到端 50% 的日志";
    const std::string comment = "写得很好";
    const std::string edited = "写得很好（补充）";
    Person person;
    // Null while the steps are queued and filled in by the lambda given to openAndDo. The steps
    // capture them by reference and so see the values when they run.
    QWidget* window = nullptr;
    QTreeWidget* logs = nullptr;
    QTreeWidget* comments = nullptr;
    auto label = [&](const char* name) { return text(childNamed<QLabel>(window, name)->text()); };
    // May be asked before the list is known; then it is simply no row.
    auto logRow = [&] { return logs ? rowTitled(logs, title) : nullptr; };

    // A new log through Ctrl+N and the record form.
    person.then(
        "the window", [] { return true; }, [&] { QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier); });
    // The same form serves logs and comments under the same object name, so its window title is
    // what tells which of them was opened.
    person.inDialog("记录表单", [&](QWidget* form) {
        EXPECT_EQ(text(form->windowTitle()), "日志");
        typeInto(form, "编辑框_标题", title);
        typeInto(form, "编辑框_内容", "今天写了端到端的测试");
        press(form, "按钮_确定");
    });
    person.answer("日志已发布。", QMessageBox::Ok);
    // Found again by a fuzzy search for "50%", Enter in the search box.
    person.then(
        "the log written", [&] { return db.scalar("select count(*) from rz where `日志标题`='" + title + "'") == "1"; },
        [&] {
            auto* fuzzy = childNamed<QCheckBox>(window, "选择框_模糊");
            // A click would switch a ticked box off, hence the question first. The point near the
            // left edge, at half the height, lies on the box's mark and not in the empty space
            // behind the caption.
            if (!fuzzy->isChecked())
                QTest::mouseClick(fuzzy, Qt::LeftButton, {}, QPoint(4, fuzzy->height() / 2));
            auto* search = childNamed<QLineEdit>(window, "编辑框_查找");
            search->setFocus();
            QTest::keyClicks(search, "50%");
            QTest::keyClick(search, Qt::Key_Return);
        });
    // Waits for both: one row alone could be some other log, and the right row alone could still
    // stand in the unfiltered list.
    person.then(
        "the search result", [&] { return logs->topLevelItemCount() == 1 && logRow(); },
        [&] {
            EXPECT_EQ(label("标签_页"), "1/1");
            EXPECT_EQ(label("标签_行"), "1/1");
            clickItem(logs, logRow());
            // Nobody has commented on the new log yet, so the comment list's label has to say so
            // before the comment is written.
            EXPECT_EQ(label("标签_行1"), "0/0");
            QTest::mouseClick(toolButton(window, 4), Qt::LeftButton); // 发布评论
        });
    person.inDialog("记录表单", [&](QWidget* form) {
        EXPECT_EQ(text(form->windowTitle()), "日志评论");
        typeInto(form, "编辑框_标题", comment);
        typeInto(form, "编辑框_内容", "同意");
        press(form, "按钮_确定");
    });
    person.answer("评论已发表。", QMessageBox::Ok);
    person.then(
        "the comment listed", [&] { return comments->topLevelItemCount() == 1; },
        [&] {
            EXPECT_EQ(label("标签_行1"), "1/1");
            // The number of comments is kept in the log's own row as well, and the module has to
            // raise it along with adding the comment. After the deletion further down the same
            // column has to be back at 0.
            EXPECT_EQ(db.scalar("select `评论次数` from rz where `日志标题`='" + title + "'"), "1");
            // Selecting a comment makes the content view show the comment in place of the log,
            // which its caption gives away.
            clickItem(comments, comments->topLevelItem(0));
            auto* caption = childNamed<QWidget>(window, "办公组件_日志内容")->findChild<QLabel*>("caption");
            EXPECT_EQ(text(caption->text()), "评论内容");
            QTest::mouseClick(toolButton(window, 5), Qt::LeftButton); // 编辑评论
        });
    // Only the title is typed anew; the comment's text stays as the form loaded it.
    person.inDialog("记录表单", [&](QWidget* form) {
        EXPECT_EQ(text(form->windowTitle()), "评论");
        typeInto(form, "编辑框_标题", edited);
        press(form, "按钮_确定");
    });
    person.answer("评论已更新。", QMessageBox::Ok);
    // Delete on the focused comment list.
    person.then(
        "the comment edited", [&] { return comments->topLevelItemCount() == 1 && rowTitled(comments, edited); },
        [&] {
            // Both lists answer to the Delete key, so the focus decides what is deleted. Without
            // it the key could go to the log list.
            comments->setFocus();
            QTest::keyClick(comments, Qt::Key_Delete);
        });
    person.answer("确定要删除所选的评论吗？", QMessageBox::Yes);
    person.answer("所选评论已删除。", QMessageBox::Ok);
    person.then(
        "the comment gone", [&] { return comments->topLevelItemCount() == 0; },
        [&] {
            EXPECT_EQ(label("标签_行1"), "0/0");
            EXPECT_EQ(db.scalar("select `评论次数` from rz where `日志标题`='" + title + "'"), "0")
                << "the deleted comment no longer counts";
            QTest::mouseClick(toolButton(window, 2), Qt::LeftButton); // 删除日志
        });
    // The question also has to name the log under its text, so a person sees which one is about to
    // go.
    person.answer("确定要删除所选的日志吗？日志的评论将一并删除。", QMessageBox::Yes, "日志：《" + title + "》");
    person.answer("所选日志已删除。", QMessageBox::Ok);
    person.then(
        "the log gone", [&] { return !logRow(); },
        [&] {
            EXPECT_EQ(db.scalar("select count(*) from rz where `日志标题`='" + title + "'"), "0");
            // The filter menu: opened over its button, left with Esc, then the comment filter.
            QTest::mouseClick(childNamed<QWidget>(window, "超级按钮_筛选"), Qt::LeftButton);
        });
    person.then(
        "the filter menu", [&] { return childNamed<QComboBox>(window, "组合框_筛选")->view()->isVisible(); },
        [&] {
            auto* menu = childNamed<QComboBox>(window, "组合框_筛选");
            // The open list of a combo box is a window of its own, so the picture is taken of the
            // view's window and not of the combo box.
            person.shoot(menu->view()->window(), "filter_menu");
            // Sent to the view, because the open list has the keyboard and not the combo box
            // beneath it.
            QTest::keyClick(menu->view(), Qt::Key_Escape);
        });
    person.then(
        "the menu left", [&] { return !childNamed<QComboBox>(window, "组合框_筛选")->view()->isVisible(); },
        [&] {
            // The work-log window is the active modal widget itself when nothing lies over it, so
            // this says that no filter dialog has opened.
            EXPECT_EQ(QApplication::activeModalWidget(), window) << "Esc chose no filter";
            QTest::mouseClick(childNamed<QWidget>(window, "超级按钮_筛选"), Qt::LeftButton);
        });
    person.then(
        "the filter menu again", [&] { return childNamed<QComboBox>(window, "组合框_筛选")->view()->isVisible(); },
        [&] {
            auto* view = childNamed<QComboBox>(window, "组合框_筛选")->view();
            // Setting the index only moves the highlight, as the arrow keys would; the Return that
            // follows makes the choice.
            view->setCurrentIndex(view->model()->index(1, 0)); // 评论筛选
            QTest::keyClick(view, Qt::Key_Return);
        });
    person.inDialog("筛选对话框", [&](QWidget* dialog) { press(dialog, "按钮_确定"); });
    person.then(
        "the comments on my logs", [] { return true; },
        [&] {
            // Comments are tied to logs by 日志编号, so the person's log numbers are collected first
            // and the comments on them counted, whoever wrote them.
            const int mine = std::stoi(db.scalar(std::string("select count(*) from re_rz where `日志编号` in (select "
                                                             "`日志编号` from rz where `发布者`='") +
                                                 kEmployee + "')"));
            EXPECT_EQ(comments->topLevelItemCount(), std::min(mine, kPageSize));
            QTest::mouseClick(toolButton(window, 8), Qt::LeftButton); // 类别设置
        });
    person.inDialog("类别设置对话框", [&](QWidget* dialog) { press(dialog, "按钮_关闭"); });
    person.then(
        "F1", [] { return true; },
        [&] {
            // Back to the window, as a person's click on it would do.
            window->activateWindow();
            // F1 is a shortcut of the window and needs it active. A second is allowed for the
            // activation, and who has the activation and the focus is printed, so a lost key can
            // be explained from the log.
            EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
            std::cerr << "active "
                      << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                                       : "none")
                      << " focus "
                      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                      : "none")
                      << "\n";
            QTest::keyClick(window, Qt::Key_F1);
        });
    person.inDialog("帮助对话框", [&](QWidget* dialog) { press(dialog, "按钮_关闭"); });
    person.then(
        "about", [] { return true; }, [&] { clickCommand(window, 12); });
    person.inDialog("关于对话框", [&](QWidget* dialog) { press(dialog, "按钮_确定"); });
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });

    // `begin` hands the steps their pointers and takes the first picture before any step has run.
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) {
        window = w;
        logs = childNamed<QTreeWidget>(w, "超级列表框_日志");
        comments = childNamed<QTreeWidget>(w, "超级列表框_评论");
        person.shoot(w, "window");
    });
    EXPECT_EQ(workLogWidget(), nullptr) << "退出 closed the window";
    for (const std::string& shot : person.screenshots)
        std::cout << "screenshot " << shot << "\n";
    // The run takes 16 pictures if each is saved: the window, the filter menu, and one for each of
    // the 14 dialogs and messages. The bound leaves a little room but notices when picturing as a
    // whole fails.
    EXPECT_GE(person.screenshots.size(), 12u);
}

TEST_F(WorkLogEndToEnd, AReadOnlyUserSeesNoWriteCommandsAndTheirKeysDoNothing) {
    Person person;
    person.prefix = "readonly";
    QWidget* window = nullptr;
    // The number of logs and the sum of their comment counts in one string, so a log or a counted
    // comment written by one of the keys shows as a single difference at the end.
    const std::string before = db.scalar("select concat(count(*),'|',sum(`评论次数`)) from rz");
    person.then(
        "the window", [] { return true; },
        [&] {
            // These are the commands that write. toolButton gives null for a hidden button, so it
            // does not matter whether the module hides them or does not create them.
            for (int i : {0, 1, 2, 4, 5, 6, 8})
                EXPECT_EQ(toolButton(window, i), nullptr) << "button " << i;
            EXPECT_NE(toolButton(window, 11), nullptr) << "help stays";
            auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
            // The employee may have no logs on the first view. With one selected, the Delete key
            // below has something it could delete.
            if (logs->topLevelItemCount() > 0)
                clickItem(logs, logs->topLevelItem(0));
            window->activateWindow();
            QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
            logs->setFocus();
            QTest::keyClick(logs, Qt::Key_Delete);
            auto* comments = childNamed<QTreeWidget>(window, "超级列表框_评论");
            comments->setFocus();
            QTest::keyClick(comments, Qt::Key_Delete);
        });
    // Runs from a later event than the keys. Had one of them opened a form or a question, that
    // would be the active modal widget by now.
    person.then(
        "nothing opened", [] { return true; },
        [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), window) << "no form, no question";
            // The keys are live: help, which needs no right, comes with F1.
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
            QTest::keyClick(window, Qt::Key_F1);
        });
    person.inDialog("帮助对话框", [&](QWidget* dialog) {
        QWidget* help = childNamed<QWidget>(dialog, "编辑框_帮助");
        ASSERT_NE(help, nullptr);
        // Read as a property, so the test need not know which text widget class shows the help.
        const QString shown = help->property("plainText").toString();
        for (const char* covered : {"搜索内容", "未写日志", "模糊查询", "筛选"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(covered))) << "the help covers " << covered;
        press(dialog, "按钮_关闭");
    });
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), "E003", person, [&](QWidget* w) { window = w; });
    // The same query as before the window was opened; compared outside the steps, so it also
    // covers whatever happened while the window closed.
    EXPECT_EQ(db.scalar("select concat(count(*),'|',sum(`评论次数`)) from rz"), before);
}

// The text of a stored document as a person reads it.
std::string plainOf(const std::string& html) {
    // Tags fall away and character references are decoded, so two stored documents that read the
    // same compare equal however they are written.
    QTextDocument d;
    d.setHtml(QString::fromStdString(html));
    return text(d.toPlainText());
}

// Opens the window from the portal on log `id` as `employee`, then runs the steps.
void openOnLog(void* library, intptr_t mysql, const char* employee, const std::string& id, Person& person,
               QWidget*& window) {
    // The caller's window pointer is taken by reference and set before the first step runs. That
    // is why steps of such tests may wait for `window != nullptr` and then use it.
    auto openLatest = reinterpret_cast<OpenLatest>(dlsym(library, "外部接口_最新_日志"));
    ASSERT_NE(openLatest, nullptr);
    doWhileOpen([&] { openLatest(mysql, base::utf8ToGbk(employee).c_str(), kMenu, std::stoi(id)); }, person,
                [&](QWidget* w) { window = w; });
}

TEST_F(WorkLogEndToEnd, EditingAColleaguesFormattedLogKeepsItsCategoryAndItsMarkup) {
    // Not const, as the content is replaced below and later serves as the expected text. The
    // pattern picks a log with a list.
    auto log = db.rows("select `id`, `日志类型`, `日志内容`, `日志标题` from rz where `发布者`='E002' and "
                       "`日志内容` like '%<ul>%' order by `发布时间` desc limit 1");
    ASSERT_EQ(log.size(), 1u) << "a formatted log of E002";
    // Its content made here: the demo's newest formatted log may end in a
    // block the editor cannot hold (a styled paragraph), where typing asks first.
    log[0][2] = "<html><body><h3>本周工作总结</h3><p><b>今日完成：</b></p><ul><li>整理报销单据</li>"
                "<li>编写部署手册初稿</li></ul><p>明日计划：安排下一阶段的任务分工。</p></body></html>";
    // The new content is written as a bytes literal, so neither quoting nor the connection's
    // character set can change what the later byte comparison relies on.
    ASSERT_TRUE(db.exec("update rz set `日志内容`=" + db::bytesLiteral(log[0][2]) + " where `id`=" + log[0][0]));
    const std::string id = log[0][0];
    // The log holds the category's code, while the form shows its name, so the code is translated
    // for the comparison.
    const std::string categoryName =
        db.scalar("select `类别名称` from personmanage_sort where `类别编号`='" + log[0][1] + "'");
    ASSERT_FALSE(categoryName.empty());
    Person person;
    person.prefix = "colleague";
    QWidget* window = nullptr;
    person.then(
        "the log selected", [&] { return window != nullptr; },
        [&] { QTest::mouseClick(toolButton(window, 1), Qt::LeftButton); }); // 编辑日志
    person.inDialog("记录表单", [&](QWidget* form) {
        auto* category = childNamed<QComboBox>(form, "组合框_类别");
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(text(category->currentText()), categoryName) << "the log's own category";
        // The lookup by class is part of the check: an editor that is no QTextEdit would give
        // null.
        auto* content = childNamed<QTextEdit>(form, "编辑框_内容");
        ASSERT_NE(content, nullptr) << "the content is edited as rich text";
        EXPECT_EQ(text(content->toPlainText()), plainOf(log[0][2]));
        // One character at the very end.
        content->setFocus();
        // Ctrl+End goes to the end of the whole document, so the character lands in the last
        // paragraph and leaves the blocks before it untouched.
        QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(content, "!");
        press(form, "按钮_确定");
    });
    person.answer("日志已更新。", QMessageBox::Ok);
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    // The queued steps run in here, as E001 on a log of E002. Everything after this line looks at
    // what the form has stored.
    openOnLog(library, db.handle(), "E001", id, person, window);

    const auto after = db.rows("select `日志类型`, `日志内容` from rz where `id`=" + id);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0][0], log[0][1]) << "the log stays in its category";
    const std::string& html = after[0][1];
    EXPECT_EQ(plainOf(html), plainOf(log[0][2]) + "!");
    for (const char* kept : {"<h3", "<ul", "<li", "<b>"})
        EXPECT_NE(html.find(kept), std::string::npos) << kept << " in " << html;
    // The blocks before the edited last one are as they were stored.
    const std::string& stored = log[0][2];
    // Finds where the last block begins: for each kind of block the last opening tag is searched,
    // and the greatest position wins. In the content above that is the closing <p>, since <h3>,
    // <ul> and the other <p> lie before it. Everything in front of that position is compared byte
    // for byte.
    size_t lastBlock = 0;
    for (const char* start : {"<p", "<ul", "<ol", "<h1", "<h2", "<h3", "<h4", "<table"})
        if (const size_t at = stored.rfind(start); at != std::string::npos)
            lastBlock = std::max(lastBlock, at);
    ASSERT_GT(lastBlock, 0u) << stored;
    EXPECT_EQ(html.substr(0, lastBlock), stored.substr(0, lastBlock));
    EXPECT_EQ(html.find("font-family"), std::string::npos) << "no editor font imposed: " << html;
}

// What the editor cannot hold, between two paragraphs: an edit of the first
// keeps every construct byte for byte; an edit inside one that the editor
// would rewrite is named first, and 否 (the default) goes back to the form.
TEST_F(WorkLogEndToEnd, AnEditKeepsWhatThePersonDidNotTouchAsStoredAndAsksBeforeChangingTheRest) {
    const std::vector<std::string> constructs = {
        "<table border=\"1\" cellpadding=\"2\"><tr><th>项目</th><th>进度</th></tr><tr><td>数据中心迁移</td>"
        "<td>80%</td></tr></table>",
        "<ul><li>外层<ul><li>内层</li></ul></li></ul>",
        "<p><img src=\"chart.png\" width=\"40\"> 图表</p>",
        "<pre>  缩进  保留\n第二行</pre>",
        "<p><font face=\"黑体\" color=\"#336699\">黑体字</font></p>",
        "<p><span style=\"font-size:14pt; letter-spacing:2px\">间距</span></p>",
        "<p>&copy; 2026&nbsp;&lt;A&amp;B&gt; &#128512;</p>",
        "<p><marquee>滚动</marquee></p>"};
    // The constructs stand between a plain first and a plain last paragraph, so an edit at the
    // very start touches none of them, and the ending can be checked by itself.
    std::string stored = "<html><body><p>开头</p>";
    for (const std::string& c : constructs)
        stored += c;
    stored += "<p>结尾</p></body></html>";
    const std::string id = db.scalar("select `id` from rz where `发布者`='E001' order by `发布时间` desc limit 1");
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(db.exec("update rz set `日志内容`=" + db::bytesLiteral(stored) + " where `id`=" + id)) << db.error();

    Person person;
    person.prefix = "constructs";
    QWidget* window = nullptr;
    // Queues the opening of the form and runs nothing itself. It is called twice, once for each of
    // the two edits.
    auto edit = [&] {
        person.then(
            "the log selected", [&] { return window != nullptr; },
            [&] { QTest::mouseClick(toolButton(window, 1), Qt::LeftButton); }); // 编辑日志
    };
    edit();
    person.inDialog("记录表单", [&](QWidget* form) {
        auto* content = childNamed<QTextEdit>(form, "编辑框_内容");
        ASSERT_NE(content, nullptr);
        content->setFocus();
        // Ctrl+Home puts the character into the first paragraph, outside all the constructs, so
        // this save has to go through without a question.
        QTest::keyClick(content, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(content, "!");
        press(form, "按钮_确定");
    });
    person.answer("日志已更新。", QMessageBox::Ok);
    edit();
    person.inDialog("记录表单", [&](QWidget* form) {
        auto* content = childNamed<QTextEdit>(form, "编辑框_内容");
        ASSERT_NE(content, nullptr);
        content->setFocus();
        // A successful find leaves the match selected, so the character sent next goes into the
        // construct that the editor would rewrite.
        ASSERT_TRUE(content->find("滚动"));
        QTest::sendKeyEvent(QTest::Click, content, Qt::Key_unknown, QString::fromUtf8("字"), Qt::NoModifier);
        press(form, "按钮_确定");
    });
    const std::string question = "保存后，内容中的<marquee>将不能保持原样。仍要保存吗？";
    person.then(
        "the question, 否 focused",
        [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->text().toStdString() == question;
        },
        [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            person.shoot(box, "question");
            // Checks that a hasty Return would decline, then declines with the mouse.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
    // The form is back after the refusal and still holds the edit; leaving it through 取消 drops the
    // edit.
    person.inDialog("记录表单", [&](QWidget* form) { press(form, "按钮_取消"); });
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    openOnLog(library, db.handle(), "E001", id, person, window);

    const std::string html = db.scalar("select `日志内容` from rz where `id`=" + id);
    EXPECT_NE(html.find("开头"), std::string::npos) << html;
    EXPECT_NE(html.find("!"), std::string::npos) << "the edit is saved: " << html;
    // Each construct has to be there byte for byte, the <marquee> one included, so neither the
    // saved first edit nor the declined second one has rewritten any.
    for (const std::string& c : constructs)
        EXPECT_NE(html.find(c), std::string::npos) << c << " kept as stored in " << html;
    EXPECT_EQ(html.substr(html.size() - std::string("<p>结尾</p></body></html>").size()), "<p>结尾</p></body></html>");
    EXPECT_EQ(html.find("滚动字"), std::string::npos) << "否 saved nothing";
}

// The title column holds GBK: a character it lacks is refused by name, the
// form stays open; in the content it is kept as a character reference.
TEST_F(WorkLogEndToEnd, ACharacterGbkLacksIsRefusedInTheTitleAndKeptInTheContent) {
    Person person;
    person.prefix = "outside_gbk";
    QWidget* window = nullptr;
    person.then(
        "the window", [] { return true; }, [&] { QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier); });
    person.inDialog("记录表单", [&](QWidget* form) {
        // The emoji is outside GBK, so 确定 has to be answered with a message that gives the
        // character and its code point.
        typeInto(form, "编辑框_标题", "表情😀");
        auto* content = childNamed<QTextEdit>(form, "编辑框_内容");
        ASSERT_NE(content, nullptr);
        content->setFocus();
        // The first character is in GBK, the emoji and the Hangul syllable are not, so the content
        // mixes what can be stored directly with what needs a reference.
        QTest::sendKeyEvent(QTest::Click, content, Qt::Key_unknown, QString::fromUtf8("笑😀한"), Qt::NoModifier);
        press(form, "按钮_确定");
    });
    person.answer("标题中的字符“😀”（U+1F600）无法保存。", QMessageBox::Ok);
    // The same form is still open with its content. Only the title is typed again, so the content
    // saved is the one typed before the refusal.
    person.inDialog("记录表单", [&](QWidget* form) {
        typeInto(form, "编辑框_标题", "表情日志");
        press(form, "按钮_确定");
    });
    person.answer("日志已发布。", QMessageBox::Ok);
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });

    // The pattern fits the refused title as well as the accepted one, so a log stored by the
    // refused attempt would make the count 2.
    EXPECT_EQ(db.scalar("select count(*) from rz where `日志标题` like '表情%'"), "1") << "one log, saved once";
    const std::string html = db.scalar("select `日志内容` from rz where `日志标题`='表情日志'");
    // The references are decimal: 128512 is U+1F600 and 54620 is U+D55C, the syllable. The
    // character that GBK has stays as it is, and reading the document back, checked next, gives
    // all three.
    EXPECT_NE(html.find("笑&#128512;&#54620;"), std::string::npos) << html;
    EXPECT_EQ(plainOf(html), "笑😀한");
}

// A line of a megabyte pasted into the content would take the editor
// minutes to lay out: it is cut before the editor sees it, and said so.
TEST_F(WorkLogEndToEnd, AMegabyteLinePastedIntoTheContentIsCutBeforeTheEditorLaysItOut) {
    const std::string before = db.scalar("select count(*) from rz");
    Person person;
    person.prefix = "long_line";
    QWidget* window = nullptr;
    // Set in the first visit to the form and used in the second. It stays valid because the form
    // is not closed in between.
    QTextEdit* content = nullptr;
    person.then(
        "the window", [] { return true; }, [&] { QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier); });
    person.inDialog("记录表单", [&](QWidget* form) {
        content = childNamed<QTextEdit>(form, "编辑框_内容");
        ASSERT_NE(content, nullptr);
        content->setFocus();
        // 1,048,576 characters without a break, then a short second line that shows whether only
        // the long line is cut.
        QApplication::clipboard()->setText(QString(1024 * 1024, QLatin1Char('x')) + QStringLiteral("\n第二行"));
        // Queued, so the paste runs from the event loop once this step has returned, and the
        // message it raises does not appear in the middle of the step.
        QMetaObject::invokeMethod(content, "paste", Qt::QueuedConnection);
    });
    person.answer("插入的内容中有一行超过 65536 个字符，超出的部分没有插入。", QMessageBox::Ok);
    person.inDialog("记录表单", [&](QWidget* form) {
        const QString text = content->toPlainText();
        // 65536 characters of the long line are left, and the 4 are the line break and the three
        // characters of the second line.
        EXPECT_EQ(text.size(), 65536 + 4) << "the long line cut, the next one kept";
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n第二行")));
        press(form, "按钮_取消");
    });
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    EXPECT_EQ(db.scalar("select count(*) from rz"), before);
}

TEST_F(WorkLogEndToEnd, ANewLogIsFormattedFromTheFormsToolbarAndItsTitleFitsTheColumn) {
    // Longer than the field takes, so the form has to cut the title to 200 and the database must
    // never see the rest.
    const std::string title(231, 'T');
    Person person;
    person.prefix = "format";
    QWidget* window = nullptr;
    person.then(
        "the window", [] { return true; }, [&] { QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier); });
    person.inDialog("记录表单", [&](QWidget* form) {
        typeInto(form, "编辑框_标题", title);
        EXPECT_EQ(childNamed<QLineEdit>(form, "编辑框_标题")->text().size(), 200) << "the column holds 200";
        auto* content = childNamed<QTextEdit>(form, "编辑框_内容");
        ASSERT_NE(content, nullptr);
        content->setFocus();
        press(form, "按钮_标题");
        QTest::keyClicks(content, "Heading");
        // A heading begun on an empty line looks like one as it is typed.
        QTextCursor typed(content->document());
        // A cursor's character format is that of the character before it, so position 1 asks for
        // the format of the heading's first letter.
        typed.setPosition(1);
        EXPECT_EQ(typed.charFormat().fontWeight(), QFont::Bold);
        // The line after a heading is a paragraph again.
        QTest::keyClick(content, Qt::Key_Return);
        // Each format button is a switch: pressed before the word it turns the format on, pressed
        // after it off again, so "bold" and "italic" end up side by side, each with its own tag.
        press(form, "按钮_粗体");
        QTest::keyClicks(content, "bold");
        press(form, "按钮_粗体");
        press(form, "按钮_斜体");
        QTest::keyClicks(content, "italic");
        press(form, "按钮_斜体");
        QTest::keyClick(content, Qt::Key_Return);
        // Turns the current empty line into a numbered item. The Return after "one" carries the
        // list on, so "two" becomes its second item.
        press(form, "按钮_编号");
        QTest::keyClicks(content, "one");
        QTest::keyClick(content, Qt::Key_Return);
        QTest::keyClicks(content, "two");
        person.shoot(form, "formatted");
        press(form, "按钮_确定");
    });
    person.answer("日志已发布。", QMessageBox::Ok);
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });

    // The pattern finds the log even if the title were cut elsewhere than at 200; the exact length
    // is checked by itself.
    const auto row = db.rows("select `日志标题`, `日志内容` from rz where `日志标题` like 'TTTT%'");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0], std::string(200, 'T'));
    const std::string& html = row[0][1];
    // First what a person reads, then the exact markup, so a failure shows whether text was lost
    // or only written differently.
    EXPECT_EQ(plainOf(html), "Heading\nbolditalic\none\ntwo");
    // The editor's writing of its paragraphs, the same on every platform.
    EXPECT_EQ(html, "<html><body><h2>Heading</h2><p><b>bold</b><i>italic</i></p><ol><li>one</li><li>two</li></ol>"
                    "</body></html>");
}

TEST_F(WorkLogEndToEnd, WithoutTheDepartmentViewAColleaguesLogOpenedFromThePortalCannotBeEdited) {
    // The whole row is kept, so that one comparison at the end covers title and content.
    const auto log = db.rows("select `id`, `日志标题`, `日志内容` from rz where `发布者`='E009' order by `发布时间` "
                             "desc limit 1");
    ASSERT_EQ(log.size(), 1u);
    const std::string id = log[0][0];
    Person person;
    person.prefix = "rights";
    QWidget* window = nullptr;
    person.then(
        "the log selected", [&] { return window != nullptr; },
        [&] { QTest::mouseClick(toolButton(window, 1), Qt::LeftButton); }); // 编辑日志
    // Whether this person may edit depends on the log opened, so the button is there and the
    // refusal comes as a message after the click.
    person.answer("您没有执行此操作的权限。", QMessageBox::Ok);
    person.then(
        "no form", [] { return true; },
        [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), window);
            clickCommand(window, 13);
        });
    openOnLog(library, db.handle(), "E002", id, person, window);
    EXPECT_EQ(db.rows("select `id`, `日志标题`, `日志内容` from rz where `id`=" + id), log) << "nothing changed";
}

// Goes by visibility and not by the active modal widget, so it also finds a dialog that is covered
// or not modal.
QWidget* shownTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QString::fromUtf8(name))
            return w;
    return nullptr;
}

// Found by class, as this is Qt's own preview dialog. A closed preview is not visible and gives
// null, which steps use to wait for its end.
QPrintPreviewDialog* shownPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// Declared early for choosePrintItem. The window is passed as a reference to the pointer because
// the steps are queued while it is still null; they read it when they run.
void chooseMenuItem(Person& person, QWidget*& window, int button, const std::string& item);

// The print menu from the toolbar's arrow, and one of its items.
void choosePrintItem(Person& person, QWidget*& window, const char* item) {
    chooseMenuItem(person, window, 10, item);
}

TEST_F(WorkLogEndToEnd, PrintingTheLogsPrintsEveryRowAndEachListKeepsItsOwnSettings) {
    // One log more than a page, so that printing only the rows on screen would give a different
    // page count than printing the year.
    const std::string year = newestPeriodWith(kEmployee, 4, kPageSize + 1);
    const int total = std::stoi(db.scalar(std::string("select count(*) from rz where `发布者`='") + kEmployee +
                                          "' and `发布时间` like '" + year + "%'"));
    ASSERT_GT(total, kPageSize) << "more than one page in " << year;
    constexpr int kRowsPerPage = 10;
    Person person;
    person.prefix = "print";
    QWidget* window = nullptr;
    person.then(
        "the year", [] { return true; },
        [&] {
            auto* tree = childNamed<QTreeWidget>(window, "树型框_分类");
            // Years are the top level of the tree, so the search need not descend.
            const auto found = tree->findItems(QString::fromStdString(year + "年"), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty());
            clickItem(tree, found.first());
            EXPECT_EQ(childNamed<QTreeWidget>(window, "超级列表框_日志")->topLevelItemCount(), kPageSize);
        });
    choosePrintItem(person, window, "打印日志");
    person.then(
        "the log print settings", [] { return shownTopLevel("PrintSettingsDialog") != nullptr; },
        [&] {
            QWidget* dialog = shownTopLevel("PrintSettingsDialog");
            auto* rows = childNamed<QLineEdit>(dialog, "行数");
            rows->setFocus();
            QTest::keyClicks(rows, QString::number(kRowsPerPage));
            childNamed<QAbstractButton>(dialog, "序号")->click();
            childNamed<QAbstractButton>(dialog, "打统计")->click();
            auto* statistics = childNamed<QListWidget>(dialog, "统计列表框");
            // The statistics columns are list entries with a tick each. Exactly one may bear this
            // name, or the tick below could go to another.
            const auto clicks = statistics->findItems("点击次数", Qt::MatchExactly);
            ASSERT_EQ(clicks.size(), 1);
            clicks.first()->setCheckState(Qt::Checked);
            // Looking at another tab and coming back keeps the tick, so the
            // preview is not refused for want of a statistics column.
            auto* tabs = childNamed<QWidget>(dialog, "选择夹1")->findChild<QTabBar*>();
            ASSERT_NE(tabs, nullptr);
            // Tab 0 and back to tab 2, where the statistics list is. If the dialog rebuilt the
            // list on the way, the old item pointer would be of no use, which is why the entry is
            // searched again.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
            const auto again = statistics->findItems("点击次数", Qt::MatchExactly);
            ASSERT_EQ(again.size(), 1);
            EXPECT_EQ(again.first()->checkState(), Qt::Checked);
            press(dialog, "打印预览");
        });
    person.then(
        "the log report", [] { return shownPreview() != nullptr; },
        [&] {
            QPrintPreviewDialog* preview = shownPreview();
            person.shoot(preview, "logs");
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(pages, nullptr);
            std::cerr << "PAGES " << pages->pageCount() << " total " << total << "\n";
            // Rounded up: 25 logs at 10 a page make (25 + 9) / 10 = 3 pages. The count comes from
            // the year's logs in the database, not from the rows on screen.
            EXPECT_EQ(pages->pageCount(), (total + kRowsPerPage - 1) / kRowsPerPage)
                << total << " rows at " << kRowsPerPage << " a page";
            preview->close();
        });
    choosePrintItem(person, window, "打印评论");
    person.then(
        "the comment print settings", [] { return shownTopLevel("PrintSettingsDialog") != nullptr; },
        [&] {
            QWidget* dialog = shownTopLevel("PrintSettingsDialog");
            // The settings just made for the log list must not appear here: the two lists remember
            // theirs apart. The third visit, to the logs again, then shows that the comments'
            // print has not replaced them.
            EXPECT_FALSE(childNamed<QAbstractButton>(dialog, "打统计")->isChecked()) << "nothing set for comments";
            EXPECT_FALSE(childNamed<QAbstractButton>(dialog, "序号")->isChecked());
            press(dialog, "打印预览");
        });
    person.then(
        "the comment report", [] { return shownPreview() != nullptr; }, [] { shownPreview()->close(); });
    choosePrintItem(person, window, "打印日志");
    person.then(
        "the log settings again", [] { return shownTopLevel("PrintSettingsDialog") != nullptr; },
        [&] {
            QWidget* dialog = shownTopLevel("PrintSettingsDialog");
            EXPECT_TRUE(childNamed<QAbstractButton>(dialog, "打统计")->isChecked());
            EXPECT_TRUE(childNamed<QAbstractButton>(dialog, "序号")->isChecked());
            // The number typed at the first visit was never saved by hand; printing the preview
            // was enough to keep it.
            EXPECT_EQ(text(childNamed<QLineEdit>(dialog, "行数")->text()), std::to_string(kRowsPerPage));
            press(dialog, "打印预览");
        });
    person.then(
        "the log report again", [] { return shownPreview() != nullptr; },
        [&] {
            shownPreview()->close();
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
}

std::string runCommand(const std::string& command) {
    std::string out;
    // Gives back what the command wrote to its standard output. A command that cannot run or fails
    // yields an empty or short string, and the search in the caller then fails. The shell parses
    // the line, so the paths that callers put between single quotes must not contain one
    // themselves.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        // Reads until nothing comes any more. The byte count is passed to append, so zero bytes in
        // the output do not cut it short.
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
            out.append(buf, n);
        pclose(pipe);
    }
    return out;
}

void chooseFile(QFileDialog* dialog, const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // The folder first, then the name in it, as the selection is relative to the folder shown.
    dialog->setDirectory(file.absolutePath());
    dialog->selectFile(file.fileName());
    // As a person types it over the name offered.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(file.fileName());
    // accept() is protected in QFileDialog but public in its base class. It is virtual, so the
    // call through the base still runs the file dialog's own version with its checks.
    static_cast<QDialog*>(dialog)->accept();
}

// Waits for the save dialog, checks where it starts and what it offers, and saves to `path`.
void saveAs(Person& person, const std::string& what, std::function<QString()> folder, const QString& offered,
            const std::string& path) {
    // `folder` is a function, so the expected starting folder is worked out when the dialog is up
    // and not when the step is queued. Everything is captured by value, as the parameters are gone
    // by then.
    person.then(
        "the save dialog for " + what, [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [folder, offered, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Canonical paths, so that a symbolic link in one of the two spellings makes no
            // difference.
            EXPECT_EQ(text(QDir(dialog->directory()).canonicalPath()), text(QDir(folder()).canonicalPath()));
            const QStringList chosen = dialog->selectedFiles();
            EXPECT_EQ(chosen.size(), 1);
            if (!chosen.isEmpty()) {
                EXPECT_EQ(text(QFileInfo(chosen.first()).fileName()), text(offered));
            }
            chooseFile(dialog, path);
        });
}

TEST_F(WorkLogEndToEnd, WindowsOpenOnTheScreenAndTheReportIsSavedWhereThePersonSaves) {
    const std::string year = newestPeriodWith(kEmployee, 4, kPageSize + 1);
    const int total = std::stoi(db.scalar(std::string("select count(*) from rz where `发布者`='") + kEmployee +
                                          "' and `发布时间` like '" + year + "%'"));
    ASSERT_GT(total, kPageSize);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // Saved under the names offered.
    const std::string xlsx = text(out.filePath("工作日志报表.xlsx"));
    const std::string pdf = text(out.filePath("工作日志报表.pdf"));
    Person person;
    person.prefix = "screen";
    QWidget* window = nullptr;
    // Returns "" when the frame lies wholly on the screen's free area, otherwise a line with the
    // position and sizes. Comparing with "" therefore prints the numbers in a failed check, which
    // a plain true or false would not.
    auto inside = [](QWidget* w) {
        const QRect area = w->screen()->availableGeometry();
        return area.contains(w->frameGeometry()) ? std::string()
                                                 : text(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                            .arg(w->frameGeometry().x())
                                                            .arg(w->frameGeometry().y())
                                                            .arg(w->frameGeometry().width())
                                                            .arg(w->frameGeometry().height())
                                                            .arg(area.width())
                                                            .arg(area.height()));
    };
    person.then(
        "the year", [] { return true; },
        [&] {
            EXPECT_EQ(inside(window), "") << "the work-log window";
            auto* tree = childNamed<QTreeWidget>(window, "树型框_分类");
            const auto found = tree->findItems(QString::fromStdString(year + "年"), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty());
            clickItem(tree, found.first());
        });
    choosePrintItem(person, window, "打印日志");
    person.then(
        "the settings", [] { return shownTopLevel("PrintSettingsDialog") != nullptr; },
        [&] {
            QWidget* dialog = shownTopLevel("PrintSettingsDialog");
            EXPECT_EQ(inside(dialog), "") << "the print settings";
            typeInto(dialog, "标题", "工作日志报表");
            // The last print of the list in this process is offered again:
            // serial numbers on, statistics (whose totals rows are numbered too) off.
            if (auto* serial = childNamed<QAbstractButton>(dialog, "序号"); !serial->isChecked())
                serial->click();
            // Off, if an earlier print left it on: the serial numbers read from the sheet at the
            // end must run to the number of logs and no further.
            if (auto* totals = childNamed<QAbstractButton>(dialog, "打统计"); totals->isChecked())
                totals->click();
            press(dialog, "打印预览");
        });
    person.then(
        "the preview", [] { return shownPreview() != nullptr; },
        [&] {
            QPrintPreviewDialog* preview = shownPreview();
            EXPECT_EQ(inside(preview), "") << "the print preview";
            // The preview's buttons are actions, found by their caption. The trigger is put off to
            // an event of its own, because saving opens a file dialog with its own loop and this
            // step should be over by then.
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == "保存为Excel")
                    QTimer::singleShot(0, a, &QAction::trigger);
        });
    saveAs(
        person, "the sheet",
        [] {
            // The first save of a run starts in the documents folder, or in the home folder if
            // there is none.
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            return QDir(documents).exists() ? documents : QDir::homePath();
        },
        "工作日志报表.xlsx", xlsx);
    person.then(
        "the sheet saved", [&] { return QFileInfo::exists(QString::fromStdString(xlsx)); },
        [&] {
            for (QAction* a : shownPreview()->findChildren<QAction*>())
                if (a->text() == "保存为PDF")
                    QTimer::singleShot(0, a, &QAction::trigger);
        });
    // The second dialog has to start where the sheet was just saved, hence another expected folder
    // than for the first.
    saveAs(
        person, "the PDF", [&] { return out.path(); }, "工作日志报表.pdf", pdf);
    // Waits for the file itself, as saving shows no message that a step could wait for.
    person.then(
        "the PDF saved", [&] { return QFileInfo::exists(QString::fromStdString(pdf)); },
        [&] {
            QAction* close = nullptr;
            for (QAction* a : shownPreview()->findChildren<QAction*>())
                if (a->text() == "关闭")
                    close = a;
            ASSERT_NE(close, nullptr) << "the preview has a close button";
            close->trigger();
        });
    person.then(
        "the preview closed", [] { return shownPreview() == nullptr; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });

    // Every row of the year, numbered 1 to the last, not the page on the screen.
    const std::string sheet = runCommand("unzip -p '" + xlsx + "' xl/worksheets/sheet1.xml");
    // Numbers only: a text cell's <v> is its index among the shared strings.
    int last = 0;
    // Takes the cells of column A that hold a number: a cell such as A5 with the value 3 gives 3,
    // while one marked t="s" is skipped by the negative lookahead, since its value is only an
    // index. The greatest number found is the last serial number.
    for (const auto& m : QRegularExpression(QStringLiteral("<c r=\"A\\d+\"(?![^>]*t=\"s\")[^>]*><v>(\\d+)</v>"))
                             .globalMatch(QString::fromStdString(sheet)))
        last = std::max(last, m.captured(1).toInt());
    EXPECT_EQ(last, total) << "the serial numbers run to the year's last log";
}

TEST_F(WorkLogEndToEnd, TheContentsPdfIsSearchedAsWritten) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // Empty until the save step has read the log's title from the list and made the file name of
    // it; the step after it waits for the file under this path.
    std::string pdf;
    Person person;
    person.prefix = "content";
    QWidget* window = nullptr;
    std::string title;
    person.then(
        "a log", [] { return true; },
        [&] {
            auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
            ASSERT_GT(logs->topLevelItemCount(), 0);
            title = text(logs->topLevelItem(0)->text(columnTitled(logs, "日志标题")));
            clickItem(logs, logs->topLevelItem(0));
        });
    choosePrintItem(person, window, "打印内容");
    person.then(
        "the save dialog", [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_FALSE(dialog->selectedFiles().isEmpty());
            // The name offered has to be the title of the log whose content is printed, with the
            // extension added.
            EXPECT_EQ(text(QFileInfo(dialog->selectedFiles().front()).fileName()), title + ".pdf")
                << "the file is named after what is printed";
            pdf = text(out.filePath(QString::fromStdString(title + ".pdf")));
            chooseFile(dialog, pdf);
        });
    person.then(
        "the PDF", [&] { return QFileInfo::exists(QString::fromStdString(pdf)); }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });

    // The dash makes pdftotext write to standard output. Finding the title in its output shows
    // that the PDF holds real text and not only a picture of it.
    const std::string extracted = runCommand("pdftotext '" + pdf + "' -");
    EXPECT_NE(extracted.find(title), std::string::npos) << "the title " << title << " in " << extracted;
    EXPECT_NE(extracted.find("今日完成"), std::string::npos) << extracted;
}

TEST_F(WorkLogEndToEnd, KeysCloseTheDialogsAndADoubleClickIsOneReading) {
    const std::string logsBefore = db.scalar("select count(*) from rz");
    Person person;
    person.prefix = "keys";
    QWidget* window = nullptr;
    std::string id, clicks;
    // Queues two steps: one that waits for the dialog and sends the key, one that waits until it
    // has gone and does nothing else. Without the second, the next command could be sent while the
    // dialog was still closing. The name must be a literal or otherwise outlive the steps.
    auto closesWith = [&](const char* name, Qt::Key key) {
        person.then(
            std::string(name) + " closing", [name] { return Person::modalNamed(name) != nullptr; },
            [name, key] { QTest::keyClick(Person::modalNamed(name), key); });
        person.then(
            std::string(name) + " closed", [name] { return Person::modalNamed(name) == nullptr; }, [] {});
    };
    person.then(
        "a double click", [] { return true; },
        [&] {
            auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
            // The second row is used, so two are needed.
            ASSERT_GT(logs->topLevelItemCount(), 1);
            QTreeWidgetItem* item = logs->topLevelItem(1);
            const std::string title = text(item->text(columnTitled(logs, "日志标题")));
            const std::string time = text(item->text(columnTitled(logs, "发布时间")));
            // The list shows no id, so the log is found by title and time, and its count is read
            // before any click.
            id = db.scalar("select `id` from rz where `日志标题`='" + title + "' and `发布时间`='" + time + "'");
            clicks = db.scalar("select `点击次数` from rz where `id`=" + id);
            const QPoint at = logs->visualItemRect(item).center();
            // As the display server gives it: press, release, the double
            // click in place of the second press, release.
            QTest::mouseClick(logs->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(logs->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(logs->viewport(), Qt::LeftButton, {}, at);
            testing_support::processEvents();
            // Exactly one more, although the view gets a click and a double click on the row.
            EXPECT_EQ(std::stoi(db.scalar("select `点击次数` from rz where `id`=" + id)), std::stoi(clicks) + 1);
            QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
        });
    closesWith("记录表单", Qt::Key_Escape);
    person.then(
        "help", [] { return true; },
        [&] {
            // The keys go to the window again once the form has closed.
            EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
            QTest::keyClick(window, Qt::Key_F1);
        });
    closesWith("帮助对话框", Qt::Key_Escape);
    person.then(
        "about", [] { return true; }, [&] { clickCommand(window, 12); });
    // Return presses the dialog's default button; the next round closes the same dialog with Esc.
    closesWith("关于对话框", Qt::Key_Return);
    person.then(
        "about again", [] { return true; }, [&] { clickCommand(window, 12); });
    closesWith("关于对话框", Qt::Key_Escape);
    // Esc cancels the other dialogs too: the category settings, the filter and the print settings.
    person.then(
        "the category settings", [] { return true; },
        [&] { QTest::mouseClick(toolButton(window, 8), Qt::LeftButton); });
    closesWith("类别设置对话框", Qt::Key_Escape);
    person.then(
        "the filter menu", [] { return true; },
        [&] { QTest::mouseClick(childNamed<QWidget>(window, "超级按钮_筛选"), Qt::LeftButton); });
    person.then(
        "the log filter", [&] { return childNamed<QComboBox>(window, "组合框_筛选")->view()->isVisible(); },
        [&] {
            auto* view = childNamed<QComboBox>(window, "组合框_筛选")->view();
            // Row 0 is the log filter; the other long test takes row 1, the comment filter.
            view->setCurrentIndex(view->model()->index(0, 0));
            QTest::keyClick(view, Qt::Key_Return);
        });
    closesWith("筛选对话框", Qt::Key_Escape);
    choosePrintItem(person, window, "打印日志");
    // Not through closesWith, which looks at the active modal widget: the print settings are found
    // by visibility in this file, here as in the other tests.
    person.then(
        "the print settings closing", [] { return shownTopLevel("PrintSettingsDialog") != nullptr; },
        [] { QTest::keyClick(shownTopLevel("PrintSettingsDialog"), Qt::Key_Escape); });
    person.then(
        "the print settings closed", [] { return shownTopLevel("PrintSettingsDialog") == nullptr; }, [] {});
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    EXPECT_EQ(db.scalar("select count(*) from rz"), logsBefore) << "Esc wrote no log";
}

// The writer's own new log is selected and shown, whatever was selected
// before, and writing it is no reading of it; nor is the focus coming back to
// the list after a deletion a choice of its first row.
TEST_F(WorkLogEndToEnd, ANewLogIsSelectedAndShownUnreadAndTheListsFocusChoosesNoRow) {
    // Two logs of the writer's today, by the server's clock, so the new log's
    // year is the tree's first and keeps rows when the new log is deleted.
    ASSERT_TRUE(db.exec("insert into rz (`日志编号`,`日志标题`,`日志类型`,`日志内容`,`发布者`,`发布时间`) select "
                        "'', concat('今天早些时候', n), `日志类型`, '<p>早</p>', `发布者`, date_format(now(), "
                        "'%Y-%m-%d %H:%i:%s') from rz, (select 1 as n union select 2) two where `发布者`='" +
                        std::string(kEmployee) + "' limit 2"))
        << db.error();
    // Both rounds run on the same database, so the titles differ, and the first round's log is
    // deleted before the second begins.
    for (const bool selectedBefore : {true, false}) {
        SCOPED_TRACE(selectedBefore ? "a log selected before" : "nothing selected before");
        const std::string title = selectedBefore ? "新日志（有选中）" : "新日志（无选中）";
        Person person;
        person.prefix = selectedBefore ? "newsel" : "newnone";
        QWidget* window = nullptr;
        QTreeWidget* logs = nullptr;
        // The focus goes back to the list when a message box closes over it.
        auto focusList = [&] {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
            // Giving the focus up first makes sure that the list receives it anew even if it has
            // it already. It is this arrival of the focus that must not choose a row.
            logs->clearFocus();
            logs->setFocus(Qt::OtherFocusReason);
            testing_support::processEvents();
        };
        auto clicksOf = [&](const std::string& t) {
            return db.scalar("select `点击次数` from rz where `日志标题`='" + t + "'");
        };
        person.then(
            "the window", [] { return true; },
            [&] {
                if (selectedBefore)
                    clickItem(logs, logs->topLevelItem(1));
                QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
            });
        person.inDialog("记录表单", [&](QWidget* form) {
            typeInto(form, "编辑框_标题", title);
            typeInto(form, "编辑框_内容", "新写的内容");
            press(form, "按钮_确定");
        });
        person.answer("日志已发布。", QMessageBox::Ok);
        person.then(
            "the new log", [] { return true; },
            [&] {
                focusList();
                QTreeWidgetItem* row = rowTitled(logs, title);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(logs->currentItem(), row);
                // Exactly this row: a selection left from before the form would show as a second
                // entry.
                EXPECT_EQ(logs->selectedItems(), QList<QTreeWidgetItem*>{row});
                auto* document = childNamed<QWidget>(window, "办公组件_日志内容")->findChild<QTextBrowser*>("document");
                EXPECT_EQ(text(document->toPlainText()), "新写的内容");
                EXPECT_EQ(clicksOf(title), "0") << "writing a log is no reading of it";
                person.shoot(window, "shown");
                QTest::keyClick(logs, Qt::Key_Delete);
            });
        person.answer("确定要删除所选的日志吗？日志的评论将一并删除。", QMessageBox::Yes);
        person.answer("所选日志已删除。", QMessageBox::Ok);
        person.then(
            "the list after the deletion", [&] { return !rowTitled(logs, title); },
            [&] {
                ASSERT_GT(logs->topLevelItemCount(), 0);
                // The sum over all logs, so a reading counted for whichever row the focus might
                // pick would show.
                const std::string readings = db.scalar("select sum(`点击次数`) from rz");
                focusList();
                EXPECT_TRUE(logs->selectedItems().isEmpty())
                    << "the focus chose " << text(logs->selectedItems().value(0)->text(0));
                EXPECT_EQ(db.scalar("select sum(`点击次数`) from rz"), readings) << "nobody read a log";
                clickCommand(window, 13);
            });
        openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) {
            window = w;
            logs = childNamed<QTreeWidget>(w, "超级列表框_日志");
        });
    }
}

// Defined further down in another unnamed namespace block. All such blocks of one source file are
// the same namespace, so these declarations and the later definitions belong together.
void tick(QCheckBox* box);
std::string hexPattern(const std::string& bytes);
bool inOrder(const std::string& text, const std::vector<std::string>& titles);

// An item of the menu under a toolbar button's arrow.
void chooseMenuItem(Person& person, QWidget*& window, int button, const std::string& item) {
    person.then(
        "the arrow of button " + std::to_string(button), [] { return true; },
        [&window, button] {
            // The arrow is a button of its own beside the command's, named by the same index.
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("arrow_%1").arg(button)), Qt::LeftButton);
        });
    person.then(
        "the menu for " + item,
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMenu*>(w) && w->isVisible())
                    return true;
            return false;
        },
        [item] {
            // Searches the menus on screen for the entry with this caption. The names of templates
            // are data, so the caption is compared in full. If the loops run through, the failure
            // below names the entry that was missed.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
                    for (QAction* a : menu->actions())
                        if (a->text() == QString::fromStdString(item)) {
                            // The menu is closed before the action runs, as it would be under a
                            // person's click: the action may open a dialog, and an open menu would
                            // keep the input to itself. Returning at once matters too, since the
                            // lists being walked may have changed.
                            menu->close();
                            a->trigger();
                            return;
                        }
            ADD_FAILURE() << item << " is in the menu";
        });
}

// Compares the first column only, whose text is the key in the lists it is used on.
QTreeWidgetItem* rowWith(QTreeWidget* list, const std::string& first) {
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (text(list->topLevelItem(r)->text(0)) == first)
            return list->topLevelItem(r);
    return nullptr;
}

// 日报 from 新建日志's arrow opens the form filled; the log saved is kept as
// a department template, renamed, made the default that Ctrl+N opens, deleted.
TEST_F(WorkLogEndToEnd, ATemplateFillsTheNewLogAndIsSavedRenamedMadeDefaultAndDeleted) {
    // Built by the server and not from this machine's clock, because the module fills its patterns
    // in by the server's time and the two may disagree around midnight.
    const std::string title = db.scalar("select concat(date_format(now(),'%Y-%m-%d'),'工作日志')");
    // %x and %v are a pair: the week's number with weeks starting on Monday, and the year that
    // this week belongs to. The cast drops the leading zero, so week 07 is written as 7.
    const std::string weekly =
        db.scalar("select concat(date_format(now(),'%x'),'年第',cast(date_format(now(),'%v') as unsigned),'周周报')");
    ASSERT_FALSE(title.empty());
    Person person;
    person.prefix = "templates";
    QWidget* window = nullptr;
    QTreeWidget* logs = nullptr;
    // Title and content are different kinds of field; this reads both as plain text and notes a
    // failure for a name that is neither.
    auto formText = [](QWidget* form, const char* name) {
        auto* edit = childNamed<QWidget>(form, name);
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            return text(line->text());
        if (auto* rich = qobject_cast<QTextEdit*>(edit))
            return text(rich->toPlainText());
        ADD_FAILURE() << name;
        return std::string();
    };
    chooseMenuItem(person, window, 0, "日报");
    person.inDialog("记录表单", [&](QWidget* form) {
        EXPECT_EQ(formText(form, "编辑框_标题"), title);
        const std::string content = formText(form, "编辑框_内容");
        EXPECT_TRUE(inOrder(content, {"今日完成", "遇到的问题", "明日计划"})) << content;
        press(form, "按钮_确定");
    });
    person.answer("日志已发布。", QMessageBox::Ok);
    std::string saved; // the title of the log kept as a template
    person.then(
        "the new log", [&] { return QApplication::activeModalWidget() == window; },
        [&] {
            // Besides title and author this checks that the log got its number, "rz_" followed by
            // its own id, and that the template's last heading has reached the stored content.
            EXPECT_EQ(db.scalar("select count(*) from rz where `日志标题`='" + title + "' and `发布者`='" + kEmployee +
                                "' and `日志编号`=concat('rz_',`id`) and `日志内容` like " + hexPattern("明日计划")),
                      "1");
            ASSERT_GT(logs->topLevelItemCount(), 0);
            clickItem(logs, logs->topLevelItem(0));
            saved = text(logs->topLevelItem(0)->text(columnTitled(logs, "日志标题")));
        });
    chooseMenuItem(person, window, 0, "存为模板…");
    person.inDialog("存为模板", [&](QWidget* dialog) {
        // The name holds a single quote, so a statement of the module that did not quote it
        // properly would fail here.
        typeInto(dialog, "编辑框_模板名称", "技术'日报");
        auto* department = childNamed<QCheckBox>(dialog, "选择框_部门模板");
        ASSERT_NE(department, nullptr);
        EXPECT_TRUE(department->isVisible()) << "E001 holds the department right";
        tick(department);
        press(dialog, "按钮_确定");
    });
    person.then(
        "the template saved", [&] { return Person::modalNamed("存为模板") == nullptr; },
        [&] {
            // The name's quote is doubled for SQL. The three columns joined by bars are scope,
            // owner and title pattern, the last being the title of the log the template was made
            // from.
            EXPECT_EQ(
                db.scalar("select concat(`范围`,'|',`所有者`,'|',`标题格式`) from rz_mb where `模板名称`='技术''日报'"),
                std::string("部门|") + kEmployee + "|" + saved);
        });
    // A department's template stands in the menu with its scope in front of the name.
    chooseMenuItem(person, window, 0, "部门：技术'日报");
    person.inDialog("记录表单", [&](QWidget* form) {
        EXPECT_EQ(formText(form, "编辑框_标题"), saved) << "the saved log's title as its pattern";
        press(form, "按钮_取消");
    });
    person.then(
        "nothing written", [&] { return Person::modalNamed("记录表单") == nullptr; },
        [&] { EXPECT_EQ(db.scalar("select count(*) from rz where `日志标题`='" + title + "'"), "1"); });
    chooseMenuItem(person, window, 0, "管理模板…");
    person.inDialog("管理模板", [&](QWidget* dialog) {
        auto* list = childNamed<QTreeWidget>(dialog, "超级列表框_模板");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(rowWith(list, "技术'日报"), nullptr);
        clickItem(list, rowWith(list, "技术'日报"));
        // A backslash this time, the other character that means something inside an SQL string.
        typeInto(dialog, "编辑框_新名称", "技术\\日报");
        press(dialog, "按钮_重命名");
        // Found right after the button, so the list has been refilled in the same step. Rows are
        // looked up anew before each click because the earlier pointers belong to rows that may
        // have gone.
        ASSERT_NE(rowWith(list, "技术\\日报"), nullptr);
        clickItem(list, rowWith(list, "周报"));
        press(dialog, "按钮_设为默认");
        clickItem(list, rowWith(list, "技术\\日报"));
        // Opens a question and does not return until it is answered. The queued answer() below
        // runs meanwhile from the pump, inside the question's loop.
        press(dialog, "按钮_删除");
    });
    person.answer("确定删除模板“技术\\日报”吗？", QMessageBox::Yes);
    // The dialog is the active modal widget again only once the question over it has closed.
    person.then(
        "the template deleted", [&] { return Person::modalNamed("管理模板") != nullptr; },
        [&] {
            QWidget* dialog = Person::modalNamed("管理模板");
            auto* list = childNamed<QTreeWidget>(dialog, "超级列表框_模板");
            EXPECT_EQ(rowWith(list, "技术\\日报"), nullptr);
            EXPECT_EQ(db.scalar("select count(*) from rz_mb where `模板名称` like '技术%'"), "0");
            // Column 3 marks the default; it was set in the step before the deletion and has to
            // survive the refill.
            EXPECT_EQ(text(rowWith(list, "周报")->text(3)), "是");
            press(dialog, "按钮_关闭");
        });
    person.then(
        "Ctrl+N on the default", [&] { return Person::modalNamed("管理模板") == nullptr; },
        [&] {
            window->activateWindow(); // a shortcut needs its window active
            EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
            QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
        });
    person.inDialog("记录表单", [&](QWidget* form) {
        // Ctrl+N opened the form filled by the weekly template, so the default chosen in the
        // dialog is in force without opening the window again.
        EXPECT_EQ(formText(form, "编辑框_标题"), weekly);
        EXPECT_TRUE(inOrder(formText(form, "编辑框_内容"), {"本周完成", "下周计划", "需要协调"}));
        press(form, "按钮_取消");
    });
    person.then(
        "the end", [&] { return Person::modalNamed("记录表单") == nullptr; },
        [&] {
            EXPECT_EQ(db.scalar("select count(*) from rz where `日志标题`='" + weekly + "'"), "0");
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) {
        window = w;
        logs = childNamed<QTreeWidget>(w, "超级列表框_日志");
    });
}

// A connection that may neither make nor read the template tables: the
// window opens, the status bar says why only the built-ins are there, and
// 日报 still fills the form.
TEST_F(WorkLogEndToEnd, WithoutTheTemplateTablesTheBuiltInsStillFillTheForm) {
    // Dropped through the full connection, so that the limited one finds no tables and has no
    // right to create them.
    ASSERT_TRUE(db.exec("drop table if exists rz_mb, rz_sz, rz_yd, rz_plyd")) << db.error();
    // The process id keeps the accounts of runs that share a server apart.
    const std::string user = "wl_e2e_" + std::to_string(getpid());
    // One account for each host part, as the server tells a local connection from one over the
    // network and picks the account by it. The grants cover reading and changing rows but not
    // creating tables.
    for (const char* host : {"%", "localhost"})
        ASSERT_TRUE(db.exec("create or replace user '" + user + "'@'" + host +
                            "' identified by 'pw'; grant select, "
                            "insert, update, delete on `" +
                            db.name() + "`.* to '" + user + "'@'" + host + "'"))
            << db.error();
    const intptr_t limited = db.connectAs(user, "pw");
    ASSERT_NE(limited, 0) << db.error();
    const std::string title = db.scalar("select concat(date_format(now(),'%Y-%m-%d'),'工作日志')");
    Person person;
    person.prefix = "no_templates";
    QWidget* window = nullptr;
    person.then(
        "the window", [] { return true; },
        [&] {
            // The panel is a label inside the status bar widget, so the bar is found first and the
            // label within it.
            auto* label = childNamed<QLabel>(childNamed<QWidget>(window, "状态条_提示信息"), "panel_1");
            ASSERT_NE(label, nullptr);
            const std::string said = text(label->text());
            // After the reminder's hour the reminder comes first.
            EXPECT_NE(said.find("只有内置模板：模板表无法使用（"), std::string::npos) << said;
            EXPECT_NE(said.find("rz_mb"), std::string::npos) << said;
            // The readings and new comments hide, and the panel says why once.
            EXPECT_NE(said.find("阅读记录表无法使用（"), std::string::npos) << said;
            EXPECT_NE(said.find("rz_yd"), std::string::npos) << said;
            person.shoot(window, "status");
        });
    chooseMenuItem(person, window, 0, "日报");
    person.inDialog("记录表单", [&](QWidget* form) {
        EXPECT_EQ(text(childNamed<QLineEdit>(form, "编辑框_标题")->text()), title);
        press(form, "按钮_取消");
    });
    person.then(
        "the form gone", [&] { return QApplication::activeModalWidget() == window; },
        [&] {
            EXPECT_EQ(db.scalar("select count(*) from rz where `日志标题`='" + title + "'"), "0") << "cancelled";
            clickCommand(window, 13);
        });
    // The window works on the limited connection while the checks in the steps go through the
    // test's own, which still has all rights.
    openAndDo(library, limited, kEmployee, person, [&](QWidget* w) { window = w; });
    for (const char* host : {"%", "localhost"})
        db.exec("drop user '" + user + "'@'" + std::string(host) + "'");
}

// The reminder by the server's clock: not before its time, then in the status
// bar until a log is written, which a click on it opens.
TEST_F(WorkLogEndToEnd, TheReminderToWriteComesAtItsTimeAndGoesWithTheNewLog) {
    const std::string now = db.scalar("select date_format(now(),'%H:%i')");
    ASSERT_TRUE(db.loadFile(WORKLOG_SOURCE_DIR "/sql/rz_mb.sql")) << db.error();
    // No new comments to share the panel with the reminder.
    ASSERT_TRUE(db.exec("delete from rz_plyd")) << db.error();
    // With no log of today left, the reminder has a reason to appear.
    ASSERT_TRUE(db.exec(std::string("delete from rz where `发布者`='") + kEmployee +
                        "' and `发布时间` like concat(curdate(),'%')"))
        << db.error();
    // Sets the time at which this person is reminded; `replace` overwrites the row when it is set
    // a second time in this test.
    auto remindAt = [&](const std::string& at) {
        ASSERT_TRUE(db.exec(std::string("replace into rz_sz (`员工编号`,`提醒时间`) values ('") + kEmployee + "','" +
                            at + "')"))
            << db.error();
    };
    // Distinguishes an empty panel, which the tests expect at times, from a panel that does not
    // exist.
    auto panel = [](QWidget* window) {
        auto* label = childNamed<QLabel>(childNamed<QWidget>(window, "状态条_提示信息"), "panel_1");
        return label ? text(label->text()) : std::string("(no panel)");
    };
    // Before its time (unless the day is about to end, when there is no before).
    if (now < "23:57") {
        // Two minutes ahead, enough for the window to open before the time comes. The times are
        // compared as "hour:minute" text, so the addition must not pass midnight: from 23:56 it
        // gives 23:58, still today.
        const std::string later = db.scalar("select date_format(now() + interval 2 minute,'%H:%i')");
        remindAt(later);
        Person person;
        person.prefix = "reminder_before";
        person.then(
            "the window", [] { return true; },
            [&] {
                EXPECT_EQ(panel(workLogWidget()), "") << "not before " << later;
                clickCommand(workLogWidget(), 13);
            });
        openAndDo(library, db.handle(), kEmployee, person, [](QWidget*) {});
    }
    // Midnight has passed at any time of the day, so the reminder is due as soon as the window
    // opens.
    remindAt("00:00");
    Person person;
    person.prefix = "reminder";
    QWidget* window = nullptr;
    // Waiting for the text is itself the check: if the reminder never came, the step would end as
    // stuck.
    person.then(
        "the reminder", [&] { return panel(window) == "今天还没有写日志"; },
        [&] {
            person.shoot(window, "reminder");
            auto* label = childNamed<QLabel>(childNamed<QWidget>(window, "状态条_提示信息"), "panel_1");
            QTest::mouseClick(label, Qt::LeftButton);
        });
    person.inDialog("记录表单", [&](QWidget* form) {
        typeInto(form, "编辑框_标题", "提醒之后写的");
        press(form, "按钮_确定");
    });
    person.answer("日志已发布。", QMessageBox::Ok);
    // Waits until the message is gone and the panel is empty, as the panel changes only after the
    // log has been written.
    person.then(
        "the reminder gone", [&] { return QApplication::activeModalWidget() == window && panel(window).empty(); },
        [&] {
            EXPECT_EQ(db.scalar("select count(*) from rz where `日志标题`='提醒之后写的' and `发布时间` like "
                                "concat(curdate(),'%')"),
                      "1");
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
}

// A new log whose year, month and day the tree has no item for, or whose
// category or department is not the one selected, is listed and selected in
// every view: the tree gains the item and selects it. So is a log that an
// edit moves into another category.
TEST_F(WorkLogEndToEnd, ANewLogIsListedAndSelectedWhereverTheViewWasAndAMovedOneFollows) {
    // The writer's logs of this year, by the server's clock, go back a year:
    // his first log of the year, the month and the day is the one he writes.
    ASSERT_TRUE(db.exec("update rz set `发布时间`=date_format(date_sub(`发布时间`, interval 1 year), "
                        "'%Y-%m-%d %H:%i:%s') where `发布者`='" +
                        std::string(kEmployee) + "' and `发布时间`>=date_format(now(), '%Y-01-01')"))
        << db.error();
    // Written the way the tree writes a day, for comparison with the tree's items.
    const std::string today = db.scalar("select date_format(now(), '%Y年%m月%d日')");
    // Makes sure the shift above has left nothing in this year, otherwise the tree would already
    // have the year that it is meant to gain.
    ASSERT_EQ(db.scalar("select count(*) from rz where `发布者`='" + std::string(kEmployee) +
                        "' and `发布时间`>=date_format(now(), '%Y-01-01')"),
              "0");
    const std::string department =
        db.scalar("select d.`类别名称` from personnel_file p join personmanage_sort d on d.`分类项`='bm' and "
                  "d.`类别编号`=p.`所属部门` where p.`员工编号`='" +
                  std::string(kEmployee) + "'");
    // A top-level department that is neither the writer's nor above it.
    const std::string otherDepartment = db.scalar(
        "select o.`类别名称` from personmanage_sort o, personnel_file p join personmanage_sort d on "
        "d.`分类项`='bm' and d.`类别编号`=p.`所属部门` where p.`员工编号`='" +
        std::string(kEmployee) +
        "' and o.`分类项`='bm' and o.`上级编号`='0' and o.`类别编号`<>d.`类别编号` and o.`类别编号`<>d.`上级编号` "
        "order by o.`id` desc limit 1");
    ASSERT_FALSE(department.empty());
    ASSERT_FALSE(otherDepartment.empty());
    const std::string name =
        db.scalar("select `姓名` from personnel_file where `员工编号`='" + std::string(kEmployee) + "'");
    // The name of the category that a log is stored under at this moment; asked before and after
    // the edit to see the log move.
    auto categoryOf = [&](const std::string& title) {
        return db.scalar("select s.`类别名称` from rz join personmanage_sort s on s.`类别编号`=rz.`日志类型` where "
                         "rz.`日志标题`='" +
                         title + "' limit 1");
    };

    Person person;
    person.prefix = "newwhere";
    QWidget* window = nullptr;
    // Functions and not pointers, since the window is null while the steps are being queued.
    auto tree = [&] { return childNamed<QTreeWidget>(window, "树型框_分类"); };
    auto logs = [&] { return childNamed<QTreeWidget>(window, "超级列表框_日志"); };
    // As a person changes the view: by the keyboard on the selector.
    auto chooseView = [&](int index) {
        auto* views = childNamed<QComboBox>(window, "组合框_类别");
        ASSERT_GT(views->count(), index);
        views->setFocus();
        // Goes downwards only, so the index has to lie below the current view; the test goes from
        // view 0 to 1 and then to 2.
        while (views->currentIndex() < index)
            QTest::keyClick(views, Qt::Key_Down);
        testing_support::processEvents();
    };
    // Tells the date view's tree from the category view's by its first item, which ends in 年 only
    // in the former.
    auto yearsShown = [&] {
        return tree()->topLevelItemCount() > 0 && tree()->topLevelItem(0)->text(0).endsWith(QStringLiteral("年"));
    };
    auto treeItem = [&](const std::string& t) {
        const auto found = tree()->findItems(QString::fromStdString(t), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    };
    // Writes a log through the form, its category the form's first (0) or
    // last (1) or (-1) the form's own choice, and answers the message.
    auto write = [&](const std::string& title, int category) {
        // Queues three steps: the command, the form and the message. The title and the category
        // are captured by value in the steps, while the other lambdas they need are reached by
        // reference.
        person.then(
            "the form for " + title, [] { return true; }, [&] { clickCommand(window, 0); });
        person.inDialog("记录表单", [&, title, category](QWidget* form) {
            typeInto(form, "编辑框_标题", title);
            typeInto(form, "编辑框_内容", "写在" + title);
            if (category >= 0) {
                auto* categories = childNamed<QComboBox>(form, "组合框_类别");
                ASSERT_GT(categories->count(), 1);
                categories->setFocus();
                // Home and End choose the first and the last category by the keyboard, so the test
                // needs no category's name.
                QTest::keyClick(categories, category == 0 ? Qt::Key_Home : Qt::Key_End);
            }
            press(form, "按钮_确定");
        });
        person.answer("日志已发布。", QMessageBox::Ok);
    };
    // The log's row is the list's one selection and its content is shown.
    auto expectShown = [&](const std::string& title) {
        // Relies on write() having made the content out of the title, which ties the shown text to
        // this very log.
        QTreeWidgetItem* row = rowTitled(logs(), title);
        ASSERT_NE(row, nullptr) << title << " is listed";
        EXPECT_EQ(logs()->currentItem(), row);
        EXPECT_EQ(logs()->selectedItems(), QList<QTreeWidgetItem*>{row});
        auto* document = childNamed<QWidget>(window, "办公组件_日志内容")->findChild<QTextBrowser*>("document");
        EXPECT_EQ(text(document->toPlainText()), "写在" + title);
    };

    person.then(
        "the date view", [] { return true; },
        [&] {
            ASSERT_EQ(treeItem(today), nullptr) << "no item for the server's today yet";
            // A past day of the tree: the last item is the oldest day.
            QTreeWidgetItem* day = tree()->topLevelItem(tree()->topLevelItemCount() - 1);
            // Goes down through the last child each time, from the year over the month to the day.
            while (day->childCount() > 0)
                day = day->child(day->childCount() - 1);
            tree()->setCurrentItem(day);
            testing_support::processEvents();
        });
    write("年初第一篇", -1);
    person.then(
        "the first log of the year", [] { return true; },
        [&] {
            ASSERT_NE(tree()->currentItem(), nullptr);
            // The log belongs under today, but an old day was selected when it was written, so the
            // tree has to add year, month and day and move the selection there.
            EXPECT_EQ(text(tree()->currentItem()->text(0)), today) << "the new day is selected at the day's level";
            expectShown("年初第一篇");
            person.shoot(window, "date");
            chooseView(1);
        });
    // The selector fills the tree anew, so the step waits for items that are not years. At least
    // two are needed to move a log from one category to another.
    person.then(
        "the log-type view", [&] { return tree()->topLevelItemCount() > 1 && !yearsShown(); },
        [&] {
            // The first category selected, the last one chosen in the form.
            tree()->setCurrentItem(tree()->topLevelItem(0));
            testing_support::processEvents();
        });
    // Filled in one step and compared in a later one, so it has to live outside both.
    std::string chosenCategory;
    write("换个类别", 1);
    person.then(
        "the log in its category", [] { return true; },
        [&] {
            chosenCategory = categoryOf("换个类别");
            ASSERT_FALSE(chosenCategory.empty());
            ASSERT_NE(tree()->currentItem(), nullptr);
            EXPECT_EQ(text(tree()->currentItem()->text(0)), chosenCategory);
            expectShown("换个类别");
            // Moved back into the first category by an edit: the list follows it.
            tree()->setCurrentItem(treeItem(chosenCategory));
            // Command 1 edits the selected log, which the list still holds after the category was
            // chosen in the tree.
            clickCommand(window, 1);
        });
    person.inDialog("记录表单", [&](QWidget* form) {
        auto* categories = childNamed<QComboBox>(form, "组合框_类别");
        ASSERT_GT(categories->count(), 1);
        categories->setFocus();
        QTest::keyClick(categories, Qt::Key_Home);
        press(form, "按钮_确定");
    });
    person.answer("日志已更新。", QMessageBox::Ok);
    person.then(
        "the moved log", [] { return true; },
        [&] {
            ASSERT_NE(tree()->currentItem(), nullptr);
            EXPECT_EQ(text(tree()->currentItem()->text(0)), categoryOf("换个类别"));
            // Without this the check above would also pass if the edit had left the log where it
            // was.
            EXPECT_NE(categoryOf("换个类别"), chosenCategory);
            expectShown("换个类别");
            chooseView(2);
        });
    person.then(
        "the department view", [&] { return treeItem(otherDepartment) != nullptr; },
        [&] {
            tree()->setCurrentItem(treeItem(otherDepartment));
            testing_support::processEvents();
        });
    write("部门里写的", -1);
    person.then(
        "the log with its writer", [] { return true; },
        [&] {
            ASSERT_NE(tree()->currentItem(), nullptr);
            EXPECT_EQ(text(tree()->currentItem()->text(0)), department);
            // In this view a third list shows the people of the department, and the log list
            // belongs to the person chosen there, so the writer has to be selected as well.
            auto* people = childNamed<QTreeWidget>(window, "超级列表框1");
            ASSERT_NE(people->currentItem(), nullptr);
            ASSERT_GE(columnTitled(people, "姓名"), 0);
            EXPECT_EQ(text(people->currentItem()->text(columnTitled(people, "姓名"))), name);
            EXPECT_TRUE(people->currentItem()->isSelected());
            expectShown("部门里写的");
            person.shoot(window, "department");
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
}

// The window stays open over the server's midnight: the log written after it
// is the new day's, and the tree gains the day and selects it. The server's
// clock of the host's connection is set for the test (the session's timestamp).
TEST_F(WorkLogEndToEnd, ALogWrittenAfterMidnightGoesToTheNewDayAndIsShown) {
    // Both days are asked before the clock is set, so they come from the server's real time.
    const std::string day = db.scalar("select date_format(now(), '%Y-%m-%d')");
    const std::string next = db.scalar("select date_format(now() + interval 1 day, '%Y-%m-%d')");
    // Cuts a "year-month-day" text into the tree's wording by position: 4 characters from 0, 2
    // from 5 and 2 from 8.
    auto dayText = [](const std::string& d) {
        return d.substr(0, 4) + "年" + d.substr(5, 2) + "月" + d.substr(8, 2) + "日";
    };
    // The timestamp variable belongs to one session. It reaches the module because the test's own
    // connection is the one handed to it; a second connection would keep the real time.
    auto setClock = [&](const std::string& time) {
        ASSERT_TRUE(db.exec("set timestamp=unix_timestamp('" + time + "')")) << db.error();
    };
    // Ten seconds before midnight. From here on the session's now() stands still at the time set,
    // so the first log is sure to fall on the old day however long the steps take.
    setClock(day + " 23:59:50");
    Person person;
    person.prefix = "midnight";
    QWidget* window = nullptr;
    auto tree = [&] { return childNamed<QTreeWidget>(window, "树型框_分类"); };
    auto logs = [&] { return childNamed<QTreeWidget>(window, "超级列表框_日志"); };
    auto write = [&](const std::string& title) {
        person.then(
            "the form for " + title, [] { return true; }, [&] { clickCommand(window, 0); });
        person.inDialog("记录表单", [title](QWidget* form) {
            typeInto(form, "编辑框_标题", title);
            typeInto(form, "编辑框_内容", "写在" + title);
            press(form, "按钮_确定");
        });
        person.answer("日志已发布。", QMessageBox::Ok);
    };
    write("午夜前");
    person.then(
        "the day before midnight", [] { return true; },
        [&] {
            const auto found =
                tree()->findItems(QString::fromStdString(dayText(day)), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            tree()->setCurrentItem(found.front());
            testing_support::processEvents();
            ASSERT_NE(rowTitled(logs(), "午夜前"), nullptr);
            // Moves the server's clock into the new day while the window stays open on the old
            // day's item, which is the situation the second log is written in.
            setClock(next + " 00:00:05");
        });
    write("午夜后");
    person.then(
        "the new day", [] { return true; },
        [&] {
            ASSERT_NE(tree()->currentItem(), nullptr);
            EXPECT_EQ(text(tree()->currentItem()->text(0)), dayText(next));
            QTreeWidgetItem* row = rowTitled(logs(), "午夜后");
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(logs()->currentItem(), row);
            EXPECT_EQ(rowTitled(logs(), "午夜前"), nullptr) << "yesterday's log is yesterday's";
            // The day is read from the stored log too, so the tree and the database are checked
            // apart.
            EXPECT_EQ(db.scalar("select left(`发布时间`,10) from rz where `日志标题`='午夜后'"), next);
            person.shoot(window, "after");
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    // Gives the session its running clock back.
    EXPECT_TRUE(db.exec("set timestamp=default"));
}

// In the department view the log list is a person's: its first page is the
// person's first page, not the department's empty list.
TEST_F(WorkLogEndToEnd, TheFirstPageOfAPersonsLogsInTheDepartmentView) {
    // Someone with more than one page, so that the last page differs from the first. The name is
    // not fixed, since the demo data decides who that is.
    const std::string publisher = db.scalar("select `发布者` from rz group by `发布者` having count(*)>" +
                                            std::to_string(kPageSize) + " order by `发布者` desc limit 1");
    ASSERT_FALSE(publisher.empty()) << "someone with more than a page of logs";
    const int total = std::stoi(db.scalar("select count(*) from rz where `发布者`='" + publisher + "'"));
    const std::string id =
        db.scalar("select `id` from rz where `发布者`='" + publisher + "' order by `发布时间` desc limit 1");
    Person person;
    person.prefix = "firstpage";
    QWidget* window = nullptr;
    auto label = [&](const char* name) { return text(childNamed<QLabel>(window, name)->text()); };
    auto logs = [&] { return childNamed<QTreeWidget>(window, "超级列表框_日志"); };
    // Worked out before the window opens and used by the steps as the state to return to.
    const auto [firstPage, firstRows] = pagerLabels(total);
    person.then(
        "the person's logs", [&] { return window != nullptr; },
        [&] {
            EXPECT_EQ(text(childNamed<QComboBox>(window, "组合框_类别")->currentText()), "按部门类别显示");
            EXPECT_EQ(label("标签_页"), firstPage);
            QTest::mouseClick(childNamed<QWidget>(window, "超级按钮_尾页"), Qt::LeftButton);
        });
    // Waits for the label to leave the first page, otherwise the click on 首页 could come too early
    // and the test would compare a page that was never left.
    person.then(
        "the last page", [&] { return label("标签_页") != firstPage; },
        [&] { QTest::mouseClick(childNamed<QWidget>(window, "超级按钮_首页"), Qt::LeftButton); });
    person.then(
        "the first page again", [] { return true; },
        [&] {
            EXPECT_EQ(label("标签_页"), firstPage);
            EXPECT_EQ(label("标签_行"), firstRows);
            // A full page is certain because the publisher was chosen with more logs than fit on
            // one.
            ASSERT_EQ(logs()->topLevelItemCount(), kPageSize);
            const int publisherColumn = columnTitled(logs(), "发布者");
            for (int r = 0; r < kPageSize; ++r)
                EXPECT_EQ(text(logs()->topLevelItem(r)->text(publisherColumn)), publisher);
            person.shoot(window, "first");
            clickCommand(window, 13);
        });
    openOnLog(library, db.handle(), kEmployee, id, person, window);
}

} // namespace

namespace {

std::string hexPattern(const std::string& bytes) {
    // Builds a `like` pattern as a hex literal, with 25, the percent sign, at either end. The
    // three UTF-8 bytes of 部 give x'25E983A825'. As a literal of bytes it is compared without a
    // conversion, so it fits a column that holds UTF-8. A percent sign or underscore in the text
    // would still act as a wildcard.
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "x'25";
    // Read as unsigned: the bytes of Chinese text are above 127 and would be negative as plain
    // char where that is signed, which would make the index into `digits` negative.
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out + "25'";
}

void tick(QCheckBox* box) {
    // Near the left edge, on the mark itself; the middle of a wide check box can lie beyond its
    // caption, where a click does nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

TEST_F(WorkLogEndToEnd, AFuzzySearchFindsLogsByWhatTheySayWhenAskedTo) {
    // A phrase of the logs' text that no title holds.
    const std::string phrase = "部署手册";
    const std::string mine = std::string("`发布者`='") + kEmployee + "'";
    ASSERT_EQ(db.scalar("select count(*) from rz where `日志标题` like '%" + phrase + "%'"), "0");
    // Counted in SQL alone, so the number does not depend on the module's own search.
    const int expected =
        std::stoi(db.scalar("select count(*) from rz where " + mine + " and `日志内容` like " + hexPattern(phrase)));
    ASSERT_GT(expected, 0);
    Person person;
    person.prefix = "content_search";
    QWidget* window = nullptr;
    QCheckBox* fuzzy = nullptr;
    QCheckBox* content = nullptr;
    QTreeWidget* logs = nullptr;
    auto label = [&](const char* name) { return text(childNamed<QLabel>(window, name)->text()); };
    // Two words, each anywhere in the title or the text.
    const std::string words = "季度 复盘";
    // One word, in the title or in the text. Joining two of these by `and` lets one word stand in
    // the title and the other in the text.
    auto holds = [&](const std::string& word) {
        return "(`日志标题` like '%" + word + "%' or `日志内容` like " + hexPattern(word) + ")";
    };
    const int bothWords = std::stoi(
        db.scalar("select count(*) from rz where " + mine + " and " + holds("季度") + " and " + holds("复盘")));
    ASSERT_GT(bothWords, 0);
    // Without an argument it searches for the phrase. Select all is enough to replace the old
    // search, as the text typed next takes the selection's place.
    auto search = [&](const std::string& typed = {}) {
        auto* edit = childNamed<QLineEdit>(window, "编辑框_查找");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromStdString(typed.empty() ? phrase : typed),
                            Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    person.then(
        "the window", [] { return true; },
        [&] {
            EXPECT_EQ(text(content->text()), "搜索内容");
            EXPECT_FALSE(content->isEnabled()) << "an exact search reads no content";
            tick(fuzzy);
            EXPECT_TRUE(content->isEnabled());
            search();
        });
    // No title holds the phrase, as checked at the start, so a search of titles alone has to come
    // out empty. That makes the rows found next the work of the content box.
    person.then(
        "the titles only", [&] { return label("标签_行") == "0/0"; },
        [&] {
            tick(content);
            search();
        });
    person.then(
        "the contents too", [&] { return label("标签_行") == pagerLabels(expected).second; },
        [&] {
            person.shoot(window, "found");
            EXPECT_EQ(label("标签_页"), pagerLabels(expected).first);
            // Each log listed says it.
            clickItem(logs, logs->topLevelItem(0));
            auto* view = childNamed<QWidget>(window, "办公组件_日志内容")->findChild<QTextBrowser*>();
            ASSERT_NE(view, nullptr);
            EXPECT_NE(text(view->toPlainText()).find(phrase), std::string::npos);
            search(words);
        });
    person.then(
        "every word", [&] { return label("标签_行") == pagerLabels(bothWords).second; },
        [&] {
            // Both words marked in the log shown, the first in view.
            clickItem(logs, logs->topLevelItem(0));
            auto* view = childNamed<QWidget>(window, "办公组件_日志内容")->findChild<QTextBrowser*>();
            ASSERT_NE(view, nullptr);
            // The marks are laid over the view as extra selections and are not part of the
            // document, so the text stays as stored and the marked words can be read from their
            // cursors.
            const auto marks = view->extraSelections();
            ASSERT_FALSE(marks.isEmpty());
            std::set<std::string> marked;
            for (const auto& m : marks)
                marked.insert(text(m.cursor.selectedText()));
            const std::string shown = text(view->toPlainText());
            // A word that the content does not hold matched in the title, so it need not be marked
            // here.
            for (const std::string w : {"季度", "复盘"})
                EXPECT_TRUE(shown.find(w) == std::string::npos || marked.count(w)) << w << " is marked";
            // The first mark has to be in view, which means the view has scrolled to it if it lies
            // further down.
            EXPECT_TRUE(view->viewport()->rect().intersects(view->cursorRect(marks.front().cursor)));
            person.shoot(window, "marked");
            search("\"" + words + "\""); // the phrase with its blank: no log says it so
        });
    person.then(
        "the quoted phrase", [&] { return label("标签_行") == "0/0"; },
        [&] {
            tick(fuzzy); // back to exact: the content box goes grey
            EXPECT_FALSE(content->isEnabled());
            clickCommand(window, 13);
        });
    // `begin` runs before the first step, so the steps can use these pointers without looking the
    // widgets up each time.
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) {
        window = w;
        fuzzy = childNamed<QCheckBox>(w, "选择框_模糊");
        content = childNamed<QCheckBox>(w, "选择框_内容");
        logs = childNamed<QTreeWidget>(w, "超级列表框_日志");
        ASSERT_TRUE(fuzzy && content && logs);
    });
}

} // namespace

namespace {

// The department view chosen by the keyboard, a department clicked in its
// tree, then a button that only that view shows pressed.
void pressForDepartment(Person& person, QWidget*& window, const char* buttonName, const char* department) {
    // Looked up at each use through the window pointer's reference, since the window does not
    // exist when the steps are queued. The steps copy this lambda, and the copy still refers to
    // the caller's pointer.
    auto button = [&window, buttonName] { return childNamed<QPushButton>(window, buttonName); };
    person.then(
        "the window", [] { return true; },
        [&window, button] {
            EXPECT_FALSE(button()->isVisible()) << "shown with the department view only";
            auto* views = childNamed<QComboBox>(window, "组合框_类别");
            views->setFocus();
            // The department view is the selector's last entry, so End reaches it without
            // counting.
            QTest::keyClick(views, Qt::Key_End); // 按部门类别显示
        });
    person.then(
        "the department view", [button] { return button()->isVisible(); },
        [&window, button, department] {
            auto* tree = childNamed<QTreeWidget>(window, "树型框_分类");
            const auto found = tree->findItems(QString::fromUtf8(department), Qt::MatchExactly | Qt::MatchRecursive);
            // The name has to be unique in the tree, or the click could open another department
            // than the one the expected numbers are made for.
            ASSERT_EQ(found.size(), 1);
            clickItem(tree, found.front());
            QTest::mouseClick(button(), Qt::LeftButton);
        });
}

TEST_F(WorkLogEndToEnd, TheDepartmentViewShowsWhoHasNotWrittenAndTheirLogsOnADoubleClick) {
    Person person;
    person.prefix = "unwritten";
    QWidget* window = nullptr;
    QWidget* unwritten = nullptr;
    QTreeWidget* people = nullptr;
    QTreeWidget* logs = nullptr;
    std::string chosen;
    pressForDepartment(person, window, "按钮_未写日志", "技术中心");
    person.then(
        "the list of who has written",
        [&] {
            // The condition also stores what it finds, so the later steps can use the window and
            // its list. It is asked until the list is filled, and only then are the pointers
            // relied on.
            unwritten = window->findChild<QWidget*>("UnwrittenLogsWindow");
            people = unwritten ? childNamed<QTreeWidget>(unwritten, "超级列表框_未写") : nullptr;
            return people && unwritten->isVisible() && people->topLevelItemCount() > 0;
        },
        [&] {
            // Everyone of 技术中心 and its three groups, those without a log today first.
            const std::string inTree = "`所属部门` in ('bm_2','bm_5','bm_6','bm_7')";
            const int all = std::stoi(db.scalar("select count(*) from personnel_file where " + inTree));
            EXPECT_EQ(text(childNamed<QLabel>(unwritten, "标签_行2")->text()), pagerLabels(all).second);
            const int today = columnTitled(people, "今日日志");
            ASSERT_GE(today, 0);
            // Becomes true at the first row with a log today; a row without one after that breaks
            // the order. The counts 0, 0, 2, 1 pass, while 0, 2, 0 fail at the last row.
            bool wrote = false;
            for (int r = 0; r < people->topLevelItemCount(); ++r) {
                const bool has = people->topLevelItem(r)->text(today) != "0";
                EXPECT_FALSE(wrote && !has) << "row " << r << ": one without a log today after one with";
                wrote = wrote || has;
            }
            EXPECT_EQ(text(people->topLevelItem(0)->text(today)), "0") << "the demo has someone silent today";
            person.shoot(unwritten, "list");
            // A person of the list: his logs in the work-log window.
            QTreeWidgetItem* first = people->topLevelItem(0);
            // Kept outside the step, as the following steps compare the work-log window's lists
            // with it.
            chosen = text(first->text(columnTitled(people, "员工编号")));
            people->scrollToItem(first);
            // A double click as the mouse makes it: a click, then the second press.
            const QPoint at = people->visualItemRect(first).center();
            QTest::mouseClick(people->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(people->viewport(), Qt::LeftButton, {}, at);
        });
    person.then(
        "his logs",
        [&] {
            // Counted anew at each look. The double click has done its work once the log list's
            // label agrees with the number of this person's logs.
            const int mine = std::stoi(db.scalar("select count(*) from rz where `发布者`='" + chosen + "'"));
            return text(childNamed<QLabel>(window, "标签_行")->text()) == pagerLabels(mine).second;
        },
        [&] {
            // The person may have no logs at all, and then there is no row to look at.
            if (logs->topLevelItemCount() > 0) {
                EXPECT_EQ(text(logs->topLevelItem(0)->text(columnTitled(logs, "发布者"))), chosen);
            }
            person.shoot(window, "his_logs");
            // In front, where the person looks; marked in the person list.
            EXPECT_EQ(QApplication::activeWindow(), window) << "the work-log window in front";
            auto* list = childNamed<QTreeWidget>(window, "超级列表框1");
            QTreeWidgetItem* marked = list->currentItem();
            EXPECT_TRUE(marked && marked->isSelected() && text(marked->text(columnTitled(list, "员工编号"))) == chosen)
                << "the person marked in the person list";
            // A search now covers the person shown.
            QTest::mouseClick(childNamed<QWidget>(window, "超级按钮_查找"), Qt::LeftButton);
        });
    person.then(
        "the search over his logs",
        [&] {
            const int mine = std::stoi(db.scalar("select count(*) from rz where `发布者`='" + chosen + "'"));
            return text(childNamed<QLabel>(window, "标签_行")->text()) == pagerLabels(mine).second;
        },
        [&] {
            for (int r = 0; r < logs->topLevelItemCount(); ++r)
                EXPECT_EQ(text(logs->topLevelItem(r)->text(columnTitled(logs, "发布者"))), chosen) << "row " << r;
            EXPECT_NE(childNamed<QPushButton>(unwritten, "按钮_关闭"), nullptr) << "a close button";
            unwritten->activateWindow();
        });
    // The key goes to whichever window is active, so the step waits for the activation asked for
    // at the end of the step before.
    person.then(
        "Esc on it", [&] { return QTest::qWaitForWindowActive(unwritten, 0); },
        [&] { QTest::keyClick(unwritten, Qt::Key_Escape); });
    person.then(
        "Esc closed it", [&] { return !unwritten->isVisible(); }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) {
        window = w;
        logs = childNamed<QTreeWidget>(w, "超级列表框_日志");
    });
}

TEST_F(WorkLogEndToEnd, WithoutTheDepartmentViewThereIsNoUnwrittenCommand) {
    Person person;
    person.prefix = "unwritten_none";
    QWidget* window = nullptr;
    person.then(
        "the window", [] { return true; },
        [&] {
            auto* views = childNamed<QComboBox>(window, "组合框_类别");
            // The selector offers the date and the log-type view only, so the command's button has
            // no view to appear in.
            EXPECT_EQ(views->count(), 2) << "E002 lacks the department view";
            EXPECT_FALSE(childNamed<QPushButton>(window, "按钮_未写日志")->isVisible());
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), "E002", person, [&](QWidget* w) { window = w; });
}

} // namespace

namespace {

// Where each title stands in the text, each after the one before; -1 if one is missing.
bool inOrder(const std::string& text, const std::vector<std::string>& titles) {
    // `at` moves behind each match, so the next title is searched only in what follows. "b a" does
    // not hold {"a", "b"} in order, and a title listed twice has to occur twice. An empty list of
    // titles gives true.
    size_t at = 0;
    for (const std::string& t : titles) {
        at = text.find(t, at);
        if (at == std::string::npos)
            return false;
        at += t.size();
    }
    return true;
}

// Prints the contents of the logs chosen by `choose` to a PDF and returns its text.
std::string printContents(void* library, TestDatabase& db, const std::string& prefix,
                          const std::function<std::vector<std::string>(QWidget*)>& choose,
                          std::vector<std::string>& titles) {
    // The folder and the PDF in it go when this function returns; the text is extracted in the
    // return statement, before that happens.
    QTemporaryDir out;
    const std::string pdf = text(out.filePath("日志内容.pdf"));
    Person person;
    person.prefix = prefix;
    QWidget* window = nullptr;
    std::string before;
    // The text in the content view, taken before and after printing: collecting several logs for
    // the print must not change what the person was looking at.
    auto shown = [&] {
        return text(
            childNamed<QWidget>(window, "办公组件_日志内容")->findChild<QTextBrowser*>("document")->toPlainText());
    };
    person.then(
        "the logs", [] { return true; },
        [&] {
            // `choose` makes the selection in the window and returns the titles it expects in the
            // PDF, which the caller gets through the reference.
            titles = choose(window);
            before = shown();
        });
    choosePrintItem(person, window, "打印内容");
    person.then(
        "the save dialog", [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&] {
            person.shoot(window, "printing");
            chooseFile(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()), pdf);
        });
    person.then(
        "the PDF", [&] { return QFileInfo::exists(QString::fromStdString(pdf)); },
        [&] {
            EXPECT_EQ(shown(), before) << "the view shows what it showed before";
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    return runCommand("pdftotext '" + pdf + "' -");
}

QTreeWidgetItem* latestMonth(QWidget* window, TestDatabase& db) {
    const std::string month =
        db.scalar(std::string("select max(left(`发布时间`,7)) from rz where `发布者`='") + kEmployee + "'");
    // Clicks the newest month's item and returns it, or null if the tree has none. Its year is
    // opened first, so that the month can be hit.
    auto* tree = childNamed<QTreeWidget>(window, "树型框_分类");
    const auto found = tree->findItems(QString::fromStdString(month.substr(0, 4) + "年" + month.substr(5, 2) + "月"),
                                       Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return nullptr;
    if (found.front()->parent())
        found.front()->parent()->setExpanded(true);
    clickItem(tree, found.front());
    return found.front();
}

TEST_F(WorkLogEndToEnd, SeveralSelectedLogsPrintAsOneDocumentInTheListsOrder) {
    ASSERT_FALSE(newestPeriodWith(kEmployee, 7, 3).empty());
    std::vector<std::string> titles;
    const std::string pdf = printContents(
        library, db, "contents",
        [&](QWidget* window) {
            std::vector<std::string> chosen;
            EXPECT_NE(latestMonth(window, db), nullptr);
            auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
            if (logs->topLevelItemCount() < 3) {
                ADD_FAILURE() << "three logs in the month, " << logs->topLevelItemCount() << " listed";
                return chosen;
            }
            // Picked out of order, with Ctrl: printed in the list's order.
            for (int r : {2, 0, 1}) {
                QTreeWidgetItem* item = logs->topLevelItem(r);
                // The plain click on row 2 drops any older selection and selects that row alone;
                // the two with Ctrl add to it.
                QTest::mouseClick(logs->viewport(), Qt::LeftButton, r == 2 ? Qt::NoModifier : Qt::ControlModifier,
                                  logs->visualItemRect(item).center());
            }
            // The expected titles are collected from the top down, not in the order of the clicks,
            // which is the whole point of the comparison.
            for (int r = 0; r < 3; ++r)
                chosen.push_back(text(logs->topLevelItem(r)->text(columnTitled(logs, "日志标题"))));
            EXPECT_EQ(logs->selectedItems().size(), 3);
            return chosen;
        },
        titles);
    EXPECT_TRUE(inOrder(pdf, titles)) << pdf;
    EXPECT_NE(pdf.find("张伟"), std::string::npos) << "each under its author";
    EXPECT_NE(pdf.find("今日完成"), std::string::npos) << "and its content";
}

TEST_F(WorkLogEndToEnd, AMonthOfTheDateTreePrintsAllItsLogs) {
    std::vector<std::string> titles;
    std::string month;
    const std::string pdf = printContents(
        library, db, "month",
        [&](QWidget* window) {
            EXPECT_NE(latestMonth(window, db), nullptr);
            month = db.scalar(std::string("select max(left(`发布时间`,7)) from rz where `发布者`='") + kEmployee + "'");
            auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
            // With no log selected, the printing covers the item selected in the tree, so an empty
            // selection is what this test starts from.
            EXPECT_TRUE(logs->selectedItems().isEmpty());
            std::vector<std::string> shown;
            for (int r = 0; r < logs->topLevelItemCount(); ++r)
                shown.push_back(text(logs->topLevelItem(r)->text(columnTitled(logs, "日志标题"))));
            return shown;
        },
        titles);
    const int all = std::stoi(db.scalar(std::string("select count(*) from rz where `发布者`='") + kEmployee +
                                        "' and `发布时间` like '" + month + "%'"));
    // The list shows one page at most, so `titles` may be only the beginning of the month. The
    // count below covers the rest.
    ASSERT_EQ(static_cast<int>(titles.size()), std::min(all, kPageSize));
    EXPECT_TRUE(inOrder(pdf, titles)) << pdf;
    // Every log of the month, not only a page: one author line each.
    int lines = 0;
    // Counts the places where the month's "year-month" text occurs, each taken for one log's
    // author line. A log whose title or text wrote the month the same way would add to the count.
    for (size_t at = pdf.find(month); at != std::string::npos; at = pdf.find(month, at + 1))
        ++lines;
    EXPECT_EQ(lines, all) << pdf;
}

} // namespace

namespace {

// What is wrong with where `dialog` opened: centred on `owner`'s frame, moved
// inside the screen's work area when it would leave it; "" when right.
std::string placedOver(QWidget* dialog, QWidget* owner) {
    const QRect area = dialog->screen()->availableGeometry();
    const QRect d = dialog->frameGeometry();
    const QRect o = owner->frameGeometry();
    // Centred on the owner, then pushed back inside. With a work area from 0 to 1000, an owner at
    // 900 of width 200 and a dialog of width 400, the centre asks for 800, but 1000 - 400 = 600 is
    // the most, so 600 is right. The dialog must not be larger than the work area, as std::clamp
    // needs its lower bound not to exceed the upper.
    const int left = std::clamp(o.x() + (o.width() - d.width()) / 2, area.x(), area.x() + area.width() - d.width());
    const int top = std::clamp(o.y() + (o.height() - d.height()) / 2, area.y(), area.y() + area.height() - d.height());
    if (d.x() == left && d.y() == top && area.contains(d))
        return {};
    // Spells out the place found, the place expected and the owner's frame, so a failed comparison
    // with "" can be understood without a picture.
    return text(QStringLiteral("%1 at %2,%3 %4x%5, not %6,%7 over %8,%9 %10x%11")
                    .arg(dialog->objectName())
                    .arg(d.x())
                    .arg(d.y())
                    .arg(d.width())
                    .arg(d.height())
                    .arg(left)
                    .arg(top)
                    .arg(o.x())
                    .arg(o.y())
                    .arg(o.width())
                    .arg(o.height()));
}

} // namespace

TEST_F(WorkLogEndToEnd, DialogsOpenOverTheWindowAndTheWindowOpensWhereThePersonLeftIt) {
    // The first opening of this person in this run's settings: nothing remembered.
    Person person;
    person.prefix = "placed";
    QWidget* window = nullptr;
    // Above the minimum of 640 by 460 checked below, so that the window can take this size as it
    // is.
    const QRect moved(20, 30, 700, 500);
    // Queues the round for one dialog: wait until the window is active and open it, check its
    // place and close it by the key, wait until it has gone. `open` is taken by value because it
    // runs long after the call.
    auto overWindow = [&](const char* name, std::function<void()> open, Qt::Key close) {
        person.then(
            name, [&] { return QTest::qWaitForWindowActive(window, 0); }, open);
        person.then(
            std::string(name) + " open", [name] { return Person::modalNamed(name) != nullptr; },
            [&, name, close] {
                QWidget* dialog = Person::modalNamed(name);
                EXPECT_EQ(placedOver(dialog, window), "");
                person.shoot(dialog, name);
                QTest::keyClick(dialog, close);
            });
        person.then(
            std::string(name) + " closed", [name] { return Person::modalNamed(name) == nullptr; }, [] {});
    };
    person.then(
        "the first opening", [] { return true; },
        [&] {
            const QRect area = window->screen()->availableGeometry();
            EXPECT_TRUE(area.contains(window->frameGeometry()));
            // Never below the design size where the work area has room for it.
            EXPECT_GE(window->frameGeometry().width(), std::min(800, area.width()));
            EXPECT_GE(window->frameGeometry().height(), std::min(600, area.height()));
            EXPECT_GE(window->minimumWidth(), 640) << "the panes need room";
            EXPECT_GE(window->minimumHeight(), 460);
        });
    choosePrintItem(person, window, "打印日志");
    person.then(
        "the print settings", [] { return shownTopLevel("PrintSettingsDialog") != nullptr; },
        [&] {
            QWidget* dialog = shownTopLevel("PrintSettingsDialog");
            EXPECT_EQ(placedOver(dialog, window), "");
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    person.then(
        "the window moved", [] { return shownTopLevel("PrintSettingsDialog") == nullptr; },
        [&] {
            // The person moves the window and makes it smaller.
            window->setGeometry(moved);
            // Lets the window handle its move and resize before the next dialog is placed over it.
            testing_support::processEvents();
        });
    overWindow(
        "记录表单", [&] { QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier); }, Qt::Key_Escape);
    overWindow(
        "帮助对话框", [&] { QTest::keyClick(window, Qt::Key_F1); }, Qt::Key_Escape);
    overWindow(
        "关于对话框", [&] { clickCommand(window, 12); }, Qt::Key_Escape);
    overWindow(
        "类别设置对话框", [&] { clickCommand(window, 8); }, Qt::Key_Escape);
    person.then(
        "exit", [] { return true; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    EXPECT_EQ(person.stuck, "");

    // Opened again: where and as large as the person left it.
    Person again;
    again.prefix = "placed_again";
    // Copied while the window is open, since it can no longer be asked once the second opening has
    // ended.
    QRect reopened;
    again.then(
        "the second opening", [] { return true; },
        [&] {
            reopened = window->geometry();
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, again, [&](QWidget* w) { window = w; });
    // Compares the geometry without the frame on both sides, the same measure in which the window
    // was moved.
    EXPECT_EQ(reopened.size(), moved.size());
    EXPECT_EQ(window ? reopened.topLeft() : QPoint(), moved.topLeft());
}

TEST_F(WorkLogEndToEnd, AfterABoxTheKeysAreBackInTheControlThatHadThem) {
    Person person;
    person.prefix = "focus";
    QWidget* window = nullptr;
    person.then(
        "a new log", [&] { return QTest::qWaitForWindowActive(window, 0); },
        [&] { QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier); });
    person.inDialog("记录表单", [](QWidget* form) {
        // No title: 确定 asks for one.
        childNamed<QWidget>(form, "编辑框_标题")->setFocus();
        // The title field has the focus when the button is pressed, and the message then takes it
        // away; the step after the message looks where it has gone.
        press(form, "按钮_确定");
    });
    person.answer("请输入标题。", QMessageBox::Ok);
    // The form is the active modal widget again once the message has closed.
    person.then(
        "the title again", [] { return Person::modalNamed("记录表单") != nullptr; },
        [&] {
            QWidget* form = Person::modalNamed("记录表单");
            testing_support::processEvents();
            QWidget* title = childNamed<QWidget>(form, "编辑框_标题");
            // The field may be made of several widgets, so the focus may also lie in a child of
            // it.
            EXPECT_TRUE(QApplication::focusWidget() == title ||
                        (title && title->isAncestorOf(QApplication::focusWidget())))
                << "the keys went to "
                << (QApplication::focusWidget() ? text(QApplication::focusWidget()->objectName()) : "nothing");
            // What is typed next is the title.
            QTest::keyClicks(QApplication::focusWidget(), "abc");
            EXPECT_EQ(text(qobject_cast<QLineEdit*>(title) ? qobject_cast<QLineEdit*>(title)->text() : QString()),
                      "abc");
            // Leaves the form without writing the log that was begun.
            QTest::keyClick(form, Qt::Key_Escape);
        });
    person.then(
        "exit", [] { return Person::modalNamed("记录表单") == nullptr; }, [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    EXPECT_EQ(person.stuck, "");
}

TEST_F(WorkLogEndToEnd, AClickOnTheSelectedTreeItemShowsItsLogsAgain) {
    const std::string year =
        db.scalar(std::string("select max(left(`发布时间`,4)) from rz where `发布者`='") + kEmployee + "'");
    const int total = std::stoi(db.scalar(std::string("select count(*) from rz where `发布者`='") + kEmployee +
                                          "' and `发布时间` like '" + year + "%'"));
    ASSERT_GT(total, 0);
    Person person;
    person.prefix = "reclick";
    QWidget* window = nullptr;
    QTreeWidgetItem* yearItem = nullptr;
    // The row label is the state this test follows: the year's count, then "0/0" after the search,
    // then the year's count again.
    auto rows = [&] { return text(childNamed<QLabel>(window, "标签_行")->text()); };
    person.then(
        "the year", [] { return true; },
        [&] {
            auto* tree = childNamed<QTreeWidget>(window, "树型框_分类");
            const auto found = tree->findItems(QString::fromStdString(year + "年"), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty());
            yearItem = found.first();
            clickItem(tree, yearItem);
        });
    person.then(
        "a search that finds nothing", [&] { return rows() == pagerLabels(total).second; },
        [&] {
            auto* edit = childNamed<QLineEdit>(window, "编辑框_查找");
            edit->setFocus();
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, "没有这样的标题", Qt::NoModifier);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    person.then(
        "nothing found", [&] { return rows() == "0/0"; },
        [&] {
            auto* tree = childNamed<QTreeWidget>(window, "树型框_分类");
            // The search has left the tree's choice alone, so the click that follows brings no
            // change of the current item. The logs have to come back on the click itself.
            ASSERT_EQ(tree->currentItem(), yearItem) << "the year is still the tree's choice";
            clickItem(tree, yearItem);
        });
    person.then(
        "the year's logs again", [&] { return rows() == pagerLabels(total).second; },
        [&] { clickCommand(window, 13); });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    EXPECT_EQ(person.stuck, "");
}

namespace {

// "(no panel)" keeps a label that does not exist apart from one that is empty, which matters where
// a test expects no text.
std::string panelText(QWidget* window) {
    auto* label = childNamed<QLabel>(childNamed<QWidget>(window, "状态条_提示信息"), "panel_1");
    return label ? text(label->text()) : std::string("(no panel)");
}

// The first column's font stands for the whole row.
bool boldRow(QTreeWidget* list, int row) {
    return list->topLevelItem(row)->font(0).bold();
}

// Readings through the loaded library: a colleague's once per person however
// often he opens the log, never the author's own; the author and a reader
// with the department right see the department's readers and non-readers,
// and in the department view the logs the reader has not read are bold.
TEST_F(WorkLogEndToEnd, ReadingsAreCountedOncePerColleagueNeverForTheAuthorAndUnreadLogsAreBold) {
    // The demo data may bring readings of its own, and the counts below start from none.
    ASSERT_TRUE(db.exec("delete from rz_yd")) << db.error();
    // 研发一组 (bm_5) holds the author 王芳 (E002) and 李娜 (E003); 张伟 (E001,
    // with "08") and 吴军 (E010) join it.
    ASSERT_TRUE(db.exec("update personnel_file set `所属部门`='bm_5' where `员工编号` in ('E001','E010')"))
        << db.error();
    // Time alone may tie, so the id decides and the same log is meant throughout.
    const std::string id = db.scalar("select `id` from rz where `发布者`='E002' order by `发布时间` desc,`id` desc "
                                     "limit 1");
    ASSERT_FALSE(id.empty());
    const int ownLogs = std::stoi(db.scalar("select count(*) from rz where `发布者`='E002'"));
    // Read before the first opening; the comparison at the end counts from here.
    const std::string clicks = db.scalar("select `点击次数` from rz where `id`=" + id);
    // The rows for this log, one for each reader however often he has opened it; how often is kept
    // in the row's 阅读次数.
    auto readers = [&] { return db.scalar("select count(*) from rz_yd where `日志id`=" + id); };

    // 张伟 opens it twice: one reading, read twice; the rest of its page bold.
    for (int round = 0; round < 2; ++round) {
        // A new person for each round, as the steps are used up by the first.
        Person person;
        person.prefix = "readings_reader";
        QWidget* window = nullptr;
        person.then(
            "the log shown", [&] { return window != nullptr; },
            [&] {
                auto* logs = childNamed<QTreeWidget>(window, "超级列表框_日志");
                auto* label = childNamed<QLabel>(window, "标签_已读");
                ASSERT_NE(label, nullptr);
                EXPECT_TRUE(label->isVisible()) << "with the department right";
                // 张伟 now, 李娜 and 吴军 not.
                EXPECT_EQ(text(label->text()), "已读 1 人 · 未读 2 人");
                const int count = logs->topLevelItemCount();
                ASSERT_EQ(count, std::min(ownLogs, kPageSize));
                int bold = 0, current = -1;
                for (int r = 0; r < count; ++r) {
                    // A bold row adds 1, any other 0. The opened log is the current row, so the
                    // count of bold rows has to be one less than the page.
                    bold += boldRow(logs, r);
                    if (logs->topLevelItem(r) == logs->currentItem())
                        current = r;
                }
                ASSERT_GE(current, 0);
                EXPECT_FALSE(boldRow(logs, current)) << "the log just read";
                EXPECT_EQ(bold, count - 1) << "every other log of the page is unread";
                person.shoot(window, "bold");
                QTest::mouseClick(label, Qt::LeftButton);
            });
        person.then(
            "the readers named",
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [&] {
                // The reader's line carries the time of the first reading, and that is taken from
                // the database and not from the clock.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                const std::string said = text(box->text());
                const std::string first = db.scalar("select `首次阅读` from rz_yd where `日志id`=" + id);
                EXPECT_NE(said.find("已读（1 人）：\n张伟　" + first), std::string::npos) << said;
                EXPECT_NE(said.find("未读（2 人）：\n李娜、吴军"), std::string::npos) << said;
                person.shoot(box, "readers");
                box->button(QMessageBox::Ok)->click();
            });
        person.then(
            "exit", [&] { return QApplication::activeModalWidget() == window; }, [&] { clickCommand(window, 13); });
        openOnLog(library, db.handle(), kEmployee, id, person, window);
        EXPECT_EQ(readers(), "1");
        // After the first round 1, after the second 2, while the number of rows above stays at
        // one.
        EXPECT_EQ(db.scalar("select `阅读次数` from rz_yd where `日志id`=" + id + " and `读者`='E001'"),
                  std::to_string(round + 1));
    }

    // The author opens it: a click, no reading; he sees who read it.
    Person person;
    person.prefix = "readings_author";
    QWidget* window = nullptr;
    person.then(
        "the author's log", [&] { return window != nullptr; },
        [&] {
            auto* label = childNamed<QLabel>(window, "标签_已读");
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(text(label->text()), "已读 1 人 · 未读 2 人");
            clickCommand(window, 13);
        });
    openOnLog(library, db.handle(), "E002", id, person, window);
    EXPECT_EQ(readers(), "1") << "the author's own view is no reading";
    EXPECT_EQ(db.scalar("select count(*) from rz_yd where `读者`='E002'"), "0");
    // Clicks count openings and not readers: two by the colleague and one by the author make
    // three, though only one reading was entered.
    EXPECT_EQ(std::stoi(db.scalar("select `点击次数` from rz where `id`=" + id)), std::stoi(clicks) + 3);

    // Without the department right a colleague's log shows no readers, though her reading counts.
    const std::string other = db.scalar("select `id` from rz where `发布者`='E003' order by `发布时间` desc,`id` "
                                        "desc limit 1");
    ASSERT_FALSE(other.empty());
    Person colleague;
    colleague.prefix = "readings_colleague";
    QWidget* shown = nullptr;
    // E002 may open the log but neither wrote it nor holds the right to see readers, so the label
    // stays hidden while her reading is still entered.
    colleague.then(
        "a colleague's log", [&] { return shown != nullptr; },
        [&] {
            EXPECT_FALSE(childNamed<QLabel>(shown, "标签_已读")->isVisible()) << "not hers, and no right 08";
            clickCommand(shown, 13);
        });
    openOnLog(library, db.handle(), "E002", other, colleague, shown);
    EXPECT_EQ(db.scalar("select count(*) from rz_yd where `日志id`=" + other + " and `读者`='E002'"), "1");
}

// New comments of colleagues on the person's logs since he last looked: said
// at the opening, shown bold by the comment filter a click on the note opens,
// and no longer new afterwards. His own comments are never new to him.
TEST_F(WorkLogEndToEnd, NewCommentsOnOnesLogsAreSaidShownBoldAndThenSeen) {
    const std::string number = db.scalar(std::string("select `日志编号` from rz where `发布者`='") + kEmployee +
                                         "' and `日志编号`<>'' order by `id` limit 1");
    ASSERT_FALSE(number.empty());
    // A time far in the past as the last look. The existing comments are moved before it and the
    // three new ones lie after it, so exactly those can count as new, whatever the demo data
    // holds.
    const std::string seen = "2000-01-01 00:00:00";
    ASSERT_TRUE(db.exec(std::string("update re_rz set `评论时间`='1999-12-31 23:59:59' where `日志编号` in (select "
                                    "`日志编号` from rz where `发布者`='") +
                        kEmployee + "')"))
        << db.error();
    ASSERT_TRUE(db.exec(std::string("replace into rz_plyd values ('") + kEmployee + "','" + seen + "')")) << db.error();
    // The reminder off: after its hour it would take the panel's click.
    ASSERT_TRUE(db.exec(std::string("replace into rz_sz (`员工编号`,`提醒时间`) values ('") + kEmployee + "','')"))
        << db.error();
    // Two comments by colleagues and one by the person himself. All three are later than the last
    // look, so the third shows that one's own are left out: the note has to say 2 and not 3.
    struct Comment {
        const char* by;
        const char* at;
    } added[] = {{"E002", "2000-01-02 08:00:00"}, {"E003", "2000-01-03 09:00:00"}, {kEmployee, "2000-01-04 10:00:00"}};
    for (const Comment& c : added)
        ASSERT_TRUE(db.exec("insert into re_rz (`评论编号`,`日志编号`,`评论者`,`评论时间`,`评论标题`) values "
                            "('','" +
                            number + "','" + c.by + "','" + c.at + "','新评论')"))
            << db.error();
    Person person;
    person.prefix = "new_comments";
    QWidget* window = nullptr;
    person.then(
        "the note", [&] { return window != nullptr; },
        [&] {
            const std::string said = panelText(window);
            EXPECT_NE(said.find("有 2 条新评论"), std::string::npos) << said;
            person.shoot(window, "note");
            QTest::mouseClick(childNamed<QLabel>(childNamed<QWidget>(window, "状态条_提示信息"), "panel_1"),
                              Qt::LeftButton);
        });
    // The click on the note opens the comment filter already filled in; confirming it as it stands
    // has to list just the new ones.
    person.inDialog("筛选对话框", [&](QWidget* dialog) { press(dialog, "按钮_确定"); });
    person.then(
        "the new comments", [&] { return QApplication::activeModalWidget() == window; },
        [&] {
            auto* comments = childNamed<QTreeWidget>(window, "超级列表框_评论");
            ASSERT_EQ(comments->topLevelItemCount(), 2);
            EXPECT_TRUE(boldRow(comments, 0));
            EXPECT_TRUE(boldRow(comments, 1));
            // The note goes while the same window is still open, not only at the next opening.
            EXPECT_EQ(panelText(window).find("新评论"), std::string::npos) << panelText(window);
            person.shoot(window, "bold");
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });
    // Showing the new comments moves the time of the last look forward. Both are text of the same
    // form, so the greater string is the later time.
    EXPECT_GT(db.scalar(std::string("select `查看时间` from rz_plyd where `员工编号`='") + kEmployee + "'"), seen);
    // Counted apart from the module: none new now.
    EXPECT_EQ(db.scalar(std::string("select count(*) from re_rz c join rz r on r.`日志编号`=c.`日志编号` where "
                                    "r.`发布者`='") +
                        kEmployee +
                        "' and c.`评论者`<>r.`发布者` and c.`评论时间`>(select `查看时间` from rz_plyd "
                        "where `员工编号`=r.`发布者`)"),
              "0");
}

} // namespace

namespace {

// A rate as the statistics write it ("37.5%"), worked out here from the counts.
std::string worklogRate(int days, int of) {
    // Whole numbers only: thousandths with half the divisor added, which rounds to the nearest. 3
    // of 8 gives (3000 + 4) / 8 = 375, hence "37.5%", and 2 of 3 gives (2000 + 1) / 3 = 667, hence
    // "66.7%". `of` must not be 0; the caller writes a dash in that case.
    const int tenths = (days * 1000 + of / 2) / of;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

// 提交统计 of 技术中心 and its groups for last month, against the same count
// in SQL alone (a holiday on one of its weekdays, a working Saturday); the
// table's report saved as XLSX and PDF holds the names and the rates; a
// double click shows the person's logs of the month.
TEST_F(WorkLogEndToEnd, SubmissionStatisticsCountAsSqlDoesPrintAndShowAPersonsLogsOfThePeriod) {
    // The day after the last day of the month before last is the first of last month. dayofweek
    // counts from Sunday as 1, so (14 - n) % 7 leads to the first Saturday: a month beginning on a
    // Tuesday, 3, gives 11 % 7 = 4 days on, the 5th. In the same way (9 - n) % 7 leads to the
    // first day numbered 2, a Monday.
    ASSERT_TRUE(db.exec(
        std::string("create table if not exists `rz_jr` (`日期` VARCHAR(10) NOT NULL, `类型` VARCHAR(10) NOT NULL "
                    "DEFAULT '假日', `说明` VARCHAR(100) NOT NULL DEFAULT '', PRIMARY KEY (`日期`)) DEFAULT "
                    "CHARSET=gbk; delete from rz_jr; "
                    // The month's first Wednesday off, its first Saturday worked.
                    "insert into rz_jr (`日期`,`类型`) select date_format(d,'%Y-%m-%d'),'假日' from (select "
                    "last_day(curdate() - interval 2 month) + interval 1 day + interval ((9 - "
                    "dayofweek(last_day(curdate() - interval 2 month) + interval 1 day)) % 7) day as d) x; "
                    "insert into rz_jr (`日期`,`类型`) select date_format(d,'%Y-%m-%d'),'工作日' from (select "
                    "last_day(curdate() - interval 2 month) + interval 1 day + interval ((14 - "
                    "dayofweek(last_day(curdate() - interval 2 month) + interval 1 day)) % 7) day as d) x")))
        << db.error();
    const std::string inTree = "p.`所属部门` in ('bm_2','bm_5','bm_6','bm_7')";
    // weekday counts from Monday as 0, so below 5 are the days from Monday to Friday. Such a day
    // works unless it is listed as 假日, and a Saturday or Sunday works only if it is listed as 工作日.
    const std::string working =
        "((weekday(d.`day`)<5 and date_format(d.`day`,'%Y-%m-%d') not in (select `日期` from rz_jr where "
        "`类型`='假日')) or (weekday(d.`day`)>=5 and date_format(d.`day`,'%Y-%m-%d') in (select `日期` from rz_jr "
        "where `类型`='工作日')))";
    // Makes a row for each day of last month, from the first to its last day, so that days on
    // which nobody wrote are counted as working days too.
    const std::string days = "with recursive d(`day`) as (select last_day(curdate() - interval 2 month) + interval 1 "
                             "day union all select `day` + interval 1 day from d where `day` < "
                             "last_day(curdate() - interval 1 month)) ";
    // For each person the number of different working days with at least one log, and the number
    // of working days. Two logs on one day count once, and a log written on a day off does not
    // count.
    const auto expected =
        db.rows(days +
                "select p.`员工编号`, p.`姓名`, (select count(distinct left(r.`发布时间`,10)) from rz r join d on "
                "left(r.`发布时间`,10)=date_format(d.`day`,'%Y-%m-%d') where r.`发布者`=p.`员工编号` and " +
                working + ") as wrote, (select count(*) from d where " + working +
                ") as w from personnel_file p where " + inTree + " order by p.`员工编号`, p.`id`");
    ASSERT_GT(expected.size(), 1u) << db.error();
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const std::string xlsx = text(out.filePath("提交统计.xlsx"));
    const std::string pdf = text(out.filePath("提交统计.pdf"));
    Person person;
    person.prefix = "statistics";
    QWidget* window = nullptr;
    QWidget* stats = nullptr;
    QTreeWidget* table = nullptr;
    std::string chosen;
    pressForDepartment(person, window, "按钮_提交统计", "技术中心");
    person.then(
        "this week's statistics",
        [&] {
            // As with the list of the unwritten, the condition stores the window and its table for
            // the steps that follow.
            stats = window->findChild<QWidget*>("StatisticsWindow");
            table = stats ? childNamed<QTreeWidget>(stats, "超级列表框_统计") : nullptr;
            return table && stats->isVisible() && table->topLevelItemCount() > 0;
        },
        [&] {
            auto* periods = childNamed<QComboBox>(stats, "组合框_期间");
            periods->setFocus();
            // Last month is the entry before the last, so End and one step up reach it without
            // knowing how many periods there are.
            QTest::keyClick(periods, Qt::Key_End); // 自定义
            QTest::keyClick(periods, Qt::Key_Up);  // 上月
        });
    person.then(
        "last month's",
        [&] {
            // The totals row follows the people.
            return table->topLevelItemCount() == static_cast<int>(expected.size()) + 1 &&
                   text(childNamed<QLineEdit>(stats, "编辑框_起")->text()) ==
                       db.scalar("select date_format(curdate() - interval 1 month,'%Y-%m-01')");
        },
        [&] {
            const int wroteColumn = columnTitled(table, "写日志天数"), workingColumn = columnTitled(table, "工作日");
            ASSERT_GE(wroteColumn, 0);
            ASSERT_GE(workingColumn, 0);
            // Summed up along the way and compared with the table's last row, so the totals are
            // checked against SQL and not against the rows shown.
            int wrote = 0, all = 0;
            for (size_t i = 0; i < expected.size(); ++i) {
                QTreeWidgetItem* row = table->topLevelItem(static_cast<int>(i));
                EXPECT_EQ(text(row->text(0)), expected[i][0]);
                EXPECT_EQ(text(row->text(wroteColumn)), expected[i][2]) << expected[i][0];
                EXPECT_EQ(text(row->text(workingColumn)), expected[i][3]) << expected[i][0];
                wrote += std::stoi(expected[i][2]);
                all += std::stoi(expected[i][3]);
            }
            QTreeWidgetItem* totals = table->topLevelItem(static_cast<int>(expected.size()));
            EXPECT_EQ(text(totals->text(0)), "合计");
            EXPECT_EQ(text(totals->text(wroteColumn)), std::to_string(wrote));
            EXPECT_EQ(text(totals->text(workingColumn)), std::to_string(all));
            person.shoot(stats, "table");
            // Prints the table as it stands, so the report covers the same people and the same
            // month.
            press(stats, "按钮_打印");
        });
    person.then(
        "the settings", [] { return shownTopLevel("PrintSettingsDialog") != nullptr; },
        [&] {
            QWidget* dialog = shownTopLevel("PrintSettingsDialog");
            typeInto(dialog, "标题", "提交统计");
            press(dialog, "打印预览");
        });
    person.then(
        "the preview", [] { return shownPreview() != nullptr; },
        [&] {
            for (QAction* a : shownPreview()->findChildren<QAction*>())
                if (a->text() == "保存为Excel")
                    QTimer::singleShot(0, a, &QAction::trigger);
        });
    person.then(
        "the sheet's dialog", [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&] { chooseFile(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()), xlsx); });
    person.then(
        "the sheet saved", [&] { return QFileInfo::exists(QString::fromStdString(xlsx)); },
        [&] {
            // The preview is still the same dialog; its action for the PDF follows once the
            // sheet's file exists.
            for (QAction* a : shownPreview()->findChildren<QAction*>())
                if (a->text() == "保存为PDF")
                    QTimer::singleShot(0, a, &QAction::trigger);
        });
    person.then(
        "the PDF's dialog", [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&] { chooseFile(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()), pdf); });
    person.then(
        "the PDF saved", [&] { return QFileInfo::exists(QString::fromStdString(pdf)); },
        [&] {
            for (QAction* a : shownPreview()->findChildren<QAction*>())
                if (a->text() == "关闭")
                    a->trigger();
        });
    person.then(
        "a person's logs of the month", [] { return shownPreview() == nullptr; },
        [&] {
            QTreeWidgetItem* first = table->topLevelItem(0);
            chosen = text(first->text(0));
            const QPoint at = table->visualItemRect(first).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        });
    person.then(
        "his logs of the month",
        [&] {
            // From the first of last month up to but not including the first of this month. The
            // times are text that sorts by date, so this takes in the whole last day.
            const int ofMonth = std::stoi(
                db.scalar("select count(*) from rz where `发布者`='" + chosen +
                          "' and `发布时间`>=date_format(curdate() - interval 1 month,'%Y-%m-01') and `发布时间`<"
                          "date_format(curdate(),'%Y-%m-01')"));
            return text(childNamed<QLabel>(window, "标签_行")->text()) == pagerLabels(ofMonth).second;
        },
        [&] {
            person.shoot(window, "his_logs");
            // The statistics window is closed before the exit command, so that the work-log window
            // is the only one left to close.
            stats->close();
            clickCommand(window, 13);
        });
    openAndDo(library, db.handle(), kEmployee, person, [&](QWidget* w) { window = w; });

    // A workbook keeps its texts in a table of shared strings apart from the cells, so the names
    // are searched there.
    const std::string strings = runCommand("unzip -p '" + xlsx + "' xl/sharedStrings.xml");
    const std::string pages = runCommand("pdftotext -layout '" + pdf + "' -");
    for (const auto& row : expected) {
        EXPECT_NE(strings.find(row[1]), std::string::npos) << row[1] << " in the sheet";
        EXPECT_NE(pages.find(row[1]), std::string::npos) << row[1] << " in the PDF";
    }
    EXPECT_NE(pages.find("合计"), std::string::npos) << pages;
    // The chart's page ends the report: the title, every name and every rate.
    const std::string info = runCommand("pdfinfo '" + pdf + "'");
    // Takes the number of pages from the tool's "Pages:" line; it is also the number of the last
    // page, where the chart has to be.
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromStdString(info));
    ASSERT_TRUE(count.hasMatch()) << info;
    const std::string last = count.captured(1).toStdString();
    // First and last page set to the same number, so only the chart's page is extracted and a name
    // in the table before it cannot stand in for one left out of the chart.
    const std::string chart = runCommand("pdftotext -layout -f " + last + " -l " + last + " '" + pdf + "' -");
    // Kept beside the screenshots, to be looked at.
    std::filesystem::create_directories(testing_support::screenshotDir());
    // The copy is needed because the temporary folder goes with the test. It replaces the one of
    // an earlier run.
    std::filesystem::copy_file(pdf, testing_support::screenshotDir() + "/e2e_statistics_report.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(chart.find("技术中心提交率（"), std::string::npos) << chart;
    for (const auto& row : expected) {
        EXPECT_NE(chart.find(row[1]), std::string::npos) << row[1] << " in the chart";
        const int wrote = std::stoi(row[2]), of = std::stoi(row[3]);
        // The rate is worked out from the SQL counts. With no working days there is nothing to
        // divide by, and the chart shows a dash.
        const std::string rate = of > 0 ? worklogRate(wrote, of) : "-";
        EXPECT_NE(chart.find(rate), std::string::npos) << rate << " in the chart";
    }
}

} // namespace
