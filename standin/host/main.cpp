// worklog-demo: plays the suite's host application. It opens the database
// connection, loads the work-log module by name and calls its exports with
// GBK texts, the way the real host does.
//
//   worklog-demo [--screenshot FILE] [--portal-screenshot FILE] [--employee NO]
//
// Connection settings: WORKLOG_DB_HOST, _PORT, _SOCKET, _USER, _PASSWORD and
// WORKLOG_DB_NAME (default worklog_demo).
#include <dlfcn.h>
#include <mysql.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/text.h"
#include "standin/host/demo_data.h"
#include "standin/host/server_connection.h"
#include "ui/controls.h"
#include "ui/qt/qt_ui.h"
#include "ui/report_list.h"
#include "ui/services.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace {

// The demo data stores rights and a title under this number, so another value needs rows of its
// own there.
constexpr const char* kMenu = "1001";

// Takes the folder from the link to the running program, so "/opt/demo/worklog-demo" gives
// "/opt/demo" whatever the working directory is. readlink() adds no terminator, hence the string
// is built from the returned length. If the link cannot be read, the current directory is used.
std::string programDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// Only prints; the caller decides whether to go on and what to return.
void fail(const std::string& text) {
    std::fprintf(stderr, "worklog-demo: %s\n", text.c_str());
}

// The seven exports, found by name.
struct Module {
    // The pointers below are valid as long as this library stays loaded. Their types must match
    // the exports exactly, since the casts from dlsym() check nothing.
    void* library = nullptr;
    using CallDll = const char* (*)(intptr_t, const char*, const char*, const char*, intptr_t, int32_t);
    using Open = void (*)(intptr_t, const char*, const char*);
    using CategoryCheck = const char* (*)(intptr_t, const char*, const char*);
    using OpenLatest = void (*)(intptr_t, const char*, const char*, int32_t);
    using RefreshFeed = void (*)(intptr_t, const char*, intptr_t);
    using Text = const char* (*)();
    CallDll callDll = nullptr;
    Open open = nullptr;
    CategoryCheck categoryCheck = nullptr;
    OpenLatest openLatest = nullptr;
    RefreshFeed refreshFeed = nullptr;
    Text versionInfo = nullptr;
    Text interfaceInfo = nullptr;

    // False when the library cannot be loaded or lacks an export. RTLD_NOW makes unresolved
    // symbols fail here and not in the middle of a later call.
    bool load(const std::string& path) {
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            fail(std::string("cannot load the module: ") + dlerror());
            return false;
        }
        // Reports a missing name and goes on, so one run lists all the missing exports before the
        // final test fails.
        auto find = [&](const char* name) {
            void* f = dlsym(library, name);
            if (!f)
                fail(std::string("the module does not export ") + name);
            return f;
        };
        callDll = reinterpret_cast<CallDll>(find("外部接口_调用dll"));
        open = reinterpret_cast<Open>(find("外部接口_工作日志"));
        categoryCheck = reinterpret_cast<CategoryCheck>(find("外部接口_删除类别是否有数据"));
        openLatest = reinterpret_cast<OpenLatest>(find("外部接口_最新_日志"));
        refreshFeed = reinterpret_cast<RefreshFeed>(find("外部接口_最新刷新_工作日志"));
        versionInfo = reinterpret_cast<Text>(find("系统接口_取版本信息"));
        interfaceInfo = reinterpret_cast<Text>(find("系统接口_取接口信息"));
        return callDll && open && categoryCheck && openLatest && refreshFeed && versionInfo && interfaceInfo;
    }
};

// Hands every window to the Qt runner, and lets the screenshot mode
// act on the work-log window once it is shown.
class HostRunner : public ui::ModalRunner {
public:
    // Keeps a reference, so the inner runner must outlive this one.
    explicit HostRunner(ui::ModalRunner& inner) : m_inner(inner) {}
    void runModal(ui::Window& window) override {
        // The action is taken out before use, so it runs once even if the window is opened again.
        // The timer has to be set before the call below, which returns only after the window has
        // closed; it fires while that window is running.
        if (onShown && window.name() == "WorkLogWindow") {
            auto action = std::move(onShown);
            onShown = nullptr;
            QTimer::singleShot(300, [action, &window] { action(window); });
        }
        m_inner.runModal(window);
    }
    // Modeless windows (the print settings, the preview's host) are shown by
    // the Qt runner as well.
    void showModeless(ui::Window& window) override { m_inner.showModeless(window); }
    // Empty except in screenshot mode.
    std::function<void(ui::Window&)> onShown;

private:
    ui::ModalRunner& m_inner;
};

