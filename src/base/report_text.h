#pragma once
// Text measures and number forms of printed reports.
#include <string>
#include <string_view>

namespace base {

// Width in display cells: an ASCII character takes 1, any other character 2
// (a Chinese character is two cells wide, as in GBK).
int displayCells(std::string_view utf8);

// The longest head of the text that fits in `cells` display cells; a wide
// character is never cut in half.
std::string cutToCells(std::string_view utf8, int cells);

// `decimals` from 0 to 3 gives that many decimal places; -1 to -3 rounds to
// tens, hundreds or thousands and shows no decimals. Values outside -3..3 are
// clamped. Halves round away from zero; "," groups thousands when asked.
std::string formatNumber(double value, int decimals, bool thousands);

} // namespace base
