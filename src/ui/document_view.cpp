/*
 * Decides how stored bytes are shown and what a print request leads to. shownDocument() checks the
 * encoding first and the look of HTML second, and printStep() chooses from its arguments alone.
 */
#include "ui/document_view.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"

namespace ui {

bool looksLikeHtml(const std::string& bytes) {
    auto first = std::find_if(bytes.begin(), bytes.end(), [](unsigned char c) { return !std::isspace(c); });
    if (first != bytes.end() && *first == '<')
        return true;
    std::string lower(bytes.size(), '\0');
    std::transform(bytes.begin(), bytes.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("<html") != std::string::npos || lower.find("<body") != std::string::npos)
        return true;
    // The paragraph tag (or <pre>), not any word that happens to follow a '<'.
    for (size_t at = lower.find("<p"); at != std::string::npos; at = lower.find("<p", at + 2)) {
        // A "<p" at the very end gives '\0', which matches no test below; "<param" fails on its
        // 'a', while "<P CLASS" passes on the space.
        char next = at + 2 < lower.size() ? lower[at + 2] : '\0';
        if (next == '>' || next == '/' || next == 'r' || std::isspace(static_cast<unsigned char>(next)))
            return true;
    }
    return false;
}

ShownDocument shownDocument(const std::string& bytes) {
    const bool utf8 = base::isValidUtf8(bytes);
    if (utf8 && looksLikeHtml(bytes))
        return {true, bytes};
    // HTML that is not valid UTF-8 ends here too and shows its tags as text.
    return {false, utf8 ? bytes : base::gbkToUtf8(bytes)};
}

PrintStep printStep(bool anyPrinter, int flag, bool pdfWithoutPrinter) {
    if (!anyPrinter)
        return pdfWithoutPrinter ? PrintStep::SaveAsPdf : PrintStep::Refuse;
    return flag == 1 ? PrintStep::ChoosePrinter : PrintStep::DefaultPrinter;
}

} // namespace ui
