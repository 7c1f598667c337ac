// The built module library, loaded by name and called the way a host calls it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/text.h"
#include "support/golden.h"

namespace {

using CallDll = const char* (*)(intptr_t, const char*, const char*, const char*, intptr_t, int32_t);
using TextExport = const char* (*)();

// Loads the built library with dlopen and calls it through function pointers looked up by name.
// The library is opened once for the whole suite and its handle is shared through a static member.
// Calls to the dispatcher mostly go through callDll, which turns the flag into GBK and copies the
// answer into a std::string. One test runs nm on the file instead and compares its dynamic symbols
// with this list, so adding or renaming an export means changing the list as well.
const char* const kExports[] = {
    "外部接口_调用dll",           "外部接口_工作日志",   "外部接口_删除类别是否有数据", "外部接口_最新_日志",
    "外部接口_最新刷新_工作日志", "系统接口_取版本信息", "系统接口_取接口信息",
};

class LibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The stand-in suite inside the library writes its trace reports here.
        traceFile = testing::TempDir() + "worklog_boundary_trace_" + std::to_string(getpid()) + ".txt";
        std::remove(traceFile.c_str());
        // Set before dlopen, so that the path is in place even for code that runs while the
        // library loads. The process id in the name keeps parallel runs apart.
        setenv("WORKLOG_TRACE_FILE", traceFile.c_str(), 1);
        // RTLD_NOW makes an unresolved function fail here instead of at its first call.
        library = dlopen(WORKLOG_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    }
    static void TearDownTestSuite() {
        if (library)
            dlclose(library);
        library = nullptr;
        std::remove(traceFile.c_str());
    }
    // A fatal failure in SetUp keeps the test body from running, so no test looks up names in a
    // null handle.
    void SetUp() override { ASSERT_NE(library, nullptr) << dlerror(); }

    // The cast is unchecked: F must match the export's real signature.
    template <class F> static F resolve(const char* name) { return reinterpret_cast<F>(dlsym(library, name)); }

    static std::string callDll(const std::string& flag, const char* employeeNo = "E01", const char* menuNo = "1083",
                               intptr_t block = 0, int32_t count = 0) {
        // The encoded flag has to outlive the call, as the library gets a bare pointer to it.
        const std::string gbk = base::utf8ToGbk(flag);
        return resolve<CallDll>("外部接口_调用dll")(0, employeeNo, menuNo, gbk.c_str(), block, count);
    }
    static std::string information() { return resolve<TextExport>("系统接口_取版本信息")(); }
    static std::string declaration() { return resolve<TextExport>("系统接口_取接口信息")(); }

    static inline void* library = nullptr;
    static inline std::string traceFile;
};

TEST_F(LibraryTest, EveryExportResolvesByItsName) {
    for (const char* name : kExports)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
}

TEST_F(LibraryTest, IdentityTextsMatchTheGoldenGbkFiles) {
    EXPECT_TRUE(boundary_support::matchesGolden(information(), "module_information.gbk"));
    EXPECT_TRUE(boundary_support::matchesGolden(declaration(), "interface_declaration.gbk"));
}

TEST_F(LibraryTest, InterfaceDeclarationIsTheSameOnEveryCall) {
    // Kept as a copy: with bare pointers, a buffer reused by the second call would be compared
    // with itself.
    const std::string first = declaration();
    EXPECT_EQ(declaration(), first);
    EXPECT_EQ(callDll("系统接口_取接口信息"), first);
}

TEST_F(LibraryTest, DispatcherReturnsTheModuleInformationAndReportsIt) {
    const std::string direct = information();
    EXPECT_EQ(callDll("系统接口_取版本信息"), direct);

    std::ifstream in(traceFile, std::ios::binary);
    const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(trace.find("001_005_2001_016"), std::string::npos) << "trace file: " << traceFile;
}

TEST_F(LibraryTest, UnknownFlagsAndEmptyNumberListsReturnTheEmptyText) {
    EXPECT_EQ(callDll("未知接口"), "");
    // The trailing space makes this another name, so flags must match exactly.
    EXPECT_EQ(callDll("系统接口_取版本信息 "), "");
    // Called directly because callDll takes a std::string and cannot pass a null flag.
    EXPECT_EQ(resolve<CallDll>("外部接口_调用dll")(0, "E01", "1083", nullptr, 0, 0), std::string());
    // Both number-taking names do nothing without a text in the block.
    EXPECT_EQ(callDll("外部接口_最新_日志"), "");
    EXPECT_EQ(callDll("外部接口_最新刷新_工作日志"), "");
}

TEST_F(LibraryTest, NullTextPointersReadAsEmpty) {
    EXPECT_EQ(callDll("系统接口_取接口信息", nullptr, nullptr), declaration());
    EXPECT_EQ(callDll("系统接口_取版本信息", nullptr, nullptr), information());
}

TEST_F(LibraryTest, OnlyTheSevenEntryPointsAreExported) {
    const std::string command = std::string("nm -D --defined-only '") + WORKLOG_LIBRARY_PATH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // Without this check a failing nm would look like a library with no symbols.
    ASSERT_EQ(pclose(pipe), 0) << command;

    std::set<std::string> functions;
    std::string others;
    std::istringstream lines(output);
    std::string address, type, name;
    // Reading three words per symbol relies on --defined-only: undefined symbols have no address
    // and would shift the words that follow.
    while (lines >> address >> type >> name) {
        // T is code, W a weak symbol and i an indirect function. Other kinds, such as exported
        // data (D or B), land in others, which must stay empty.
        if (type == "T" || type == "W" || type == "i")
            functions.insert(name);
        else
            others += type + " " + name + "\n";
    }
    EXPECT_EQ(functions, std::set<std::string>(std::begin(kExports), std::end(kExports))) << output;
    EXPECT_EQ(others, "") << "other defined symbols";
}

} // namespace
