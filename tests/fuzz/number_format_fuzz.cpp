// The report's number format: any value, any number of places, with or
// without thousands; the text reads back as the value rounded to the places
// asked for, with exactly that many decimals and groups of three.
//
// Input: 8 bytes of a double, one byte of places, one byte of the flag.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/report_text.h"
#include "fuzz_support.h"

namespace {

// Commas only between groups of three digits of the integer part.
bool groupedInThrees(const std::string& text) {
    size_t start = text[0] == '-' ? 1 : 0;
    size_t end = text.find('.');
    if (end == std::string::npos)
        end = text.size();
    std::string digits = text.substr(start, end - start);
    for (size_t i = 0; i < digits.size(); ++i) {
        size_t fromEnd = digits.size() - i;
        bool commaHere = fromEnd % 4 == 0;
        if ((digits[i] == ',') != commaHere)
            return false;
    }
    return digits.empty() || digits[0] != ',';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 10)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const int places = static_cast<int8_t>(data[8]);
    const bool thousands = data[9] & 1;

    const std::string text = base::formatNumber(value, places, thousands);
    fuzz::require(!text.empty(), "some text");
    const int d = places < -3 ? -3 : places > 3 ? 3 : places;
    const size_t point = text.find('.');
    if (d > 0)
        fuzz::require(point != std::string::npos && text.size() - point - 1 == static_cast<size_t>(d),
                      "exactly the decimals asked for");
    else
        fuzz::require(point == std::string::npos, "no decimals when none are asked for");
    if (thousands)
        fuzz::require(groupedInThrees(text), "thousands in groups of three");
    else
        fuzz::require(text.find(',') == std::string::npos, "no commas unless asked");

    std::string plain;
    for (char c : text)
        if (c != ',')
            plain.push_back(c);
    char* end = nullptr;
    const double back = std::strtod(plain.c_str(), &end);
    fuzz::require(end == plain.c_str() + plain.size() && std::isfinite(back), "the text is one finite number");
    const double shown = std::isfinite(value) ? value : 0;
    // Within half a unit of the last place shown, and the float's own precision.
    const double unit = std::pow(10.0, -d);
    fuzz::require(std::fabs(back - shown) <= unit / 2 + std::fabs(shown) * 1e-12, "the text is the value rounded");
    return 0;
}
