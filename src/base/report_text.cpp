#include "base/report_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace base {
namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

int displayCells(std::string_view utf8) {
    int cells = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        cells += lead < 0x80 ? 1 : 2;
        i += std::min(sequenceLength(lead), utf8.size() - i);
    }
    return cells;
}

std::string cutToCells(std::string_view utf8, int cells) {
    int used = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int width = lead < 0x80 ? 1 : 2;
        if (used + width > cells)
            break;
        used += width;
        i += std::min(sequenceLength(lead), utf8.size() - i);
    }
    return std::string(utf8.substr(0, i));
}

std::string formatNumber(double value, int decimals, bool thousands) {
    if (!std::isfinite(value))
        value = 0;
    decimals = std::clamp(decimals, -3, 3);
    const double scale = std::pow(10.0, decimals);
    // Scaling in binary leaves 2.675 * 100 as 267.4999...; reading it back at
    // 15 significant digits restores the decimal value before rounding.
    char buf[64];
    const double scaled = value * scale;
    double rounded = value;
    // Near the top of the double range scaling or the 15-digit reading can
    // overflow; such a value has no places left to round anyway.
    if (std::isfinite(scaled)) {
        std::snprintf(buf, sizeof buf, "%.15g", scaled);
        rounded = std::round(std::strtod(buf, nullptr)) / scale;
        if (!std::isfinite(rounded))
            rounded = value;
    }
    if (rounded == 0)
        rounded = 0; // no "-0"
    // A large value has hundreds of digits: the text is sized to hold them all.
    const int places = std::max(decimals, 0);
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", places, rounded)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", places, rounded);
    if (!thousands)
        return text;
    const size_t start = (text[0] == '-') ? 1 : 0;
    size_t end = text.find('.');
    if (end == std::string::npos)
        end = text.size();
    std::string grouped = text.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        grouped += text[i];
        const size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0)
            grouped += ',';
    }
    grouped += text.substr(end);
    return grouped;
}

} // namespace base
