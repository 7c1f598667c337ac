#pragma once
// Custom formula columns: a formula refers to a printed column by its title in
// square brackets, "[数量]*2". These functions only rewrite texts; the
// evaluator gives them a value.
#include <optional>
#include <string>
#include <vector>

namespace print {

// A column title in brackets, the way a formula refers to it.
std::string columnReference(const std::string& title);

// Replaces every column reference by " 5" (letter case ignored), so the
// formula can be tried without any row. A "[" with no "]" after it, or a "]"
// before the first "[", is no reference at all: nothing is returned.
std::optional<std::string> maskColumnReferences(const std::string& formula);

// Replaces "[heading]" (letter case ignored) by the row's text in that column,
// for every heading in order. References to other names stay as they are.
std::string substituteColumns(const std::string& formula, const std::vector<std::string>& headings,
                              const std::vector<std::string>& rowTexts);

// Whether `name` equals (exactly, case-sensitively) a list column title or a
// custom column title.
bool columnNameExists(const std::string& name, const std::vector<std::string>& listTitles,
                      const std::vector<std::string>& customTitles);

// Every occurrence of `from` replaced by `to`, comparing ASCII letters without case.
std::string replaceIgnoringCase(const std::string& text, const std::string& from, const std::string& to);

} // namespace print
