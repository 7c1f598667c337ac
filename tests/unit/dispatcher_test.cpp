/*
 * Checks how a call from the host turns into an action of the module. dispatch takes decoded texts
 * and picks a target by name; callDll wraps it for the host, turning GBK pointers and a raw block
 * of texts into strings and keeping the answer in the session state. The targets are recorders, so
 * a test compares the lines they wrote instead of opening windows. Session state and suite
 * services are global, which is why the fixture resets both around each test.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/text.h"
#include "plugin/dispatcher.h"
#include "session/module_state.h"
#include "suite/provider.h"
#include "support/fake_suite.h"

namespace {

using plugin::DispatchTargets;

// Targets that record what the core entry receives, one line per call.
struct RecordingTargets {
    std::vector<std::string> calls;
    DispatchTargets targets;

    // The recording lambdas capture this, so the struct must stay where it was built: a copy would
    // still write into the calls of the original.
    RecordingTargets() {
        targets.openWorkLog = [this](intptr_t h, const std::string& e, const std::string& m) {
            calls.push_back("open(" + std::to_string(h) + "|" + e + "|" + m + ")");
        };
        targets.refreshLatestFeed = [this](intptr_t h, const std::string& e, intptr_t list) {
            calls.push_back("refresh(" + std::to_string(h) + "|" + e + "|" + std::to_string(list) + ")");
        };
        targets.openLatestLog = [this](intptr_t h, const std::string& e, const std::string& m, int32_t id) {
            calls.push_back("latest(" + std::to_string(h) + "|" + e + "|" + m + "|" + std::to_string(id) + ")");
        };
        // The two information targets write nothing to calls; their texts show up as the result of
        // the dispatch instead.
        targets.moduleInformation = [] { return std::string("模块信息"); };
        targets.interfaceDeclaration = [] { return std::string("接口信息"); };
    }
};

// A block of NUL-terminated texts as the host lays it out.
std::string block(const std::vector<std::string>& texts) {
    // Each text brings its own NUL, so an empty text is a lone NUL and still takes a place in the
    // count.
    std::string out;
    for (const auto& t : texts) {
        out += t;
        out += '\0';
    }
    return out;
}

// The number is a bare pointer into the string: the string must outlive the call and not change
// meanwhile, so tests keep the block in a named variable.
intptr_t address(const std::string& bytes) {
    return reinterpret_cast<intptr_t>(bytes.data());
}

class DispatcherTest : public testing::Test {
protected:
    // The released state keeps one test's employee number or last result from reaching the next.
    void SetUp() override {
        suite::setServices(&fake);
        session::state().release();
    }
    // The state is released while the fake is still installed, and the global pointer is cleared
    // before the fixture destroys the fake it points to.
    void TearDown() override {
        session::state().release();
        suite::setServices(nullptr);
    }

    testing_support::FakeSuite fake;
    RecordingTargets rec;
};

// Names match exactly: a trailing blank or an added x calls nothing and gives an empty result.
// Opening the log needs no extra text, while the two "latest" names do nothing without one. Only
// the first text counts and is cut towards zero: "7.9" gives 7, "-7.9" gives -7, and "x" gives 0
// but still makes the call.
TEST_F(DispatcherTest, RoutesByNameWithTheBlocksFirstNumber) {
    struct Case {
        const char* flag;
        std::vector<std::string> extras;
        std::vector<std::string> calls;
        std::string result;
    } cases[] = {
        {"外部接口_工作日志", {}, {"open(3|E01|M9)"}, ""},
        {"外部接口_工作日志", {"1"}, {"open(3|E01|M9)"}, ""},
        {"外部接口_最新_日志", {}, {}, ""},
        {"外部接口_最新_日志", {"5", "x"}, {"latest(3|E01|M9|5)"}, ""},
        {"外部接口_最新刷新_工作日志", {}, {}, ""},
        {"外部接口_最新刷新_工作日志", {"7.9"}, {"refresh(3|E01|7)"}, ""},
        {"外部接口_最新刷新_工作日志", {"-7.9"}, {"refresh(3|E01|-7)"}, ""},
        {"外部接口_最新_日志", {"x"}, {"latest(3|E01|M9|0)"}, ""},
        {"系统接口_取版本信息", {}, {}, "模块信息"},
        {"系统接口_取接口信息", {"9"}, {}, "接口信息"},
        {"外部接口_调用dll", {"1"}, {}, ""},
        {"外部接口_工作日志 ", {}, {}, ""},
        {"系统接口_取版本信息x", {}, {}, ""},
        {"", {"1"}, {}, ""},
    };
    for (const auto& c : cases) {
        rec.calls.clear();
        EXPECT_EQ(plugin::dispatch(session::state(), 3, "E01", "M9", c.flag, c.extras, rec.targets), c.result)
            << c.flag;
        EXPECT_EQ(rec.calls, c.calls) << c.flag;
    }
}

TEST_F(DispatcherTest, ModuleInformationIsReportedAfterItIsProduced) {
    // The state says E01 while the call below passes "other"; the report carries E01, so it takes
    // the employee from the state and not from the argument.
    session::state().employeeNo = "E01";
    bool produced = false;
    rec.targets.moduleInformation = [&] {
        produced = true;
        // Runs inside the target: a report sent before the text was produced would already be in
        // fake.calls here.
        EXPECT_TRUE(fake.calls.empty());
        return std::string("模块信息");
    };
    plugin::dispatch(session::state(), 3, "other", "M9", "系统接口_取版本信息", {}, rec.targets);
    EXPECT_TRUE(produced);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].joined(), "外部接口_错误报告(001_005_2001_016|E01|2.0.00.06.1229)");

    fake.clear();
    // The interface declaration, unlike the module information, sends no report.
    plugin::dispatch(session::state(), 3, "E01", "M9", "系统接口_取接口信息", {}, rec.targets);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(DispatcherTest, DecodesTheExtraTextBlock) {
    // The empty second text must keep its place, and the third arrives in GBK and comes back as
    // UTF-8.
    const std::string bytes = block({"7.9", "", base::utf8ToGbk("五"), "x"});
    EXPECT_EQ(plugin::decodeExtraTexts(address(bytes), 4), (std::vector<std::string>{"7.9", "", "五", "x"}));
    // The count limits the reading even though the block holds more; zero, a negative count or a
    // null address give no texts.
    EXPECT_EQ(plugin::decodeExtraTexts(address(bytes), 1), (std::vector<std::string>{"7.9"}));
    EXPECT_TRUE(plugin::decodeExtraTexts(address(bytes), 0).empty());
    EXPECT_TRUE(plugin::decodeExtraTexts(address(bytes), -3).empty());
    EXPECT_TRUE(plugin::decodeExtraTexts(0, 2).empty());
}

TEST_F(DispatcherTest, CallDllReadsTheBlockAndDecodesGbk) {
    const std::string bytes = block({"7.9"});
    // The name has to be encoded as the host sends it, since callDll decodes it before comparing.
    const std::string flag = base::utf8ToGbk("外部接口_最新刷新_工作日志");
    const std::string employee = base::utf8ToGbk("张三");
    EXPECT_STREQ(
        plugin::callDll(session::state(), 3, employee.c_str(), "M9", flag.c_str(), address(bytes), 1, rec.targets), "");
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"refresh(3|张三|7)"}));

    rec.calls.clear();
    const std::string latest = base::utf8ToGbk("外部接口_最新_日志");
    // The address is valid but the count is 0, so there is no first text and the target is not
    // called.
    plugin::callDll(session::state(), 3, "E01", "M9", latest.c_str(), address(bytes), 0, rec.targets);
    EXPECT_TRUE(rec.calls.empty());
}

// A host whose count says more texts than its block holds: only the first
// is used, so only the first is read. The block ends right before a page
// that may not be read, as the end of the host's memory would.
TEST_F(DispatcherTest, ACountLargerThanTheBlockReadsOnlyTheFirstText) {
    const long page = sysconf(_SC_PAGESIZE);
    void* pages =
        mmap(nullptr, static_cast<size_t>(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    char* guard = static_cast<char*>(pages) + page;
    ASSERT_EQ(mprotect(guard, static_cast<size_t>(page), PROT_NONE), 0);
    // '7' and its NUL fill the last two readable bytes, so reading a second text would touch the
    // guard page and crash the test.
    char* text = guard - 2;
    text[0] = '7';
    text[1] = '\0';
    const std::string flag = base::utf8ToGbk("外部接口_最新_日志");
    plugin::callDll(session::state(), 3, "E01", "M9", flag.c_str(), reinterpret_cast<intptr_t>(text), 1000,
                    rec.targets);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"latest(3|E01|M9|7)"}));
    munmap(pages, static_cast<size_t>(2 * page));
}

TEST_F(DispatcherTest, ResultIsKeptInGbkAndReplacedByTheNextCall) {
    const std::string info = base::utf8ToGbk("系统接口_取版本信息");
    const char* first = plugin::callDll(session::state(), 3, "E01", "M9", info.c_str(), 0, 0, rec.targets);
    EXPECT_EQ(std::string(first), base::utf8ToGbk("模块信息"));
    // The returned pointer is the state's own buffer, not a copy, so it holds only until the next
    // call.
    EXPECT_EQ(first, session::state().lastDispatchText.c_str());

    // From here on first must not be read: this call has replaced the text it pointed to.
    const char* second = plugin::callDll(session::state(), 3, "E01", "M9", "unknown", 0, 0, rec.targets);
    EXPECT_STREQ(second, "");
    EXPECT_EQ(session::state().lastDispatchText, "");
}

TEST_F(DispatcherTest, NullTextPointersReadAsEmpty) {
    const std::string open = base::utf8ToGbk("外部接口_工作日志");
    plugin::callDll(session::state(), 3, nullptr, nullptr, open.c_str(), 0, 0, rec.targets);
    plugin::callDll(session::state(), 3, "", "", open.c_str(), 0, 0, rec.targets);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"open(3||)", "open(3||)"}));

    rec.calls.clear();
    // A null name matches no target, and the host still gets a pointer to an empty text rather
    // than null.
    EXPECT_STREQ(plugin::callDll(session::state(), 3, nullptr, nullptr, nullptr, 0, 0, rec.targets), "");
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(DispatcherTest, NoExceptionLeavesTheEntry) {
    rec.targets.interfaceDeclaration = []() -> std::string { throw std::runtime_error("broken"); };
    const std::string flag = base::utf8ToGbk("系统接口_取接口信息");
    // The old text shows that a failing call clears the last result instead of handing it out
    // again.
    session::state().lastDispatchText = "old";
    EXPECT_STREQ(plugin::callDll(session::state(), 3, "E01", "M9", flag.c_str(), 0, 0, rec.targets), "");
    EXPECT_EQ(session::state().lastDispatchText, "");
}

// The slot owns the converted bytes; the returned pointer is valid only as long as the slot is
// left unchanged.
TEST_F(DispatcherTest, KeepResultStoresGbk) {
    std::string slot = "previous";
    const char* text = plugin::keepResult(slot, "工作日志");
    EXPECT_EQ(slot, base::utf8ToGbk("工作日志"));
    EXPECT_EQ(text, slot.c_str());
}

} // namespace
