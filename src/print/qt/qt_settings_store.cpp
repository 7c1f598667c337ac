/*
 * Keeps named print settings in a QSettings object, with names and texts converted between UTF-8
 * and QString. Each setter syncs at once, so a change does not wait for the store's destruction to
 * be written.
 */
#include "print/settings_store.h"

#include <QSettings>

namespace print {
namespace {

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(std::unique_ptr<QSettings> settings) : settings(std::move(settings)) {}
    // A missing name and a text that is no number both give 0, while a stored "12" gives 12; has()
    // tells a missing name from a stored 0.
    int number(const std::string& name) override {
        bool ok = false;
        const int value = settings->value(qs(name)).toInt(&ok);
        return ok ? value : 0;
    }
    std::string text(const std::string& name) override {
        return settings->value(qs(name)).toString().toUtf8().toStdString();
    }
    bool has(const std::string& name) override { return settings->contains(qs(name)); }
    void setNumber(const std::string& name, int value) override {
        settings->setValue(qs(name), value);
        settings->sync();
    }
    void setText(const std::string& name, const std::string& value) override {
        settings->setValue(qs(name), qs(value));
        settings->sync();
    }

private:
    std::unique_ptr<QSettings> settings;
};

} // namespace

// Windows keeps them in the registry (win32/registry_settings_store.cpp).
std::unique_ptr<SettingsStore> userSettingsStore() {
    return std::make_unique<QtSettingsStore>(std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("worklog"), QStringLiteral("打印设置")));
}

// Works on an INI file at the given path, apart from the user's own settings.
std::unique_ptr<SettingsStore> testSettingsStore(const std::string& path) {
    return std::make_unique<QtSettingsStore>(std::make_unique<QSettings>(qs(path), QSettings::IniFormat));
}

} // namespace print
