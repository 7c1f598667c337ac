#pragma once
// The expression evaluator behind formula columns.
#include <memory>
#include <optional>
#include <string>

namespace print {

class ExpressionEvaluator {
public:
    virtual ~ExpressionEvaluator() = default;
    // The value of an arithmetic expression as text, or the empty text when
    // it cannot be evaluated, divides by zero or gives no finite number.
    // Never shows a message.
    std::string evaluate(const std::string& expression);
    // The same value as a number, for a cell that formats it: no text in
    // between, so "1e-05" cannot be read back as 1.
    virtual std::optional<double> value(const std::string& expression) = 0;
};

// Numbers, + - * /, blanks and nested parentheses (and whatever else the
// parser knows), on muparser.
std::unique_ptr<ExpressionEvaluator> makeEvaluator();

} // namespace print
