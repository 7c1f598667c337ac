#pragma once
// Text at the module's edges: GBK (code page 936) outside, UTF-8 inside.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// GBK bytes to UTF-8. A byte sequence that is not valid GBK becomes U+FFFD per
// offending byte, so a damaged text from the host never stops a routine.
std::string gbkToUtf8(std::string_view gbk);

// UTF-8 to GBK. A character GBK cannot hold, and invalid UTF-8, become "?".
std::string utf8ToGbk(std::string_view utf8);

// UTF-8 and the platform's wide text (UTF-16 on Windows, which the W
// functions of its API take; UTF-32 elsewhere). A broken sequence, and a lone
// surrogate, become U+FFFD.
std::wstring utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::wstring_view wide);
// One code point appended as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// A text argument at the boundary: a null pointer is the empty text.
inline std::string_view fromC(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// The leading decimal number of a text, as the host's number conversion reads
// it: optional blanks, a sign, digits with at most one decimal point; anything
// after them is ignored and a text without a number gives 0 ("7.9x" -> 7.9).
double leadingNumber(std::string_view text);

// The leading number truncated toward zero and kept within 32 bits.
int32_t leadingInteger(std::string_view text);

// Truncation toward zero into a 32-bit integer, saturating at the limits.
int32_t truncateToInt(double value);

// Whole UTF-8: every lead byte followed by its continuation bytes.
bool isValidUtf8(std::string_view text);

// Leading and trailing blanks (space, tab, CR, LF, and the full-width space) removed.
std::string trim(std::string_view text);

std::string toText(int64_t value);

// ASCII letters in lower case, other bytes (UTF-8 included) as they are.
std::string asciiLower(std::string_view text);

// The lines of a text, without their "\r\n" or "\n" endings; a text ending
// in a line break has an empty last line.
std::vector<std::string> splitLines(std::string_view text);

// Replace every occurrence of `from` by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace base

namespace base {

// The characters of a UTF-8 text that GBK cannot hold (😀, 한, U+200B), each
// once, in order of first appearance; bytes that are not UTF-8 are passed over.
std::u32string outsideGbk(std::string_view utf8);

// A character as a person can name it in a message: itself, then its code
// ("“😀”（U+1F600）"); an invisible one by its code alone.
std::string nameOfCharacter(char32_t c);

// HTML with every character GBK cannot hold written as a numeric character
// reference (&#128512;), which every reader of the document shows as the
// character, whatever code page it reads the document in.
std::string referencesOutsideGbk(std::string_view html);

} // namespace base
