#pragma once
// The suite as the host has it: its libraries loaded by their file names,
// each function found by its GBK name and called across the library
// boundary, texts converted to GBK on the way in and copied back to UTF-8 on
// the way out at once (the library may reuse its buffer on the next call).
#include <functional>
#include <memory>
#include <string>

#include "suite/suite_functions.h"

namespace suite {

struct LibrarySuiteOptions {
    // Tells the user that a library or one of its functions is missing, once
    // for each; the call then does nothing and answers 0 or the empty text.
    std::function<void(const std::string& text)> report;
    // The file each library is loaded from; libraryFileName when unset.
    std::function<std::string(Library)> fileName;
};

std::unique_ptr<SuiteServices> makeLibrarySuite(LibrarySuiteOptions options = {});

} // namespace suite
