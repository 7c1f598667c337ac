// A console host for worklog.dll under Windows (or Wine): loads the module as
// the suite's host does and checks its boundary, and with a server given by
// WORKLOG_DB_* the category check through the suite's libraries by name.
//   worklog_host boundary GOLDEN_DIR
//   worklog_host category SCHEMA_DIR
#include <windows.h>

#include <mysql.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "wine_check.h"
#include "wine_db.h"

namespace {

using wine_check::check;
using wine_check::failures;
using wine_check::readFile;
using wine_db::connect;
using wine_db::env;
using wine_db::run;

// Converts by way of UTF-16, since Windows offers no direct route between two code pages. Each
// step runs twice, first to count and then to fill. For example, \"外部\" is 6 bytes in UTF-8, 2
// wide characters and 4 bytes in GBK. Lengths are passed explicitly, so no terminator is counted,
// and an empty text comes out empty.
std::string convert(const std::string& text, UINT from, UINT to) {
    int n = MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    int m = WideCharToMultiByte(to, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(to, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}
std::string gbk(const std::string& utf8) {
    return convert(utf8, CP_UTF8, 936);
}

// The order is part of the check: the entry at index i must also be the export with ordinal i + 1.
const char* const kExports[] = {"外部接口_调用dll",   "外部接口_工作日志",          "外部接口_删除类别是否有数据",
                                "外部接口_最新_日志", "外部接口_最新刷新_工作日志", "系统接口_取版本信息",
                                "系统接口_取接口信息"};

using CallDll = const char*(__stdcall*)(intptr_t, const char*, const char*, const char*, intptr_t, int32_t);
using TextExport = const char*(__stdcall*)();
using Open = void(__stdcall*)(intptr_t, const char*, const char*);
using CategoryCheck = const char*(__stdcall*)(intptr_t, const char*, const char*);

// Names are written here in UTF-8, while the module exports them in GBK, so each lookup converts
// first. The result is null when there is no such export.
void* byName(HMODULE module, const char* utf8Name) {
    return reinterpret_cast<void*>(GetProcAddress(module, gbk(utf8Name).c_str()));
}
// The cast is unchecked: F must match the real signature and calling convention, or the call
// corrupts the stack.
template <class F> F function(HMODULE module, const char* utf8Name) {
    return reinterpret_cast<F>(byName(module, utf8Name));
}

// Calls the dispatcher as a caller that leaves the clean-up to the callee,
// and measures the stack pointer around the call: 0 when the callee popped
// its six arguments.
int32_t stackChangeOfCallDll(void* f, const uint32_t (&args)[6], const char*& result) {
    // args[5], at offset 20, is pushed first and args[0] last, as stdcall expects. The stack
    // pointer is saved in edi, which the callee must preserve. A callee that pops its 24 bytes
    // gives 0; one that leaves them gives -24. esp is then restored from edi, so the test survives
    // either outcome. This is 32-bit x86 code.
    int32_t change = 0;
    asm volatile("movl %%esp, %%edi\n\t"
                 "pushl 20(%%esi)\n\t"
                 "pushl 16(%%esi)\n\t"
                 "pushl 12(%%esi)\n\t"
                 "pushl 8(%%esi)\n\t"
                 "pushl 4(%%esi)\n\t"
                 "pushl (%%esi)\n\t"
                 "call *%%ebx\n\t"
                 "movl %%esp, %%ecx\n\t"
                 "subl %%edi, %%ecx\n\t"
                 "movl %%edi, %%esp\n\t"
                 : "=a"(result), "=c"(change)
                 : "S"(args), "b"(f)
                 : "edi", "edx", "memory", "cc");
    return change;
}

// Checks the exports by name and ordinal, then calls them directly, through the hand-made stack
// frame and through the dispatcher. All routes are compared with the same two texts, which are
// themselves compared with the golden files.
int boundary(const std::string& goldenDir) {
    HMODULE module = LoadLibraryW(L"worklog.dll");
    check(module != nullptr, "worklog.dll loads");
    if (!module)
        return 1;
    for (int i = 0; i < 7; ++i) {
        void* named = byName(module, kExports[i]);
        // MAKEINTRESOURCEA packs the ordinal into the name argument. Equal addresses show that
        // name and number lead to the same function.
        void* numbered = reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(i + 1)));
        check(named && named == numbered,
              std::string(kExports[i]) + " by its GBK name and by ordinal " + std::to_string(i + 1));
    }
    check(GetProcAddress(module, kExports[0]) == nullptr, "no export under the UTF-8 name");

    auto callDll = function<CallDll>(module, "外部接口_调用dll");
    auto info = function<TextExport>(module, "系统接口_取版本信息");
    auto declaration = function<TextExport>(module, "系统接口_取接口信息");
    // Copied into strings, because the module owns the returned memory and the version text is
    // needed again after the module has been unloaded.
    const std::string informationText = info();
    const std::string declarationText = declaration();
    check(informationText == readFile(goldenDir + "/module_information.gbk"), "module information = golden GBK file");
    check(declarationText == readFile(goldenDir + "/interface_declaration.gbk"),
          "interface declaration = golden GBK file");
    check(declaration() == declarationText, "the declaration is the same on every call");

    // Kept in a variable because the array below stores just its address, which must stay valid
    // until the call is over.
    const std::string flag = gbk("系统接口_取接口信息");
    // The six values follow the parameter order of CallDll. Each pointer has to fit in 32 bits.
    const uint32_t args[6] = {0,
                              reinterpret_cast<uint32_t>("E01"),
                              reinterpret_cast<uint32_t>("1083"),
                              reinterpret_cast<uint32_t>(flag.c_str()),
                              0,
                              0};
    const char* viaStack = nullptr;
    check(stackChangeOfCallDll(byName(module, "外部接口_调用dll"), args, viaStack) == 0,
          "外部接口_调用dll pops its own arguments");
    check(viaStack && viaStack == std::string(declarationText), "... and returns the declaration");

    // Converts the name to GBK, calls the dispatcher and copies the answer before the converted
    // name goes out of scope. The defaults stand for an ordinary caller, and the zero block and
    // count mean that no numbers are passed.
    auto dispatch = [&](const char* utf8Flag, const char* employee = "E01", const char* menu = "1083",
                        intptr_t block = 0, int32_t count = 0) {
        const std::string f = gbk(utf8Flag);
        return std::string(callDll(0, employee, menu, f.c_str(), block, count));
    };
    check(dispatch("系统接口_取版本信息") == informationText, "dispatcher: module information");
    check(dispatch("系统接口_取接口信息", nullptr, nullptr) == declarationText, "dispatcher: null texts read as empty");
    check(dispatch("未知接口").empty(), "dispatcher: an unknown name gives the empty text");
    // The name differs from a valid one by a trailing space alone, so trimming in the dispatcher
    // would show up here.
    check(dispatch("系统接口_取版本信息 ").empty(), "dispatcher: names compare exactly");
    check(std::string(callDll(0, "E01", "1083", nullptr, 0, 0)).empty(), "dispatcher: a null name");
    check(dispatch("外部接口_最新_日志").empty(), "dispatcher: 外部接口_最新_日志 without numbers does nothing");
    check(dispatch("外部接口_最新刷新_工作日志").empty(), "dispatcher: 外部接口_最新刷新_工作日志 without numbers");

    check(FreeLibrary(module) != 0, "worklog.dll unloads");
    // The process drops the module when its last reference goes, so a null handle shows that
    // nothing else still held it.
    check(GetModuleHandleW(L"worklog.dll") == nullptr, "... and is gone from the process");
    module = LoadLibraryW(L"worklog.dll");
    // Function pointers from the first load are no longer valid, so the export is looked up again.
    check(module && std::string(function<TextExport>(module, "系统接口_取版本信息")()) == informationText,
          "loads again and answers as before");
    if (module)
        FreeLibrary(module);
    return failures ? 1 : 0;
}

// The message is posted, not sent, so the window handles it later from its own message loop and
// not in the middle of the enumeration. Returning TRUE continues with the next window.
BOOL CALLBACK closeIfShown(HWND window, LPARAM) {
    if (IsWindowVisible(window))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}
// Asks every shown window of this thread to close, as its close box does.
void CALLBACK closeShownWindows(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), closeIfShown, 0);
}

