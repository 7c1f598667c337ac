// Formula columns: masking any text either refuses it or leaves no bracket
// behind, the evaluator gives an empty text or one finite number for
// anything, and substituting the row's texts replaces exactly the references
// to the headings.
//
// Input: the formula, then NUL-separated pairs of heading and row text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "print/evaluator.h"
#include "print/formula.h"

namespace {

// The text is one number and nothing else, as the evaluator's result must be.
bool isOneFiniteNumber(const std::string& text) {
    if (text.empty())
        return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<print::ExpressionEvaluator> evaluator = print::makeEvaluator();
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }
    const std::string& formula = parts[0];
    std::vector<std::string> headings, row;
    for (size_t i = 1; i + 1 < parts.size() && headings.size() < 8; i += 2) {
        headings.push_back(parts[i]);
        row.push_back(parts[i + 1]);
    }

    std::optional<std::string> masked = print::maskColumnReferences(formula);
    if (masked) {
        fuzz::require(masked->find('[') == std::string::npos && masked->find(']') == std::string::npos,
                      "a masked formula holds no bracket");
        std::string value = evaluator->evaluate(*masked);
        fuzz::require(value.empty() || isOneFiniteNumber(value), "the trial value is empty or one number");
    } else {
        fuzz::require(formula.find_first_of("[]") != std::string::npos, "only a bracket makes a formula unmaskable");
    }
    std::string raw = evaluator->evaluate(formula);
    fuzz::require(raw.empty() || isOneFiniteNumber(raw), "any text evaluates to nothing or one number");

    std::string substituted = print::substituteColumns(formula, headings, row);
    bool anyReference = false;
    for (const std::string& h : headings)
        anyReference = anyReference || print::replaceIgnoringCase(formula, print::columnReference(h), "") != formula;
    if (!anyReference)
        fuzz::require(substituted == formula, "a formula without references to the headings is left alone");
    return 0;
}
