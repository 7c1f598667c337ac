// GBK <-> UTF-8: any bytes convert without a fault into well-formed text of
// the other side, and valid text comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "fuzz_support.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

size_t count(std::string_view s, std::string_view piece) {
    size_t n = 0;
    for (size_t at = s.find(piece); at != std::string_view::npos; at = s.find(piece, at + piece.size()))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as GBK from the host or a gbk connection.
    std::string utf8 = base::gbkToUtf8(bytes);
    fuzz::require(fuzz::validUtf8(utf8), "gbkToUtf8 gives well-formed UTF-8");
    std::string back = base::utf8ToGbk(utf8);
    // A bad byte's U+FFFD has no GBK form and goes back as "?"; the rest is unchanged.
    fuzz::require(base::gbkToUtf8(back) == base::replaceAll(utf8, kReplacement, "?"),
                  "decoded GBK encodes back to the same characters");
    // GBK holds no U+FFFD, so a text without one was valid GBK throughout.
    if (count(utf8, kReplacement) == 0)
        fuzz::require(back == bytes, "valid GBK survives the round trip byte for byte");

    // The same bytes as UTF-8 from inside the module.
    std::string gbk = base::utf8ToGbk(bytes);
    std::string again = base::gbkToUtf8(gbk);
    fuzz::require(count(again, kReplacement) == 0, "utf8ToGbk gives valid GBK");
    if (fuzz::validUtf8(bytes) && count(gbk, "?") == count(bytes, "?"))
        fuzz::require(again == bytes, "UTF-8 that GBK can hold survives the round trip");
    return 0;
}
