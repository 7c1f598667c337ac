// The dispatcher's extra-text block: whatever texts the host packs into it,
// the block is read as exactly the number of texts it announces, each text
// being the bytes up to its NUL, and only the named target runs, once, with
// the number the first text starts with.
//
// Input: byte 0 the count (signed), byte 1 which name the flag is, then the
// block. The count's worth of NULs is appended, as a host always ends each of
// its texts with one; the fuzzer controls the rest.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "fuzz_support.h"
#include "plugin/dispatcher.h"
#include "session/module_state.h"

namespace {

// The five names as the host sends them: in GBK.
const char* const kNames[] = {
    "外部接口_工作日志",   "外部接口_最新刷新_工作日志", "外部接口_最新_日志",
    "系统接口_取版本信息", "系统接口_取接口信息",
};

const std::vector<std::string>& gbkNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char* n : kNames)
            out.push_back(base::utf8ToGbk(n));
        return out;
    }();
    return names;
}

struct Calls {
    int open = 0, feed = 0, latest = 0, info = 0, declaration = 0;
    intptr_t feedList = 0;
    int32_t latestLogId = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const int32_t count = static_cast<int8_t>(data[0]);
    const uint8_t which = data[1];
    std::string block(reinterpret_cast<const char*>(data + 2), size - 2);
    block.append(static_cast<size_t>(count > 0 ? count : 0), '\0');

    // What the texts are, found independently of the dispatcher.
    std::vector<std::string> expected;
    for (size_t at = 0; static_cast<int32_t>(expected.size()) < count;) {
        size_t end = block.find('\0', at);
        expected.push_back(base::gbkToUtf8(std::string_view(block).substr(at, end - at)));
        at = end + 1;
    }

    const intptr_t address = reinterpret_cast<intptr_t>(block.data());
    fuzz::require(plugin::decodeExtraTexts(address, count) == expected, "the block reads as its texts");
    fuzz::require(plugin::decodeExtraTexts(0, count).empty(), "a null block is empty");

    // The flag: one of the five names, a null pointer, or any bytes (those up
    // to the block's first NUL).
    std::string anyFlag = block.substr(0, block.find('\0'));
    const char* flag = which < 5 ? gbkNames()[which].c_str() : which == 5 ? nullptr : anyFlag.c_str();

    Calls calls;
    plugin::DispatchTargets targets;
    targets.openWorkLog = [&](intptr_t, const std::string&, const std::string&) { ++calls.open; };
    targets.refreshLatestFeed = [&](intptr_t, const std::string&, intptr_t list) {
        ++calls.feed;
        calls.feedList = list;
    };
    targets.openLatestLog = [&](intptr_t, const std::string&, const std::string&, int32_t id) {
        ++calls.latest;
        calls.latestLogId = id;
    };
    targets.moduleInformation = [&] {
        ++calls.info;
        return std::string("信息");
    };
    targets.interfaceDeclaration = [&] {
        ++calls.declaration;
        return std::string("接口");
    };

    const char* result = plugin::callDll(session::state(), 7, "E001", "005", flag, address, count, targets);
    fuzz::require(result != nullptr, "a text comes back");
    std::string text(result);

    const std::string name = flag ? base::gbkToUtf8(flag) : std::string();
    auto is = [&](int i) { return name == kNames[i]; };
    const bool haveNumber = count > 0;
    fuzz::require(calls.open == (is(0) ? 1 : 0), "open runs only for its name");
    fuzz::require(calls.feed == (is(1) && haveNumber ? 1 : 0), "the feed runs only for its name with a text");
    fuzz::require(calls.latest == (is(2) && haveNumber ? 1 : 0), "the latest log runs only for its name with a text");
    fuzz::require(calls.info == (is(3) ? 1 : 0) && calls.declaration == (is(4) ? 1 : 0),
                  "the identity texts come only for their names");
    if (calls.feed)
        fuzz::require(calls.feedList == base::leadingInteger(expected.front()), "the feed gets the first number");
    if (calls.latest)
        fuzz::require(calls.latestLogId == base::leadingInteger(expected.front()), "the log id is the first number");
    fuzz::require(text == (is(3)   ? base::utf8ToGbk("信息")
                           : is(4) ? base::utf8ToGbk("接口")
                                   : std::string()),
                  "the result is the target's text in GBK, or empty");

    // The number conversion itself: finite, and truncation toward zero.
    for (const std::string& t : expected) {
        double n = base::leadingNumber(t);
        int32_t i = base::leadingInteger(t);
        fuzz::require(n == n, "a leading number is never NaN");
        if (n > -2147483648.0 && n < 2147483648.0)
            fuzz::require(i == static_cast<int32_t>(n), "in range, the integer is the number truncated");
    }
    return 0;
}
