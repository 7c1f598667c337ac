#pragma once
// Templates of a new log: the built-in 空白, 日报, 周报 and 月报, the
// department's and the person's own, kept in the module's own table `rz_mb`;
// a person's default template and reminder time in `rz_sz`.
#include <cstdint>
#include <string>
#include <vector>

namespace worklog::templates {

enum class Scope { BuiltIn, Department, Personal };

struct Template {
    // A built-in template's name, a stored one's id: never both a number.
    std::string key;
    std::string name;
    Scope scope = Scope::BuiltIn;
    std::string owner;
    std::string department;
    std::string titlePattern;
    std::string content; // HTML in UTF-8, as `日志内容` holds it
};

inline constexpr const char* kBlank = "空白";

// 空白, 日报, 周报, 月报 in that order.
const std::vector<Template>& builtIns();

// The pattern with {日期} (2027-01-02), {年}, {月}, {日}, {周} (the ISO week,
// whose year {年} then is) and {星期} (一 … 日) filled from `now`
// ("YYYY-MM-DD HH:MM:SS"); anything else stays as written. The pattern
// unchanged when `now` is not such a time.
std::string fillTitle(const std::string& pattern, const std::string& now);

// "YYYY-MM-DD HH:MM:SS" by the server's clock; empty when it cannot be read.
std::string serverNow(intptr_t mysql);

// The texts sent for the two tables. The statements that create them are
// also the file shipped for administrators.
namespace statements {
std::string createTemplates();
std::string createSettings();
std::string templatesFor(const std::string& employeeNo, const std::string& department);
std::string departmentOf(const std::string& employeeNo);
std::string insertTemplate(const Template& t, const std::string& now);
// Only the owner changes a personal template; a department's only from within it.
std::string renameTemplate(const Template& t, const std::string& name, const std::string& employeeNo,
                           const std::string& department);
std::string deleteTemplate(const Template& t, const std::string& employeeNo, const std::string& department);
std::string settingsOf(const std::string& employeeNo);
std::string saveDefault(const std::string& employeeNo, const std::string& key);
std::string saveReminder(const std::string& employeeNo, const std::string& time);
// A new log's row, the template filled in, for the record form to open on.
std::string insertLogFromTemplate(const std::string& title, const std::string& content);
} // namespace statements

// What the window knows of the stored templates for the person at the
// window's opening.
struct Store {
    intptr_t mysql = 0; // the connection it was opened on
    bool available = false;
    std::string why; // why the stored ones are missing, said once
    std::string department;
};

// Creates the tables where the connection may and reads them once; never fails the window.
Store openStore(intptr_t mysql, const std::string& employeeNo);

// The built-ins, then the department's and the person's own (when the store is available).
std::vector<Template> listTemplates(const Store& store, const std::string& employeeNo, std::string& error);

// The template of this key among `all`; 空白 when none has it.
const Template& byKey(const std::vector<Template>& all, const std::string& key);

// The person's default template key (空白 when none is set) and reminder
// time ("17:00" when none is set, "" when turned off).
struct Settings {
    std::string defaultKey = kBlank;
    std::string reminder = "17:00";
};
Settings readSettings(const Store& store, const std::string& employeeNo);

// Each returns false with the database's error in `error`.
bool saveTemplate(intptr_t mysql, const Template& t, std::string& error);
bool renameTemplate(intptr_t mysql, const Template& t, const std::string& name, const std::string& employeeNo,
                    const std::string& department, std::string& error);
bool deleteTemplate(intptr_t mysql, const Template& t, const std::string& employeeNo, const std::string& department,
                    std::string& error);
bool saveDefault(intptr_t mysql, const std::string& employeeNo, const std::string& key, std::string& error);
bool saveReminder(intptr_t mysql, const std::string& employeeNo, const std::string& time, std::string& error);

// The templates of the window's person while it is open: read at the
// window's opening (openStore), again after each change.
struct Current {
    std::string employeeNo;
    Store store;
    Settings settings;
    std::vector<Template> all;
    std::string listError;
};
Current& current();
// Opens the store for the person and reads his templates and settings.
void load(intptr_t mysql, const std::string& employeeNo);
// Reads his templates and settings again.
void reload();

// Whether the person may change this template: his own, or with the
// department right ("08") his department's; never a built-in.
bool mayChange(const Template& t, const std::string& employeeNo, const std::string& department, bool departmentRight);

} // namespace worklog::templates
