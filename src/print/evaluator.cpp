#include "print/evaluator.h"

#include <cmath>
#include <cstdio>
#include <muParser.h>

namespace print {
namespace {

class MuParserEvaluator : public ExpressionEvaluator {
public:
    std::optional<double> value(const std::string& expression) override {
        try {
            // One parser for every expression: setting it up costs more than
            // parsing a cell's formula.
            m_parser.SetExpr(expression);
            const double v = m_parser.Eval();
            // "1,234" parses as two results; a thousands-separated cell is no number.
            if (m_parser.GetNumResults() != 1 || !std::isfinite(v))
                return std::nullopt;
            return v == 0 ? 0.0 : v;
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    mu::Parser m_parser;
};

} // namespace

std::string ExpressionEvaluator::evaluate(const std::string& expression) {
    const std::optional<double> v = value(expression);
    if (!v)
        return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", *v);
    return buf;
}

std::unique_ptr<ExpressionEvaluator> makeEvaluator() {
    return std::make_unique<MuParserEvaluator>();
}

} // namespace print