// Selects the latest month of the date tree that has a commented log, and
// that log, then saves the picture and closes the window.
void screenshotWorkLog(ui::Window& window, const std::string& path, bool& saved) {
    auto* tree = window.findChild<ui::TreeView>("树型框_分类");
    auto* logs = window.findChild<ui::ReportList>("超级列表框_日志");
    auto commented = [&]() -> int {
        // Column 4, counted from 0, is 评论次数 in the demo's default log scheme. A scheme with other
        // columns would make this test look at something else.
        for (int r = 0; logs && r < logs->rowCount(); ++r)
            if (std::atoi(logs->cellText(r, 4).c_str()) > 0)
                return r;
        return -1;
    };
    int row = -1;
    if (tree && logs) {
        // The months are searched for after this loop, so their parent entries have to be open
        // first. The count is read anew on each pass because expanding can change it.
        for (int i = 0; i < tree->count(); ++i)
            if (tree->itemData(i) == 1 && !tree->item(i)->expanded)
                tree->expand(i);
        int firstMonth = -1;
        for (int i = 0; i < tree->count() && row < 0; ++i) {
            if (tree->itemData(i) != 2)
                continue;
            if (firstMonth < 0)
                firstMonth = i;
            // Selecting a month refills the log list, which is then read at once. The search ends
            // at the first month with a commented log.
            tree->setCurrentItem(i);
            row = commented();
        }
        // No month had a commented log, and the loop has left the last one selected. Going back to
        // the first month gives the picture its first log, or no selection if the list is empty.
        if (row < 0 && firstMonth >= 0) {
            tree->setCurrentItem(firstMonth);
            row = logs->rowCount() > 0 ? 0 : -1;
        }
    }
    // The two delays let the window settle, first after the tree selection and then after the log
    // is selected. With row -1 the picture is still taken, just without a selected log.
    QTimer::singleShot(300, [&window, logs, row, path, &saved] {
        if (logs && row >= 0) {
            logs->setFocus();
            logs->selectRow(row);
            logs->ensureVisible(row);
        }
        QTimer::singleShot(500, [&window, path, &saved] {
            saved = ui::qt::screenshot(window, path);
            // The window may turn the request down; close() then ends it, so that the modal call
            // in main() can return.
            if (!window.requestClose())
                window.close();
        });
    });
}

} // namespace

