/*
 * Checks the text and formula helpers behind the report without a grid or list. Numbers are
 * formatted and texts cut to a width in cells. Formulas pass through two separate steps: masking
 * puts a 5 in place of each column reference, which shows whether the brackets are well formed,
 * and substitution puts in real values. The evaluator turns the resulting text into a number or an
 * empty string.
 */
#include <gtest/gtest.h>

#include "base/report_text.h"
#include "print/evaluator.h"
#include "print/formula.h"

namespace {

// Halves round away from zero, so -2.5 gives -3. 2.675 gives 2.68 although its binary value is
// slightly lower, a result rounded to zero loses its minus sign, and 7 decimals are cut to 3.
TEST(NumberFormat, DecimalsAndThousands) {
    struct Case {
        double value;
        int decimals;
        bool thousands;
        std::string text;
    } cases[] = {
        {987.6, -1, false, "990"},
        {987.6, 0, false, "988"},
        {987.6, -3, false, "1000"},
        {1234.5, -2, true, "1,200"},
        {2.675, 2, false, "2.68"},
        {-2.5, 0, false, "-3"},
        {1234567.891, 3, true, "1,234,567.891"},
        {-1234.5, 1, true, "-1,234.5"},
        {0.004, 2, false, "0.00"},
        {-0.004, 2, false, "0.00"},
        {999.5, 0, true, "1,000"},
        {12, 7, false, "12.000"},
        {5, -9, false, "0"},
        // Every digit of a large value, not the first 63; no "inf" at the top of the range.
        {1e20, 0, true, "100,000,000,000,000,000,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::formatNumber(c.value, c.decimals, c.thousands), c.text) << c.value << " " << c.decimals;
    const std::string huge = base::formatNumber(1e300, -3, false);
    EXPECT_EQ(huge.size(), 301u);
    EXPECT_TRUE(huge.starts_with("1000000000000000052")) << huge; // the double's own digits
    const std::string top = base::formatNumber(1.7e308, 3, false);
    // 309 digits before the point, then the point and three decimals.
    EXPECT_EQ(top.size(), 309u + 4u) << top;
    EXPECT_TRUE(top.starts_with("16999999999999999")) << top;
    EXPECT_TRUE(base::formatNumber(-1.7976931348623157e308, -1, true).starts_with("-179,769,313,486,231,57"));
}

TEST(DisplayCells, ChineseCountsTwo) {
    EXPECT_EQ(base::displayCells("ab"), 2);
    EXPECT_EQ(base::displayCells("工作ab"), 6);
    // A wide character is not split: the second would need cells 3 and 4, so the result is only
    // two cells wide.
    EXPECT_EQ(base::cutToCells("工作ab", 3), "工");
    EXPECT_EQ(base::cutToCells("a工作", 4), "a工");
}

TEST(Formula, MaskColumnReferences) {
    struct Case {
        const char* formula;
        const char* masked; // nullptr: refused
    } cases[] = {
        {"[数量]*2", " 5*2"},
        {"[Qty]+[qty]-[QTY]", " 5+ 5- 5"},
        {"12", "12"},
        {"([a]+[b])/([c])", "( 5+ 5)/( 5)"},
        {"[a", nullptr},
        {"a]+[b]", nullptr},
        {"[a]]", nullptr},
        {"[[a]", " 5"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // An empty optional means refused. A closing bracket without an opening one is refused,
        // but a doubled opening bracket is accepted.
        const auto masked = print::maskColumnReferences(c.formula);
        if (c.masked)
            EXPECT_EQ(masked.value_or("<refused>"), c.masked) << c.formula;
        else
            EXPECT_FALSE(masked) << c.formula;
    }
}

// A reference to an unknown column stays in the text, and the evaluator then returns an empty
// string for it, as for "[a]+1" below.
TEST(Formula, SubstituteIgnoresLetterCaseAndLeavesOtherReferences) {
    EXPECT_EQ(print::substituteColumns("[Qty]*[QTY]+[其他]", {"qty"}, {"3"}), "3*3+[其他]");
}

// There is no error value: division by zero, a thousands separator, an unfinished expression and
// plain words all give an empty string.
TEST(Evaluator, ArithmeticOrEmpty) {
    auto e = print::makeEvaluator();
    struct Case {
        const char* expression;
        const char* value;
    } cases[] = {
        {"12", "12"}, {" 5*2", "10"}, {"((1+2)*(3-1))/4", "1.5"}, {"1/( 5- 5)", ""}, {"1,234", ""}, {"", ""},
        {"5+", ""},   {"[a]+1", ""},  {"2 * (3 + 4)", "14"},      {"-3+1", "-2"},    {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(e->evaluate(c.expression), c.value) << c.expression;
}

} // namespace
