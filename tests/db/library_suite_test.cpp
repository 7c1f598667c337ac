// The suite as the module reaches it: the stand-in's libraries loaded by
// their file names, functions found by their GBK names, texts crossing in GBK.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "db_fixture.h"
#include "suite/library_suite.h"
#include "suite/suite_functions.h"

namespace {

using testing_support::DbTest;

// Spells each byte as \xNN, so a failure message shows GBK bytes legibly on a UTF-8 terminal.
std::string escaped(const std::string& bytes) {
    std::string out;
    char buffer[8];
    // The loop variable must be unsigned: where char is signed, 0xB9 would widen to ffffffb9 and
    // be cut off by the buffer.
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
        out += buffer;
    }
    return out;
}

struct Row {
    suite::Library library;
    const char* name;
    const char* gbk;
};
// Keeps three of the six fields of an entry. #name turns the identifier itself into text, which
// gives the GBK spelling something independent to be compared with.
#define WORKLOG_TEST_ROW(lib, result, name, gbk, params, args) Row{suite::Library::lib, #name, gbk},
const std::vector<Row> kTable = {WORKLOG_SUITE_FUNCTIONS(WORKLOG_TEST_ROW)};
#undef WORKLOG_TEST_ROW

std::string besideTheModule(const std::string& file) {
    return (std::filesystem::path(WORKLOG_LIBRARY_PATH).parent_path() / file).string();
}

TEST(SuiteTable, EveryGbkNameIsItsFunctionsName) {
    // The fixed count keeps an empty table from passing the loop unnoticed, and must be changed
    // along with the function list.
    EXPECT_EQ(kTable.size(), 51u);
    for (const Row& row : kTable)
        EXPECT_EQ(row.gbk, base::utf8ToGbk(row.name))
            << row.name << " is \"" << escaped(base::utf8ToGbk(row.name)) << "\" in GBK";
}

// Each stand-in library exports exactly its row's functions, under GBK names.
TEST(SuiteTable, EachStandinLibraryExportsItsFunctionsByGbkName) {
    for (int i = 0; i < suite::kLibraryCount; ++i) {
        const auto library = static_cast<suite::Library>(i);
        void* handle = dlopen(besideTheModule(suite::libraryFileName(library)).c_str(), RTLD_NOW | RTLD_LOCAL);
        // Must stop the test here: glibc takes a null handle as RTLD_DEFAULT, and dlsym would then
        // search the whole process.
        ASSERT_NE(handle, nullptr) << dlerror();
        // Goes through the whole table for each library, so a function exported by the wrong
        // library fails as well as a missing one.
        for (const Row& row : kTable)
            EXPECT_EQ(dlsym(handle, row.gbk) != nullptr, row.library == library)
                << row.name << " in " << suite::libraryName(library);
        dlclose(handle);
    }
}

class LibrarySuiteTest : public DbTest {
protected:
    std::vector<std::string> reports;
    // The report callback captures the fixture, so the returned suite must not outlive it.
    std::unique_ptr<suite::SuiteServices> bySuiteNames(std::function<std::string(suite::Library)> fileName = {}) {
        return suite::makeLibrarySuite(
            {[this](const std::string& text) { reports.push_back(text); }, std::move(fileName)});
    }
};

TEST_F(LibrarySuiteTest, CallsCrossInGbkAndResultsAreCopiedAtOnce) {
    ASSERT_TRUE(db.exec("insert into `rz` (`日志标题`,`点击次数`) values ('甲：周报',3),('乙：月报',4);\n"
                        "insert into `personnel_file` (`员工编号`,`姓名`) values ('E001','张三');"));
    auto suite = bySuiteNames();
    // Both results are fetched before either is checked, so a first text overwritten by the second
    // call would show.
    const std::string first = suite->外部接口_单项查询(mysql, "select * from `rz` order by `id`", "日志标题");
    const std::string second = suite->外部接口_单项查询(mysql, "select * from `rz` order by `id` desc", "日志标题");
    EXPECT_EQ(first, "甲：周报");
    EXPECT_EQ(second, "乙：月报");
    EXPECT_EQ(suite->外部接口_取登陆用户(mysql, "E001"), "张三");
    EXPECT_EQ(suite->外部接口_是否有某权限("01,02", "02"), 1);
    EXPECT_EQ(suite->外部接口_执行语句(mysql, "update `rz` set `点击次数`=`点击次数`+1"), 1);
    // (3+1) + (4+1) = 9: the update reached both rows exactly once.
    EXPECT_EQ(db.scalar("select sum(`点击次数`) from `rz`"), "9");
    EXPECT_EQ(suite->外部接口_执行语句(mysql, "update `rz` set `没有的列`=1"), 0);
    // Read straight after the failed statement, since a later one on this connection would replace
    // the error.
    EXPECT_NE(suite->外部接口_取mysql错误(mysql).find("没有的列"), std::string::npos);
    EXPECT_EQ(suite->外部接口_取记录总数(mysql, "select * from `rz`", ""), 2);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(LibrarySuiteTest, AMissingLibraryOrFunctionIsToldOnceAndAnswersNothing) {
    // Two different failures: 关于 gets a file that does not exist, while 界面色 gets one that loads
    // but lacks its functions.
    auto suite = bySuiteNames([](suite::Library library) {
        if (library == suite::Library::关于)
            return std::string("dll_没有这个库.so");
        // A library that lacks the colour functions.
        if (library == suite::Library::界面色)
            return suite::libraryFileName(suite::Library::基本接口);
        return suite::libraryFileName(library);
    });
    suite->外部接口_关于(mysql, "工作日志", "2.0.00.06.1229");
    suite->外部接口_关于(mysql, "工作日志", "2.0.00.06.1229");
    EXPECT_EQ(suite->外部接口_界面色_取背景颜色(), 0);
    EXPECT_EQ(suite->外部接口_界面色_取背景颜色(), 0);
    EXPECT_EQ(suite->外部接口_界面色_取子窗口图片(), "");
    // Five calls, three reports: one for the missing library, and one for each of the two missing
    // functions. It asserts because the lines below index into reports.
    ASSERT_EQ(reports.size(), 3u);
    // The report gives the library's own name, not the substitute file name that failed to load.
    EXPECT_NE(reports[0].find("dll_关于.dll"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("外部接口_界面色_取背景颜色"), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find("dll_界面色.dll"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("外部接口_界面色_取子窗口图片"), std::string::npos) << reports[2];
    // The libraries that are there still answer.
    EXPECT_EQ(suite->外部接口_是否有某权限("05", "05"), 1);
    EXPECT_EQ(reports.size(), 3u);
}

} // namespace
