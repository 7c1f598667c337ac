/*
 * Runs the suite layer's tracing, message and permission helpers against a fake provider that
 * records its calls. The fixture installs the fake before a test and takes it out afterwards, so
 * the global service pointer does not outlive it. Hooks set on the fake decide its answers, and
 * joined() gives the recorded calls in order as name(arg|arg) text to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/messages.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "support/fake_suite.h"

namespace {

class SuiteLayerTest : public testing::Test {
protected:
    void SetUp() override { suite::setServices(&fake); }
    void TearDown() override { suite::setServices(nullptr); }

    std::vector<std::string> joined() const {
        std::vector<std::string> out;
        for (const auto& c : fake.calls)
            out.push_back(c.joined());
        return out;
    }

    testing_support::FakeSuite fake;
};

// The scope reports when it is built and again when it is destroyed, so the early return yields
// two reports and the late one three, with M9 in between.
int routineWithTwoWaysOut(bool early) {
    suite::TraceScope trace("001_005_2001_002", "E01");
    if (early)
        return 1;
    trace.checkpoint("M9");
    return 2;
}

TEST_F(SuiteLayerTest, TraceScopeReportsOnEntryAndOnEveryReturn) {
    const std::string entry = "外部接口_错误报告(001_005_2001_002|E01|2.0.00.06.1229)";
    const std::string menu = "外部接口_错误报告(001_005_2001_002|M9|2.0.00.06.1229)";

    EXPECT_EQ(routineWithTwoWaysOut(true), 1);
    EXPECT_EQ(joined(), (std::vector<std::string>{entry, entry}));

    fake.clear();
    EXPECT_EQ(routineWithTwoWaysOut(false), 2);
    EXPECT_EQ(joined(), (std::vector<std::string>{entry, menu, entry}));
}

// The inner braces end the scope, so its closing report is already recorded when the calls are
// counted.
TEST_F(SuiteLayerTest, SharedRoutinesReportUnderTheirOwnSource) {
    { suite::TraceScope trace("001_zq_公共接口_1001_001", suite::kSharedSource, suite::kSharedVersion); }
    ASSERT_EQ(fake.calls.size(), 2u);
    EXPECT_EQ(fake.calls[1].joined(), "外部接口_错误报告(001_zq_公共接口_1001_001|zq_公共接口|2.0.00.06.1127)");
}

TEST_F(SuiteLayerTest, ShowDatabaseErrorPassesTheDatabaseErrorAsExtraText) {
    // The error text has to be fetched before the box opens, since it becomes the box's third
    // argument.
    fake.on_外部接口_取mysql错误 = [](suite::Handle) { return std::string("Duplicate entry '1' for key 'PRIMARY'"); };
    fake.on_外部接口_信息框 = [](suite::Handle, const std::string&, const std::string&) { return suite::kYes; };
    EXPECT_EQ(suite::showDatabaseError(7, "001_005_00008"), suite::kYes);
    EXPECT_EQ(joined(), (std::vector<std::string>{
                            "外部接口_取mysql错误(7)",
                            "外部接口_信息框(7|001_005_00008|Duplicate entry '1' for key 'PRIMARY')",
                        }));
}

TEST_F(SuiteLayerTest, ShowMessageAndPermission) {
    fake.on_外部接口_是否有某权限 = [](const std::string& permissions, const std::string& code) {
        return permissions.find(code) != std::string::npos ? 1 : 0;
    };
    suite::showMessage(7, "001_005_00001");
    EXPECT_EQ(fake.calls.at(0).joined(), "外部接口_信息框(7|001_005_00001|)");
    EXPECT_TRUE(suite::hasPermission("01,02,09", "09"));
    EXPECT_FALSE(suite::hasPermission("01,02,09", "10"));
}

// The hook throws on entry, at the checkpoint and on exit. The last comes from a destructor, where
// an escaping exception would end the program, so the scope must swallow it.
TEST_F(SuiteLayerTest, TraceReportFailureDoesNotEscape) {
    fake.on_外部接口_错误报告 = [](const std::string&, const std::string&, const std::string&) {
        throw std::runtime_error("trace file unwritable");
    };
    EXPECT_NO_THROW(routineWithTwoWaysOut(false));
}

} // namespace
