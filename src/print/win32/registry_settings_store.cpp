/*
 * Keeps print settings as values of one registry key. Each read or write opens the key, handles a
 * single value and closes the key again, so no handle is held between calls. Names and texts are
 * UTF-8 for callers and UTF-16 in the registry. The two factories differ only in the key path they
 * pass.
 */
#include <windows.h>

#include "print/settings_store.h"
#include "ui/win32/win32_ui.h"

namespace print {
namespace {

constexpr wchar_t kKey[] = L"software\\打印设置";

// Numbers as DWORD values, texts as strings, under one key of the user's
// hive; a value of the other type counts as missing.
class RegistrySettingsStore : public SettingsStore {
public:
    explicit RegistrySettingsStore(std::wstring key) : key(std::move(key)) {}

    int number(const std::string& name) override {
        DWORD value = 0, size = sizeof value, type = 0;
        // A value larger than these four bytes makes the query fail, so it also reads as 0.
        if (query(name, &type, reinterpret_cast<BYTE*>(&value), &size) && type == REG_DWORD)
            return static_cast<int>(value);
        return 0;
    }
    std::string text(const std::string& name) override {
        DWORD size = 0, type = 0;
        if (!query(name, &type, nullptr, &size) || (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
            return {};
        // The first query gave the size in bytes. One more character leaves room for a terminator
        // when the text was stored without one: 4 bytes give 2 + 1 = 3 characters.
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (!query(name, &type, reinterpret_cast<BYTE*>(value.data()), &size))
            return {};
        // Drops the stored terminator and the spare room, looking no further than the bytes
        // returned.
        value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
        return ui::win32::utf8(value);
    }
    bool has(const std::string& name) override {
        DWORD type = 0, size = 0;
        // The type is not checked, so this can be true where number gives 0 for a text.
        return query(name, &type, nullptr, &size);
    }
    void setNumber(const std::string& name, int value) override {
        const DWORD v = static_cast<DWORD>(value);
        set(name, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    }
    void setText(const std::string& name, const std::string& value) override {
        // The size passed on counts the terminator: a text of one UTF-16 unit is stored as 4
        // bytes.
        const std::wstring v = ui::win32::wide(value);
        set(name, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
            static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
    }

private:
    // With null data only type and size are filled in; otherwise size holds the room on entry and
    // the bytes used on return.
    bool query(const std::string& name, DWORD* type, BYTE* data, DWORD* size) {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
            return false;
        const std::wstring value = ui::win32::wide(name);
        const LONG result = RegQueryValueExW(handle, value.c_str(), nullptr, type, data, size);
        RegCloseKey(handle);
        return result == ERROR_SUCCESS;
    }
    void set(const std::string& name, DWORD type, const BYTE* data, DWORD size) {
        HKEY handle = nullptr;
        // Creates the key on the first write. On failure the value is dropped without any sign to
        // the caller.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
            ERROR_SUCCESS)
            return;
        RegSetValueExW(handle, ui::win32::wide(name).c_str(), 0, type, data, size);
        RegCloseKey(handle);
    }

    std::wstring key;
};

} // namespace

std::unique_ptr<SettingsStore> userSettingsStore() {
    return std::make_unique<RegistrySettingsStore>(kKey);
}

// On Windows a test's own store is a key of its own beside the user's.
std::unique_ptr<SettingsStore> testSettingsStore(const std::string& path) {
    return std::make_unique<RegistrySettingsStore>(L"software\\工作日志测试\\" + ui::win32::wide(path));
}

} // namespace print
