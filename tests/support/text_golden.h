#pragma once
// Comparison of a long text with a golden file in tests/golden; a mismatch
// names the first differing line. WORKLOG_UPDATE_GOLDEN=1 rewrites the file
// instead (then read the diff before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace test_support {

inline testing::AssertionResult matchesTextGolden(const std::string& actual, const std::string& name) {
    const std::string path = std::string(WORKLOG_SOURCE_DIR) + "/tests/golden/" + name;
    if (const char* update = std::getenv("WORKLOG_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (golden.empty())
        return testing::AssertionFailure() << "golden file " << name << " is missing or empty";
    if (actual == golden)
        return testing::AssertionSuccess();
    std::istringstream a(actual), g(golden);
    std::string la, lg;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreG = static_cast<bool>(std::getline(g, lg));
        if (!moreA || !moreG || la != lg)
            return testing::AssertionFailure()
                   << name << ": first difference at line " << line << "\n  actual: " << (moreA ? la : "<end>")
                   << "\n  golden: " << (moreG ? lg : "<end>");
    }
}

} // namespace test_support
