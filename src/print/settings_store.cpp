/*
 * Keeps one settings store for the process, created on first request; installing another destroys
 * it, so references returned earlier must not be kept.
 */
#include "print/settings_store.h"

namespace print {
namespace {

std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

} // namespace

SettingsStore& printSettingsStore() {
    if (!current())
        current() = userSettingsStore();
    return *current();
}

void usePrintSettingsFile(const std::string& path) {
    current() = path.empty() ? userSettingsStore() : testSettingsStore(path);
}

} // namespace print
