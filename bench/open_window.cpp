// worklog-bench-open: opens the work-log window offscreen through the
// module's export, the way the host does, and times each opening from the
// call to the window shown (its first pass of the event loop, after the
// created event has filled the tree and the list). Several databases are
// opened in turn, so their times are paired within one run.
//
//   worklog-bench-open --library PATH --databases A,B,... [--employee NO] [--runs N] [--form 1] [--print]
//
// Prints one line per opening ("open DATABASE SECONDS"), then per database
// the median ("median DATABASE SECONDS"). With --form 1 each opened window
// also opens the record form on the template 日报 from 新建日志's menu, timed
// from the choice to the form shown and cancelled ("form DATABASE SECONDS",
// "form-median DATABASE SECONDS").
//
// With --print, each opening also lists all of the employee's logs (the
// search with nothing typed) and times 打印日志 from the menu item to the
// print settings dialog shown: "print DATABASE ROWS SECONDS", and the median
// ("print-median DATABASE ROWS SECONDS").
#include <dlfcn.h>
#include <mysql.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "standin/host/server_connection.h"
#include "ui/qt/qt_ui.h"
#include "ui/services.h"
#include "ui/window.h"

namespace {

using Clock = std::chrono::steady_clock;

MYSQL* connect(const std::string& database) {
    std::string error;
    MYSQL* m = demo::connectToServer("gbk", database, error);
    if (!m)
        std::fprintf(stderr, "worklog-bench-open: %s: %s\n", database.c_str(), error.c_str());
    return m;
}

QWidget* shownTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QString::fromUtf8(name))
            return w;
    return nullptr;
}

// As a person does it: the search with nothing typed lists every log of the
// employee, then 打印日志 from the print button's menu. Seconds from the menu
// item to the settings dialog shown, and the rows listed; -1 on a failure.
double timePrint(int& rows) {
    QWidget* window = shownTopLevel("WorkLogWindow");
    auto* search = window ? window->findChild<QLineEdit*>(QStringLiteral("编辑框_查找")) : nullptr;
    auto* arrow = window ? window->findChild<QToolButton*>(QStringLiteral("arrow_10")) : nullptr;
    if (!search || !arrow)
        return -1;
    search->clear();
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    const QWidget* label = window->findChild<QWidget*>(QStringLiteral("标签_行"));
    const QString shown = label ? label->property("text").toString() : QString();
    rows = shown.section('/', 1).toInt();
    QTest::mouseClick(arrow, Qt::LeftButton);
    QAction* item = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
            for (QAction* a : menu->actions())
                if (a->text() == QString::fromUtf8("打印日志")) {
                    menu->close();
                    item = a;
                }
    if (!item)
        return -1;
    const auto began = Clock::now();
    item->trigger();
    QWidget* dialog = shownTopLevel("PrintSettingsDialog");
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (!dialog)
        return -1;
    dialog->close();
    return seconds;
}

// Notes the moment the work-log window first reaches the event loop, and
// closes it there (after timing the print, when asked to).
class TimingRunner : public ui::ModalRunner {
public:
    explicit TimingRunner(ui::ModalRunner& inner) : m_inner(inner) {}
    void runModal(ui::Window& window) override {
        if (window.name() == "WorkLogWindow")
            QTimer::singleShot(0, [this, &window] {
                shownAt = Clock::now();
                shown = true;
                if (print)
                    printSeconds = timePrint(printRows);
                if (withForm)
                    openForm();
                if (!window.requestClose())
                    window.close();
            });
        else if (window.name() == "记录表单")
            QTimer::singleShot(0, [this, &window] {
                formShownAt = Clock::now();
                formShown = true;
                window.close(); // cancelled: the template's row goes with the transaction
            });
        m_inner.runModal(window);
    }
    // 新建日志's arrow, then 日报 from its menu.
    void openForm() {
        formShown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* arrow = top->findChild<QToolButton*>("arrow_0"); arrow && top->isVisible())
                arrow->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
                for (QAction* a : menu->actions())
                    if (a->text() == QString::fromUtf8("日报")) {
                        menu->close();
                        formChosenAt = Clock::now();
                        a->trigger();
                        return;
                    }
    }
    bool withForm = false;
    Clock::time_point formChosenAt, formShownAt;
    bool formShown = false;
    void showModeless(ui::Window& window) override { m_inner.showModeless(window); }
    Clock::time_point shownAt;
    bool shown = false;
    bool print = false;
    double printSeconds = -1;
    int printRows = 0;

