#include "print/evaluator.h"

#include <cmath>
#include <cstdio>
#include <muParser.h>

namespace print {
namespace {

class MuParserEvaluator : public ExpressionEvaluator {
public:
    std::string evaluate(const std::string& expression) override {
        try {
            // One parser for every expression: setting it up costs more than
            // parsing a cell's formula.
            m_parser.SetExpr(expression);
            const double value = m_parser.Eval();
            // "1,234" parses as two results; a thousands-separated cell is no number.
            if (m_parser.GetNumResults() != 1 || !std::isfinite(value))
                return {};
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", value == 0 ? 0.0 : value);
            return buf;
        } catch (...) {
            return {};
        }
    }

private:
    mu::Parser m_parser;
};

} // namespace

std::unique_ptr<ExpressionEvaluator> makeEvaluator() {
    return std::make_unique<MuParserEvaluator>();
}

} // namespace print