int main(int argc, char** argv) {
    std::string screenshot, portalShot, employee = "E001";
    // An option that needs a value is passed over when it comes last, and so are unknown
    // arguments.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else if (a == "--portal-screenshot" && i + 1 < argc)
            portalShot = argv[++i];
        else if (a == "--employee" && i + 1 < argc)
            employee = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::printf("usage: worklog-demo [--screenshot FILE] [--portal-screenshot FILE] [--employee NO]\n");
            return 0;
        }
    }

    QApplication app(argc, argv);
    ui::qt::ensureInstalled();
    // Wraps the runner that is current after ensureInstalled(), so it must come after that call,
    // and before the module opens a window.
    HostRunner runner(ui::modalRunner());
    ui::setModalRunner(&runner);

    std::string dir = programDir();
    // The module's suite finds the help library beside the host program.
    setenv("WORKLOG_PROGRAM_DIR", dir.c_str(), 0);

    std::string error;
    MYSQL* mysql = demo::connectToDemoDatabase(error);
    if (!mysql) {
        fail("cannot connect to the database: " + error);
        return 1;
    }
    // The module and the demo data share this one connection, passed as an integer. It must stay
    // open until the last module call has returned.
    intptr_t handle = reinterpret_cast<intptr_t>(mysql);
    std::string schemaDir = demo::setting("WORKLOG_SCHEMA_DIR", WORKLOG_STANDIN_DIR "/schema");
    if (!demo::prepareDatabase(handle, schemaDir, error)) {
        fail("cannot prepare the demo data: " + error);
        mysql_close(mysql);
        return 1;
    }

    Module module;
    if (!module.load(dir + "/libworklog.so")) {
        mysql_close(mysql);
        return 1;
    }
    // The converted text is a temporary: c_str() on it is good for the duration of the call it is
    // passed to and no longer.
    auto gbk = [](const std::string& s) { return base::utf8ToGbk(s); };

    // Screenshot mode goes without the portal, so it wins if both picture options are given.
    // open() returns after the window has closed, and by then `saved` tells whether the picture
    // was written.
    if (!screenshot.empty()) {
        bool saved = false;
        runner.onShown = [&](ui::Window& w) { screenshotWorkLog(w, screenshot, saved); };
        module.open(handle, gbk(employee).c_str(), kMenu);
        mysql_close(mysql);
        if (!saved)
            fail("the work-log window was not shown; no picture saved");
        else
            std::printf("saved %s\n", screenshot.c_str());
        return saved ? 0 : 1;
    }

    // The portal.
    ui::Window portal("PortalWindow", "协同办公平台 - 演示门户");
    portal.setRect({0, 0, 720, 480});
    ui::Label who("标签_员工", &portal, "员工：");
    who.setRect({12, 14, 48, 22});
    ui::ComboBox chooser("组合框_员工", &portal);
    chooser.setRect({60, 12, 220, 24});
    for (const demo::Employee& e : demo::employees())
        chooser.addString(std::string(e.number) + " " + e.name);
    // The first entry is the fallback for an unknown number. The space in the comparison makes the
    // whole number count, so "E00" does not match "E001 张伟".
    chooser.select(0);
    for (int i = 0; i < chooser.count(); ++i)
        if (chooser.items()[static_cast<size_t>(i)].rfind(employee + " ", 0) == 0)
            chooser.select(i);
    ui::Button openButton("按钮_打开", &portal, "打开工作日志");
    openButton.setRect({292, 11, 120, 26});
    // Leaving the portal ends the demo, with or without a window manager.
    ui::Button exitButton("按钮_退出", &portal, "退出");
    exitButton.setRect({628, 11, 80, 26});
    ui::Label feedLabel("标签_最新", &portal, "最新日志（双击打开）：");
    feedLabel.setRect({12, 48, 300, 20});
    ui::ReportList feed("超级列表框_最新", &portal);
    feed.setRect({12, 72, 696, 396});

    // Relies on the chooser having the order of employees(); with nothing selected the first
    // employee is used.
    auto currentEmployee = [&] {
        int i = chooser.currentIndex();
        return std::string(demo::employees()[static_cast<size_t>(i < 0 ? 0 : i)].number);
    };
    auto refresh = [&] { module.refreshFeed(handle, gbk(currentEmployee()).c_str(), feed.handle()); };
    openButton.onClicked = [&] {
        module.open(handle, gbk(currentEmployee()).c_str(), kMenu);
        // The window has closed by now, so the feed picks up what was changed in it.
        refresh();
    };
    feed.onActivated = [&](int row) {
        // The value of a row is the id of its log; rows without a positive one do nothing.
        int64_t id = feed.itemValue(row);
        if (id <= 0)
            return;
        module.openLatest(handle, gbk(currentEmployee()).c_str(), kMenu, static_cast<int32_t>(id));
        refresh();
    };
    exitButton.onClicked = [&] { portal.close(); };
    // Assigned after the select() calls above, so they do not refresh the feed early; the first
    // refresh comes from onCreated.
    chooser.onSelectionChanged = refresh;
    // Keeps the margins of 12: 84 is the top of 72 plus 12 below, and 92 is the button's width of
    // 80 plus 12. At the starting size this gives the same 696 by 396 list and left edge 628 as
    // set above.
    portal.onResized = [&] {
        feed.setRect({12, 72, portal.clientWidth() - 24, portal.clientHeight() - 84});
        exitButton.setLeft(portal.clientWidth() - 92);
    };
    bool portalSaved = false;
    portal.onCreated = [&] {
        refresh();
        if (!portalShot.empty())
            QTimer::singleShot(300, [&] {
                portalSaved = ui::qt::screenshot(portal, portalShot);
                portal.close();
            });
    };
    // Blocks until the portal closes. The connection is closed only after that, because the
    // handlers above use it.
    runner.runModal(portal);
    mysql_close(mysql);
    if (!portalShot.empty() && !portalSaved) {
        fail("no picture saved");
        return 1;
    }
    return 0;
}