private:
    ui::ModalRunner& m_inner;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string library, employee = "E001";
    bool withForm = false;
    std::vector<std::string> databases;
    int runs = 5;
    bool print = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--print") {
            print = true;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--library")
            library = v;
        else if (a == "--employee")
            employee = v;
        else if (a == "--runs")
            runs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--form")
            withForm = v == "1";
        else if (a == "--databases") {
            std::stringstream in(v);
            for (std::string d; std::getline(in, d, ',');)
                if (!d.empty())
                    databases.push_back(d);
        }
    }
    if (library.empty() || databases.empty()) {
        std::fprintf(stderr, "usage: worklog-bench-open --library PATH --databases A,B [--employee NO] [--runs N] "
                             "[--form 1] [--print]\n");
        return 2;
    }

    QApplication app(argc, argv);
    ui::qt::ensureInstalled();
    TimingRunner runner(ui::modalRunner());
    runner.print = print;
    runner.withForm = withForm;
    ui::setModalRunner(&runner);

    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Open = void (*)(intptr_t, const char*, const char*);
    auto open = module ? reinterpret_cast<Open>(dlsym(module, "外部接口_工作日志")) : nullptr;
    if (!open) {
        std::fprintf(stderr, "worklog-bench-open: cannot load %s: %s\n", library.c_str(), dlerror());
        return 1;
    }
    std::vector<MYSQL*> connections;
    for (const std::string& d : databases) {
        MYSQL* m = connect(d);
        if (!m)
            return 1;
        connections.push_back(m);
    }

    const std::string gbkEmployee = base::utf8ToGbk(employee);
    std::map<std::string, std::vector<double>> times, prints, formTimes;
    std::map<std::string, int> printRows;
    // One opening of each first, uncounted: fonts, pictures and the server's caches.
    for (int run = -1; run < runs; ++run)
        for (size_t d = 0; d < databases.size(); ++d) {
            runner.shown = false;
            const auto began = Clock::now();
            open(reinterpret_cast<intptr_t>(connections[d]), gbkEmployee.c_str(), "1001");
            if (!runner.shown) {
                std::fprintf(stderr, "worklog-bench-open: the window was not shown on %s\n", databases[d].c_str());
                return 1;
            }
            const double seconds = std::chrono::duration<double>(runner.shownAt - began).count();
            if (print && runner.printSeconds < 0) {
                std::fprintf(stderr, "worklog-bench-open: 打印日志 did not open its dialog on %s\n",
                             databases[d].c_str());
                return 1;
            }
            if (run >= 0) {
                times[databases[d]].push_back(seconds);
                std::printf("open %s %.4f\n", databases[d].c_str(), seconds);
                if (print) {
                    prints[databases[d]].push_back(runner.printSeconds);
                    printRows[databases[d]] = runner.printRows;
                    std::printf("print %s %d %.4f\n", databases[d].c_str(), runner.printRows, runner.printSeconds);
                }
            }
            if (withForm && !runner.formShown) {
                std::fprintf(stderr, "worklog-bench-open: the record form was not shown on %s\n", databases[d].c_str());
                return 1;
            }
            if (withForm && run >= 0) {
                const double form = std::chrono::duration<double>(runner.formShownAt - runner.formChosenAt).count();
                formTimes[databases[d]].push_back(form);
                std::printf("form %s %.4f\n", databases[d].c_str(), form);
            }
        }
    for (const std::string& d : databases) {
        std::printf("median %s %.4f\n", d.c_str(), median(times[d]));
        if (print)
            std::printf("print-median %s %d %.4f\n", d.c_str(), printRows[d], median(prints[d]));
        if (withForm)
            std::printf("form-median %s %.4f\n", d.c_str(), median(formTimes[d]));
    }
    for (MYSQL* m : connections)
        mysql_close(m);
    return 0;
}