// Builds a throwaway database over one connection, lets the module work on a second one, and
// removes the database at the end. A failed step leaves the later pointers null, so the module
// part is skipped while the clean-up still runs.
int category(const std::string& schemaDir) {
    if (env("WORKLOG_DB_PORT").empty()) {
        std::printf("FAIL no server: WORKLOG_DB_PORT is not set (tools/check or tools/db start)\n");
        // A missing server counts as a failure, so a run without one cannot pass unnoticed.
        return 1;
    }
    const std::string database = "worklog_wine_" + std::to_string(GetCurrentProcessId());
    // No database is named, because the one to be used is created over this connection.
    MYSQL* setup = connect("utf8mb4", nullptr, true);
    if (!setup)
        return 1;
    // Process numbers repeat from one fresh prefix to the next.
    bool ok = run(setup, "drop database if exists `" + database + "`") &&
              run(setup, "create database `" + database + "` character set gbk") &&
              run(setup, "use `" + database + "`") && run(setup, readFile(schemaDir + "/tables.sql")) &&
              run(setup, readFile(schemaDir + "/standin.sql")) &&
              run(setup, "insert into `personnel_file` (`员工编号`,`姓名`) values ('E001','张三');"
                         "insert into `standin_permission` values ('E001','1001','01,02,03');"
                         "insert into `standin_scheme` (`scheme_no`,`scheme_group`,`is_default`) values "
                         "('S1','005_001',1),('S2','005_002',1),('S3','005_003',1);"
                         "insert into `personmanage_sort` (`类别编号`,`类别名称`,`上级编号`,`分类项`) values "
                         "('rzlb-E001_1','工作日志','0','rz.E001'),('rzlb-E001_2','空类别','0','rz.E001'),"
                         "('rzlb-E001_3','下级','rzlb-E001_2','rz.E001');"
                         "insert into `rz` (`日志编号`,`日志标题`,`日志类型`,`发布者`) values "
                         "('rz_1','周报','rzlb-E001_1','E001');");
    // The setup steps are chained with &&, so the first failure stops the rest. Of the two
    // categories queried below, rzlb-E001_1 holds the log rz_1. rzlb-E001_2 holds no log, though
    // it does have a subcategory.
    check(ok, "a fresh database with a category holding a log and one holding none");

    // The host's own connection, in the suite's character set.
    MYSQL* host = ok ? connect("gbk", database.c_str(), false) : nullptr;
    HMODULE module = host ? LoadLibraryW(L"worklog.dll") : nullptr;
    if (module) {
        auto open = function<Open>(module, "外部接口_工作日志");
        auto hasLogs = function<CategoryCheck>(module, "外部接口_删除类别是否有数据");
        // The module receives the connection as a plain integer. The host still owns it and closes
        // it after the module is unloaded.
        const intptr_t handle = reinterpret_cast<intptr_t>(host);
        // The opening sets up the user's category item the check compares with;
        // the window it shows (where there is a display) is closed as a person would.
        const UINT_PTR closer = SetTimer(nullptr, 0, 500, closeShownWindows);
        // The timer has no window, so its callback runs when messages are dispatched on this
        // thread, which can happen while this call is showing a window. It repeats every 500 ms,
        // so a window that appears late is also closed.
        open(handle, "E001", "1001");
        KillTimer(nullptr, closer);
        const std::string item = gbk("rz.E001");
        check(std::string(hasLogs(handle, item.c_str(), "rzlb-E001_1")) == "1", "a category holding a log: \"1\"");
        // The subcategory under it does not count as data: the answer depends on logs alone.
        check(std::string(hasLogs(handle, item.c_str(), "rzlb-E001_2")) == "2", "a category holding none: \"2\"");
        // The category is the one that does hold a log, so the different answer comes from the
        // item argument alone.
        check(std::string(hasLogs(handle, gbk("rz.E002").c_str(), "rzlb-E001_1")) == "2",
              "another user's category item: \"2\"");
        FreeLibrary(module);
    }
    // The library may be freed already; the handle is merely compared with null to tell whether
    // the part above ran.
    check(module != nullptr, "worklog.dll ran on the host's connection");
    if (host)
        mysql_close(host);
    // Runs even when the setup failed halfway, which is why the statement tolerates a database
    // that was never created.
    run(setup, "drop database if exists `" + database + "`");
    mysql_close(setup);
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string dir = argc > 2 ? argv[2] : ".";
    // An unknown mode gives status 2 without running any check.
    int status = mode == "boundary" ? boundary(dir) : mode == "category" ? category(dir) : 2;
    std::printf("%d failure(s)\n", failures);
    return status;
}
