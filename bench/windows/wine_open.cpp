// worklog-bench-wine: the work-log window of the loaded worklog.dll under
// Wine, over the demo data on the private server, opened as the host opens it
// and timed from the call to the window shown and to the log list filled (the
// first moments the window's loop is idle with each on the screen). The
// suite's trace, written to the millisecond, then says where the time of the
// last opening went: the longest gaps between two of its reports.
//
//   worklog-bench-wine SCHEMA_DIR [--runs N] [--employee NO]
//
// Prints "wine-open shown SECONDS filled SECONDS" per opening, the medians
// ("wine-median shown SECONDS filled SECONDS"), then "gap MS FROM -> TO".
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "standin/host/demo_data.h"
#include "standin/host/native_window.h"
#include "tests/windows/wine_db.h"

namespace {

using namespace demo::native;

double secondsNow() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HWND workLogWindow() {
    for (HWND h : threadWindows())
        if (className(h) != "#32770" && !descendants(h, WC_TREEVIEWW).empty())
            return h;
    return nullptr;
}

struct Opening {
    double began = 0, shown = 0, filled = 0;
};
Opening* current = nullptr;

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!current || current->filled > 0)
        return;
    HWND window = workLogWindow();
    if (!window || !IsWindowVisible(window))
        return;
    const double t = secondsNow();
    if (current->shown == 0)
        current->shown = t;
    HWND logs = listWithFirstColumn(window, "日志标题");
    if (logs && rowCount(logs) > 0) {
        current->filled = t;
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

double middleOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The trace's lines: time (seconds of the day, to the millisecond), number, context.
struct TraceLine {
    double at;
    std::string text;
};
std::vector<TraceLine> readTrace(const std::string& file) {
    std::vector<TraceLine> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // "2027-01-02 04:40:01.234\t001_005_2002_001\tcontext\tversion"
        int h = 0, m = 0, s = 0, ms = 0;
        if (line.size() < 24 || std::sscanf(line.c_str() + 11, "%d:%d:%d.%d", &h, &m, &s, &ms) != 4)
            continue;
        const size_t tab = line.find('\t');
        std::string rest = tab == std::string::npos ? "" : line.substr(tab + 1);
        if (size_t last = rest.rfind('\t'); last != std::string::npos)
            rest.resize(last);
        out.push_back({h * 3600.0 + m * 60.0 + s + ms / 1000.0, rest});
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::string schemaDir = argc > 1 ? argv[1] : ".";
    int runs = 5;
    std::string employee = "E001";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--employee")
            employee = argv[i + 1];
    }
    const std::string trace = wine_db::env("WORKLOG_TRACE_FILE");
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    const std::string database = "worklog_bench_wine_" + std::to_string(GetCurrentProcessId());
    MYSQL* setup = wine_db::connect("utf8mb4", nullptr);
    if (!setup || !wine_db::run(setup, "drop database if exists `" + database + "`") ||
        !wine_db::run(setup, "create database `" + database + "` character set gbk"))
        return 1;
    MYSQL* host = wine_db::connect("gbk", database.c_str());
    std::string error;
    const intptr_t handle = reinterpret_cast<intptr_t>(host);
    if (!host || !demo::prepareDatabase(handle, schemaDir, error)) {
        std::printf("FAIL demo data: %s\n", error.c_str());
        return 1;
    }
    HMODULE module = LoadLibraryW(L"worklog.dll");
    using Open = void(__stdcall*)(intptr_t, const char*, const char*);
    auto open =
        module
            ? reinterpret_cast<Open>(reinterpret_cast<void*>(GetProcAddress(module, gbk("外部接口_工作日志").c_str())))
            : nullptr;
    if (!open) {
        std::printf("FAIL worklog.dll does not load\n");
        return 1;
    }
    const std::string who = gbk(employee);
    std::vector<double> shown, filled;
    // One opening first, uncounted: the classes, fonts and pictures of a first time.
    for (int run = -1; run < runs; ++run) {
        if (!trace.empty() && run == runs - 1)
            std::remove(trace.c_str()); // the last opening's trace alone
        Opening o;
        current = &o;
        UINT_PTR timer = SetTimer(nullptr, 0, 1, tick);
        o.began = secondsNow();
        open(handle, who.c_str(), "1001");
        KillTimer(nullptr, timer);
        current = nullptr;
        if (o.filled == 0) {
            std::printf("FAIL the window was not shown with its logs\n");
            return 1;
        }
        if (run < 0)
            continue;
        shown.push_back(o.shown - o.began);
        filled.push_back(o.filled - o.began);
        std::printf("wine-open shown %.4f filled %.4f\n", shown.back(), filled.back());
    }
    std::printf("wine-median shown %.4f filled %.4f\n", middleOf(shown), middleOf(filled));
    if (!trace.empty()) {
        std::vector<TraceLine> lines = readTrace(trace);
        struct Gap {
            double ms;
            size_t at;
        };
        std::vector<Gap> gaps;
        for (size_t i = 1; i < lines.size(); ++i)
            gaps.push_back({(lines[i].at - lines[i - 1].at) * 1000, i});
        std::sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.ms > b.ms; });
        if (!lines.empty())
            std::printf("trace %zu reports over %.0f ms\n", lines.size(), (lines.back().at - lines.front().at) * 1000);
        for (size_t g = 0; g < gaps.size() && g < 15; ++g)
            std::printf("gap %.0f ms %s -> %s\n", gaps[g].ms, lines[gaps[g].at - 1].text.c_str(),
                        lines[gaps[g].at].text.c_str());
    }
    mysql_close(host);
    wine_db::run(setup, "drop database if exists `" + database + "`");
    mysql_close(setup);
    return 0;
}
