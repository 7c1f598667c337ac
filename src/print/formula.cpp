/*
 * Rewrites formula texts by plain text search, without parsing them. Masking and substitution both
 * go through replaceIgnoringCase(), which relies on findIgnoringCase() for each hit. Inputs are
 * left untouched and a new text is returned.
 */
#include "print/formula.h"

#include <algorithm>

namespace print {
namespace {

// Folds ASCII letters only, so the bytes of multi-byte UTF-8 characters are compared as they are.
char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t findIgnoringCase(const std::string& text, const std::string& part, size_t from) {
    if (part.empty() || part.size() > text.size())
        return std::string::npos;
    for (size_t i = from; i + part.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < part.size() && fold(text[i + k]) == fold(part[k]))
            ++k;
        if (k == part.size())
            return i;
    }
    return std::string::npos;
}

} // namespace

std::string columnReference(const std::string& title) {
    return "[" + title + "]";
}

std::string replaceIgnoringCase(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return text;
    // The search goes on in the source text behind each hit, so inserted text is never searched
    // again and a `to` that contains `from` cannot loop.
    std::string out;
    size_t pos = 0;
    for (size_t hit = findIgnoringCase(text, from, 0); hit != std::string::npos;
         hit = findIgnoringCase(text, from, pos)) {
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::optional<std::string> maskColumnReferences(const std::string& formula) {
    std::string text = formula;
    // Each round removes the "[" that opens the reference, so it ends.
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[')) {
        const size_t close = text.find(']');
        if (close == std::string::npos || close < open)
            return std::nullopt;
        // One round replaces all spellings of the same reference: "[A]+[a]" becomes " 5+ 5". The
        // leading blank keeps "2[A]" from turning into the number 25.
        text = replaceIgnoringCase(text, text.substr(open, close - open + 1), " 5");
    }
    if (text.find(']') != std::string::npos)
        return std::nullopt;
    return text;
}

std::string substituteColumns(const std::string& formula, const std::vector<std::string>& headings,
                              const std::vector<std::string>& rowTexts) {
    std::string text = formula;
    // Each heading works on the result of the one before. A row with fewer texts than headings
    // yields empty text for the missing cells.
    for (size_t c = 0; c < headings.size(); ++c)
        text = replaceIgnoringCase(text, columnReference(headings[c]), c < rowTexts.size() ? rowTexts[c] : "");
    return text;
}

bool columnNameExists(const std::string& name, const std::vector<std::string>& listTitles,
                      const std::vector<std::string>& customTitles) {
    return std::find(listTitles.begin(), listTitles.end(), name) != listTitles.end() ||
           std::find(customTitles.begin(), customTitles.end(), name) != customTitles.end();
}

} // namespace print
