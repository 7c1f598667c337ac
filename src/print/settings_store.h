#pragma once
// Where print settings outlive the dialog: per user, the registry key
// HKEY_CURRENT_USER\software\打印设置 on Windows, the platform's settings
// file elsewhere. A value that cannot be read counts as missing.
#include <memory>
#include <string>

namespace print {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Missing: 0 and "".
    virtual int number(const std::string& name) = 0;
    virtual std::string text(const std::string& name) = 0;
    virtual bool has(const std::string& name) = 0;
    virtual void setNumber(const std::string& name, int value) = 0;
    virtual void setText(const std::string& name, const std::string& value) = 0;
};

// Flags are stored as texts; only "真" reads back as true.
inline const std::string kTrueText = "真";
inline const std::string kFalseText = "假";

// The user's store, or the one a test installed.
SettingsStore& printSettingsStore();
// Tests keep their settings in a file of their own; "" returns to the user's store.
void usePrintSettingsFile(const std::string& path);

// Made by the platform's folder: the user's store, and a test's own one
// named by `path`.
std::unique_ptr<SettingsStore> userSettingsStore();
std::unique_ptr<SettingsStore> testSettingsStore(const std::string& path);

} // namespace print
