/*
 * Loads the expected bytes, compares them whole with the actual ones and hands the outcome to
 * gtest as an assertion result. Only on a mismatch is the first difference searched for and both
 * sides printed in hex around the same offset. An absent or empty golden file fails before the
 * comparison.
 */
#pragma once
// Byte-for-byte comparison with a golden file in tests/golden; a mismatch
// names the first differing offset and the bytes around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace boundary_support {

inline std::string readGolden(const std::string& name) {
    std::ifstream in(std::string(WORKLOG_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string hexAround(const std::string& bytes, size_t offset) {
    std::string out;
    // Clamped so the unsigned subtraction cannot wrap: offset 3 shows bytes 0 to 10, offset 20
    // shows 12 to 27.
    size_t from = offset < 8 ? 0 : offset - 8;
    for (size_t i = from; i < bytes.size() && i < offset + 8; ++i) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(bytes[i]));
        out += (i == offset ? "[" : " ");
        out += buf;
        if (i == offset)
            out += "]";
    }
    return out;
}

inline testing::AssertionResult matchesGolden(const std::string& actual, const std::string& goldenName) {
    const std::string golden = readGolden(goldenName);
    if (golden.empty())
        return testing::AssertionFailure() << "golden file " << goldenName << " is missing or empty";
    if (actual == golden)
        return testing::AssertionSuccess();
    // When one side is a prefix of the other, this stops at the shorter length, and that side's
    // dump has no bracketed byte.
    size_t offset = 0;
    while (offset < actual.size() && offset < golden.size() && actual[offset] == golden[offset])
        ++offset;
    std::ostringstream why;
    why << goldenName << ": first difference at byte offset " << offset << " (actual " << actual.size()
        << " bytes, golden " << golden.size() << " bytes)\n  actual: " << hexAround(actual, offset)
        << "\n  golden: " << hexAround(golden, offset);
    return testing::AssertionFailure() << why.str();
}

} // namespace boundary_support
